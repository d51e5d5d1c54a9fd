/*
 * Turns one FreeType face at one pixel size into whole-pixel metrics, advance widths and coverage
 * masks. Construction makes a size object of its own on a face that other fonts may share and
 * computes the metrics at once; widths and glyphs follow on first request. A face has one active
 * size and one glyph slot, so this font's size is activated before a glyph is loaded, and the slot
 * must be read before the next load overwrites it. Nothing here locks, so fonts that share a face
 * must not be used from two threads at once.
 */
#include "platform/text/Font.h"

#include "platform/text/FontFace.h"

#include FT_OUTLINE_H
#include FT_SIZES_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>

namespace platform {

namespace {

bool IsControlCharacter(uint8_t character)
{
    return character < 0x20 || (character >= 0x7F && character < 0xA0);
}

// Font units to whole pixels, rounding up (ascent and descent must hold every glyph) or to
// the nearest pixel. Integer arithmetic, so every copy of the program gets the same result.
int UnitsToPixelsCeiling(long units, int pixelSize, int unitsPerEm)
{
    if (units <= 0)
        return 0;
    // Adding one less than the divisor rounds up: 1854 units at 13 pixels and 2048 units per em
    // give (24102 + 2047) / 2048 = 12, where the exact value is 11.77. This holds for positive
    // values, hence the early return.
    return static_cast<int>((units * pixelSize + unitsPerEm - 1) / unitsPerEm);
}

int UnitsToPixelsRounded(long units, int pixelSize, int unitsPerEm)
{
    long scaled = units * pixelSize;
    long half = unitsPerEm / 2;
    // Integer division truncates towards zero, so a negative value is negated, rounded and negated
    // back. Halves go away from zero: -3072 / 2048 is -1.5 and gives -2.
    return static_cast<int>(scaled >= 0 ? (scaled + half) / unitsPerEm
                                        : -((-scaled + half) / unitsPerEm));
}

// The slant of synthesized italics: a shear of about 12 degrees, as 16.16 fixed point.
constexpr FT_Fixed italicShear = 0x0366A;

} // namespace

// Owns one FT_Size. FT_Done_Face also destroys the sizes of its face, so this must go first; Font
// declares size after face, and members are destroyed in reverse order.
struct Font::SizeHandle
{
    FT_Size size = nullptr;
    ~SizeHandle()
    {
        if (size)
            FT_Done_Size(size);
    }
};

std::shared_ptr<Font> Font::Make(std::shared_ptr<FontFace> face, const Style& style)
{
    auto size = std::make_unique<SizeHandle>();
    // FT_Set_Pixel_Sizes changes whichever size is active, so the new one has to be activated
    // first or another font's size would be altered. A width of 0 means the same as the height.
    if (FT_New_Size(face->face, &size->size) != 0 || FT_Activate_Size(size->size) != 0 ||
        FT_Set_Pixel_Sizes(face->face, 0, style.pixelSize) != 0)
        return nullptr;
    return std::shared_ptr<Font>(new Font(std::move(face), style, std::move(size)));
}

Font::Font(std::shared_ptr<FontFace> openFace, const Style& fontStyle,
           std::unique_ptr<SizeHandle> fontSize)
    : face(std::move(openFace)), style(fontStyle), size(std::move(fontSize))
{
    // -1 marks a width not yet measured, because 0 is a valid width.
    advances.fill(-1);
    // A 24th of the pixel size in 26.6 units, rounded to whole pixels and at least one. At 13
    // pixels: 832 / 24 = 34, plus 32 is 66, masked to 64, one pixel; at 48 pixels it is 128, two
    // pixels.
    if (style.synthesizedBold)
        emboldenStrength = std::max<int>(64, (style.pixelSize * 64 / 24 + 32) & ~63);
    ComputeMetrics();
}

Font::~Font() = default;

const std::string& Font::FamilyName() const
{
    return face->familyName;
}

void Font::ActivateSize()
{
    FT_Activate_Size(size->size);
}

void Font::ComputeMetrics()
{
    FT_Face ft = face->face;
    // A face that reports no em size would otherwise cause a division by zero.
    int unitsPerEm = ft->units_per_EM ? ft->units_per_EM : 2048;
    int pixels = style.pixelSize;
    auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(ft, FT_SFNT_OS2));
    auto* hhea = static_cast<TT_HoriHeader*>(FT_Get_Sfnt_Table(ft, FT_SFNT_HHEA));

    long ascender = ft->ascender;
    long descender = -ft->descender;
    // FreeType's height is the distance between baselines, so what exceeds ascender plus descender
    // is the gap.
    long lineGap = ft->height - (ft->ascender - ft->descender);
    // FreeType marks a missing OS/2 table with version 0xFFFF.
    if (os2 && os2->version != 0xFFFF && os2->usWinAscent + os2->usWinDescent > 0) {
        // The Windows metrics: the cell that the face's own hinting and every glyph fit in,
        // with the external leading that a line spacing adds on top.
        ascender = os2->usWinAscent;
        descender = os2->usWinDescent;
        if (hhea) {
            long hheaCell = hhea->Ascender - hhea->Descender;
            // The part of the line gap already covered by a taller Windows cell is taken off. With
            // a gap of 67 and an hhea cell of 2288, a Windows cell of 2300 leaves 55, and one of
            // 2400 leaves 0.
            lineGap = std::max<long>(0, hhea->Line_Gap - ((ascender + descender) - hheaCell));
        }
    }
    metrics.ascent = std::max(1, UnitsToPixelsCeiling(ascender, pixels, unitsPerEm));
    metrics.descent = UnitsToPixelsCeiling(descender, pixels, unitsPerEm);
    metrics.externalLeading = std::max(0, UnitsToPixelsRounded(lineGap, pixels, unitsPerEm));

    int underlineThickness = UnitsToPixelsRounded(ft->underline_thickness, pixels, unitsPerEm);
    metrics.underlineThickness = std::max(1, underlineThickness);
    int underlineCentre = UnitsToPixelsRounded(-ft->underline_position, pixels, unitsPerEm);
    // FreeType gives the centre of the underline, so half the thickness is taken off to reach its
    // top.
    metrics.underlineOffset = std::max(1, underlineCentre - metrics.underlineThickness / 2);
    // Keeps the whole underline within the descent where there is room: descent 3 and thickness 1
    // allow an offset of at most 2.
    if (metrics.descent > metrics.underlineThickness)
        metrics.underlineOffset =
            std::min(metrics.underlineOffset, metrics.descent - metrics.underlineThickness);

    int strikeThickness = metrics.underlineThickness;
    int strikeTop = metrics.ascent / 3 + strikeThickness;
    if (os2 && os2->version != 0xFFFF && os2->yStrikeoutSize > 0) {
        strikeThickness =
            std::max(1, UnitsToPixelsRounded(os2->yStrikeoutSize, pixels, unitsPerEm));
        strikeTop = UnitsToPixelsRounded(os2->yStrikeoutPosition, pixels, unitsPerEm);
    }
    metrics.strikeOutThickness = strikeThickness;
    metrics.strikeOutOffset = std::clamp(strikeTop, strikeThickness, metrics.ascent);
}

bool Font::LoadOutline(unsigned glyphIndex, GlyphRendering rendering)
{
    // Both renderings take the face's own (bytecode) hinting; widths come from the
    // monochrome hinting so that measuring never depends on how the text is drawn.
    FT_Int32 flags = FT_LOAD_NO_BITMAP;
    flags |= rendering == GlyphRendering::Monochrome ? FT_LOAD_TARGET_MONO : FT_LOAD_TARGET_LIGHT;
    ActivateSize();
    if (FT_Load_Glyph(face->face, glyphIndex, flags) != 0)
        return false;
    FT_GlyphSlot slot = face->face->glyph;
    if (slot->format != FT_GLYPH_FORMAT_OUTLINE)
        return false;
    // Outlines grow sideways only, so the vertical metrics still hold; Advance widens by the same
    // strength.
    if (style.synthesizedBold)
        FT_Outline_EmboldenXY(&slot->outline, emboldenStrength, 0);
    if (style.synthesizedItalic) {
        // x moves by 0x366A / 0x10000, about 0.21, of y: a point 10 pixels above the baseline
        // shifts about 2 pixels right, and the baseline stays put.
        FT_Matrix shear = {0x10000, italicShear, 0, 0x10000};
        FT_Outline_Transform(&slot->outline, &shear);
    }
    return true;
}

int Font::Advance(uint8_t character)
{
    int16_t& advance = advances[character];
    if (advance >= 0)
        return advance;
    // Stored before the attempts below, so control characters and failed loads are remembered as
    // zero width and not tried again.
    advance = 0;
    if (IsControlCharacter(character))
        return 0;
    // ISO-8859-1 codes equal the first 256 Unicode code points, so the byte serves as the
    // character code.
    FT_UInt glyphIndex = FT_Get_Char_Index(face->face, character);
    ActivateSize();
    if (FT_Load_Glyph(face->face, glyphIndex, FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_MONO) == 0) {
        // Rounds 26.6 to whole pixels: 453 + 32 = 485, shifted right by 6, is 7.
        long width = (face->face->glyph->advance.x + 32) >> 6;
        if (style.synthesizedBold)
            width += emboldenStrength >> 6;
        // A negative width would read as unmeasured, and a larger one would not fit the cache
        // entry.
        advance = static_cast<int16_t>(std::clamp<long>(width, 0, INT16_MAX));
    }
    return advance;
}

int Font::TextWidth(const char* text, size_t length)
{
    int64_t width = 0;
    for (size_t i = 0; i < length; ++i)
        width += Advance(static_cast<uint8_t>(text[i]));
    return static_cast<int>(std::min<int64_t>(width, INT32_MAX));
}

const GlyphMask& Font::Glyph(uint8_t character, GlyphRendering rendering)
{
    auto& cache = rendering == GlyphRendering::Monochrome ? monochromeGlyphs : greyscaleGlyphs;
    RenderedGlyph& glyph = cache[character];
    if (!glyph.rendered) {
        // Set before rendering, so a glyph that fails keeps its empty mask and is not rendered
        // again.
        glyph.rendered = true;
        if (!IsControlCharacter(character))
            RenderGlyph(character, rendering, glyph);
    }
    return glyph.mask;
}

void Font::RenderGlyph(uint8_t character, GlyphRendering rendering, RenderedGlyph& into)
{
    FT_UInt glyphIndex = FT_Get_Char_Index(face->face, character);
    if (!LoadOutline(glyphIndex, rendering))
        return;
    FT_GlyphSlot slot = face->face->glyph;
    // A space has no contours: its mask stays empty while Advance still gives its width.
    if (slot->outline.n_contours == 0)
        return;
    bool monochrome = rendering == GlyphRendering::Monochrome;
    if (FT_Render_Glyph(slot, monochrome ? FT_RENDER_MODE_MONO : FT_RENDER_MODE_NORMAL) != 0)
        return;

    const FT_Bitmap& bitmap = slot->bitmap;
    int width = static_cast<int>(bitmap.width);
    int height = static_cast<int>(bitmap.rows);
    if (width <= 0 || height <= 0)
        return;
    into.pixels.resize(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        // Source rows are pitch bytes apart and may be padded; the copy is packed to exactly width
        // bytes a row.
        const uint8_t* source = bitmap.buffer + static_cast<ptrdiff_t>(y) * bitmap.pitch;
        uint8_t* row = into.pixels.data() + static_cast<size_t>(y) * width;
        for (int x = 0; x < width; ++x) {
            // Monochrome bitmaps hold eight pixels a byte, leftmost in the high bit: x = 10 reads
            // byte 1 with mask 0x20.
            if (bitmap.pixel_mode == FT_PIXEL_MODE_MONO)
                row[x] = (source[x >> 3] & (0x80 >> (x & 7))) ? 255 : 0;
            else
                row[x] = source[x];
        }
    }
    // The mask points into the glyph's own pixels, so that vector must not be resized afterwards.
    into.mask = {width, height, slot->bitmap_left, slot->bitmap_top, into.pixels.data()};
}

} // namespace platform
