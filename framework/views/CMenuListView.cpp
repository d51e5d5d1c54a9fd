#include "framework/views/CMenuListView.h"

#include "framework/data/SError.h"
#include "framework/graphics/UGraphicsFont.h"
#include "framework/graphics/UGraphicsFontDrawing.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

constexpr uint32_t storeHeaderSize = 22;
constexpr uint32_t storeCountOffset = 20;
constexpr uint32_t recordHeaderSize = 34;
constexpr uint32_t recordLengthOffset = 32;
constexpr uint32_t maximumItems = 0xFFFF;
// Left of the title: room for a mark.
constexpr int32_t titleIndent = 16;
constexpr int32_t widthBeyondTitle = 26;

// The high byte comes first: bytes 1 and 2 read as 258.
uint16_t ReadWord(Handle handle, uint32_t offset)
{
    uint8_t bytes[2] = {};
    UMemory::ReadFromHandle(handle, offset, bytes, 2);
    return uint16_t(bytes[0] << 8 | bytes[1]);
}

// Only the low 16 bits are kept, so callers must hold value to 65535 or less.
void WriteWord(uint8_t* at, uint32_t value)
{
    at[0] = uint8_t(value >> 8);
    at[1] = uint8_t(value);
}

Colour KindColour(int32_t kind)
{
    Colour colour;
    UGraphics::GetSystemColour(kind, colour);
    return colour;
}

} // namespace

CMenuListView::CMenuListView(CViewHandler* handler, const Rect& bounds) : CListView(handler, bounds)
{
    SetRowHeight(rowHeight);
    m_items = UMemory::NewHandleClear(storeHeaderSize);
    try {
        // With no items the table has one entry, the end of the header at 22, which is where the
        // first record will go.
        uint32_t end = storeHeaderSize;
        m_offsets = UMemory::NewHandleCopy(&end, sizeof end);
    } catch (...) {
        // The destructor does not run when a constructor throws, so the first handle is released
        // here.
        UMemory::DisposeHandle(m_items);
        throw;
    }
}

CMenuListView::~CMenuListView()
{
    UMemory::DisposeHandle(m_items);
    UMemory::DisposeHandle(m_offsets);
}

uint32_t CMenuListView::GetItemCount()
{
    return ReadWord(m_items, storeCountOffset);
}

// item may be count + 1, which gives the end of the last record.
uint32_t CMenuListView::RecordOffset(uint32_t item) const
{
    return UMemory::GetHandleLong(m_offsets, (item - 1) * 4);
}

uint16_t CMenuListView::TitleLength(uint32_t recordOffset) const
{
    return ReadWord(m_items, recordOffset + recordLengthOffset);
}

// The entry for fromItem must already be right; later ones follow from it. A record at 22 with a
// 4-byte title puts the next at 22 + 34 + 4 = 60. The last pass stores the end offset without
// reading a record there.
void CMenuListView::RecomputeOffsets(uint32_t fromItem)
{
    uint32_t count = GetItemCount();
    uint32_t offset = RecordOffset(fromItem);
    uint8_t* table = UMemory::LockHandle(m_offsets);
    for (uint32_t item = fromItem; item <= count + 1; ++item) {
        std::memcpy(table + (item - 1) * 4, &offset, 4);
        if (item <= count)
            offset += recordHeaderSize + TitleLength(offset);
    }
    UMemory::UnlockHandle(m_offsets);
}

uint32_t CMenuListView::InsertItems(uint32_t index, uint32_t count, const void* title,
                                    uint32_t length)
{
    uint32_t n = GetItemCount();
    index = std::clamp<uint32_t>(index, 1, n + 1);
    if (count == 0)
        return index;
    // n never exceeds 65535, so the subtraction cannot wrap as n + count could.
    if (length > 0xFFFF || count > maximumItems - n || (length && !title))
        ThrowMissingObject();
    // 64 bits are needed: 65535 records of 34 + 65535 bytes come to 4297064415, which is more than
    // 32 bits can hold.
    uint64_t recordSize = recordHeaderSize + length;
    uint64_t inserted = recordSize * count;
    if (inserted + UMemory::GetHandleSize(m_items) >= (uint64_t(1) << 31))
        ThrowOutOfMemory();

    // The table grows before the store changes, so a failure here leaves the records and their
    // count as they were.
    UMemory::SetHandleSize(m_offsets, (n + count + 1) * 4);
    uint32_t at = RecordOffset(index);
    UMemory::InsertIntoHandle(m_items, at, nullptr, uint32_t(inserted));
    uint8_t* store = UMemory::LockHandle(m_items);
    for (uint32_t record = 0; record < count; ++record) {
        uint8_t* header = store + at + record * recordSize;
        std::memset(header, 0, recordHeaderSize);
        WriteWord(header + recordLengthOffset, length);
        if (length)
            std::memcpy(header + recordHeaderSize, title, length);
    }
    // RecomputeOffsets reads this count, so it is written first. The entry for index still holds,
    // since the first new record starts where the old one did.
    WriteWord(store + storeCountOffset, n + count);
    UMemory::UnlockHandle(m_items);
    RecomputeOffsets(index);
    // This comes last because the base class resizes the view, and the count and offsets must
    // agree by then.
    ItemsInserted(index, count);
    return index;
}

uint32_t CMenuListView::InsertItem(uint32_t index, const void* title, uint32_t length)
{
    return InsertItems(index, 1, title, length);
}

uint32_t CMenuListView::AppendItem(const void* title, uint32_t length)
{
    return InsertItems(GetItemCount() + 1, 1, title, length);
}

// A longer title is cut to capacity, and no terminating zero is added.
uint32_t CMenuListView::GetItemTitle(uint32_t index, void* buffer, uint32_t capacity)
{
    if (index < 1 || index > GetItemCount())
        ThrowMissingObject();
    uint32_t offset = RecordOffset(index);
    uint32_t length = std::min<uint32_t>(capacity, TitleLength(offset));
    return UMemory::ReadFromHandle(m_items, offset + recordHeaderSize, buffer, length);
}

std::string CMenuListView::ItemTitle(uint32_t index)
{
    if (index < 1 || index > GetItemCount())
        ThrowMissingObject();
    std::string title(TitleLength(RecordOffset(index)), '\0');
    GetItemTitle(index, title.data(), uint32_t(title.size()));
    return title;
}

// The validity test comes first because ItemTitle raises an error for a bad index; the length test
// spares copying longer titles.
bool CMenuListView::IsSeparator(uint32_t item)
{
    return IsValidItem(item) && TitleLength(RecordOffset(item)) == 1 && ItemTitle(item) == "-";
}

bool CMenuListView::CanBeChosen(uint32_t item)
{
    return !IsSeparator(item);
}

// The text style is set once for all rows, which is why DrawItem skips it in list mode.
void CMenuListView::Draw(GraphicsContext* context, const Rect& update, int16_t depth)
{
    UGraphics::ResetPen(context);
    UGraphics::SetTextStyle(context, nullptr);
    CListView::Draw(context, update, depth);
}

int32_t CMenuListView::GetFullWidth()
{
    uint32_t count = GetItemCount();
    if (!count)
        return 0;
    GraphicsContext* screen = UGraphics::GetScreenGraphics();
    // The style matches the one used for drawing, so the measured widths fit the drawn titles.
    UGraphics::SetTextStyle(screen, nullptr);
    int32_t widest = 0;
    for (uint32_t item = 1; item <= count; ++item) {
        std::string title = ItemTitle(item);
        widest =
            std::max(widest, UGraphics::TextWidth(screen, title.data(), int32_t(title.size())));
    }
    return widest + widthBeyondTitle;
}

void CMenuListView::DrawItem(uint32_t item, GraphicsContext* context, const Rect& itemRect,
                             const Rect&, int32_t mode)
{
    bool separator = IsSeparator(item);
    bool selected = !separator && IsItemSelected(item);
    Colour text = KindColour(systemColour_ButtonText);
    // Outside list mode the item may be drawn without a preceding Draw, so the style is set here.
    if (mode != drawMode_List)
        UGraphics::SetTextStyle(context, nullptr);
    if (mode == drawMode_Pressed || (mode == drawMode_List && selected))
        text = KindColour(systemColour_SelectionHighlightText);
    else if (mode == drawMode_Inactive)
        text = Colours::Grey(7);
    if (mode == drawMode_List && selected) {
        UGraphics::SetColour(context, KindColour(systemColour_SelectionHighlight));
        UGraphics::FillRectangle(context, itemRect);
    }
    if (separator) {
        // A row from 18 to 36 has its middle at 27, so the grey line is at 27 and the white one at
        // 28.
        int32_t middle = itemRect.top + (itemRect.bottom - itemRect.top) / 2;
        UGraphics::SetColour(context, Colours::Grey(8));
        UGraphics::DrawLine(context, {itemRect.left, middle}, {itemRect.right, middle}, 0);
        UGraphics::SetColour(context, Colours::White);
        UGraphics::DrawLine(context, {itemRect.left, middle + 1}, {itemRect.right, middle + 1}, 0);
        return;
    }
    std::string title = ItemTitle(item);
    // The highlight fill changes the context's colour, so the text colour chosen above is applied
    // only now.
    UGraphics::SetColour(context, text);
    Rect titleRect = itemRect;
    titleRect.left += titleIndent;
    UGraphics::DrawTextInRect(context, titleRect, title.data(), int32_t(title.size()),
                              textFlag_VerticalCentre);
}

bool CMenuListView::ChooseSelected()
{
    uint32_t item = GetFirstSelected();
    if (!item || IsSeparator(item))
        return false;
    Hit(hit_Activated, item, 0);
    return true;
}
