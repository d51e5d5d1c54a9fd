/*
 * Builds a modal alert from its content and reports which button ended it. The content is first
 * measured and turned into a layout, the window is created from that layout's content rectangle,
 * and the views are then placed in its other rectangles. The numbers given to the buttons during
 * construction are the ones the wait loop returns, so both must change together.
 */
#include "framework/dialogs/AlertWindow.h"

#include "framework/data/CountedString.h"
#include "framework/data/FourCharCode.h"
#include "framework/data/SError.h"
#include "framework/graphics/UFontRecord.h"
#include "framework/graphics/UGraphicsFont.h"
#include "framework/graphics/UGraphicsFontDrawing.h"
#include "framework/views/CButtonView.h"
#include "framework/views/CContainerView.h"
#include "framework/views/CIconView.h"
#include "framework/views/CLabelView.h"
#include "framework/views/CPictureView.h"

namespace {

constexpr uint32_t alertMessageNumber = 4;

// The alert's views report their numbers as both their reference and their identifier.
void Number(CView& view, uint32_t number)
{
    view.reference = number;
    view.identifier = number;
}

// Measures in the default font because the message label is given the same one; with different
// fonts the height would not match the text shown.
int32_t WrappedHeight(const std::string& message)
{
    GraphicsContext* screen = UGraphics::GetScreenGraphics();
    UGraphics::SetTextStyle(screen, UGraphics::GetDefaultFontRecord());
    return UGraphics::MeasureWrappedText(screen, {0, 0, 275, 30000}, message.data(),
                                         int32_t(message.size()), textAlign_Left);
}

AlertLayout LayOut(const AlertContent& content)
{
    if (content.message.empty() && !content.picture)
        ThrowMissingObject();
    // -1 stands in for a measured height when there is no message; the check above ensures a
    // picture then.
    int32_t height = content.message.empty() ? -1 : WrappedHeight(content.message);
    return LayOutAlert(content.icon != 0, height, content.buttonCount);
}

} // namespace

// The layout is computed before the base window is constructed, so content with neither message
// nor picture throws before a window exists.
CAlertWindow::CAlertWindow(const AlertContent& content) : CAlertWindow(content, LayOut(content))
{
}

CAlertWindow::CAlertWindow(const AlertContent& content, const AlertLayout& layout)
    : CWindow(layout.content, windowKind_Dialog)
{
    if (!content.title.empty()) {
        // Room for a length byte and at most 255 characters.
        uint8_t title[256];
        CountedString::FromText(title, content.title);
        UWindow::SetTitle(NativeWindow(), title);
    }
    auto* root = new CContainerView(this, layout.content);
    root->SetVisible(true);
    if (content.icon) {
        auto* icon = new CIconView(root, layout.icon);
        icon->SetIconID(content.icon);
        icon->SetVisible(true);
    }
    if (!content.message.empty()) {
        auto* message = new CLabelView(root, layout.message);
        message->SetFont(UGraphics::GetDefaultFontRecord());
        message->SetText(content.message.data(), uint32_t(content.message.size()));
        Number(*message, alertMessageNumber);
        message->SetVisible(true);
    } else {
        auto* picture = new CPictureView(root, layout.message);
        URez::LoadItemInto(picture->picture, FourCharCode("PIXM"), content.picture);
        Number(*picture, alertMessageNumber);
        picture->SetVisible(true);
    }
    // The count must not exceed 3, the size of the title array.
    for (int index = 0; index < content.buttonCount; ++index) {
        auto* button = new CButtonView(root, layout.buttons[index]);
        const std::string& title = content.buttons[index];
        button->SetTitle(title.data(), uint32_t(title.size()));
        button->SetFont(UGraphics::GetDefaultFontRecord());
        Number(*button, uint32_t(index + 1));
        button->SetFocusable(true);
        button->SetVisible(true);
        if (index == 0) {
            button->SetDefault(true);
            root->defaultButton = button;
        }
        // With three buttons, index 2 makes the answer on quitting 3; a lone button fails the
        // first test, so the answer stays 1.
        if (index > 0 && index == content.buttonCount - 1) {
            root->cancelButton = button;
            m_cancelButton = index + 1;
        }
    }
    PlaceWindow(Placement::CentredOneThirdDown);
}

int CAlertWindow::Run()
{
    UWindow::SetVisibility(NativeWindow(), windowVisibility_ShowOnTop);
    for (;;) {
        WaitForHit();
        // Tested before the hit, so quitting wins over a button pressed meanwhile.
        if (UApplication::QuitFlag())
            return m_cancelButton;
        uint32_t reference = TakeHitReference();
        // Other references, such as the message view's 4, keep the loop waiting.
        if (reference >= 1 && reference <= 3)
            return int(reference);
    }
}
