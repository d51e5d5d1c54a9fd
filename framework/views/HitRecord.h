#pragma once

#include <cstddef>
#include <cstdint>

class CView;

// The one payload by which views report user actions. It travels up the view tree on the
// reporter's stack and then, copied, through the message queue. The fields follow each other
// without gaps and the record needs no more than 4-byte alignment, because message payloads
// are only that aligned.
#pragma pack(push, 4)
struct HitRecord
{
    static constexpr uint16_t maximumData = 256;

    CView* view = nullptr; // none for a window's close box
    uint32_t reference = 0;
    uint32_t identifier = 0;
    uint32_t type = 0;
    uint32_t part = 0;
    uint32_t extra = 0;
    uint16_t dataLength = 0;
    uint8_t data[maximumData];
};
#pragma pack(pop)

constexpr uint32_t hitRecordHeaderSize = offsetof(HitRecord, data);

// The bytes of a record that a copy must carry: the fields and the data actually used.
inline uint32_t HitRecordSize(const HitRecord& hit)
{
    return hitRecordHeaderSize + hit.dataLength;
}

// Hit types the framework's controls report; applications may use any other value.
constexpr uint32_t hit_Activated = 1;
constexpr uint32_t hit_ActivatedWithAlt = 2;
constexpr uint32_t hit_ValueChanged = 3;
constexpr uint32_t hit_CloseBox = 20;
