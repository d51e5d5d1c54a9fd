/*
 * Builds the question put to the user when the copy connected to sends this one on to its host.
 * The constructor formats two texts from the names it is given, lays out the labels, check box and
 * buttons, and centres the window; showing it is left to the caller. The answer is read from the
 * window itself, so it must be taken while the window lives.
 */
#include "app/CMyConfirmRedirectWindow.h"

#include "app/DialogParts.h"
#include "framework/data/CountedString.h"
#include "framework/data/UText.h"
#include "framework/views/CCheckBoxView.h"
#include "framework/views/CContainerView.h"

using namespace DialogParts;

namespace {

// Each of the dialog's two texts is cut at this many characters.
constexpr uint32_t longestText = 256;

// Keeps a length-prefixed copy of a text for as long as the formatting needs it, since %#s is
// given such bytes.
struct Counted
{
    explicit Counted(const std::string& text) { CountedString::FromText(bytes, text); }
    uint8_t bytes[CountedString::bufferSize];
};

} // namespace

CMyConfirmRedirectWindow::CMyConfirmRedirectWindow(const std::string& redirectingName,
                                                   const std::string& hostAddress)
    : CWindow({0, 0, 400, 170}, windowKind_Dialog), m_hostAddress(hostAddress)
{
    Counted name(redirectingName), host(hostAddress);
    char reason[longestText];
    // The name is passed twice because the sentence uses it twice; the returned length, not a
    // terminator, ends the label's text.
    uint32_t reasonLength = UText::FormatText(
        reason, longestText, "You cannot connect to %#s because %#s is already connected to %#s.",
        name.bytes, name.bytes, host.bytes);
    char question[longestText];
    uint32_t questionLength =
        UText::FormatText(question, longestText, "Would you like to connect to %#s?", host.bytes);

    CContainerView* root = NewRoot(*this, "Confirm Redirect");
    AddLabel(root, {10, 10, 390, 62}, std::string(reason, reasonLength));
    AddLabel(root, {10, 66, 390, 96}, std::string(question, questionLength));
    m_dontAskAgain = AddCheckBox(root, {10, 102, 200, 118}, "Don't ask again");
    AddButton(root, {234, 136, 310, 162}, "Connect", connectIdentifier, ButtonRole::Default);
    AddButton(root, {320, 139, 390, 159}, "Cancel", cancelIdentifier, ButtonRole::Cancel);
    PlaceWindow(Placement::Centred);
}

bool CMyConfirmRedirectWindow::DontAskAgain() const
{
    return m_dontAskAgain->Value() != 0;
}
