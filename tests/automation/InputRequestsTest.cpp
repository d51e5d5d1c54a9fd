/*
 * Drives the application through its automation socket and checks both the one-line answers and
 * what the requests did to real views. Client and program share one thread, so nothing is answered
 * until the fixture's request helper pumps messages and native events itself. Input requests end
 * in a recording view or a check box, and their traces are compared as strings. The state request
 * is checked against an alert and a window full of controls, the snapshot request against the file
 * it writes. The fixture must have its channel listening and its window shown before the first
 * request goes out.
 */
#include "tests/window/HeadlessDesktop.h"

#include "app/CMyApplication.h"
#include "app/automation/AutomationChannel.h"
#include "app/automation/AutomationRequests.h"
#include "framework/dialogs/AlertWindow.h"
#include "framework/views/CButtonPopupView.h"
#include "framework/views/CButtonView.h"
#include "framework/views/CCheckBoxView.h"
#include "framework/views/CContainerView.h"
#include "framework/views/CLabelView.h"
#include "framework/views/CMenuListView.h"
#include "framework/views/CTabbedView.h"
#include "framework/views/CTextView.h"
#include "framework/views/CWindow.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>

namespace {

// A view that writes the characters of the keys it gets, and its presses.
class InputRecorder : public CView
{
public:
    // The log is held by reference and written on key and mouse events, so the string must outlive
    // the view.
    InputRecorder(CViewHandler* handler, const Rect& bounds, std::string& log)
        : CView(handler, bounds), m_log(log)
    {
    }
    void KeyDown(const KeyEvent& event) override
    {
        // Characters below a space have no readable form, so the key code is written in brackets
        // instead: Return leaves "<113>".
        if (event.character >= ' ')
            m_log += char(event.character);
        else
            m_log += "<" + std::to_string(event.keyCode) + ">";
    }
    void MouseDown(const MouseEvent& event) override
    {
        m_log += "down(" + std::to_string(event.h) + "," + std::to_string(event.v) + "," +
                 std::to_string(event.modifiers) + ")";
    }
    void MouseUp(const MouseEvent& event) override
    {
        // The release is logged before the hook runs, so whatever the hook causes to be logged
        // comes after "up(...)".
        m_log += "up(" + std::to_string(event.h) + "," + std::to_string(event.v) + ")";
        if (afterRelease)
            afterRelease();
    }
    void MouseMove(const MouseEvent& event) override
    {
        // Moves go to a string of their own. Tests that compare the log of presses and keys then
        // need not know how many moves a request made.
        CView::MouseMove(event);
        motion += "(" + std::to_string(event.h) + "," + std::to_string(event.v) + ")";
    }

    std::function<void()> afterRelease;
    std::string motion;

private:
    std::string& m_log;
};

// The automation channel of an application in this process, with a client on its socket and
// a "Test Window" dialog at (200, 150) holding a check box and an input recorder.
class InputRequestsTest : public HeadlessDesktop
{
protected:
    InputRequestsTest()
    {
        // The process id keeps test processes that run side by side from using the same socket
        // file.
        m_path = "/tmp/qb-input-requests-" + std::to_string(getpid());
        m_channel = std::make_unique<AutomationChannel>(m_path);
        AddAutomationRequests(*m_channel, m_application);
        // The channel already exists at this point, since connecting needs a listening socket. The
        // connect can succeed before the program has run any event, because the kernel queues the
        // connection until it is accepted.
        m_client = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // Bounds the copy to the fixed array of the address and ends it with a zero byte; a longer
        // path would be cut.
        std::snprintf(address.sun_path, sizeof address.sun_path, "%s", m_path.c_str());
        EXPECT_EQ(connect(m_client, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);

        window = std::make_unique<CWindow>(Rect{200, 150, 500, 350}, windowKind_Dialog);
        // The first byte is the title's length: 0x0b is 11, the characters in "Test Window".
        // Changing the title means changing that byte too.
        uint8_t title[] = "\x0bTest Window";
        UWindow::SetTitle(window->NativeWindow(), title);
        auto* root = new CContainerView(window.get(), {0, 0, 300, 200});
        root->SetVisible(true);
        box = new CCheckBoxView(root, {10, 10, 150, 30});
        box->SetVisible(true);
        recorder = new InputRecorder(root, {0, 50, 300, 200}, log);
        recorder->SetFocusable(true);
        recorder->SetVisible(true);
        // With the focus set here, typed keys reach the recorder without a click on it first, and
        // a click would add to the log.
        root->SetFocusView(recorder);
        UWindow::SetVisibility(window->NativeWindow(), windowVisibility_ShowOnTop);
        RunUntilIdle();
    }
    ~InputRequestsTest() override
    {
        // The channel goes while the application and the window its requests work on still exist.
        // The socket file is removed by hand, because closing a Unix socket leaves its file in
        // place.
        close(m_client);
        m_channel.reset();
        window.reset();
        unlink(m_path.c_str());
    }

    // Sends one request and runs the program one step at a time (a framework message, else a
    // round of native events), looking for the answer after every step; then, when asked,
    // runs until idle.
    std::string Request(const std::string& line, bool settle = true)
    {
        // A request ends at its newline, and so does the answer; the loop below looks for that
        // character.
        std::string request = line + "\n";
        EXPECT_EQ(write(m_client, request.data(), request.size()), ssize_t(request.size()));
        std::string answer;
        // The limit of rounds turns an answer that never comes into an empty or partial string,
        // which fails the caller's comparison instead of hanging the test.
        for (int round = 0; round < 1000 && answer.find('\n') == std::string::npos; ++round) {
            // The order matters: native events are taken only when no framework message is queued,
            // and the wait comes only when neither had anything to do. One message a round lets
            // the answer be noticed before later work is run.
            if (!UApplication::DispatchNextMessage() &&
                !platform::EventWait::The().DispatchPending())
                platform::EventWait::The().Wait(10);
            char buffer[4096];
            // This must not block: the program that would send the answer runs in this very
            // thread.
            ssize_t got = recv(m_client, buffer, sizeof buffer, MSG_DONTWAIT);
            if (got > 0)
                answer.append(buffer, size_t(got));
        }
        // Without settling, whatever is still queued when the answer arrives stays queued, so a
        // test can tell what was handled before the answer from what came after.
        if (settle)
            RunUntilIdle();
        return answer.substr(0, answer.find('\n'));
    }

    // Declared before the window, so it is destroyed after it; the recorder keeps a reference to
    // this string.
    std::string log;
    std::unique_ptr<CWindow> window;
    CCheckBoxView* box = nullptr;
    InputRecorder* recorder = nullptr;

private:
    CMyApplication m_application;
    std::unique_ptr<AutomationChannel> m_channel;
    std::string m_path;
    int m_client = -1;
};

TEST_F(InputRequestsTest, WindowsListsEveryWindowWithItsContentBounds)
{
    // Size comes from the rectangle's edges: 500 - 200 gives the width 300, and 350 - 150 the
    // height 200.
    EXPECT_EQ(Request("windows"), "ok [{\"title\":\"Test Window\",\"kind\":\"dialog\","
                                  "\"visible\":true,\"x\":200,\"y\":150,\"w\":300,\"h\":200}]");
}

TEST_F(InputRequestsTest, ClicksLandInWindowContentOrFrameCoordinates)
{
    // Both clicks hit the same spot of the check box: content point (20, 20) of a window at (200,
    // 150) is frame point (220, 170). The first checks the box, the second clears it again.
    EXPECT_EQ(Request("click @\"Test Window\" 20 20"), "ok");
    EXPECT_EQ(box->Value(), 1);
    EXPECT_EQ(Request("click 220 170"), "ok");
    EXPECT_EQ(box->Value(), 0);
    EXPECT_EQ(Request("click @\"Test Window\" 30 60 ctrl+shift"), "ok");
    // The recorder starts at height 50 in the content, yet the press is logged at 60 and not at
    // 10: views get their events in content coordinates.
    EXPECT_EQ(log, "down(30,60,9)up(30,60)");
}

// An unquoted title runs on over as many words as the longest visible title that matches.
TEST_F(InputRequestsTest, UnquotedTitlesOfSeveralWordsNameTheirWindow)
{
    // Stands to the right of the first window, which ends at 500, so neither covers the other's
    // check box.
    CWindow other({600, 150, 700, 250}, windowKind_Dialog);
    uint8_t title[] = "\x04Test";
    UWindow::SetTitle(other.NativeWindow(), title);
    auto* root = new CContainerView(&other, {0, 0, 100, 100});
    root->SetVisible(true);
    auto* otherBox = new CCheckBoxView(root, {10, 10, 90, 30});
    otherBox->SetVisible(true);
    UWindow::SetVisibility(other.NativeWindow(), windowVisibility_ShowOnTop);
    RunUntilIdle();

    // Both titles fit the start of this request, and the longer one has to win: taken as "Test",
    // the word "Window" would be left where a coordinate belongs.
    EXPECT_EQ(Request("click @Test Window 20 20"), "ok");
    EXPECT_EQ(box->Value(), 1);
    EXPECT_EQ(otherBox->Value(), 0);
    EXPECT_EQ(Request("click @Test 20 20"), "ok");
    EXPECT_EQ(otherBox->Value(), 1);
    EXPECT_EQ(box->Value(), 1);
    // Titles match by whole words, so "Windows" does not stand for "Window", and the request is
    // refused.
    EXPECT_EQ(Request("click @Test Windows 20 20").substr(0, 6), "error ");
}

// Appends to the log given as context, and posts itself once more the first time.
void ChainedMessageProc(void* context, void*, uint32_t type, const void*, uint32_t)
{
    auto* log = static_cast<std::string*>(context);
    *log += type == 1 ? "[queued]" : "[queued again]";
    // Only type 1 posts again, so the chain ends after two messages. The second is posted while
    // the first is being handled, which a single look at the queue would miss.
    if (type == 1)
        UApplication::PostMessage(2, nullptr, 0, INT16_MIN, ChainedMessageProc, log, nullptr);
}

TEST_F(InputRequestsTest, InputRequestsAnswerOnlyOnceWhatTheirEventsQueuedIsHandled)
{
    // The release itself queues work, which the program can only handle after the mouse event is
    // over.
    recorder->afterRelease = [this] {
        UApplication::PostMessage(1, nullptr, 0, INT16_MIN, ChainedMessageProc, &log, nullptr);
    };
    // Settling is off in this test. With it on, the helper would run leftover messages itself, and
    // the checks would hold even for an answer sent too early.
    EXPECT_EQ(Request("click @\"Test Window\" 30 60", false), "ok");
    EXPECT_EQ(log, "down(30,60,0)up(30,60)[queued][queued again]");

    // The check box's hit travels to the application through the queue before the answer.
    EXPECT_EQ(Request("click @\"Test Window\" 20 20", false), "ok");
    // An empty queue right after the answer shows that the hit was handled first, not merely
    // posted.
    EXPECT_FALSE(UApplication::HasQueuedMessages());
    log.clear();
    EXPECT_EQ(Request("type ab", false), "ok");
    EXPECT_EQ(Request("key Return", false), "ok");
    EXPECT_EQ(log, "ab<113>");
}

TEST_F(InputRequestsTest, DragPressesMovesAndReleases)
{
    EXPECT_EQ(Request("drag @\"Test Window\" 10 60 100 150 4"), "ok");
    // The log holds just the press at the start and the release at the end; the steps between go
    // to the motion string.
    EXPECT_EQ(log, "down(10,60,0)up(100,150)");
    log.clear();
    EXPECT_EQ(Request("down @\"Test Window\" 50 70 right"), "ok");
    EXPECT_EQ(Request("up @\"Test Window\" 55 75 right"), "ok");
    EXPECT_EQ(log, "down(50,70,0)up(55,75)");
}

// A pointer that stays put reports no motion: the release of a click or of a drag, and the
// press of a drag that starts where the pointer is, add no move to the ones asked for.
TEST_F(InputRequestsTest, PressesAndReleasesWhereThePointerIsAddNoMove)
{
    EXPECT_EQ(Request("move @\"Test Window\" 10 60"), "ok");
    EXPECT_EQ(Request("move @\"Test Window\" 20 70"), "ok");
    recorder->motion.clear();
    // Four steps from (20, 70) to (100, 150) are 20 apart each way: the first lands on (40, 90),
    // the last on the end point itself. The release there therefore has no move of its own.
    EXPECT_EQ(Request("drag @\"Test Window\" 20 70 100 150 4"), "ok");
    EXPECT_EQ(recorder->motion, "(40,90)(60,110)(80,130)(100,150)");
    recorder->motion.clear();
    // The pointer was left at (100, 150) by the drag, so this click needs one move to its place
    // before the press.
    EXPECT_EQ(Request("click @\"Test Window\" 30 60"), "ok");
    EXPECT_EQ(recorder->motion, "(30,60)");
    EXPECT_EQ(log, "down(20,70,0)up(100,150)down(30,60,0)up(30,60)");
}

TEST_F(InputRequestsTest, KeysAndTypedTextReachTheFocusedView)
{
    // Everything after the first space is typed, inner spaces included.
    EXPECT_EQ(Request("type Hi there!"), "ok");
    EXPECT_EQ(Request("key Return"), "ok");
    EXPECT_EQ(log, "Hi there!<113>");
}

TEST_F(InputRequestsTest, MalformedRequestsAreRefused)
{
    // In order: an unknown window, a missing coordinate, an unknown key, a drag one number short,
    // an unknown modifier, a word too many, a quote left open and a snapshot without a path.
    const char* requests[] = {"click @Nowhere 1 2", "click 5",        "key Nokey",
                              "drag 1 2 3",         "click 1 2 meta", "down 1 2 left 3",
                              "click @\"Test 1 2",  "snapshot"};
    for (const char* request : requests)
        EXPECT_EQ(Request(request).substr(0, 6), "error ") << request;
    EXPECT_EQ(log, "");
}

TEST_F(InputRequestsTest, SnapshotWritesTheFrameAsPng)
{
    std::string path = "/tmp/qb-snapshot-" + std::to_string(getpid()) + ".png";
    EXPECT_EQ(Request("snapshot " + path), "ok");
    std::ifstream file(path, std::ios::binary);
    // Starts as zeros, so if the file can't be opened or is too short the comparison fails.
    char signature[8] = {};
    file.read(signature, 8);
    // A PNG file starts with a byte that is not text, followed by the letters PNG; the check skips
    // that byte.
    EXPECT_EQ(std::string(signature + 1, 3), "PNG");
    unlink(path.c_str());
}

TEST_F(InputRequestsTest, StateShowsVisibleDialogsWithTheirTextsAndButtons)
{
    AlertContent content;
    content.title = "Notice";
    content.message = "Connection lost.";
    content.buttons[0] = "OK";
    CAlertWindow alert(content);
    UWindow::SetVisibility(alert.NativeWindow(), windowVisibility_ShowOnTop);
    // The alert, shown last, is listed ahead of the older window. That window's check box is not
    // counted among the buttons, so its list is empty.
    std::string state = Request("state");
    // The one button sits centred under a one-line message; its bounds are content coordinates.
    EXPECT_NE(state.find("\"dialogs\":[{\"title\":\"Notice\",\"texts\":[\"Connection lost.\"],"
                         "\"buttons\":[{\"title\":\"OK\",\"x\":102,\"y\":67,\"w\":90,\"h\":26}]},"
                         "{\"title\":\"Test Window\",\"texts\":[],\"buttons\":[]}]"),
              std::string::npos)
        << state;
}

} // namespace

namespace {

// A "Controls" dialog at (550, 300): a tabbed view whose first pane holds a button and whose
// second a label, a menu list with its second title selected, a pop-up button and a text view.
class ControlsWindow
{
public:
    ControlsWindow()
        : window(std::make_unique<CWindow>(Rect{550, 300, 850, 500}, windowKind_Dialog))
    {
        // The literal is split because C is a hexadecimal digit: in one piece, "\x08C" would be
        // read as a single escape.
        uint8_t title[] = "\x08"
                          "Controls";
        UWindow::SetTitle(window->NativeWindow(), title);
        auto* root = new CContainerView(window.get(), {0, 0, 300, 200});
        root->SetVisible(true);
        auto* tabs = new CTabbedView(root, {10, 10, 210, 110});
        tabs->InsertTab(CTabbedView::appendIndex, "One", 3);
        tabs->InsertTab(CTabbedView::appendIndex, "Two", 3);
        // Panes are made without a parent and handed to the tabbed view below. Tabs count from 1,
        // so pane 1 belongs to "One".
        auto* firstPane = new CContainerView(nullptr, {0, 0, 194, 74});
        auto* go = new CButtonView(firstPane, {5, 5, 60, 25});
        go->SetTitle("Go", 2);
        go->identifier = 77;
        go->SetVisible(true);
        tabs->SetTabPane(1, firstPane);
        tabs->SetTabPane(2, new CLabelView(nullptr, {0, 0, 50, 20}));
        tabs->SelectTab(1);
        tabs->SetVisible(true);
        auto* menu = new CMenuListView(root, {220, 10, 290, 100});
        for (const char* item : {"a", "b", "c"})
            menu->AppendItem(item, 1);
        menu->SetItemSelected(2, true);
        menu->SetVisible(true);
        // Filled in by the call below through a reference, so it can be used only after that call.
        CMenuListView* fonts = nullptr;
        popup = NewButtonPopup(root, {10, 150, 100, 170}, fonts);
        fonts->AppendItem("Times", 5);
        popup->SetVisible(true);
        auto* text = new CTextView(root, {120, 150, 290, 190});
        text->SetText("Hello there", 11);
        text->SetVisible(true);
        // No events are run here; the pumping of the first request afterwards does that.
        UWindow::SetVisibility(window->NativeWindow(), windowVisibility_ShowOnTop);
    }

    std::unique_ptr<CWindow> window;
    CButtonPopupView* popup = nullptr;
};

TEST_F(InputRequestsTest, StateListsTheControlsOfEveryVisibleWindow)
{
    ControlsWindow controls;
    // Checks the box, which the last expected fragment relies on.
    EXPECT_EQ(Request("click @\"Test Window\" 20 20"), "ok");
    // Opens the pop-up, whose rectangle spans (10, 150) to (100, 170), so that its menu is listed
    // inside it.
    EXPECT_EQ(Request("click @Controls 50 160"), "ok");
    std::string state = Request("state");
    // The search starts at this key because the dialogs listed under another key carry the same
    // window titles.
    size_t list = state.find("\"controls\":[");
    ASSERT_NE(list, std::string::npos) << state;
    std::string listed = state.substr(list);
    // Each fragment is looked for on its own, so their order is not checked. Some stop at an
    // opening bracket, which leaves the rest of that value open. The button sits at (5, 5) in its
    // pane but is listed at (18, 38), so the pane begins at (13, 33) in the window.
    const char* expected[] = {
        "{\"window\":\"Controls\",\"views\":[{\"id\":0,\"reference\":0,"
        "\"class\":\"CContainerView\",\"rect\":[0,0,300,200],\"enabled\":true},",
        "\"class\":\"CTabbedView\",\"rect\":[10,10,210,110],\"enabled\":true,"
        "\"tabs\":[\"One\",\"Two\"],\"currentTab\":1}",
        "{\"id\":77,\"reference\":0,\"class\":\"CButtonView\",\"rect\":[18,38,73,58],"
        "\"enabled\":true,\"title\":\"Go\"}",
        "\"class\":\"CMenuListView\",\"rect\":[220,10,290,100],\"enabled\":true,"
        "\"items\":[\"a\",\"b\",\"c\"],\"selected\":[2]}",
        "\"class\":\"CButtonPopupView\",\"rect\":[10,150,100,170],\"enabled\":true,"
        "\"open\":true,\"popup\":[",
        "\"items\":[\"Times\"],\"selected\":[]}",
        "\"class\":\"CTextView\",\"rect\":[120,150,290,190],\"enabled\":true,"
        "\"text\":\"Hello there\",\"textLength\":11,\"selection\":[",
        "{\"window\":\"Test Window\",\"views\":[",
        "\"class\":\"CCheckBoxView\",\"rect\":[10,10,150,30],\"enabled\":true,"
        "\"title\":\"\",\"checked\":true}",
    };
    for (const char* fragment : expected)
        EXPECT_NE(listed.find(fragment), std::string::npos) << fragment << "\n" << listed;
    // The hidden pane's label is not listed, nor is the pop-up's menu as a view of its own.
    EXPECT_EQ(listed.find("CLabelView"), std::string::npos) << listed;
    // The first and the last occurrence being the same means there is just one; that there is one
    // at all was checked above.
    EXPECT_EQ(listed.find("\"items\":[\"Times\"]"), listed.rfind("\"items\":[\"Times\"]"));
}

} // namespace
