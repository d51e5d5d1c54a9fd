/*
 * Turns a font request into a shared Font in three stages: fontconfig finds a file for the name
 * and style, FreeType opens the file as a face, and the face, size and synthesized styles make the
 * Font. One FontCache remembers the results of all three stages. Fonts own their face while the
 * cache holds faces weakly, so a face stays open just as long as a font uses it. The cache has no
 * lock, so OpenFont must not run on two threads at once.
 */
#include "platform/text/FontLibrary.h"

#include "platform/text/FontFace.h"

#include <fontconfig/fontconfig.h>
#include FT_DRIVER_H
#include FT_MODULE_H

#include <algorithm>
#include <map>
#include <span>
#include <vector>

namespace platform {

namespace {

constexpr int defaultCharacterHeight = 12;
constexpr size_t keptFonts = 32;
constexpr size_t keptResolutions = 128;

// The faces the program names, and the installed families that stand in for them.
struct FaceSubstitute
{
    const char* name;
    const char* family;
    const char* fallbackFamily;
};

constexpr FaceSubstitute faceSubstitutes[] = {
    {"MS Sans Serif", "Liberation Sans", "DejaVu Sans"},
    {"Arial", "Liberation Sans", "DejaVu Sans"},
    {"Helvetica", "Liberation Sans", "DejaVu Sans"},
    {"Courier New", "Liberation Mono", "DejaVu Sans Mono"},
    {"Courier", "Liberation Mono", "DejaVu Sans Mono"},
    {"Times New Roman", "Liberation Serif", "DejaVu Serif"},
    {"Times", "Liberation Serif", "DejaVu Serif"},
};
constexpr FaceSubstitute unknownFaceSubstitute = {"", "Liberation Sans", "DejaVu Sans"};

// "MS Sans Serif" was a bitmap face with a few fixed character heights; a request between them
// takes the largest one not above it, and a request below them all takes the smallest.
constexpr int fixedSansSerifHeights[] = {11, 13, 16, 19, 24, 32};

// Folds ASCII letters only, whatever the locale; bytes above 0x7F must match exactly.
char LowerAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameName(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return LowerAscii(x) == LowerAscii(y);
           });
}

const FaceSubstitute* FindSubstitute(std::string_view face)
{
    for (const FaceSubstitute& substitute : faceSubstitutes)
        if (SameName(face, substitute.name))
            return &substitute;
    return nullptr;
}

std::string Latin1ToUtf8(std::string_view text)
{
    std::string utf8;
    for (char c : text) {
        auto byte = static_cast<uint8_t>(c);
        // A zero byte ends the name, as it would once the string is passed on as a C string.
        if (byte == 0)
            break;
        if (byte < 0x80) {
            utf8 += c;
        } else {
            // Two UTF-8 bytes cover the rest of ISO-8859-1: 0xE9 becomes 0xC3 0xA9.
            utf8 += static_cast<char>(0xC0 | (byte >> 6));
            utf8 += static_cast<char>(0x80 | (byte & 0x3F));
        }
    }
    return utf8;
}

// The FreeType library, set up once with a fixed TrueType interpreter version so that hinting,
// and with it every monochrome glyph, does not change with the library's build defaults.
FT_Library Library()
{
    // Runs once; a failed set-up is remembered as null. The library is not closed at exit, because
    // fonts in the static cache may release their faces that late.
    static FT_Library library = [] {
        FT_Library made = nullptr;
        if (FT_Init_FreeType(&made) != 0)
            return static_cast<FT_Library>(nullptr);
        FT_UInt interpreter = TT_INTERPRETER_VERSION_40;
        FT_Property_Set(made, "truetype", "interpreter-version", &interpreter);
        return made;
    }();
    return library;
}

struct MatchedFile
{
    std::string path;
    int index = 0;
    std::string family;
};

// fontconfig, set up on first use and shut down when the program ends, which also gives back
// what its set-up keeps.
bool FontconfigReady()
{
    static struct Session
    {
        bool ready = FcInit();
        ~Session()
        {
            if (ready)
                FcFini();
        }
    } session;
    return session.ready;
}

// Asks fontconfig for one family in the wanted weight and slant. Matching always yields some
// font; it counts only when its family is the one asked for, so that what is drawn never
// depends on a machine's own fallback settings.
bool MatchFamily(const std::string& family, bool bold, bool italic, MatchedFile& matched)
{
    if (!FontconfigReady())
        return false;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    // FcFontMatch expects both substitutions to have been applied: first the configuration's
    // rules, then defaults for whatever the pattern leaves open.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (!match)
        return false;

    bool found = false;
    FcChar8* name = nullptr;
    // A font can list several family names, for instance in different languages; a match with any
    // of them counts.
    for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &name) == FcResultMatch; ++i) {
        if (SameName(reinterpret_cast<const char*>(name), family)) {
            found = true;
            // The strings belong to the match pattern, so they are copied before it is destroyed.
            // The family may be filled in even when a later check fails, so matched means
            // something only when the result is true.
            matched.family = reinterpret_cast<const char*>(name);
            break;
        }
    }
    FcChar8* file = nullptr;
    FcBool scalable = FcFalse;
    found = found && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch &&
            FcPatternGetBool(match, FC_SCALABLE, 0, &scalable) == FcResultMatch && scalable;
    if (found) {
        matched.path = reinterpret_cast<const char*>(file);
        // One file can hold several faces; without an index the first is meant.
        if (FcPatternGetInteger(match, FC_INDEX, 0, &matched.index) != FcResultMatch)
            matched.index = 0;
    }
    FcPatternDestroy(match);
    return found;
}

// What decides the file: the size is left out because it plays no part in matching. The face is
// compared with case here, so "Arial" and "ARIAL" take two entries with the same result.
struct ResolutionKey
{
    std::string face;
    bool bold;
    bool italic;
    auto operator<=>(const ResolutionKey&) const = default;
};

// What makes two fonts the same. Underline and strike-out are absent, so requests that differ only
// in those share one font.
struct FontKey
{
    std::string path;
    int index;
    int pixelSize;
    bool synthesizedBold;
    bool synthesizedItalic;
    bool operator==(const FontKey&) const = default;
};

// Keeps fonts most recently used first, and hands them out as shared pointers, so a font dropped
// from the list lives on while a caller holds it.
class FontCache
{
public:
    std::shared_ptr<Font> Open(const FontRequest& request)
    {
        MatchedFile file;
        if (!Resolve(request, file))
            return nullptr;
        std::shared_ptr<FontFace> face = OpenFace(file);
        if (!face)
            return nullptr;
        // The matcher settles for a regular file when the family has no bold or italic one;
        // the file itself says what it is.
        Font::Style style{EffectiveCharacterHeight(request), request.bold && !face->bold,
                          request.italic && !face->italic};
        // The key holds the effective height, not the requested one: "MS Sans Serif" at 14 and at
        // 15 both become 13 and find the same font.
        FontKey key{file.path, file.index, style.pixelSize, style.synthesizedBold,
                    style.synthesizedItalic};
        for (auto it = fonts.begin(); it != fonts.end(); ++it) {
            if (it->first == key) {
                // Moves the hit to the front and the ones before it back by one: A B C with a hit
                // on C becomes C A B.
                std::rotate(fonts.begin(), it, it + 1);
                return fonts.front().second;
            }
        }
        std::shared_ptr<Font> font = Font::Make(std::move(face), style);
        if (!font)
            return nullptr;
        // The last entry is the one unused for longest; dropping it before the insertion keeps the
        // list within keptFonts.
        if (fonts.size() == keptFonts)
            fonts.pop_back();
        fonts.insert(fonts.begin(), {key, font});
        return font;
    }

private:
    bool Resolve(const FontRequest& request, MatchedFile& file)
    {
        // EffectiveCharacterHeight cuts the name to the same 31 bytes. The two must agree, or a
        // long name could get one face's file and another's size rule.
        ResolutionKey key{request.face.substr(0, 31), request.bold, request.italic};
        if (auto it = resolutions.find(key); it != resolutions.end()) {
            file = it->second;
            return true;
        }
        const FaceSubstitute* substitute = FindSubstitute(key.face);
        std::vector<std::string> families;
        if (substitute) {
            families = {substitute->family, substitute->fallbackFamily};
        } else {
            // The name is tried as an installed family first, in the UTF-8 that fontconfig
            // expects. An empty name is skipped below and goes straight to the sans-serif
            // families.
            families = {Latin1ToUtf8(key.face), unknownFaceSubstitute.family,
                        unknownFaceSubstitute.fallbackFamily};
        }
        for (const std::string& family : families) {
            if (!family.empty() && MatchFamily(family, request.bold, request.italic, file)) {
                // A full map is emptied as a whole; its entries can be found again at the cost of
                // another match. Failures are not stored, so they are searched for each time.
                if (resolutions.size() == keptResolutions)
                    resolutions.clear();
                resolutions[key] = file;
                return true;
            }
        }
        return false;
    }

    std::shared_ptr<FontFace> OpenFace(const MatchedFile& file)
    {
        auto name = std::make_pair(file.path, file.index);
        // An entry whose last font has gone no longer locks; the file is then opened again and the
        // entry overwritten.
        if (auto it = faces.find(name); it != faces.end())
            if (auto face = it->second.lock())
                return face;
        FT_Library library = Library();
        FT_Face opened = nullptr;
        if (!library || FT_New_Face(library, file.path.c_str(), file.index, &opened) != 0)
            return nullptr;
        if (!FT_IS_SCALABLE(opened)) {
            // No FontFace owns the handle yet, so it has to be closed by hand.
            FT_Done_Face(opened);
            return nullptr;
        }
        // Font looks glyphs up by Unicode value, so the Unicode character map must be the selected
        // one.
        FT_Select_Charmap(opened, FT_ENCODING_UNICODE);
        auto face = std::make_shared<FontFace>(opened, file.family);
        faces[name] = face;
        return face;
    }

    std::map<ResolutionKey, MatchedFile> resolutions;
    std::vector<std::pair<FontKey, std::shared_ptr<Font>>> fonts;
    std::map<std::pair<std::string, int>, std::weak_ptr<FontFace>> faces;
};

} // namespace

int EffectiveCharacterHeight(const FontRequest& request)
{
    bool fixedSizes = SameName(request.face.substr(0, 31), "MS Sans Serif");
    if (request.characterHeight <= 0)
        return fixedSizes ? fixedSansSerifHeights[0] : defaultCharacterHeight;
    int height = std::min(request.characterHeight, maximumCharacterHeight);
    if (!fixedSizes)
        return height;
    // Relies on the table being in ascending order. A height of 15 passes 11 and 13 and stays at
    // 13; 9 passes none and keeps the starting 11; 1000 ends at 32.
    int snapped = fixedSansSerifHeights[0];
    for (int fixed : fixedSansSerifHeights)
        if (fixed <= height)
            snapped = fixed;
    return snapped;
}

std::shared_ptr<Font> OpenFont(const FontRequest& request)
{
    // Made on the first call and kept until the program ends, so all callers share it.
    static FontCache cache;
    return cache.Open(request);
}

} // namespace platform
