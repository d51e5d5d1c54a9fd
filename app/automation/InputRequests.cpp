/*
 * Turns text requests into native screen events and into answers about the windows. A pointer
 * request is parsed to its end first (window name, points, options) and injects only when all of
 * it is right, so a bad request leaves no half-done input. Points given relative to a window
 * become frame coordinates while they are read, so the actions work in frame coordinates alone.
 * Requests that inject hand their reply to ReplyWhenIdle, which answers later; the window list,
 * the snapshot and the errors answer at once.
 */
#include "app/automation/InputRequests.h"

#include "app/automation/AutomationChannel.h"
#include "app/automation/IdleReply.h"
#include "app/automation/JsonWriter.h"
#include "app/automation/RequestArguments.h"
#include "framework/window/UWindow.h"
#include "platform/display/InputCodes.h"
#include "platform/display/KeyTranslation.h"
#include "platform/display/Screen.h"
#include "platform/display/WindowManager.h"
#include "platform/raster/PngWriter.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

namespace {

using Reply = AutomationChannel::Reply;

// The title must match exactly. When several visible windows share it, the frontmost wins, because
// the search runs front to back; null when there is none.
platform::ManagedWindow* FindWindow(const std::string& title)
{
    for (platform::ManagedWindow* window : UWindow::TheWindowManager().WindowsFrontToBack()) {
        if (window->IsVisible() && window->Title() == title)
            return window;
    }
    return nullptr;
}

// An unquoted title ends at its first space: the visible window with the longest title that
// goes on as the request's next words is the one meant, so "@Quillboard Status 10 10" names the
// tool bar, not the whiteboard.
platform::ManagedWindow* FindWindowGoingOn(const std::string& firstWord,
                                           RequestArguments& arguments)
{
    // The space after the first word keeps out titles that merely begin with the same letters: for
    // "Tool", "Tool Bar" is a candidate but "Toolbox" is not. A window titled just "Tool" is not
    // one either; ReadPoints looks for it with FindWindow afterwards.
    std::vector<platform::ManagedWindow*> candidates;
    for (platform::ManagedWindow* window : UWindow::TheWindowManager().WindowsFrontToBack()) {
        if (window->IsVisible() && window->Title().rfind(firstWord + " ", 0) == 0)
            candidates.push_back(window);
    }
    // Longest first, so that a short title cannot take its words while a longer one would also
    // fit. The stable sort keeps windows with titles of equal length in front-to-back order.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](auto* a, auto* b) { return a->Title().size() > b->Title().size(); });
    for (platform::ManagedWindow* window : candidates) {
        // The remainder keeps its leading space: for "Tool Bar" after "Tool" it is " Bar", which
        // matches because the reading position still stands on the space after the first word. A
        // failed try leaves that position alone, so the next candidate starts from the same place.
        if (arguments.TakeWords(window->Title().substr(firstWord.size())))
            return window;
    }
    return nullptr;
}

// A point with the window's offset already added.
struct FramePoint
{
    int32_t x;
    int32_t y;
};

// What a pointer request names: where (in frame coordinates), and its options.
struct PointerTarget : PointerOptions
{
    // Holds exactly as many points as the request was registered with once ReadPoints succeeds;
    // the actions index it without checking.
    std::vector<FramePoint> points;
};

// Reads [@Title] and `pointCount` coordinate pairs; the error text when they are wrong.
std::string ReadPoints(RequestArguments& arguments, int pointCount, PointerTarget& target)
{
    std::optional<std::string> title;
    if (!arguments.WindowName(title))
        return "bad window name";
    int32_t offsetX = 0, offsetY = 0;
    if (title) {
        // The longer titles have to be tried before the exact one. With windows "Tool" and "Tool
        // Bar" both visible, an exact search first would settle on "Tool" and leave "Bar" to be
        // read as a coordinate.
        platform::ManagedWindow* window = FindWindowGoingOn(*title, arguments);
        if (!window)
            window = FindWindow(*title);
        if (!window)
            return "no visible window titled " + *title;
        // With the content's corner at 100, 50, a request for 10 10 becomes the frame point 110,
        // 60. Without a window name the offsets stay 0 and the numbers are frame coordinates
        // already.
        offsetX = window->ContentBounds().left;
        offsetY = window->ContentBounds().top;
    }
    for (int point = 0; point < pointCount; ++point) {
        std::optional<int32_t> x = arguments.Coordinate();
        std::optional<int32_t> y = arguments.Coordinate();
        if (!x || !y)
            return "needs coordinates X Y, each from -" + std::to_string(farthestCoordinate) +
                   " to " + std::to_string(farthestCoordinate);
        target.points.push_back({*x + offsetX, *y + offsetY});
    }
    return {};
}

platform::Screen& Screen()
{
    return UWindow::TheScreen();
}

// The pointer move goes in ahead of the button event, and both carry the same modifiers.
void Press(int32_t x, int32_t y, const PointerTarget& target, bool pressed)
{
    Screen().InjectPointerMoveUnlessThere(x, y, target.modifiers);
    Screen().InjectButton(x, y, target.button, pressed, target.modifiers);
}

using PointerAction = void (*)(const PointerTarget& target);

// A pointer request: its points, its options, then the injected events.
AutomationChannel::Request PointerRequest(int pointCount, bool button, bool steps,
                                          PointerAction action)
{
    // Everything is captured by value, because the handler is called after this function has
    // returned and its parameters are gone. The action is a plain function pointer, so the lambdas
    // passed for it cannot capture anything and get all they need from the target.
    return [=](const std::string& text, Reply reply) {
        RequestArguments arguments(text);
        PointerTarget target;
        std::string problem = ReadPoints(arguments, pointCount, target);
        // Options are read only after the points succeeded, so the first problem found is the one
        // reported.
        if (problem.empty())
            problem = ReadPointerOptions(arguments, button, steps, target);
        if (!problem.empty()) {
            reply("error " + problem);
            return;
        }
        action(target);
        ReplyWhenIdle(reply);
    };
}

// Any kind without a case of its own is reported as "document".
const char* KindName(platform::WindowKind kind)
{
    switch (kind) {
    case platform::WindowKind::Popup:
        return "popup";
    case platform::WindowKind::Dialog:
        return "dialog";
    case platform::WindowKind::Tool:
        return "tool";
    default:
        return "document";
    }
}

// Hidden windows are listed too, with "visible" false, in front-to-back order. x and y are the
// content corner that ReadPoints adds for @Title, so a client can convert between the two kinds of
// coordinates.
void WindowsRequest(const std::string&, Reply reply)
{
    JsonWriter json;
    json.BeginArray();
    for (platform::ManagedWindow* window : UWindow::TheWindowManager().WindowsFrontToBack()) {
        const platform::ScreenRect& bounds = window->ContentBounds();
        json.BeginObject();
        json.Key("title").String(window->Title());
        json.Key("kind").String(KindName(window->Kind()));
        json.Key("visible").Boolean(window->IsVisible());
        json.Key("x").Number(bounds.left);
        json.Key("y").Number(bounds.top);
        json.Key("w").Number(bounds.Width());
        json.Key("h").Number(bounds.Height());
        json.EndObject();
    }
    json.EndArray();
    reply("ok " + json.Text());
}

// Each key goes down and up again with the same modifiers, so no key is left held between
// requests.
void InjectKey(uint32_t keysym, uint16_t modifiers)
{
    Screen().InjectKey(keysym, true, modifiers);
    Screen().InjectKey(keysym, false, modifiers);
}

void KeyRequest(const std::string& text, Reply reply)
{
    RequestArguments arguments(text);
    std::optional<std::string> name = arguments.Word();
    uint32_t keysym = name ? platform::KeyTranslation::KeysymForName(*name) : 0;
    // A keysym of 0 stands for an unknown name, and a missing name ends up here as well.
    if (!keysym) {
        reply("error unknown key " + name.value_or(""));
        return;
    }
    uint16_t modifiers = 0;
    if (std::optional<std::string> word = arguments.Word()) {
        auto parsed = ParseModifiers(*word);
        // Modifiers must be a single word joined by plus signs: "a ctrl+shift" is accepted, "a
        // ctrl shift" is refused because text is left over. Nothing has been injected yet at this
        // point.
        if (!parsed || !arguments.AtEnd()) {
            reply("error unexpected " + *word);
            return;
        }
        modifiers = *parsed;
    }
    InjectKey(keysym, modifiers);
    ReplyWhenIdle(reply);
}

void TypeRequest(const std::string& text, Reply reply)
{
    // A first pass checks every character before the second types any, so a text with one
    // untypable character leaves nothing typed.
    for (char character : text) {
        uint32_t keysym = platform::KeyTranslation::KeysymForName(std::string_view(&character, 1));
        if (!keysym) {
            // The cast gives the byte's value from 0 to 255 even where char is signed: byte 0xE9
            // is reported as 233, not -23.
            reply("error cannot type character " + std::to_string(uint8_t(character)));
            return;
        }
    }
    for (char character : text)
        InjectKey(platform::KeyTranslation::KeysymForName(std::string_view(&character, 1)), 0);
    ReplyWhenIdle(reply);
}

void SnapshotRequest(const std::string& path, Reply reply)
{
    // The whole argument text is the path, so spaces in it need no quotes.
    if (path.empty()) {
        reply("error snapshot needs a path");
        return;
    }
    const platform::Surface& frame = UWindow::TheWindowManager().ComposeNow();
    reply(WritePng(frame, path) ? "ok" : "error cannot write " + path);
}

} // namespace

// The two flags given to PointerRequest say whether a button name and a step count may follow the
// points. Only down and up take a button, so "click 10 10 right" is refused and click, dclick and
// drag use the default left button.
void AddInputRequests(AutomationChannel& channel)
{
    channel.AddRequest("windows", WindowsRequest);
    channel.AddRequest("move", PointerRequest(1, false, false, [](const PointerTarget& target) {
                           const FramePoint& at = target.points[0];
                           Screen().InjectPointerMove(at.x, at.y, target.modifiers);
                       }));
    channel.AddRequest("down", PointerRequest(1, true, false, [](const PointerTarget& target) {
                           Press(target.points[0].x, target.points[0].y, target, true);
                       }));
    channel.AddRequest("up", PointerRequest(1, true, false, [](const PointerTarget& target) {
                           Press(target.points[0].x, target.points[0].y, target, false);
                       }));
    channel.AddRequest("click", PointerRequest(1, false, false, [](const PointerTarget& target) {
                           Press(target.points[0].x, target.points[0].y, target, true);
                           Press(target.points[0].x, target.points[0].y, target, false);
                       }));
    channel.AddRequest("dclick", PointerRequest(1, false, false, [](const PointerTarget& target) {
                           // Both press and release pairs are injected in one go; the idle wait
                           // comes only after the second.
                           for (int click = 0; click < 2; ++click) {
                               Press(target.points[0].x, target.points[0].y, target, true);
                               Press(target.points[0].x, target.points[0].y, target, false);
                           }
                       }));
    channel.AddRequest("drag", PointerRequest(2, false, true, [](const PointerTarget& target) {
                           const FramePoint& from = target.points[0];
                           const FramePoint& to = target.points[1];
                           Press(from.x, from.y, target, true);
                           // Multiplying before dividing keeps short drags moving: over a distance
                           // of 5 in 10 steps, step 3 gives 5 * 3 / 10 = 1, while 5 / 10 would be
                           // 0 at every step. The product fits in 32 bits, since both points share
                           // one offset: at most 65534 * 10000 = 655340000. The step count is at
                           // least 1, so the division is defined and the last step lands exactly
                           // on the end point.
                           for (int32_t step = 1; step <= target.steps; ++step) {
                               int32_t x = from.x + (to.x - from.x) * step / target.steps;
                               int32_t y = from.y + (to.y - from.y) * step / target.steps;
                               Screen().InjectPointerMove(x, y, target.modifiers);
                           }
                           Press(to.x, to.y, target, false);
                       }));
    channel.AddRequest("key", KeyRequest);
    channel.AddRequest("type",
                       [](const std::string& text, Reply reply) { TypeRequest(text, reply); });
    channel.AddRequest("snapshot", SnapshotRequest);
}
