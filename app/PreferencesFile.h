#pragma once

#include <cstdint>
#include <optional>
#include <vector>

// The preferences file "Quillboard Prefs": an existing one beside the program (or a shortcut to
// one) is used, otherwise the one in the preferences folder.
namespace PreferencesFile {

// The file's bytes; nothing when there is no file or it is too large to be preferences.
std::optional<std::vector<uint8_t>> Read();
// Writes the bytes under a temporary name beside the file, flushes them and moves them over
// the file in one step. Raises on failure, and the old file is then left as it was.
void Write(const std::vector<uint8_t>& bytes);

} // namespace PreferencesFile
