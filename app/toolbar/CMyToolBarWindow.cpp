/*
 * Lays out a tool window from top to bottom: a row of icon buttons, a scrolling list, a framed
 * status picture and a labelled address line. The constructor places the views for the initial
 * size, and their sizing flags carry them through later resizing. Afterwards the owner changes the
 * window through SetStatus and SetLocalAddress, and reaches the list through ConnectionsView to
 * fill it. Buttons are told apart by their identifiers; what a click does is not decided here.
 */
#include "app/toolbar/CMyToolBarWindow.h"

#include "app/toolbar/CMyConnectionsListView.h"
#include "app/toolbar/CMyLocalAddressView.h"
#include "framework/data/CountedString.h"
#include "framework/data/FourCharCode.h"
#include "framework/graphics/UFontIdentifier.h"
#include "framework/graphics/UFontRecord.h"
#include "framework/views/CBoxView.h"
#include "framework/views/CContainerView.h"
#include "framework/views/CIconButtonView.h"
#include "framework/views/CLabelView.h"
#include "framework/views/CPictureView.h"
#include "framework/views/CScrollerView.h"
#include "framework/views/ViewRects.h"
#include "shared/SharedNumbers.h"

namespace {

// Both side edges follow the right one, so the view moves without changing its width.
constexpr uint8_t keepsToTheRight = sizing_LeftFollowsRight | sizing_RightFollowsRight;
constexpr uint8_t keepsToTheBottom = sizing_TopFollowsBottom | sizing_BottomFollowsBottom;

// Returns the view with its own type, so that a new view can be set up, stored or called further
// in one expression.
template <typename View> View* Add(View* view, uint8_t sizing)
{
    view->sizingFlags = sizing;
    view->SetVisible(true);
    return view;
}

CIconButtonView* AddButton(CContainerView* root, const Rect& bounds, int32_t icon,
                           uint32_t identifier, uint8_t sizing = 0)
{
    auto* button = Add(new CIconButtonView(root, bounds), sizing);
    button->identifier = identifier;
    URez::LoadItemInto(button->icon, FourCharCode("ICON"), icon);
    return button;
}

} // namespace

CMyToolBarWindow::CMyToolBarWindow(const Rect& bounds)
    : CWindow(bounds, windowKind_Tool, windowFlag_Resizable)
{
    const int32_t w = RectWidth(bounds), h = RectHeight(bounds);
    UWindow::SetSizeLimits(NativeWindow(), 150, 200, 30000, 30000);
    uint8_t title[CountedString::bufferSize];
    CountedString::FromText(title, "Quillboard Status");
    UWindow::SetTitle(NativeWindow(), title);

    auto* root = new CContainerView(this, {0, 0, w, h});
    root->SetVisible(true);
    // Connect and disconnect share one place; SetStatus keeps exactly one of them visible.
    m_connect = AddButton(root, {5, 5, 29, 29}, 400, connectIdentifier);
    m_disconnect = AddButton(root, {5, 5, 29, 29}, 401, disconnectIdentifier);
    AddButton(root, {34, 5, 58, 29}, 405, chatIdentifier);
    AddButton(root, {63, 5, 87, 29}, 404, optionsIdentifier);
    // At the least width, 150, this button starts at 92, still 5 units right of the options
    // button, which ends at 87.
    AddButton(root, {w - 58, 5, w - 34, 29}, 403, aboutIdentifier, keepsToTheRight);
    AddButton(root, {w - 29, 5, w - 5, 29}, 402, quitIdentifier, keepsToTheRight);

    // The list is as wide as the scroller's view area and as tall as its rows.
    auto* scroller = Add(new CScrollerView(root, {5, 34, w - 5, h - 71}),
                         sizing_RightFollowsRight | sizing_BottomFollowsBottom);
    m_connections = Add(new CMyConnectionsListView(scroller, {0, 0, scroller->ViewAreaWidth(), 0}),
                        sizing_RightFollowsRight | sizing_HeightFollowsContent);

    Add(new CBoxView(root, {5, h - 66, w - 5, h - 40}), sizing_RightFollowsRight | keepsToTheBottom)
        ->SetStyle(boxStyle_SunkenPanel);
    m_statusPicture = Add(new CPictureView(root, {7, h - 64, w - 7, h - 42}),
                          sizing_RightFollowsRight | keepsToTheBottom);

    uint8_t label[CountedString::bufferSize];
    CountedString::FromText(label, "My Address:");
    Add(new CLabelView(root, {15, h - 37, w - 5, h - 24}, label,
                       UGraphics::NewFontRecord(FontIdentifier(fontId_System), 9, 0)),
        sizing_RightFollowsRight | keepsToTheBottom);
    m_address = Add(new CMyLocalAddressView(root, {25, h - 22, w - 5, h - 8}),
                    sizing_RightFollowsRight | keepsToTheBottom);
    // Comes last because SetStatus uses both buttons and the picture view. m_status starts at 0
    // and an unchanged status is ignored, so this call takes effect only as long as NoConnection
    // is not 0.
    SetStatus(StatusPicture::NoConnection);
}

void CMyToolBarWindow::SetStatus(int status)
{
    // A repeated status neither reloads nor redraws the picture.
    if (status == m_status)
        return;
    m_status = status;
    m_connect->SetVisible(status == StatusPicture::NoConnection);
    m_disconnect->SetVisible(status != StatusPicture::NoConnection);
    // The status is itself the picture's resource number, so each status value needs a PIXM
    // resource of that number.
    URez::LoadItemInto(m_statusPicture->picture, FourCharCode("PIXM"), status);
    m_statusPicture->Refresh(m_statusPicture->Bounds());
}

void CMyToolBarWindow::SetLocalAddress(const std::string& text)
{
    m_address->SetText(text);
}
