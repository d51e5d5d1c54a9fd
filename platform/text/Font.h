#pragma once

#include "platform/text/GlyphMask.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

struct FontFace;

// Vertical measures of a font in whole pixels, all positive distances from the baseline.
struct FontMetrics
{
    int ascent = 0;
    int descent = 0;
    int externalLeading = 0;
    int underlineOffset = 0; // from the baseline down to the top of the underline
    int underlineThickness = 1;
    int strikeOutOffset = 0; // from the baseline up to the top of the strike-out line
    int strikeOutThickness = 1;
};

// One face at one size and style: metrics, advance widths and rendered glyphs, each made on
// first use and kept. Characters are the program's 8-bit text, ISO-8859-1; control characters
// have no width and no ink.
class Font
{
public:
    struct Style
    {
        int pixelSize = 0;
        bool synthesizedBold = false;
        bool synthesizedItalic = false;
    };

    // None when the face cannot be set to the size.
    static std::shared_ptr<Font> Make(std::shared_ptr<FontFace> face, const Style& style);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const FontMetrics& Metrics() const { return metrics; }
    int Advance(uint8_t character);
    int TextWidth(const char* text, size_t length);
    const GlyphMask& Glyph(uint8_t character, GlyphRendering rendering);

    // The family of the face file in use and whether bold or italic are synthesized.
    const std::string& FamilyName() const;
    const Style& GetStyle() const { return style; }

private:
    struct RenderedGlyph
    {
        bool rendered = false;
        GlyphMask mask;
        std::vector<uint8_t> pixels;
    };

    struct SizeHandle;

    Font(std::shared_ptr<FontFace> face, const Style& style, std::unique_ptr<SizeHandle> size);
    void ActivateSize();
    bool LoadOutline(unsigned glyphIndex, GlyphRendering rendering);
    void RenderGlyph(uint8_t character, GlyphRendering rendering, RenderedGlyph& into);
    void ComputeMetrics();

    std::shared_ptr<FontFace> face;
    Style style;
    std::unique_ptr<SizeHandle> size;
    FontMetrics metrics;
    int emboldenStrength = 0; // 26.6 pixels added to each outline by synthesized bold
    std::array<int16_t, 256> advances;
    std::array<RenderedGlyph, 256> greyscaleGlyphs;
    std::array<RenderedGlyph, 256> monochromeGlyphs;
};

} // namespace platform
