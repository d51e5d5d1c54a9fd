/*
 * Wraps the shape chooser in a titled dialog with a label, a box and an OK button; the choice
 * itself lives in the chooser, which SelectedShape asks.
 */
#include "whiteboard/CMyToolOptionsWindow.h"

#include "framework/views/CContainerView.h"
#include "framework/window/UWindow.h"
#include "whiteboard/CMyToolOptionsView.h"
#include "whiteboard/OptionDialogParts.h"

namespace {

constexpr int32_t width = 255;
constexpr int32_t height = 212;

} // namespace

CMyToolOptionsWindow::CMyToolOptionsWindow() : CWindow({0, 0, width, height}, windowKind_Dialog)
{
    using namespace OptionDialogParts;
    CContainerView* root = NewRoot(*this, width, height, "Brush Shape");
    NewLabel(*root, {10, 10, 245, 26}, "Select a Brush Shape:");
    NewBox(*root, {10, 36, 245, 166});
    // At 215 x 110 the view just holds the last frame, which ends at 175 + 40 and 70 + 40.
    m_chooser = new CMyToolOptionsView(root, {20, 46, 235, 156});
    m_chooser->SetVisible(true);
    NewOkButton(*root, width, height, okIdentifier);
    PlaceWindow(Placement::Centred);
}

uint8_t CMyToolOptionsWindow::SelectedShape() const
{
    return m_chooser->SelectedShape();
}
