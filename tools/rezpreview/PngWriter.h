#pragma once

#include "tools/rezpreview/PreviewImage.h"

#include <string>

// Writes the image as an 8-bit RGBA PNG file; raises std::runtime_error on failure.
void WritePng(const PreviewImage& image, const std::string& path);
