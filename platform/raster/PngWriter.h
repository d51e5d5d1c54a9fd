#pragma once

#include "platform/raster/Surface.h"

#include <string>

// Writes a surface as an RGB PNG file; false when the file cannot be written.
bool WritePng(const platform::Surface& surface, const std::string& path);
