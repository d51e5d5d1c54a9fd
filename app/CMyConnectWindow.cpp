/*
 * Asks for a host address in a text field, with a pop-up menu of earlier ones beside it.
 * RememberAddress adds to the menu, TakeChosenAddress copies the menu's choice into the field, and
 * Address reads the field. The window is reused, so the field and the menu keep their contents
 * between showings.
 */
#include "app/CMyConnectWindow.h"

#include "app/DialogParts.h"
#include "framework/views/CBoxView.h"
#include "framework/views/CButtonPopupView.h"
#include "framework/views/CContainerView.h"
#include "framework/views/CMenuListView.h"
#include "framework/views/CTextView.h"

using namespace DialogParts;

CMyConnectWindow::CMyConnectWindow() : CWindow({0, 0, 330, 150}, windowKind_Dialog)
{
    CContainerView* root = NewRoot(*this, "Connect");
    AddLabel(root, {8, 8, 322, 40},
             "Enter the address of the Host with which you would like to connect.");
    auto* box = new CBoxView(root, {8, 44, 322, 104});
    box->SetStyle(boxStyle_EtchedFrame);
    box->SetVisible(true);
    AddLabel(root, {16, 66, 96, 82}, "Remote Host:");
    m_address = AddTextField(root, {96, 62, 288, 84}, 9);
    // The call hands the menu back through m_recent, so it has to come before the menu's
    // identifier is set.
    CButtonPopupView* recent = NewButtonPopup(root, {292, 62, 314, 84}, m_recent);
    // The menu's choices report the identifier; the button shows it too.
    m_recent->identifier = recentIdentifier;
    recent->identifier = recentIdentifier;
    recent->SetVisible(true);
    AddButton(root, {246, 116, 322, 142}, "Connect", connectIdentifier, ButtonRole::Default);
    AddButton(root, {168, 122, 238, 142}, "Cancel", cancelIdentifier, ButtonRole::Cancel);
    PlaceWindow(Placement::Centred);
}

void CMyConnectWindow::Ask()
{
    // The last address stays in the field but is selected, so typing replaces it.
    SelectWholeText(m_address);
    UWindow::SetVisibility(NativeWindow(), windowVisibility_ShowOnTop);
}

std::string CMyConnectWindow::Address() const
{
    return FieldText(m_address);
}

void CMyConnectWindow::RememberAddress(const std::string& address)
{
    // Items count from 1, so this puts the address on top and moves the others down.
    m_recent->InsertItem(1, address.data(), uint32_t(address.size()));
}

void CMyConnectWindow::TakeChosenAddress()
{
    uint32_t chosen = m_recent->GetFirstSelected();
    // Zero means that no item is selected; the field then keeps its text.
    if (!chosen)
        return;
    SetFieldText(m_address, m_recent->ItemTitle(chosen));
    SelectWholeText(m_address);
}
