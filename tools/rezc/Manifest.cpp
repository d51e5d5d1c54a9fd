/*
 * Parses the manifest into entries, line by line, and stops at the first malformed one.
 * ReadManifest trims each line and splits it with NextField, then a LineReader made for that line
 * converts the fields and raises errors that carry its position. Sources are only joined to the
 * manifest's folder here, not opened. Entries keep the manifest's order, and a map of the types
 * and ids seen so far catches repeats.
 */
#include "tools/rezc/Manifest.h"

#include "tools/rezc/Encoders.h"
#include "tools/rezc/encoders/SourceText.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <map>
#include <stdexcept>
#include <string_view>

namespace rezc {
namespace {

// In the order of EncoderKind, because ParseEncoder casts the index found here to the enum.
constexpr std::string_view encoderNames[encoderKindCount] = {"raw", "icon", "pixmap", "alert",
                                                             "errors"};

// Splits off the next blank-separated field; what remains starts at its first non-blank.
std::string_view NextField(std::string_view& rest)
{
    // With "raw  a b.png" the field is "raw" and the rest becomes "a b.png", so blanks inside the
    // source path survive.
    size_t end = 0;
    while (end < rest.size() && !IsSpace(rest[end]))
        ++end;
    std::string_view field = rest.substr(0, end);
    while (end < rest.size() && IsSpace(rest[end]))
        ++end;
    rest.remove_prefix(end);
    return field;
}

// Gives "a" for "a/list", "." for "list" and "/" for "/list", so that joining with "/" and a
// relative source always works.
std::string FolderOf(const std::string& path)
{
    size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Undoes the packing of ParseType, for messages.
std::string TypeText(uint32_t type)
{
    return {static_cast<char>(type >> 24), static_cast<char>(type >> 16),
            static_cast<char>(type >> 8), static_cast<char>(type)};
}

// Ties the field parsers to one manifest line so that each failure names it. The path is held by
// reference and must outlive the reader.
class LineReader
{
public:
    LineReader(const std::string& manifestPath, int line) : m_path(manifestPath), m_line(line) {}

    [[noreturn]] void Fail(const std::string& message) const
    {
        throw InputError(m_path, m_line, message);
    }

    uint32_t ParseType(std::string_view text) const
    {
        if (text.size() != 4)
            Fail("type '" + std::string(text) + "' must be exactly four characters");
        uint32_t type = 0;
        for (char character : text) {
            // Excludes the space, 0x20. Bytes from 0x80 up fail whether char is signed or not.
            if (character < 0x21 || character > 0x7E)
                Fail("type '" + std::string(text) + "' must be printable ASCII characters");
            // The first character ends up in the highest byte: "ICON" becomes 0x49434F4E.
            type = type << 8 | static_cast<uint8_t>(character);
        }
        return type;
    }

    uint32_t ParseId(std::string_view text) const
    {
        bool negative = !text.empty() && text.front() == '-';
        std::string_view digits = negative ? text.substr(1) : text;
        // Ten digits are enough for 4294967295 and keep the sum far from overflowing 64 bits.
        // Leading zeros count towards the ten.
        if (digits.empty() || digits.size() > 10)
            Fail("number '" + std::string(text) + "' is not a decimal 32-bit id");
        uint64_t value = 0;
        for (char digit : digits) {
            if (digit < '0' || digit > '9')
                Fail("number '" + std::string(text) + "' is not a decimal 32-bit id");
            value = value * 10 + static_cast<uint64_t>(digit - '0');
        }
        // Accepts -2147483648 to 4294967295, so the signed and the unsigned spelling of an id both
        // work.
        if (negative ? value > 0x80000000u : value > 0xFFFFFFFFu)
            Fail("number '" + std::string(text) + "' does not fit 32 bits");
        // Catches "-0" as well.
        if (value == 0)
            Fail("id 0 is not allowed");
        // For "-5" this is 0x100000000 - 5 = 0xFFFFFFFB.
        return static_cast<uint32_t>(negative ? 0x100000000u - value : value);
    }

    EncoderKind ParseEncoder(std::string_view text) const
    {
        for (size_t kind = 0; kind < encoderKindCount; ++kind)
            if (text == encoderNames[kind])
                return static_cast<EncoderKind>(kind);
        Fail("unknown encoder '" + std::string(text) +
             "' (expected raw, icon, pixmap, alert or errors)");
    }

private:
    const std::string& m_path;
    int m_line;
};

} // namespace

std::vector<ManifestEntry> ReadManifest(const std::string& manifestPath)
{
    std::ifstream input(manifestPath, std::ios::binary);
    if (!input)
        throw std::runtime_error("cannot open manifest " + manifestPath + ": " +
                                 std::strerror(errno));
    const std::string folder = FolderOf(manifestPath);
    std::vector<ManifestEntry> entries;
    std::map<std::pair<uint32_t, uint32_t>, int> firstLine;
    std::string text;
    for (int line = 1; std::getline(input, text); ++line) {
        // The views below point into text and hold only until the next getline; what an entry
        // keeps is copied.
        std::string_view rest = text;
        if (line == 1 && rest.substr(0, 3) == "\xEF\xBB\xBF")
            rest.remove_prefix(3);
        while (!rest.empty() && IsSpace(rest.back()))
            rest.remove_suffix(1);
        // Without this an indented line would give an empty first field.
        while (!rest.empty() && IsSpace(rest.front()))
            rest.remove_prefix(1);
        if (rest.empty() || rest.front() == '#')
            continue;

        LineReader reader(manifestPath, line);
        std::string_view typeText = NextField(rest);
        std::string_view idText = NextField(rest);
        std::string_view encoderText = NextField(rest);
        // One test covers every missing field, since NextField leaves nothing behind once the line
        // runs out.
        if (rest.empty())
            reader.Fail("expected TYPE NUMBER ENCODER SOURCE");
        if (rest.front() == '/')
            reader.Fail("source '" + std::string(rest) +
                        "' must be a path relative to the manifest's folder");

        // Braces evaluate from left to right, so of several bad fields the leftmost is reported.
        ManifestEntry entry{reader.ParseType(typeText), reader.ParseId(idText),
                            reader.ParseEncoder(encoderText), folder + "/" + std::string(rest),
                            line};
        // Compares parsed ids, so -1 and 4294967295 clash. A failed emplace keeps the earlier
        // entry, whose line the message needs.
        auto [previous, added] = firstLine.emplace(std::pair(entry.type, entry.id), line);
        if (!added)
            reader.Fail(TypeText(entry.type) + " " + std::string(idText) +
                        " is already defined on line " + std::to_string(previous->second));
        entries.push_back(std::move(entry));
    }
    // The loop ends at the end of the file and on a read error alike; only bad() tells them apart.
    if (input.bad())
        throw std::runtime_error("cannot read manifest " + manifestPath);
    return entries;
}

} // namespace rezc
