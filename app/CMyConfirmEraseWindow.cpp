/*
 * Lays out a confirmation dialog once, shows it on request and reports its check box. Ask clears
 * the box before making the window visible, and DontAskAgain reads the box as it stands at the
 * moment of the call.
 */
#include "app/CMyConfirmEraseWindow.h"

#include "app/DialogParts.h"
#include "framework/views/CCheckBoxView.h"
#include "framework/views/CContainerView.h"

using namespace DialogParts;

CMyConfirmEraseWindow::CMyConfirmEraseWindow() : CWindow({0, 0, 290, 140}, windowKind_Dialog)
{
    CContainerView* root = NewRoot(*this, "Confirm Erase");
    AddLabel(root, {10, 10, 280, 50}, "Are you sure you want to erase the Quillboard Window?");
    m_dontAskAgain = AddCheckBox(root, {10, 60, 200, 76}, "Don't ask again");
    AddButton(root, {124, 104, 200, 130}, "OK", okIdentifier, ButtonRole::Default);
    AddButton(root, {210, 107, 280, 127}, "Cancel", cancelIdentifier, ButtonRole::Cancel);
    PlaceWindow(Placement::Centred);
}

void CMyConfirmEraseWindow::Ask()
{
    // The same window is shown again and again, so a check left from the last showing would
    // otherwise still be there.
    m_dontAskAgain->SetValue(0);
    UWindow::SetVisibility(NativeWindow(), windowVisibility_ShowOnTop);
}

bool CMyConfirmEraseWindow::DontAskAgain() const
{
    return m_dontAskAgain->Value() != 0;
}
