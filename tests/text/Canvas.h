#pragma once

#include "framework/graphics/UGraphics.h"
#include "platform/raster/Surface.h"

#include <cstdint>
#include <string>
#include <vector>

// A small white surface with a drawing context on it, for comparing drawn pixels.
class Canvas
{
public:
    Canvas(int width, int height, uint32_t background = 0xFFFFFF)
        : pixels(size_t(width) * height, background), background(background)
    {
        surface = {pixels.data(), width, height, width};
        context = UGraphics::NewGraphicsForSurface(surface);
    }
    ~Canvas() { UGraphics::DisposeGraphicsForDevice(context); }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    uint32_t At(int x, int y) const { return pixels[size_t(y) * surface.width + x]; }
    void Clear() { std::fill(pixels.begin(), pixels.end(), background); }
    bool operator==(const Canvas& other) const { return pixels == other.pixels; }

    // The smallest rectangle holding every pixel that is not the background.
    Rect Ink() const
    {
        Rect ink{surface.width, surface.height, 0, 0};
        for (int y = 0; y < surface.height; ++y)
            for (int x = 0; x < surface.width; ++x)
                if (At(x, y) != background) {
                    ink.left = std::min(ink.left, x);
                    ink.top = std::min(ink.top, y);
                    ink.right = std::max(ink.right, x + 1);
                    ink.bottom = std::max(ink.bottom, y + 1);
                }
        return ink.right > ink.left ? ink : Rect{};
    }

    // The pixels as text, one character per pixel from a legend of colours; '?' for others.
    std::string Picture(const std::vector<std::pair<uint32_t, char>>& legend) const
    {
        std::string picture;
        for (int y = 0; y < surface.height; ++y) {
            for (int x = 0; x < surface.width; ++x) {
                char c = '?';
                for (const auto& [colour, letter] : legend)
                    if (At(x, y) == colour)
                        c = letter;
                picture += c;
            }
            picture += '\n';
        }
        return picture;
    }

    std::vector<uint32_t> pixels;
    platform::Surface surface;
    GraphicsContext* context = nullptr;

private:
    uint32_t background;
};
