#include "platform/raster/Painter.h"
#include "platform/raster/PixelFill.h"

#include <algorithm>
#include <vector>

namespace platform {

namespace {

struct PendingRow
{
    int y;
    int left;
    int right;
    int direction;
};

// Scanline seed fill. Each pending row is scanned only across the span of the row it came from;
// runs that reach beyond that span send the overhang back the other way. The Field tells which
// pixels may still be filled and claims runs (after which they no longer may be).
template <typename Field> void ScanlineFill(Field& field, int height, IntPoint seed)
{
    int left = field.ExtendLeft(seed.x, seed.y);
    int right = field.ExtendRight(seed.x, seed.y);
    field.Claim(seed.y, left, right);
    std::vector<PendingRow> pending{{seed.y + 1, left, right, 1}, {seed.y - 1, left, right, -1}};
    while (!pending.empty()) {
        PendingRow row = pending.back();
        pending.pop_back();
        if (row.y < 0 || row.y >= height)
            continue;
        int x = field.SkipUnfillable(row.y, row.left, row.right);
        while (x < row.right) {
            int runLeft = x == row.left ? field.ExtendLeft(x, row.y) : x;
            int runRight = field.ExtendRight(x, row.y);
            field.Claim(row.y, runLeft, runRight);
            pending.push_back({row.y + row.direction, runLeft, runRight, row.direction});
            if (runLeft < row.left)
                pending.push_back({row.y - row.direction, runLeft, row.left, -row.direction});
            if (runRight > row.right)
                pending.push_back({row.y - row.direction, row.right, runRight, -row.direction});
            x = field.SkipUnfillable(row.y, runRight, row.right);
        }
    }
}

// Copy mode with a new colour and nothing clipped: claimed pixels change colour, so the
// surface itself records what has been filled.
struct InPlaceField
{
    const Surface& surface;
    uint32_t target;
    uint32_t colour;

    int SkipUnfillable(int y, int x, int end) const
    {
        const uint32_t* row = surface.Row(y);
        while (x < end && row[x] != target)
            ++x;
        return x;
    }
    int ExtendLeft(int x, int y) const
    {
        const uint32_t* row = surface.Row(y);
        while (x > 0 && row[x - 1] == target)
            --x;
        return x;
    }
    int ExtendRight(int x, int y) const
    {
        return RunOfValueEnd(surface.Row(y), x, surface.width, target);
    }
    void Claim(int y, int left, int right) const
    {
        FillPixels(surface.Row(y) + left, size_t(right - left), colour);
    }
};

// Every other case: a bit per pixel marks what is claimed or outside the clip, and the claimed
// runs are painted afterwards.
class MaskedField
{
public:
    MaskedField(const Surface& surface, uint32_t target, std::span<const IntRect> clipBoxes)
        : surface(surface), target(target), wordsPerRow((size_t(surface.width) + 63) / 64),
          blocked(wordsPerRow * size_t(surface.height), ~uint64_t(0))
    {
        for (const IntRect& box : clipBoxes)
            for (int y = box.top; y < box.bottom; ++y)
                for (int x = box.left; x < box.right; ++x)
                    Word(x, y) &= ~Bit(x);
    }

    const std::vector<PendingRow>& Runs() const { return runs; }

    int SkipUnfillable(int y, int x, int end) const
    {
        while (x < end && !Fillable(x, y))
            ++x;
        return x;
    }
    int ExtendLeft(int x, int y) const
    {
        while (x > 0 && Fillable(x - 1, y))
            --x;
        return x;
    }
    int ExtendRight(int x, int y) const
    {
        while (x < surface.width && Fillable(x, y))
            ++x;
        return x;
    }
    void Claim(int y, int left, int right)
    {
        for (int x = left; x < right; ++x)
            Word(x, y) |= Bit(x);
        runs.push_back({y, left, right, 0});
    }

private:
    static uint64_t Bit(int x) { return uint64_t(1) << (x & 63); }
    uint64_t& Word(int x, int y) { return blocked[size_t(y) * wordsPerRow + size_t(x) / 64]; }
    bool Fillable(int x, int y) const
    {
        return surface.Row(y)[x] == target &&
               !(blocked[size_t(y) * wordsPerRow + size_t(x) / 64] & Bit(x));
    }

    const Surface& surface;
    uint32_t target;
    size_t wordsPerRow;
    std::vector<uint64_t> blocked;
    std::vector<PendingRow> runs;
};

} // namespace

void Painter::FloodFill(IntPoint seed, uint32_t colour)
{
    IntPoint start = Translated(seed, origin);
    if (!InClip(start.x, start.y))
        return;
    uint32_t found = target.Row(start.y)[start.x];
    if (ink == InkMode::Copy && colour == found)
        return;
    if (ink == InkMode::Copy && ClipCoversSurface())
        FloodFillInPlace(start, found, colour);
    else
        FloodFillMasked(start, found, colour);
}

void Painter::FloodFillInPlace(IntPoint seed, uint32_t found, uint32_t colour)
{
    InPlaceField field{target, found, colour};
    ScanlineFill(field, target.height, seed);
}

void Painter::FloodFillMasked(IntPoint seed, uint32_t found, uint32_t colour)
{
    MaskedField field(target, found, clipBoxes);
    ScanlineFill(field, target.height, seed);
    for (const PendingRow& run : field.Runs())
        FillSpan(run.y, run.left, run.right, colour);
}

} // namespace platform
