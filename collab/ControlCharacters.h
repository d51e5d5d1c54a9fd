#pragma once

#include <cstdint>
#include <string>

// A guest's text with every control character (below 32) made a space, so that a carriage
// return inside it cannot start a line that reads as if someone else wrote it.
std::string WithControlCharactersAsSpaces(const char* text, uint32_t length);
