#pragma once

#include "whiteboard/WhiteboardImage.h"

#include <algorithm>
#include <vector>

// Every pixel of a whiteboard image, row by row, for comparing whole boards.
struct BoardPixels
{
    explicit BoardPixels(const WhiteboardImage& image)
    {
        pixels.reserve(size_t(whiteboardWidth) * whiteboardHeight);
        for (int32_t y = 0; y < whiteboardHeight; ++y)
            for (int32_t x = 0; x < whiteboardWidth; ++x)
                pixels.push_back(image.PixelColour({x, y}));
    }

    const Colour& At(int32_t x, int32_t y) const
    {
        return pixels[size_t(y) * whiteboardWidth + size_t(x)];
    }
    bool operator==(const BoardPixels&) const = default;

    // The smallest rectangle holding every pixel that is not white; empty when there is none.
    Rect InkBounds() const
    {
        return BoundsWhere([&](int32_t x, int32_t y) { return !(At(x, y) == Colours::White); });
    }

    // How many pixels differ from other.
    int32_t Differences(const BoardPixels& other) const
    {
        int32_t count = 0;
        for (size_t i = 0; i < pixels.size(); ++i)
            count += !(pixels[i] == other.pixels[i]);
        return count;
    }

    // The smallest rectangle holding every pixel that differs from other.
    Rect ChangedBounds(const BoardPixels& other) const
    {
        return BoundsWhere([&](int32_t x, int32_t y) { return !(At(x, y) == other.At(x, y)); });
    }

    template <typename Predicate> Rect BoundsWhere(Predicate selected) const
    {
        Rect box{whiteboardWidth, whiteboardHeight, 0, 0};
        for (int32_t y = 0; y < whiteboardHeight; ++y)
            for (int32_t x = 0; x < whiteboardWidth; ++x)
                if (selected(x, y)) {
                    box.left = std::min(box.left, x);
                    box.top = std::min(box.top, y);
                    box.right = std::max(box.right, x + 1);
                    box.bottom = std::max(box.bottom, y + 1);
                }
        return box.right > box.left ? box : Rect{};
    }

    std::vector<Colour> pixels;
};
