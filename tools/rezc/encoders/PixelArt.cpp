/*
 * Turns pixel-art text into indexed images and lays out their stored pixel rows and colour tables.
 * One reader walks the source lines once with at most one draft open: directives open and paint
 * it, or rows fill it, and it is checked and indexed when the next image starts or the lines run
 * out. Key definitions sit in one table shared by all images of the source, and a key must be
 * defined before the row or drawing directive that uses it. Errors leave through Fail, which
 * throws, so a partial list is never returned. The free functions at the end need only a finished
 * image.
 */
#include "tools/rezc/encoders/PixelArt.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <optional>

namespace rezc {

namespace {

// Limits width and height alike, so a draft holds at most 2048 x 2048 = 4194304 keys and the
// narrowing of parsed sizes to int loses nothing.
constexpr long maximumSide = 2048;

// One slot of keys_, found by character code. A slot that is not defined belongs to a character no
// key line has named. The transparent key keeps the default colour here; its table entry gets a
// real one in Index.
struct Key
{
    bool defined = false;
    bool transparent = false;
    ArtColour colour;
    int order = 0; // declaration order, which is the colour table order
};

// An image while it is read: one key character per pixel, 0 where nothing is painted yet.
struct DraftImage
{
    int line = 0;
    int width = 0;
    int height = 0;
    bool drawn = false; // painted by directives rather than written as rows
    // Stays 0 for a drawing, whose completeness is judged by its keys instead.
    int rowsRead = 0;
    std::vector<char> keys;
};

// Keeps a reference to the source, which must outlive the reader. Read moves its result out and
// the key table is not reset, so each source needs a reader of its own.
class PixelArtReader
{
public:
    explicit PixelArtReader(const SourceText& source) : source_(source) {}

    std::vector<ArtImage> Read()
    {
        for (const SourceLine& line : source_.Lines()) {
            // Rows come before any other test, because a row may start with '#' or spell a
            // directive. While rows are due, a blank line is taken as a row too and fails on its
            // width.
            if (draft_ && !draft_->drawn && draft_->rowsRead < draft_->height)
                ReadRow(line);
            else if (!IsBlankOrComment(line.text))
                ReadDirective(line);
        }
        // The last image has no later directive to close it. Too few rows can only show up here,
        // since every line goes to ReadRow until the height is reached.
        FinishDraft(source_.Lines().empty() ? 0 : source_.Lines().back().number);
        if (images_.empty())
            source_.Fail(0, "no image: start one with \"size WIDTH HEIGHT\"");
        return std::move(images_);
    }

private:
    void ReadDirective(const SourceLine& line)
    {
        // There is at least one word, because the caller has already skipped blank lines.
        std::vector<std::string> words = SplitWords(line.text);
        const std::string& name = words.front();
        // These names are tested before Paint, so key and include lines also work between the
        // directives of an open drawing.
        if (name == "key")
            ReadKey(source_, line, words);
        else if (name == "include")
            ReadInclude(line, words);
        else if (name == "size" || name == "drawing")
            StartImage(line, words, name == "drawing");
        else if (draft_ && draft_->drawn)
            Paint(line, words);
        else
            source_.Fail(line.number, "unknown directive \"" + name + "\"");
    }

    // The source is a parameter so that an error in an included file names that file and its line.
    // The key table and the counters are the reader's own either way.
    void ReadKey(const SourceText& source, const SourceLine& line,
                 const std::vector<std::string>& words)
    {
        if (words.size() != 3 || words[1].size() != 1)
            source.Fail(line.number, "expected \"key CHARACTER transparent\" or \"key CHARACTER "
                                     "RRGGBB\"");
        auto character = static_cast<unsigned char>(words[1][0]);
        // Leaves 0x21 to 0x7E, which is 94 characters. That keeps the index inside keys_, keeps 0
        // free as the mark for an unpainted pixel, and excludes the space, which ReadRow strips
        // from row ends.
        if (character <= ' ' || character >= 0x7F)
            source.Fail(line.number, "a key must be a printable ASCII character");
        Key& key = keys_[character];
        if (key.defined)
            source.Fail(line.number, "key \"" + words[1] + "\" is already defined");
        key.defined = true;
        // The counter runs on through included files, so included keys take their places in the
        // order at the include line.
        key.order = nextOrder_++;
        if (words[2] == "transparent") {
            if (transparentDefined_)
                source.Fail(line.number, "only one key may stand for transparent");
            transparentDefined_ = true;
            key.transparent = true;
            return;
        }
        std::optional<ArtColour> colour = ParseColour(words[2]);
        if (!colour)
            source.Fail(line.number, "colour \"" + words[2] + "\" is not six hexadecimal digits");
        key.colour = *colour;
    }

    static std::optional<ArtColour> ParseColour(const std::string& text)
    {
        if (text.size() != 6)
            return std::nullopt;
        std::array<uint8_t, 3> parts{};
        for (size_t i = 0; i < 6; ++i) {
            char c = text[i];
            int digit = c >= '0' && c <= '9'   ? c - '0'
                        : c >= 'a' && c <= 'f' ? c - 'a' + 10
                        : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                               : -1;
            if (digit < 0)
                return std::nullopt;
            // Two digits make one part, high digit first: for "1F" the part goes from 0 to 1 and
            // then to 1 * 16 + 15 = 31.
            parts[i / 2] = static_cast<uint8_t>(parts[i / 2] * 16 + digit);
        }
        return ArtColour{parts[0], parts[1], parts[2]};
    }

    void ReadInclude(const SourceLine& line, const std::vector<std::string>& words)
    {
        if (words.size() != 2)
            source_.Fail(line.number, "expected \"include FILE\"");
        // A relative name is resolved against the directory of the including source; an absolute
        // one replaces the base, as the path operator defines.
        std::filesystem::path base = std::filesystem::path(source_.Path()).parent_path();
        SourceText included((base / words[1]).string());
        for (const SourceLine& includedLine : included.Lines()) {
            if (IsBlankOrComment(includedLine.text))
                continue;
            std::vector<std::string> includedWords = SplitWords(includedLine.text);
            // Since only key lines are accepted, an included file cannot include another, and
            // cycles cannot arise.
            if (includedWords.front() != "key")
                included.Fail(includedLine.number, "an included file holds only key lines");
            ReadKey(included, includedLine, includedWords);
        }
    }

    void StartImage(const SourceLine& line, const std::vector<std::string>& words, bool drawn)
    {
        // The previous draft must be checked and indexed first, because draft_ is overwritten
        // below.
        FinishDraft(line.number);
        if (words.size() != 3)
            source_.Fail(line.number, "expected \"" + words[0] + " WIDTH HEIGHT\"");
        DraftImage draft;
        draft.line = line.number;
        draft.width = static_cast<int>(
            ParseNumber(source_, line.number, words[1], 1, maximumSide, "the width"));
        draft.height = static_cast<int>(
            ParseNumber(source_, line.number, words[2], 1, maximumSide, "the height"));
        draft.drawn = drawn;
        draft.keys.assign(static_cast<size_t>(draft.width) * draft.height, 0);
        draft_ = std::move(draft);
    }

    void ReadRow(const SourceLine& line)
    {
        DraftImage& draft = *draft_;
        std::string row = line.text;
        // Blanks cannot be keys, so dropping them from the end loses no pixel. Leading blanks
        // stay, count towards the width and fail as undefined keys.
        while (!row.empty() && (row.back() == ' ' || row.back() == '\t'))
            row.pop_back();
        if (static_cast<int>(row.size()) != draft.width) {
            source_.Fail(line.number, "row " + std::to_string(draft.rowsRead + 1) + " has " +
                                          std::to_string(row.size()) + " characters, not " +
                                          std::to_string(draft.width));
        }
        for (int x = 0; x < draft.width; ++x) {
            RequireKey(line.number, row[x]);
            draft.keys[static_cast<size_t>(draft.rowsRead) * draft.width + x] = row[x];
        }
        ++draft.rowsRead;
    }

    // Directives act on the open draft in line order, so a later one covers what an earlier one
    // painted.
    void Paint(const SourceLine& line, const std::vector<std::string>& words)
    {
        DraftImage& draft = *draft_;
        const std::string& name = words[0];
        auto number = [&](size_t index, long maximum, const char* what) {
            return static_cast<int>(
                ParseNumber(source_, line.number, words[index], 0, maximum, what));
        };
        // Each branch calls this first: the words may be indexed only after their count has been
        // checked.
        auto expect = [&](size_t count, const char* usage) {
            if (words.size() != count)
                source_.Fail(line.number, std::string("expected \"") + usage + "\"");
            if (words[1].size() != 1)
                source_.Fail(line.number, "\"" + words[1] + "\" is not a key character");
            RequireKey(line.number, words[1][0]);
        };
        if (name == "fill") {
            expect(2, "fill KEY");
            PaintRect(words[1][0], 0, 0, draft.width, draft.height);
        } else if (name == "rect") {
            expect(6, "rect KEY LEFT TOP RIGHT BOTTOM");
            // Edges may equal the width or height because right and bottom are exclusive: in a
            // drawing 400 wide, left 0 and right 400 cover columns 0 to 399.
            int left = number(2, draft.width, "left");
            int top = number(3, draft.height, "top");
            int right = number(4, draft.width, "right");
            int bottom = number(5, draft.height, "bottom");
            if (right <= left || bottom <= top)
                source_.Fail(line.number, "the rectangle is empty");
            PaintRect(words[1][0], left, top, right, bottom);
        } else if (name == "hrules" || name == "vrules") {
            bool horizontal = name == "hrules";
            expect(5, horizontal ? "hrules KEY FIRST LAST STEP" : "vrules KEY FIRST LAST STEP");
            int extent = horizontal ? draft.height : draft.width;
            int first = number(2, extent - 1, "first");
            int last = number(3, extent - 1, "last");
            int step = number(4, extent, "step");
            // A step of 0 would leave the loop below at FIRST for ever.
            if (step == 0)
                source_.Fail(line.number, "the step must be at least 1");
            for (int at = first; at <= last; at += step) {
                if (horizontal)
                    PaintRect(words[1][0], 0, at, draft.width, at + 1);
                else
                    PaintRect(words[1][0], at, 0, at + 1, draft.height);
            }
        } else {
            source_.Fail(line.number, "unknown drawing directive \"" + name + "\"");
        }
    }

    // Does no clipping, so callers must pass coordinates inside the draft. The limits that Paint
    // gives to ParseNumber ensure this.
    void PaintRect(char key, int left, int top, int right, int bottom)
    {
        DraftImage& draft = *draft_;
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x)
                draft.keys[static_cast<size_t>(y) * draft.width + x] = key;
    }

    void RequireKey(int line, char character)
    {
        if (!keys_[static_cast<unsigned char>(character)].defined)
            source_.Fail(line, std::string("\"") + character + "\" is not a defined key");
    }

    // Does nothing while no image is open, as at the first size or drawing line. Otherwise it
    // empties draft_ and adds the image to the result, so each draft is indexed once.
    void FinishDraft(int line)
    {
        if (!draft_)
            return;
        DraftImage draft = std::move(*draft_);
        draft_.reset();
        if (!draft.drawn && draft.rowsRead < draft.height) {
            source_.Fail(line, "the image started on line " + std::to_string(draft.line) + " has " +
                                   std::to_string(draft.rowsRead) + " rows, not " +
                                   std::to_string(draft.height));
        }
        // Reports the first unpainted pixel in row order: with width 10, i = 23 is pixel (3, 2).
        // Complete written images pass, because ReadRow has filled every place.
        for (size_t i = 0; i < draft.keys.size(); ++i) {
            if (draft.keys[i] == 0) {
                source_.Fail(draft.line, "pixel (" + std::to_string(i % draft.width) + ", " +
                                             std::to_string(i / draft.width) +
                                             ") of the drawing is not painted");
            }
        }
        images_.push_back(Index(draft));
    }

    // Replaces key characters by small table indices: it marks the characters used, sorts them by
    // declaration and numbers them from 0. With a, b and c declared in that order and only c and a
    // used, a becomes 0 and c becomes 1. Two keys of the same colour keep separate entries.
    ArtImage Index(const DraftImage& draft) const
    {
        std::array<bool, 128> used{};
        for (char key : draft.keys)
            used[static_cast<unsigned char>(key)] = true;
        std::vector<unsigned char> order;
        for (unsigned character = 0; character < used.size(); ++character)
            if (used[character])
                order.push_back(static_cast<unsigned char>(character));
        // Order numbers are unique among defined keys, so the result does not depend on the sort
        // being stable.
        std::sort(order.begin(), order.end(), [&](unsigned char a, unsigned char b) {
            return keys_[a].order < keys_[b].order;
        });

        ArtImage image;
        image.line = draft.line;
        image.width = draft.width;
        image.height = draft.height;
        std::array<uint8_t, 128> indexOf{};
        for (unsigned char character : order) {
            const Key& key = keys_[character];
            // The table size before the push is the index of the new entry. With at most 94 keys
            // it fits in a byte.
            indexOf[character] = static_cast<uint8_t>(image.table.size());
            if (key.transparent)
                image.transparentIndex = static_cast<int>(image.table.size());
            image.table.push_back(key.colour);
        }
        // This waits until the table is complete, because the colour must also differ from entries
        // declared after the transparent key.
        if (image.transparentIndex >= 0)
            image.table[image.transparentIndex] = UnusedColour(image.table);
        image.pixels.reserve(draft.keys.size());
        for (char key : draft.keys)
            image.pixels.push_back(indexOf[static_cast<unsigned char>(key)]);
        return image;
    }

    // Magenta unless the image uses it; then the next colour down that it does not use.
    static ArtColour UnusedColour(const std::vector<ArtColour>& table)
    {
        // If 0xFF00FF is taken, 0xFF00FE is tried next, and so on. The table has at most 94
        // entries, so a free colour turns up within 95 tries.
        for (uint32_t value = 0xFF00FF;; --value) {
            ArtColour candidate{static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 8),
                                static_cast<uint8_t>(value)};
            if (std::find(table.begin(), table.end(), candidate) == table.end())
                return candidate;
        }
    }

    const SourceText& source_;
    std::array<Key, 128> keys_{};
    int nextOrder_ = 0;
    bool transparentDefined_ = false;
    std::optional<DraftImage> draft_;
    std::vector<ArtImage> images_;
};

} // namespace

std::vector<ArtImage> ReadPixelArt(const SourceText& source)
{
    return PixelArtReader(source).Read();
}

uint32_t RowBytes(const ArtImage& image)
{
    // Adding 3 and clearing the two low bits rounds up to a multiple of four: 24 stays 24, 25
    // becomes 28.
    return (static_cast<uint32_t>(image.width) + 3) & ~3u;
}

std::vector<uint8_t> PaddedPixels(const ArtImage& image)
{
    uint32_t rowBytes = RowBytes(image);
    // The zero fill supplies the padding, since the copies touch only the first width bytes of
    // each row. With width 25, the second row is read from offset 25 and written at offset 28.
    std::vector<uint8_t> padded(static_cast<size_t>(rowBytes) * image.height, 0);
    for (int y = 0; y < image.height; ++y) {
        std::copy_n(image.pixels.begin() + static_cast<ptrdiff_t>(y) * image.width, image.width,
                    padded.begin() + static_cast<ptrdiff_t>(y) * rowBytes);
    }
    return padded;
}

std::vector<uint8_t> ColourTableEntries(const ArtImage& image)
{
    std::vector<uint8_t> entries;
    for (const ArtColour& colour : image.table)
        entries.insert(entries.end(), {colour.red, colour.green, colour.blue, 0});
    return entries;
}

} // namespace rezc
