/*
 * Puts a newcomer's name into a question and builds a dialog around it with Allow, Deny and a
 * check box. The text is fixed at construction, so another newcomer needs another window;
 * DontAskAgain reads the box as it stands.
 */
#include "app/CMyConfirmRedirectIncomingWindow.h"

#include "app/DialogParts.h"
#include "framework/data/CountedString.h"
#include "framework/data/UText.h"
#include "framework/views/CCheckBoxView.h"
#include "framework/views/CContainerView.h"

using namespace DialogParts;

namespace {

// The %#s in the format is given a counted string, so the name is converted first. The result is
// cut to the length FormatText returns rather than searched for a terminator.
std::string Question(const std::string& newcomerName)
{
    uint8_t name[CountedString::bufferSize];
    CountedString::FromText(name, newcomerName);
    char text[512];
    uint32_t length = UText::FormatText(
        text, sizeof text, "%#s wantsta scrawl with ya...Allow this puppy to hook up with ya?",
        name);
    return std::string(text, length);
}

} // namespace

CMyConfirmRedirectIncomingWindow::CMyConfirmRedirectIncomingWindow(const std::string& newcomerName)
    : CWindow({0, 0, 300, 150}, windowKind_Document)
{
    CContainerView* root = NewRoot(*this, "Confirm Redirect Incoming");
    AddLabel(root, {10, 10, 290, 74}, Question(newcomerName));
    m_dontAskAgain = AddCheckBox(root, {10, 82, 200, 98}, "Don't Ask Again");
    AddButton(root, {134, 112, 210, 138}, "Allow", allowIdentifier, ButtonRole::Default);
    AddButton(root, {220, 115, 290, 135}, "Deny", denyIdentifier, ButtonRole::Cancel);
    PlaceWindow(Placement::Centred);
}

bool CMyConfirmRedirectIncomingWindow::DontAskAgain() const
{
    return m_dontAskAgain->Value() != 0;
}
