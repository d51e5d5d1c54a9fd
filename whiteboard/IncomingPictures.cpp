/*
 * Collects the pixels of announced pictures until each is complete, then draws it into the board.
 * Begin checks the description and reserves the whole pixel buffer, Add fills that buffer in order
 * of arrival, and the call that fills it draws the picture and drops its record. Bytes carry no
 * position of their own, so the pieces of one transfer must be added in sequence. Abandon drops a
 * record early.
 */
#include "whiteboard/IncomingPictures.h"

#include "framework/graphics/UGraphicsImage.h"
#include "whiteboard/WhiteboardImage.h"

#include <algorithm>
#include <cstring>

struct IncomingPictures::Picture
{
    uint32_t transferId = 0;
    Point topLeft{};
    // Points into pixels and palette below, so neither vector may be resized once Begin has set
    // the map up.
    PixMap map;
    std::vector<uint8_t> pixels;
    std::vector<ColourTableEntry> palette;
    size_t received = 0;
};

// Defaulted here, where Picture is a complete type, as destroying its unique_ptr requires.
IncomingPictures::IncomingPictures() = default;
IncomingPictures::~IncomingPictures() = default;

namespace {

constexpr uint32_t maximumPaletteCount = 256;
static_assert(sizeof(ColourTableEntry) == 4, "palette entries are copied as they arrive");

int64_t Width(const IncomingPictureDescription& description)
{
    // Widened first, so that extreme coordinates cannot overflow the subtraction.
    return int64_t(description.destination.right) - description.destination.left;
}

int64_t Height(const IncomingPictureDescription& description)
{
    return int64_t(description.destination.bottom) - description.destination.top;
}

uint64_t ExpectedBytes(const IncomingPictureDescription& description)
{
    // Needs a positive height: a negative one would wrap to a huge number, which is why
    // IsAcceptable checks the sides first.
    return uint64_t(description.rowBytes) * uint64_t(Height(description));
}

} // namespace

bool IncomingPictures::IsAcceptable(const IncomingPictureDescription& d)
{
    int64_t width = Width(d);
    int64_t height = Height(d);
    if (width <= 0 || width > maximumSide || height <= 0 || height > maximumSide)
        return false;
    if (d.depth == 8) {
        if (d.paletteCount == 0 || d.paletteCount > maximumPaletteCount || !d.palette)
            return false;
    } else if (d.depth != 32) {
        return false;
    }
    // A row may be padded but not shorter than its pixels: 100 pixels at depth 32 need at least
    // 400 bytes.
    if (uint64_t(d.rowBytes) < uint64_t(width) * (d.depth / 8))
        return false;
    // An unpadded 4096 x 4096 picture at depth 32 takes exactly 64 MiB and still passes.
    return ExpectedBytes(d) <= maximumBytes;
}

bool IncomingPictures::Begin(uint32_t transferId, const IncomingPictureDescription& description)
{
    // The old record goes before the checks, so its bytes do not count against its successor; it
    // is gone even if the new description is refused.
    if (auto found = Find(transferId); found != m_pictures.end())
        m_pictures.erase(found);
    if (!IsAcceptable(description) ||
        PendingBytes() + ExpectedBytes(description) > maximumPendingBytes)
        return false;
    auto picture = std::make_unique<Picture>();
    picture->transferId = transferId;
    picture->topLeft = {description.destination.left, description.destination.top};
    picture->pixels.assign(size_t(ExpectedBytes(description)), 0xFF);
    if (description.depth == 8) {
        picture->palette.resize(description.paletteCount);
        std::memcpy(picture->palette.data(), description.palette,
                    picture->palette.size() * sizeof(ColourTableEntry));
    }
    PixMap& map = picture->map;
    map.width = uint32_t(Width(description));
    map.height = int32_t(Height(description));
    map.depth = description.depth;
    map.rowBytes = description.rowBytes;
    map.colourCount = uint32_t(picture->palette.size());
    map.reserved = description.reserved;
    map.pixels = picture->pixels.data();
    map.colourTable = picture->palette.data();
    m_pictures.push_back(std::move(picture));
    return true;
}

Rect IncomingPictures::Add(uint32_t transferId, const uint8_t* bytes, uint32_t length,
                           WhiteboardImage& board)
{
    auto found = Find(transferId);
    if (found == m_pictures.end())
        return {};
    Picture& picture = **found;
    // With 20000 bytes expected and two pieces of 12000, the second contributes 8000 and completes
    // the picture.
    size_t room = picture.pixels.size() - picture.received;
    size_t taken = std::min<size_t>(room, length);
    if (taken > 0)
        std::memcpy(picture.pixels.data() + picture.received, bytes, taken);
    picture.received += taken;
    if (picture.received < picture.pixels.size())
        return {};
    // The record goes first, so that a failed drawing cannot leave it behind.
    std::unique_ptr<Picture> complete = std::move(*found);
    m_pictures.erase(found);
    const PixMap& map = complete->map;
    board.DrawPixels(complete->topLeft, map);
    return {complete->topLeft.h, complete->topLeft.v, complete->topLeft.h + int32_t(map.width),
            complete->topLeft.v + map.height};
}

void IncomingPictures::Abandon(uint32_t transferId)
{
    if (auto found = Find(transferId); found != m_pictures.end())
        m_pictures.erase(found);
}

std::vector<std::unique_ptr<IncomingPictures::Picture>>::iterator
IncomingPictures::Find(uint32_t transferId)
{
    return std::find_if(m_pictures.begin(), m_pictures.end(), [transferId](const auto& picture) {
        return picture->transferId == transferId;
    });
}

uint64_t IncomingPictures::PendingBytes() const
{
    // Counts the full buffers reserved, not the bytes received so far.
    uint64_t total = 0;
    for (const auto& picture : m_pictures)
        total += picture->pixels.size();
    return total;
}
