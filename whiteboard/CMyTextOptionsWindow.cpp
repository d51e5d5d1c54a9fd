/*
 * Lays out a face menu, a size field and four style boxes in evenly spaced rows, then turns their
 * state into a font description on request. Describe is the main way out: it gathers the face, the
 * size and the style through the same getters that callers can use one by one. The controls
 * themselves hold the state, and no second copy is kept here.
 */
#include "whiteboard/CMyTextOptionsWindow.h"

#include "framework/data/CountedString.h"
#include "framework/graphics/UFontRecord.h"
#include "framework/views/CButtonPopupView.h"
#include "framework/views/CCheckBoxView.h"
#include "framework/views/CContainerView.h"
#include "framework/views/CMenuListView.h"
#include "framework/views/CTextView.h"
#include "framework/window/UWindow.h"

#include <cstring>

namespace {

constexpr int32_t width = 220;
constexpr int32_t height = 200;
constexpr int32_t labelLeft = 20;
constexpr int32_t controlLeft = 70;
constexpr int32_t controlRight = width - 20;
constexpr int32_t rowSpacing = 36;
constexpr int32_t firstRow = 20;
constexpr uint32_t largestSize = 255;

constexpr const char* faces[] = {"Courier", "Helvetica", "Times"};
constexpr const char* styles[] = {"Bold", "Italic", "Underline", "Outline"};

// Rows count from 0 and lie 36 apart: row 2 starts at 20 + 2 * 36 = 92.
int32_t RowTop(int row)
{
    return firstRow + row * rowSpacing;
}

} // namespace

CMyTextOptionsWindow::CMyTextOptionsWindow() : CWindow({0, 0, width, height}, windowKind_Dialog)
{
    using namespace OptionDialogParts;
    m_root = NewRoot(*this, width, height, "Text Tool Options");
    // The box reaches past row 3, the second row of style boxes: 128 + 24 = 152.
    NewBox(*m_root, {10, 10, width - 10, RowTop(3) + 24});

    NewLabel(*m_root, {labelLeft, RowTop(0) + 3, controlLeft, RowTop(0) + 19}, "Font:");
    m_facePopup =
        NewButtonPopup(m_root, {controlLeft, RowTop(0), controlRight, RowTop(0) + 22}, m_faces);
    for (const char* face : faces)
        m_faces->AppendItem(face, uint32_t(std::strlen(face)));
    m_faces->SetItemSelected(1, true);
    m_facePopup->SetVisible(true);

    NewLabel(*m_root, {labelLeft, RowTop(1) + 4, controlLeft, RowTop(1) + 20}, "Size:");
    m_size = NewField(*m_root, {controlLeft, RowTop(1), controlRight, RowTop(1) + 24}, "12");

    // Two boxes a row, starting at row 2: index 3 is odd, so it goes to the right at 110 + 10 =
    // 120, in row 2 + 3 / 2 = 3.
    for (size_t i = 0; i < m_styles.size(); ++i) {
        int32_t left = i % 2 ? width / 2 + 10 : labelLeft;
        int32_t top = RowTop(2 + int(i / 2));
        auto* box = new CCheckBoxView(m_root, {left, top, left + 90, top + 18});
        box->SetTitle(styles[i], uint32_t(std::strlen(styles[i])));
        box->SetFont(UGraphics::GetDefaultFontRecord());
        box->SetVisible(true);
        m_styles[i] = box;
    }
    NewOkButton(*m_root, width, height, okIdentifier);
    PlaceWindow(Placement::Centred);
}

void CMyTextOptionsWindow::ShowWithSizeSelected()
{
    OptionDialogParts::SelectField(*m_root, m_size);
    UWindow::SetVisibility(NativeWindow(), windowVisibility_ShowOnTop);
}

std::string CMyTextOptionsWindow::FaceName() const
{
    return m_faces->ItemTitle(m_faces->GetFirstSelected());
}

std::string CMyTextOptionsWindow::SizeText() const
{
    return OptionDialogParts::FieldText(m_size);
}

// Box i sets bit i, so the order of the styles array fixes the bit values: Bold and Underline
// together give 1 + 4 = 5.
uint32_t CMyTextOptionsWindow::StyleBits() const
{
    uint32_t bits = 0;
    for (size_t i = 0; i < m_styles.size(); ++i) {
        if (m_styles[i]->Value())
            bits |= 1u << i;
    }
    return bits;
}

bool CMyTextOptionsWindow::Describe(FontDescription& description)
{
    uint8_t name[CountedString::bufferSize];
    CountedString::FromText(name, FaceName());
    // Cleared before anything is filled in, so a rejected size returns with the face set but no
    // values left over from the caller.
    description = FontDescription{};
    description.face = FontIdentifier(name);
    uint32_t size = OptionDialogParts::ReadUnsigned(SizeText());
    // A size of 0 becomes 1 and 300 becomes 255; the caller has to call again to use the corrected
    // value.
    if (size == 0 || size > largestSize) {
        OptionDialogParts::SetFieldText(m_size, size == 0 ? "1" : "255");
        OptionDialogParts::SelectField(*m_root, m_size);
        return false;
    }
    description.size = int32_t(size);
    description.style = StyleBits();
    return true;
}
