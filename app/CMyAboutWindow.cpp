/*
 * Lays out a fixed 260 by 190 dialog from two pictures, a label and a default button, then handles
 * its hits in a loop of its own.
 */
#include "app/CMyAboutWindow.h"

#include "app/DialogParts.h"
#include "framework/data/FourCharCode.h"
#include "framework/views/CContainerView.h"
#include "framework/views/CPictureView.h"

using namespace DialogParts;

namespace {

void AddPicture(CContainerView* root, const Rect& bounds, int16_t number)
{
    auto* picture = new CPictureView(root, bounds);
    URez::LoadItemInto(picture->picture, FourCharCode("PIXM"), number);
    picture->SetVisible(true);
}

} // namespace

CMyAboutWindow::CMyAboutWindow() : CWindow({0, 0, 260, 190}, windowKind_Dialog)
{
    CContainerView* root = NewRoot(*this, "About Quillboard");
    AddPicture(root, {10, 8, 250, 57}, 776);
    AddLabel(root, {118, 60, 250, 76}, "1.2b");
    AddPicture(root, {10, 78, 250, 131}, 777);
    AddButton(root, {95, 152, 165, 178}, "OK", okIdentifier, ButtonRole::Default);
    PlaceWindow(Placement::Centred);
}

void CMyAboutWindow::Run()
{
    UWindow::SetVisibility(NativeWindow(), windowVisibility_ShowOnTop);
    // The caller is held here. A hit with any other identifier is taken and dropped, and the wait
    // begins again.
    do
        WaitForHit();
    while (TakeHitIdentifier() != okIdentifier);
}
