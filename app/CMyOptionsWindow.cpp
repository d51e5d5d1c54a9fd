/*
 * Shows a preference record in three tabs of fields and check boxes and reads it back. The
 * constructor makes the tabs first and then one pane for each. Fill copies the record into the
 * views, the user edits those, and Read copies them into a record; nothing here changes the record
 * in between. CorrectChatFontSize belongs before Read, which stores the size without checking its
 * range.
 */
#include "app/CMyOptionsWindow.h"

#include "app/DialogParts.h"
#include "framework/data/CountedString.h"
#include "framework/data/UText.h"
#include "framework/graphics/UFontIdentifier.h"
#include "framework/graphics/UFontRecord.h"
#include "framework/views/CCheckBoxView.h"
#include "framework/views/CContainerView.h"
#include "framework/views/CTabbedView.h"
#include "framework/views/CTextView.h"
#include "framework/views/ViewRects.h"

#include <cstring>

using namespace DialogParts;

namespace {

constexpr const char* tabTitles[] = {"General", "Incoming", "Advanced"};
constexpr const char* policyTitles[] = {"Ask Before Allowing Redirect", "Always Allow Redirect",
                                        "Always Deny Redirect"};

// The longest value, -2147483648, takes 11 characters, so 16 bytes are enough. IntToText returns
// the length used.
std::string DecimalText(int32_t value)
{
    char text[16];
    return std::string(text, UText::IntToText(text, sizeof text, value, false));
}

// Looks at no more than the first 63 characters of the field, read as base 10.
int32_t DecimalValue(const CTextView* field)
{
    std::string text = FieldText(field, 63);
    return UText::TextToInt(text.data(), uint32_t(text.size()), 10);
}

void Check(CCheckBoxView* box, bool checked)
{
    box->SetValue(checked ? 1 : 0);
}

bool Checked(const CCheckBoxView* box)
{
    return box->Value() != 0;
}

} // namespace

// The tabs are inserted before the panes because NewPane attaches each pane by its tab's number.
// Those numbers count from 1, in the order of tabTitles, so a change to that order must be made in
// the three Build calls too.
CMyOptionsWindow::CMyOptionsWindow() : CWindow({0, 0, 320, 400}, windowKind_Dialog)
{
    CContainerView* root = NewRoot(*this, "Options");
    m_tabs = new CTabbedView(root, {10, 10, 310, 350});
    m_tabs->SetTabFont(UGraphics::NewFontRecord(FontIdentifier(fontId_System), 10, 0));
    for (const char* title : tabTitles)
        m_tabs->InsertTab(CTabbedView::appendIndex, title, uint32_t(std::strlen(title)));
    m_tabs->SetVisible(true);
    BuildGeneral(NewPane(1));
    BuildIncoming(NewPane(2));
    BuildAdvanced(NewPane(3));
    AddButton(root, {240, 370, 310, 390}, "Cancel", cancelIdentifier, ButtonRole::Cancel);
    AddButton(root, {160, 364, 230, 390}, "OK", okIdentifier, ButtonRole::Default);
    PlaceWindow(Placement::Centred);
}

CMyOptionsWindow::~CMyOptionsWindow() = default;

// Makes a pane the size of the tab view's pane area, with its own origin at 0, 0, so the Build
// methods place their parts relative to the pane and not to the window. It is made without a
// parent and joined to the tab view by SetTabPane.
CContainerView* CMyOptionsWindow::NewPane(uint16_t tab)
{
    Rect area = m_tabs->PaneArea();
    auto* pane = new CContainerView(nullptr, {0, 0, RectWidth(area), RectHeight(area)});
    m_tabs->SetTabPane(tab, pane);
    pane->SetVisible(true);
    return pane;
}

void CMyOptionsWindow::BuildGeneral(CContainerView* pane)
{
    AddLabel(pane, {10, 12, 80, 28}, "Your Name:");
    // As the first text field in this pane, it is the one AddTextField gives the keyboard to.
    m_name = AddTextField(pane, {80, 8, 280, 30});
    m_playSounds = AddCheckBox(pane, {10, 40, 280, 58}, "Play Sounds");
    m_fastConnection = AddCheckBox(pane, {10, 62, 280, 80}, "Fast Connection");
    AddLabel(pane, {10, 92, 100, 108}, "Chat Font Size:");
    m_chatFontSize = AddTextField(pane, {100, 88, 140, 110});
    m_askBeforeErasing =
        AddCheckBox(pane, {10, 120, 280, 138}, "Ask before erasing Quillboard Window");
    m_askBeforeRedirecting = AddCheckBox(pane, {10, 142, 280, 160}, "Ask before Redirecting");
}

void CMyOptionsWindow::BuildIncoming(CContainerView* pane)
{
    AddLabel(pane, {10, 12, 52, 28}, "Accept");
    m_maxGuests = AddTextField(pane, {52, 8, 92, 30});
    AddLabel(pane, {98, 12, 280, 28}, "Incoming Connections");
    AddLabel(pane, {10, 40, 280, 56}, "Default Incoming Privileges:");
    m_privileges = std::make_unique<PrivilegeBoxes>(
        pane, 20, 60, 280, 20,
        PrivilegeBoxes::Identifiers{viewWhiteboardIdentifier, drawIdentifier, viewChatIdentifier});
    // The rows start at 190, 210 and 230, each 18 high with a gap of 2. The index of a box is also
    // the policy's value in the record, so the order of policyTitles must match it.
    for (int i = 0; i < 3; ++i) {
        int32_t top = 190 + 20 * i;
        m_policies[i] = AddCheckBox(pane, {10, top, 280, top + 18}, policyTitles[i]);
        m_policies[i]->SetStyle(1);
    }
    // Links the boxes in a ring, 0 to 1, 1 to 2 and 2 back to 0, so that the whole group can be
    // reached from whichever is clicked. This needs a second loop because the first box links to
    // one made after it.
    for (int i = 0; i < 3; ++i)
        m_policies[i]->groupLink = m_policies[(i + 1) % 3];
}

void CMyOptionsWindow::BuildAdvanced(CContainerView* pane)
{
    m_useFirewall = AddCheckBox(pane, {10, 10, 280, 28}, "Connect using SOCKS Firewall");
    AddLabel(pane, {10, 42, 70, 58}, "Firewall:");
    m_firewallHost = AddTextField(pane, {70, 38, 280, 60});
    AddLabel(pane, {10, 72, 284, 140},
             "If your network is behind a firewall, ask your network administrator for the "
             "firewall address.  If you're not sure, do not use this option.");
}

// Overwrites whatever was left in the views, so edits from an earlier showing that were not read
// are dropped.
void CMyOptionsWindow::Fill(const PreferenceRecord& settings)
{
    SetFieldText(m_name, settings.userName);
    Check(m_playSounds, settings.playSounds);
    Check(m_fastConnection, settings.fastConnection);
    SetFieldText(m_chatFontSize, DecimalText(settings.chatFontSize));
    Check(m_askBeforeErasing, settings.askBeforeErasing);
    Check(m_askBeforeRedirecting, settings.askBeforeRedirecting);
    SetFieldText(m_maxGuests, DecimalText(int32_t(settings.maxGuests)));
    m_privileges->Set(settings.defaultIncomingPrivileges);
    // Checks the box whose index equals the stored policy and clears the other two. With policy 1,
    // just the second box is checked.
    for (uint32_t i = 0; i < 3; ++i)
        Check(m_policies[i], settings.incomingRedirectPolicy == i);
    Check(m_useFirewall, settings.useFirewall);
    SetFieldText(m_firewallHost, settings.firewallHost);
    // The name field is on the first tab, so that tab is brought forward before the field gets the
    // keyboard.
    m_tabs->SelectTab(1);
    SelectWholeText(m_name);
}

// Moves a size outside the range to the nearer limit: 72 becomes 50 and 0 becomes 1, both with a
// result of true. A size of 12 leaves the field untouched and gives false.
bool CMyOptionsWindow::CorrectChatFontSize()
{
    int32_t size = DecimalValue(m_chatFontSize);
    if (size >= smallestChatFontSize && size <= largestChatFontSize)
        return false;
    SetFieldText(m_chatFontSize, DecimalText(size < smallestChatFontSize ? smallestChatFontSize
                                                                         : largestChatFontSize));
    return true;
}

// Writes just the fields this dialog shows, so the caller should pass a record that already holds
// the other settings.
void CMyOptionsWindow::Read(PreferenceRecord& settings) const
{
    // The cast keeps the low eight bits, so 300 would be stored as 44. Calling CorrectChatFontSize
    // first keeps the value within 1 to 50.
    settings.chatFontSize = uint8_t(DecimalValue(m_chatFontSize));
    settings.fastConnection = Checked(m_fastConnection);
    settings.playSounds = Checked(m_playSounds);
    settings.userName = FieldText(m_name);
    std::string guests = FieldText(m_maxGuests, 63);
    settings.maxGuests = UText::TextToUnsigned(guests.data(), uint32_t(guests.size()), 10);
    settings.useFirewall = Checked(m_useFirewall);
    settings.firewallHost = FieldText(m_firewallHost);
    settings.defaultIncomingPrivileges = m_privileges->Privileges();
    settings.askBeforeErasing = Checked(m_askBeforeErasing);
    settings.askBeforeRedirecting = Checked(m_askBeforeRedirecting);
    // The boxes are tried in order, and 2 is the result when neither of the first two is checked.
    settings.incomingRedirectPolicy = Checked(m_policies[0]) ? 0 : Checked(m_policies[1]) ? 1 : 2;
}

// Counts from 1, as in SelectTab and NewPane.
uint16_t CMyOptionsWindow::CurrentTab() const
{
    return m_tabs->CurrentTab();
}
