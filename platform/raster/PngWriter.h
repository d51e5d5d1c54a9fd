#pragma once

#include "platform/raster/Surface.h"

#include <cstdint>
#include <string>
#include <vector>

// A surface as an RGB PNG, in memory; empty when it cannot be encoded.
std::vector<uint8_t> EncodePng(const platform::Surface& surface);
// Writes a surface as an RGB PNG file; false when the file cannot be written.
bool WritePng(const platform::Surface& surface, const std::string& path);
