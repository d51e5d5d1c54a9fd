#pragma once

#include "framework/graphics/UGraphics.h"
#include "framework/graphics/UGraphicsColour.h"

#include <cstdint>
#include <memory>
#include <vector>

class WhiteboardImage;

// A picture pasted by a peer, as its announcement describes it.
struct IncomingPictureDescription
{
    Rect destination{};
    uint32_t depth = 0; // 8 (palette indices) or 32 (blue, green, red, unused)
    uint32_t rowBytes = 0;
    uint32_t paletteCount = 0;
    uint32_t reserved = 0;
    const uint8_t* palette = nullptr; // paletteCount entries of red, green, blue, reserved
};

// The pictures whose pixels are still arriving, one record per transfer. A picture is drawn
// into the board when its last byte is in; bytes beyond it are ignored. The description comes
// from a peer, so it is checked before anything is allocated for it.
class IncomingPictures
{
public:
    static constexpr int32_t maximumSide = 4096;
    static constexpr uint64_t maximumBytes = 64ull << 20;
    // All pictures arriving at once together, so that many announcements cannot exhaust memory.
    static constexpr uint64_t maximumPendingBytes = 128ull << 20;

    IncomingPictures();
    ~IncomingPictures();

    // False, and nothing kept, when the description is refused. A transfer identifier already
    // in use starts over.
    bool Begin(uint32_t transferId, const IncomingPictureDescription& description);
    // Appends what still fits; when the picture is complete it is drawn into board and its
    // record freed, and the area it covers is returned. Otherwise, and for an identifier with
    // no record, the empty rectangle.
    Rect Add(uint32_t transferId, const uint8_t* bytes, uint32_t length, WhiteboardImage& board);

    // Forgets the picture of that transfer, if any.
    void Abandon(uint32_t transferId);

    size_t Count() const { return m_pictures.size(); }

private:
    struct Picture;

    static bool IsAcceptable(const IncomingPictureDescription& description);
    std::vector<std::unique_ptr<Picture>>::iterator Find(uint32_t transferId);
    uint64_t PendingBytes() const;

    std::vector<std::unique_ptr<Picture>> m_pictures;
};
