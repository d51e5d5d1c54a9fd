/*
 * Builds a dialog with two number fields and carries values between their text and the caller. The
 * constructor places the window, and ShowWithFieldsSelected makes it visible. ReadOptions parses
 * and checks each text in turn; a failed check rewrites that field, so the caller can leave the
 * dialog open for another try.
 */
#include "whiteboard/CMySprayOptionsWindow.h"

#include "framework/views/CContainerView.h"
#include "framework/views/CTextView.h"
#include "framework/window/UApplication.h"
#include "framework/window/UWindow.h"

#include <string>

namespace {

constexpr int32_t width = 200;
constexpr int32_t height = 120;
constexpr int64_t lowest = 1;
constexpr int64_t highest = 255;

// Corrects the field to the nearer bound with a beep when value is out of range.
bool InRange(const OptionDialogParts::Field& field, int64_t value)
{
    if (value >= lowest && value <= highest)
        return true;
    OptionDialogParts::SetFieldText(field, value < lowest ? "1" : "255");
    UApplication::Beep();
    return false;
}

} // namespace

CMySprayOptionsWindow::CMySprayOptionsWindow() : CWindow({0, 0, width, height}, windowKind_Dialog)
{
    using namespace OptionDialogParts;
    m_root = NewRoot(*this, width, height, "Spray Tool");
    NewBox(*m_root, {10, 10, 190, 81});
    NewLabel(*m_root, {15, 20, 115, 36}, "Spray Radius:");
    m_radius = NewField(*m_root, {115, 15, 185, 41}, "10");
    NewLabel(*m_root, {15, 55, 115, 71}, "Flow Rate:");
    m_flow = NewField(*m_root, {115, 50, 185, 76}, "10");
    NewOkButton(*m_root, width, height, okIdentifier);
    NewCancelButton(*m_root, width, height, cancelIdentifier);
    PlaceWindow(Placement::Centred);
}

void CMySprayOptionsWindow::ShowWithFieldsSelected()
{
    // The radius is selected last, so it is the field left with the keyboard.
    OptionDialogParts::SelectField(*m_root, m_flow);
    OptionDialogParts::SelectField(*m_root, m_radius);
    UWindow::SetVisibility(NativeWindow(), windowVisibility_ShowOnTop);
}

bool CMySprayOptionsWindow::ReadOptions(int32_t& radius, int32_t& flow)
{
    // InRange takes 64 bits, so a flowValue of 4000000000 stays above 255 and is corrected to 255,
    // not to 1.
    uint32_t flowValue = OptionDialogParts::ReadUnsigned(OptionDialogParts::FieldText(m_flow));
    if (!InRange(m_flow, flowValue))
        return false;
    // Read as signed, so a radiusValue of -5 is corrected to 1.
    int32_t radiusValue = OptionDialogParts::ReadSigned(OptionDialogParts::FieldText(m_radius));
    if (!InRange(m_radius, radiusValue))
        return false;
    // Written only once both fields pass, so a false return leaves the caller's values alone.
    radius = radiusValue;
    flow = int32_t(flowValue);
    return true;
}

void CMySprayOptionsWindow::SetOptions(int32_t radius, int32_t flow)
{
    OptionDialogParts::SetFieldText(m_radius, std::to_string(radius));
    OptionDialogParts::SetFieldText(m_flow, std::to_string(flow));
}
