#include "framework/data/ErrorText.h"
#include "framework/data/FourCharCode.h"
#include "framework/data/SError.h"
#include "framework/data/UMemory.h"
#include "framework/data/URez.h"
#include "framework/data/UText.h"
#include "tests/rezc/SourceFolder.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>

// The data file the build makes from resources/, read back through the resource module: every
// item the program asks for is there, and each one is laid out so that the program's readers
// draw and show it as intended.
namespace {

using rezc::Bytes;

constexpr uint32_t typeIcon = FourCharCode("ICON");
constexpr uint32_t typePicture = FourCharCode("PIXM");
constexpr uint32_t typeAlert = FourCharCode("MSGB");
constexpr uint32_t typeErrors = FourCharCode("EMSG");

class ShippedDataFile : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        std::ifstream file(QB_BINARY_DIR "/Quillbrd.dat", std::ios::binary);
        bytes_.assign(std::istreambuf_iterator<char>(file), {});
        resources_ = URez::NewResFile(Read, nullptr, Size, nullptr, nullptr, &bytes_, false);
    }
    static void TearDownTestSuite() { URez::CloseResFile(resources_); }

    // The item's bytes; empty, with a failure, when the file does not hold it.
    static Bytes Item(uint32_t type, int32_t id)
    {
        Handle data = URez::LoadItem(resources_, type, id, true);
        if (!data) {
            ADD_FAILURE() << "no item " << id << " of type " << std::hex << type;
            return {};
        }
        Bytes item(UMemory::GetHandleSize(data));
        UMemory::ReadFromHandle(data, 0, item.data(), static_cast<uint32_t>(item.size()));
        URez::ReleaseItem(resources_, type, id);
        return item;
    }

private:
    static size_t Read(void* context, uint64_t offset, void* buffer, size_t& count)
    {
        const Bytes& bytes = *static_cast<Bytes*>(context);
        count = offset < bytes.size() ? std::min<size_t>(count, bytes.size() - offset) : 0;
        std::memcpy(buffer, bytes.data() + offset, count);
        return count;
    }
    static uint64_t Size(void* context) { return static_cast<Bytes*>(context)->size(); }

    static inline Bytes bytes_;
    static inline URez::ResFile* resources_ = nullptr;
};

// Where each icon is drawn: the rectangle its drawer hands over and the image size that must
// be chosen for it. Tool bar buttons are 24 x 24 but give their icon the 24 x 16 space between
// the frame's top and bottom margins; the image, centred there, covers the whole button.
struct IconPlace
{
    int32_t firstId;
    int32_t lastId;
    int rectWidth, rectHeight;
    uint32_t imageWidth, imageHeight;
};

const IconPlace iconPlaces[] = {
    {400, 405, 24, 16, 24, 24},    // tool bar buttons
    {710, 711, 12, 12, 12, 12},    // draw, view whiteboard
    {712, 712, 20, 12, 20, 12},    // paste
    {713, 714, 12, 12, 12, 12},    // take part in chat, view chat
    {2000, 2011, 24, 16, 24, 16},  // tools
    {2080, 2081, 24, 16, 24, 16},  // fill modes
    {2100, 2105, 48, 16, 48, 16},  // pen widths
    {999, 999, 400, 400, 400, 400} // the whole-board picture
};

struct IconImage
{
    uint32_t width, height, rowBytes, tableOffset, pixelOffset, colourCount, depth;
    bool transparent;
    uint32_t transparentColour;
};

IconImage ImageEntry(const Bytes& icon, int index)
{
    size_t entry = 16 + 48 * static_cast<size_t>(index);
    return {Read32(icon, entry),      Read32(icon, entry + 4),        Read32(icon, entry + 8),
            Read32(icon, entry + 16), Read32(icon, entry + 20),       Read16(icon, entry + 34),
            icon.at(entry + 40),      (icon.at(entry + 45) & 1) != 0, Read32(icon, entry + 28)};
}

// The image the icon drawing picks for a rectangle: the only one, else the first closest.
int ChosenImage(const Bytes& icon, int width, int height)
{
    int count = Read16(icon, 14);
    int best = 0;
    long bestDistance = -1;
    for (int index = 0; index < count && count > 1; ++index) {
        IconImage image = ImageEntry(icon, index);
        long distance =
            std::labs(long(image.height) - height) + std::labs(long(image.width) - width);
        if (bestDistance < 0 || distance < bestDistance) {
            best = index;
            bestDistance = distance;
        }
        if (distance == 0)
            break;
    }
    return best;
}

// An 8-bit indexed image as the pixel copies accept it: rows 4-byte aligned, a colour table,
// every pixel naming an entry, everything inside the item.
void ExpectDrawable(const Bytes& item, size_t tableAt, size_t pixelsAt, uint32_t width,
                    uint32_t height, uint32_t rowBytes, uint32_t colourCount,
                    const std::string& name)
{
    EXPECT_EQ(rowBytes % 4, 0u) << name;
    EXPECT_GE(rowBytes, width) << name;
    EXPECT_GE(colourCount, 1u) << name;
    EXPECT_LE(colourCount, 256u) << name;
    ASSERT_LE(tableAt + 4 * colourCount, item.size()) << name;
    ASSERT_LE(pixelsAt + size_t(rowBytes) * height, item.size()) << name;
    for (uint32_t y = 0; y < height; ++y)
        for (uint32_t x = 0; x < width; ++x)
            ASSERT_LT(item[pixelsAt + y * rowBytes + x], colourCount)
                << name << " at " << x << ", " << y;
}

TEST_F(ShippedDataFile, IconsOfferTheImageSizeEachPlaceNeeds)
{
    for (const IconPlace& place : iconPlaces) {
        for (int32_t id = place.firstId; id <= place.lastId; ++id) {
            Bytes icon = Item(typeIcon, id);
            if (icon.empty())
                continue;
            IconImage image =
                ImageEntry(icon, ChosenImage(icon, place.rectWidth, place.rectHeight));
            EXPECT_EQ(image.width, place.imageWidth) << "icon " << id;
            EXPECT_EQ(image.height, place.imageHeight) << "icon " << id;
        }
    }
}

TEST_F(ShippedDataFile, EveryIconImageIsDrawableAndShowsItsBackgroundThrough)
{
    std::vector<int32_t> ids = {129, 130}; // the alert icons
    for (const IconPlace& place : iconPlaces)
        for (int32_t id = place.firstId; id <= place.lastId; ++id)
            ids.push_back(id);
    for (int32_t id : ids) {
        Bytes icon = Item(typeIcon, id);
        if (icon.empty())
            continue;
        size_t dataAt = 16 + 48 * size_t(Read16(icon, 14));
        for (int index = 0; index < Read16(icon, 14); ++index) {
            IconImage image = ImageEntry(icon, index);
            std::string name = "icon " + std::to_string(id) + " image " + std::to_string(index + 1);
            EXPECT_EQ(image.depth, 8u) << name; // the transparent copy merges 8-bit maps only
            ExpectDrawable(icon, dataAt + image.tableOffset, dataAt + image.pixelOffset,
                           image.width, image.height, image.rowBytes, image.colourCount, name);
            // Every icon lies on a face, a list row or the board, which must show around it;
            // the transparent colour must stand for exactly one table entry.
            EXPECT_TRUE(image.transparent) << name;
            int matches = 0;
            for (uint32_t entry = 0; entry < image.colourCount; ++entry)
                matches +=
                    Read32(icon, dataAt + image.tableOffset + 4 * entry) == image.transparentColour;
            EXPECT_EQ(matches, 1) << name;
        }
    }
}

TEST_F(ShippedDataFile, PicturesAreValidPixelMapsAndStatusPicturesShareOneSize)
{
    for (int32_t id : {700, 701, 702, 703, 776, 777}) {
        Bytes picture = Item(typePicture, id);
        if (picture.empty())
            continue;
        uint32_t width = Read32(picture, 0), height = Read32(picture, 4);
        uint32_t rowBytes = Read32(picture, 12), colourCount = Read32(picture, 16);
        EXPECT_EQ(Read32(picture, 8), 8u) << "picture " << id;
        EXPECT_EQ(picture.size(), 20 + 4 * size_t(colourCount) + size_t(rowBytes) * height)
            << "picture " << id;
        ExpectDrawable(picture, 20, 20 + 4 * size_t(colourCount), width, height, rowBytes,
                       colourCount, "picture " + std::to_string(id));
    }
    Bytes first = Item(typePicture, 700);
    for (int32_t id : {701, 702, 703}) {
        Bytes picture = Item(typePicture, id);
        EXPECT_EQ(Bytes(picture.begin(), picture.begin() + 8),
                  Bytes(first.begin(), first.begin() + 8))
            << "status picture " << id << " differs in size, so the tool bar would jump";
    }
}

struct Alert
{
    uint16_t icon = 0, picture = 0;
    std::string title, message, button1;
};

Alert ReadAlert(const Bytes& item)
{
    Alert alert;
    EXPECT_GE(item.size(), 12u);
    if (item.size() < 12)
        return alert;
    alert.icon = Read16(item, 0);
    alert.picture = Read16(item, 2);
    std::string* texts[] = {&alert.title, &alert.message, &alert.button1};
    size_t at = 12;
    for (std::string* text : texts) {
        EXPECT_LT(at, item.size());
        if (at >= item.size() || at + 1 + item[at] > item.size())
            break;
        text->assign(item.begin() + at + 1, item.begin() + at + 1 + item[at]);
        at += 1 + item[at];
    }
    return alert;
}

TEST_F(ShippedDataFile, AlertsShowTheirTextAsTheProgramFormatsIt)
{
    char formatted[256];
    for (int32_t id : {151, 155, 156, 170}) {
        Alert alert = ReadAlert(Item(typeAlert, id));
        EXPECT_FALSE(alert.title.empty()) << "alert " << id;
        EXPECT_FALSE(alert.message.empty()) << "alert " << id;
        if (alert.icon)
            Item(typeIcon, alert.icon);
        if (alert.picture)
            Item(typePicture, alert.picture);
        if (id == 170)
            continue;
        // Shown without arguments: formatting must hand the message back unchanged.
        uint32_t length = UText::FormatText(formatted, 255, alert.message.c_str());
        EXPECT_EQ(std::string(formatted, length), alert.message) << "alert " << id;
    }

    std::string message = ReadAlert(Item(typeAlert, 170)).message;
    size_t conversion = message.find("%s");
    ASSERT_NE(conversion, std::string::npos) << "the action phrase is a zero-terminated text";
    for (const char* phrase : {"draw", "participate in chat", "administer other users",
                               "change your host's privileges", "change your own privileges"}) {
        uint32_t length = UText::FormatText(formatted, 255, message.c_str(), phrase);
        std::string expected = message;
        expected.replace(conversion, 2, phrase);
        EXPECT_EQ(std::string(formatted, length), expected) << "only one argument is passed";
    }
}

struct ErrorRange
{
    int16_t errorClass;
    std::vector<int16_t> ids;
};

std::vector<int16_t> Span(int16_t first, int16_t last)
{
    std::vector<int16_t> ids;
    for (int16_t id = first; id <= last; ++id)
        ids.push_back(id);
    return ids;
}

TEST_F(ShippedDataFile, EveryErrorTheFrameworkRaisesHasItsOwnText)
{
    const ErrorRange errors[] = {
        {1, {1, 2, 3, 4, 7, 8, 9, 11, 12, 14}},
        {3, {101, 102}},
        {4, Span(101, 129)},
        {6, Span(100, 104)},
        {8, Span(100, 112)},
    };
    for (const ErrorRange& range : errors) {
        Bytes table = Item(typeErrors, range.errorClass);
        if (table.empty())
            continue;
        EXPECT_EQ(Read32(table, 4), uint32_t(range.errorClass))
            << "table filed under the wrong class";
        for (int16_t id : range.ids) {
            char text[256];
            uint32_t length =
                LookUpErrorMessage(table.data(), uint32_t(table.size()), id, text, 255);
            EXPECT_GT(length, 0u) << range.errorClass << "/" << id;
        }
    }
}

} // namespace
