/*
 * Drives whole running copies of the program through their text request channel and checks what
 * the dialogs, the close boxes and the toolbar do. A test usually clicks, waits for "idle", then
 * reads "state" or "windows" and searches the returned JSON as plain text. The helpers turn a
 * control's description back into a click point, so tests name controls by title or by class and
 * position. Tests that need a group start several copies or use a wire peer, and wait with a time
 * limit for effects that cross the network.
 */
#include "platform/display/FrameGeometry.h"
#include "tests/support/GroupCopies.h"
#include "tests/support/JsonText.h"
#include "tests/support/WirePeer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

// Prefix for requests aimed at this window; the trailing space lets a test append the point
// directly, as in "click " + toolBar + "17 17".
const std::string toolBar = "@\"Quillboard Status\" ";

// The description of one shown control in the state: in that window, the first that has the
// title, or the nth (from 1) of that class.
std::string ControlTitled(const std::string& state, const std::string& window,
                          const std::string& title)
{
    // Searching from the window's own entry keeps a title that several dialogs share, such as
    // "OK", from matching a control listed earlier.
    size_t start = state.find("\"window\":\"" + window + "\"");
    return start == std::string::npos ? "" : ObjectWithTitle(state.substr(start), title);
}

// Walks forward from the window's entry, one class match per round. The search is not bounded by
// the window's end, so n must not exceed the number of such controls in that window.
std::string NthControlOfClass(const std::string& state, const std::string& window,
                              const std::string& className, int n)
{
    size_t at = state.find("\"window\":\"" + window + "\"");
    for (int i = 0; i < n && at != std::string::npos; ++i)
        at = state.find("\"class\":\"" + className + "\"", at + 1);
    if (at == std::string::npos)
        return "";
    // The description is cut from the nearest brace before the class to the first closing brace
    // after it, which is right only while a control's object holds no nested object there.
    size_t start = state.rfind('{', at);
    return state.substr(start, state.find('}', at) - start + 1);
}

// "@"Window" x y" at the middle of the control's rectangle.
std::string Centre(const std::string& window, const std::string& control)
{
    // The control must be a found description with a rect, because the offset is used without a
    // check. For [10,20,50,40] in "Options" the result is @"Options" 30 30.
    size_t rect = control.find("\"rect\":[");
    int l = 0, t = 0, r = 0, b = 0;
    std::sscanf(control.c_str() + rect, "\"rect\":[%d,%d,%d,%d]", &l, &t, &r, &b);
    return "@\"" + window + "\" " + std::to_string((l + r) / 2) + " " + std::to_string((t + b) / 2);
}

// The match is literal text, so member must be spelled exactly as the program writes it, quotes
// included and with no added spaces.
bool Has(const std::string& control, const std::string& member)
{
    return control.find(member) != std::string::npos;
}

// A window that is missing from the list gives an empty description and so counts as not visible,
// just like a hidden one.
bool Visible(ProgramUnderTest& copy, const std::string& title)
{
    std::string window = ObjectWithTitle(copy.Request("windows"), title);
    return Has(window, "\"visible\":true");
}

// The frame point of a document window's close box, from where the window's content lies.
std::string CloseBoxOf(ProgramUnderTest& copy, const std::string& title, bool resizable)
{
    std::string window = ObjectWithTitle(copy.Request("windows"), title);
    int x = NumberField(window, "x").value_or(0), y = NumberField(window, "y").value_or(0);
    int w = NumberField(window, "w").value_or(0), h = NumberField(window, "h").value_or(0);
    // The list gives the content rectangle, while the close box lies in the frame. The margins are
    // therefore added back first, and resizable must match the real window because the layout is
    // chosen by it.
    auto layout = platform::FrameLayout::For(platform::WindowKind::Document, resizable);
    platform::FrameMargins margins = layout.Margins();
    platform::ScreenRect outer{x - margins.left, y - margins.top, x + w + margins.right,
                               y + h + margins.bottom};
    platform::ScreenRect box = layout.CloseBoxRect(outer);
    return std::to_string((box.left + box.right) / 2) + " " +
           std::to_string((box.top + box.bottom) / 2);
}

// A failed ASSERT in a helper like this one leaves only the helper; the calling test records the
// failure and carries on.
void OpenOptions(ProgramUnderTest& copy)
{
    ASSERT_EQ(copy.Request("click " + toolBar + "75 17"), "ok");
    ASSERT_EQ(copy.Request("idle"), "ok");
    ASSERT_TRUE(Visible(copy, "Options"));
}

// Replaces the text of the options' nth text field by clicking into it.
void TypeIntoField(ProgramUnderTest& copy, int field, const std::string& text)
{
    // field counts from 1 among the dialog's CTextView controls, in the order the state lists
    // them.
    std::string state = copy.Request("state");
    ASSERT_EQ(copy.Request("click " + Centre("Options", NthControlOfClass(state, "Options",
                                                                          "CTextView", field))),
              "ok");
    // End puts the caret behind the text wherever the click landed. Four Backspaces then clear at
    // most four characters, so this suits short values only.
    ASSERT_EQ(copy.Request("key End"), "ok");
    for (int i = 0; i < 4; ++i)
        ASSERT_EQ(copy.Request("key Backspace"), "ok");
    ASSERT_EQ(copy.Request("type " + text), "ok");
}

// The state is read anew for every click, so the point fits the current layout. The check for an
// empty description must come before Centre, which relies on a rect.
void ClickTitled(ProgramUnderTest& copy, const std::string& window, const std::string& title)
{
    std::string control = ControlTitled(copy.Request("state"), window, title);
    ASSERT_FALSE(control.empty()) << title;
    ASSERT_EQ(copy.Request("click " + Centre(window, control)), "ok");
    ASSERT_EQ(copy.Request("idle"), "ok");
}

} // namespace

// Out-of-range sizes are corrected in the field and the dialog stays open: 0 becomes 1 and 51
// becomes 50. Only the next OK, with 50 now in range, closes it.
TEST(Options, ChatFontSizeZeroLeavesTheDialogOpenWithOne)
{
    ProgramUnderTest copy;
    OpenOptions(copy);
    TypeIntoField(copy, 2, "0");
    ClickTitled(copy, "Options", "OK");
    std::string state = copy.Request("state");
    EXPECT_TRUE(Visible(copy, "Options"));
    EXPECT_NE(state.find("\"beeps\":1"), std::string::npos);
    EXPECT_TRUE(Has(NthControlOfClass(state, "Options", "CTextView", 2), "\"text\":\"1\""))
        << state;
    TypeIntoField(copy, 2, "51");
    ClickTitled(copy, "Options", "OK");
    state = copy.Request("state");
    EXPECT_TRUE(Has(NthControlOfClass(state, "Options", "CTextView", 2), "\"text\":\"50\""));
    ClickTitled(copy, "Options", "OK");
    EXPECT_FALSE(Visible(copy, "Options"));
}

TEST(Options, OkWithAnUnchangedNameStillSendsTheName)
{
    auto host = StartCopy(1);
    WirePeer guest;
    ASSERT_TRUE(guest.Connect(CopyAddress(1), 2007));
    guest.SendGreeting();
    guest.SendName("Peer");
    ASSERT_TRUE(EntriesAre(*host, 2));
    OpenOptions(*host);
    ClickTitled(*host, "Options", "OK");
    // The roster named the host once when the guest joined; "OK" names it again.
    int names = 0;
    // The greeting comes before the framed messages, so no message is taken until it has been
    // read; the flag keeps that fact across rounds.
    bool greeted = false;
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (names < 2 && std::chrono::steady_clock::now() < end) {
        guest.Pump();
        std::vector<uint8_t> greeting;
        greeted = greeted || guest.TakeGreeting(greeting);
        WirePeer::Message message;
        while (greeted && guest.TakeMessage(message)) {
            // The name is compared from the third payload byte on. userId 1 limits the count to
            // the host, so the guest's own name is not counted.
            if (message.type == 25 && message.userId == 1 &&
                std::string(message.payload.begin() + 2, message.payload.end()) == "(unnamed)")
                ++names;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(names, 2);
}

TEST(Options, UncheckedConditionsShowTheirDependentBoxesDisabledNextTime)
{
    ProgramUnderTest copy;
    OpenOptions(copy);
    ASSERT_EQ(copy.Request("click @\"Options\" 110 20"), "ok"); // the "Incoming" tab
    // One click must disable both drawing boxes at once, while the chat box below stays enabled
    // because it does not depend on this condition.
    ClickTitled(copy, "Options", "Can View WhiteBoard");
    std::string state = copy.Request("state");
    EXPECT_TRUE(Has(ControlTitled(state, "Options", "Can Draw"), "\"enabled\":false"));
    EXPECT_TRUE(Has(ControlTitled(state, "Options", "Can Paste"), "\"enabled\":false"));
    EXPECT_TRUE(
        Has(ControlTitled(state, "Options", "Can Participate in Chat"), "\"enabled\":true"));
    ClickTitled(copy, "Options", "Always Deny Redirect");
    ClickTitled(copy, "Options", "OK");

    OpenOptions(copy);
    ASSERT_EQ(copy.Request("click @\"Options\" 110 20"), "ok"); // the "Incoming" tab
    state = copy.Request("state");
    // Only the first of these three was clicked, so the other two show that a dependent box is
    // also unchecked once the dialog has been accepted and reopened.
    for (const char* title : {"Can View WhiteBoard", "Can Draw", "Can Paste"})
        EXPECT_TRUE(Has(ControlTitled(state, "Options", title), "\"checked\":false")) << title;
    EXPECT_TRUE(Has(ControlTitled(state, "Options", "Can Draw"), "\"enabled\":false"));
    EXPECT_TRUE(Has(ControlTitled(state, "Options", "Can View Chat"), "\"checked\":true"));
    EXPECT_TRUE(Has(ControlTitled(state, "Options", "Always Deny Redirect"), "\"checked\":true"));
    EXPECT_TRUE(
        Has(ControlTitled(state, "Options", "Ask Before Allowing Redirect"), "\"checked\":false"));
}

// Call this only while the copy is not connected, since the same point disconnects otherwise and
// the dialog would not appear.
void OpenConnect(ProgramUnderTest& copy)
{
    ASSERT_EQ(copy.Request("click " + toolBar + "17 17"), "ok");
    ASSERT_EQ(copy.Request("idle"), "ok");
    ASSERT_TRUE(Visible(copy, "Connect"));
}

// While connected the tool bar's first button disconnects, so the dialog stays open from before
// the guest joined. Connecting from it ends this copy's own group first; every address used is
// listed again, even the same one twice.
TEST(ConnectDialog, ConnectingWhileHostingDropsTheGuestsAndListsEachAddress)
{
    auto host = StartCopy(1);
    auto guest = StartCopy(2);
    auto other = StartCopy(3);
    OpenConnect(*host);
    ASSERT_EQ(guest->Request("connect " + CopyAddress(1)), "ok");
    ASSERT_TRUE(EntriesAre(*host, 2));
    // No field is clicked first: the text goes to the address field of the dialog that was left
    // open.
    ASSERT_EQ(host->Request("type " + CopyAddress(3)), "ok");
    ClickTitled(*host, "Connect", "Connect");
    EXPECT_FALSE(Visible(*host, "Connect"));
    ASSERT_TRUE(EntriesAre(*other, 2));
    EXPECT_TRUE(EntriesAre(*guest, 1));
    EXPECT_TRUE(WaitForState(*guest, [](const std::string& state) {
        return state.find("\"alerts\":[155]") != std::string::npos;
    }));

    ASSERT_EQ(host->Request("click " + toolBar + "17 17"), "ok"); // disconnect
    ASSERT_TRUE(EntriesAre(*other, 1));
    OpenConnect(*host);
    // Nothing is typed this time; the address is the one the reopened dialog already holds, which
    // produces the second identical entry in the list.
    ClickTitled(*host, "Connect", "Connect");
    ASSERT_TRUE(EntriesAre(*other, 2));
    ASSERT_EQ(host->Request("click " + toolBar + "17 17"), "ok");
    OpenConnect(*host);
    std::string popup = NthControlOfClass(host->Request("state"), "Connect", "CButtonPopupView", 1);
    EXPECT_TRUE(Has(popup, "\"items\":[\"" + CopyAddress(3) + "\",\"" + CopyAddress(3) + "\"]"))
        << popup;

    // A recent address chosen from the pop-up replaces the field's text, selected whole.
    ASSERT_EQ(host->Request("type 10.1.2.3"), "ok");
    // The click reuses the rectangle read above, which holds while the dialog stays in place. Both
    // entries are the same address, so the result does not depend on which one the keys pick.
    ASSERT_EQ(host->Request("click " + Centre("Connect", popup)), "ok");
    ASSERT_EQ(host->Request("key Down"), "ok");
    ASSERT_EQ(host->Request("key Return"), "ok");
    std::string field = NthControlOfClass(host->Request("state"), "Connect", "CTextView", 1);
    std::string address = CopyAddress(3);
    EXPECT_TRUE(Has(field, "\"text\":\"" + address + "\""));
    EXPECT_TRUE(Has(field, "\"selection\":[0," + std::to_string(address.size()) + "]")) << field;
}

TEST(EraseConfirmation, CancelChangesNothingAndDontAskAgainErasesAtOnceNextTime)
{
    ProgramUnderTest copy;
    ASSERT_EQ(copy.Request("drag @Quillboard 40 40 200 200 8"), "ok");
    ASSERT_EQ(copy.Request("idle"), "ok");
    std::string drawn = copy.Request("canvas-hash");
    // The tools window is the one of 48 x 224; the eraser is the second cell of its first row.
    std::string windows = copy.Request("windows");
    size_t at = windows.find("\"w\":48,\"h\":224");
    size_t start = windows.rfind('{', at);
    // The piece ends just before "w", so it serves only because x and y are written ahead of the
    // size in the window's object.
    std::string strip = windows.substr(start, at - start);
    int x = NumberField(strip, "x").value_or(0), y = NumberField(strip, "y").value_or(0);
    // 36 is the middle of the right half of the 48 pixels. A strip at 10, 29 gives the point 46
    // 37.
    std::string eraserCell = std::to_string(x + 36) + " " + std::to_string(y + 8);

    ASSERT_EQ(copy.Request("dclick " + eraserCell), "ok");
    ASSERT_EQ(copy.Request("idle"), "ok");
    ASSERT_TRUE(Visible(copy, "Confirm Erase"));
    EXPECT_NE(copy.Request("state").find("\"beeps\":1"), std::string::npos);
    ClickTitled(copy, "Confirm Erase", "Cancel");
    EXPECT_FALSE(Visible(copy, "Confirm Erase"));
    // An equal hash shows that Cancel left the drawing as it was.
    EXPECT_EQ(copy.Request("canvas-hash"), drawn);

    ASSERT_EQ(copy.Request("dclick " + eraserCell), "ok");
    ASSERT_EQ(copy.Request("idle"), "ok");
    ClickTitled(copy, "Confirm Erase", "Don't ask again");
    ClickTitled(copy, "Confirm Erase", "OK");
    std::string white = copy.Request("canvas-hash");
    EXPECT_NE(white, drawn);
    // Drawing again is essential: on a board still white, the final hash would match even if the
    // double-click did nothing.
    ASSERT_EQ(copy.Request("drag @Quillboard 40 40 200 200 8"), "ok");
    ASSERT_EQ(copy.Request("dclick " + eraserCell), "ok");
    ASSERT_EQ(copy.Request("idle"), "ok");
    EXPECT_FALSE(Visible(copy, "Confirm Erase"));
    EXPECT_EQ(copy.Request("canvas-hash"), white);
}

TEST(CloseBoxes, ClosingTheChatHidesItAndClosingTheWhiteboardQuits)
{
    ProgramUnderTest copy;
    ASSERT_EQ(copy.Request("click " + toolBar + "46 17"), "ok");
    ASSERT_EQ(copy.Request("idle"), "ok");
    ASSERT_TRUE(Visible(copy, "Chat"));
    ASSERT_EQ(copy.Request("click " + CloseBoxOf(copy, "Chat", true)), "ok");
    ASSERT_EQ(copy.Request("idle"), "ok");
    EXPECT_FALSE(Visible(copy, "Chat"));
    EXPECT_TRUE(copy.IsRunning());
    // The answer is left unchecked because the program quits on this click; the exit code below is
    // the real test.
    copy.Request("click " + CloseBoxOf(copy, "Quillboard", false));
    EXPECT_EQ(copy.WaitForExit(), 0);
}

TEST(AboutBox, WaitsForItsOkButton)
{
    ProgramUnderTest copy;
    ASSERT_EQ(copy.Request("click " + toolBar + "104 17"), "ok");
    ASSERT_EQ(copy.Request("idle"), "ok");
    ASSERT_TRUE(Visible(copy, "About Quillboard"));
    std::string state = copy.Request("state");
    // The closing bracket right after the string means the list must hold this one text and
    // nothing else.
    EXPECT_NE(state.find("\"texts\":[\"1.2b\"]"), std::string::npos) << state;
    ClickTitled(copy, "About Quillboard", "OK");
    EXPECT_FALSE(Visible(copy, "About Quillboard"));
}

// The disconnect button also withdraws every newcomer still waiting for an answer.
TEST(RedirectQuestions, DisconnectWithdrawsTheWaitingQuestions)
{
    WirePeer host;
    auto copy = StartCopy(1);
    ASSERT_TRUE(JoinWireHost(*copy, host));
    ASSERT_TRUE(WaitForState(*copy, [](const std::string& state) {
        return state.find("\"status\":702") != std::string::npos;
    }));
    WirePeer newcomer;
    ASSERT_TRUE(newcomer.Connect(CopyAddress(1), 2007));
    newcomer.SendGreeting();
    newcomer.SendName("Waiting");
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // The question appears only after the newcomer's messages have arrived, so it is polled for.
    // The assertion after the loop tells success from a timeout.
    while (!Visible(*copy, "Confirm Redirect Incoming") && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(Visible(*copy, "Confirm Redirect Incoming"));
    ASSERT_EQ(copy->Request("click " + toolBar + "17 17"), "ok"); // disconnect
    ASSERT_EQ(copy->Request("idle"), "ok");
    // An empty description means the window has left the list altogether, which is stricter than
    // being hidden.
    EXPECT_TRUE(ObjectWithTitle(copy->Request("windows"), "Confirm Redirect Incoming").empty());
    EXPECT_TRUE(WaitForState(
        *copy, [](const std::string& state) { return Section(state, "links") == "\"links\":[]"; }));
    // The deadline is renewed so that time spent waiting for the question does not shorten the
    // wait for the connection to close.
    end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!newcomer.Closed() && std::chrono::steady_clock::now() < end) {
        newcomer.Pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(newcomer.Closed());
}
