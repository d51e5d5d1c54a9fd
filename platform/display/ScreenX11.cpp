/*
 * Shows the frame as one X11 window and turns what the X server sends into ScreenEvents. Open
 * builds the connection, window and image in a State, and the constructor then adds the clipboard
 * and the watch on the connection. Drain empties Xlib's queue into Handle, which offers each event
 * to the clipboard first and then delivers the translated event through the base class. Painting
 * goes the other way: callers draw into the image's surface, and Present copies areas of it to the
 * window. Xlib may read events while doing something else, so PostDrain schedules another pass for
 * those.
 */
#include "platform/display/ScreenX11.h"

#include "platform/clipboard/ClipboardX11.h"
#include "platform/display/KeyTranslation.h"
#include "platform/display/X11FrameImage.h"
#include "platform/events/EventWait.h"

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/cursorfont.h>

#include <array>
#include <bitset>
#include <cstdio>
#include <unistd.h>
#include <utility>

namespace platform {

namespace {

// Errors from requests about other clients' windows (a clipboard requestor that went away)
// must not end the program, which Xlib's default handler would do.
int IgnoreError(Display*, XErrorEvent*)
{
    return 0;
}

// A true-colour visual laid out as our pixels are: 0x00RRGGBB in 32 bits per pixel.
bool FindFrameVisual(Display* display, int screen, XVisualInfo& found)
{
    // Visuals are matched on the exact channel masks, so pixels can be copied without conversion.
    // The first match is kept unless the screen's default visual also matches: with matches A, B
    // (the default) and C, A is taken, B replaces it, and C is passed over.
    XVisualInfo wanted{};
    wanted.screen = screen;
    wanted.depth = 24;
    wanted.c_class = TrueColor;
    int count = 0;
    XVisualInfo* visuals = XGetVisualInfo(
        display, VisualScreenMask | VisualDepthMask | VisualClassMask, &wanted, &count);
    bool ok = false;
    VisualID preferred = XVisualIDFromVisual(DefaultVisual(display, screen));
    for (int i = 0; i < count; ++i) {
        const XVisualInfo& each = visuals[i];
        if (each.red_mask != 0xFF0000 || each.green_mask != 0xFF00 || each.blue_mask != 0xFF)
            continue;
        if (!ok || each.visualid == preferred) {
            found = each;
            ok = true;
        }
    }
    if (visuals)
        XFree(visuals);
    if (!ok)
        return false;
    // Depth 24 says only how many bits carry colour. The server may still pack such pixels into 24
    // bits, so the storage size is looked up separately and must be 32.
    int formats = 0;
    XPixmapFormatValues* values = XListPixmapFormats(display, &formats);
    bool thirtyTwoBits = false;
    for (int i = 0; i < formats; ++i) {
        if (values[i].depth == 24)
            thirtyTwoBits = values[i].bits_per_pixel == 32;
    }
    if (values)
        XFree(values);
    return thirtyTwoBits;
}

// Control, Alt and Shift from an X event's state. X's Lock bit tells whether Caps Lock is on,
// not whether its key is held, so the Caps Lock bit is added from the keys seen instead.
uint16_t ModifiersFromState(unsigned state, bool capsLockHeld)
{
    uint16_t modifiers = capsLockHeld ? Modifier::CapsLock : 0;
    if (state & ControlMask)
        modifiers |= Modifier::Control;
    if (state & Mod1Mask)
        modifiers |= Modifier::Alt;
    if (state & ShiftMask)
        modifiers |= Modifier::Shift;
    return modifiers;
}

// X numbers the buttons 1 to 3 from left to right and reports wheel steps as presses of higher
// buttons. Those become NoButton, which makes Handle drop them.
uint16_t ButtonFromX(unsigned button)
{
    switch (button) {
    case Button1:
        return MouseButton::Left;
    case Button2:
        return MouseButton::Middle;
    case Button3:
        return MouseButton::Right;
    default:
        return MouseButton::NoButton; // wheel and extra buttons
    }
}

// Indexed by the numeric value of CursorKind, so the order here must follow that enum. Entry 0
// also serves any kind beyond the end, and the length sets the size of the cursor cache in State.
constexpr std::array<unsigned, 11> kCursorShapes = {
    XC_left_ptr,
    XC_xterm,
    XC_crosshair,
    XC_crosshair,
    XC_watch,
    XC_X_cursor,
    XC_fleur,
    XC_sb_h_double_arrow,
    XC_sb_v_double_arrow,
    XC_bottom_right_corner,
    XC_bottom_left_corner,
};

} // namespace

// Everything tied to the connection, kept together so that one destructor can release it, even
// when Open gives up halfway.
struct ScreenX11::State
{
    Display* display = nullptr;
    Window window = 0;
    GC gc = nullptr;
    Colormap colormap = 0;
    // True only when the colormap was created here; the screen's default colormap is not ours to
    // free.
    bool ownColormap = false;
    Atom protocols = 0;
    Atom deleteWindow = 0;
    // Holds the back buffer; BackBuffer hands out a reference to its surface.
    std::unique_ptr<X11FrameImage> image;
    std::unique_ptr<ClipboardX11> clipboard;
    std::array<Cursor, kCursorShapes.size()> cursors{};
    EventWait::WatchId watch = 0;
    // Set while a posted Drain has yet to run, so that repeated requests merge into one.
    bool drainPosted = false;
    // The server's own timestamp from recent events, which the clipboard reads through a callback.
    // It is a different clock from EventWait::NowMilliseconds(), so the two must not be compared.
    Time serverTime = 0;
    // One bit for each X keycode, set while the key is down; a press that finds its bit set is
    // auto-repeat.
    std::bitset<256> keysDown;
    bool capsLockHeld = false;
    // The union of the exposed areas in the current run of Expose events, empty between runs.
    ScreenRect exposed;

    // The order matters. The watch goes first, so that no callback is left for a dying screen; the
    // clipboard and the image go while the display they were given is still open; the connection
    // is closed last. Each member is tested because a failed Open can leave only the display set.
    ~State()
    {
        if (!display)
            return;
        if (watch)
            EventWait::The().RemoveWatch(watch);
        clipboard.reset();
        image.reset();
        for (Cursor cursor : cursors) {
            if (cursor)
                XFreeCursor(display, cursor);
        }
        if (gc)
            XFreeGC(display, gc);
        if (window)
            XDestroyWindow(display, window);
        if (ownColormap)
            XFreeColormap(display, colormap);
        XCloseDisplay(display);
    }
};

std::unique_ptr<ScreenX11> ScreenX11::Open(const char* displayName, bool sharedMemory)
{
    // From here on State owns each resource as it is made, so the early returns below need no
    // cleanup of their own.
    auto state = std::make_unique<State>();
    state->display = XOpenDisplay(displayName);
    if (!state->display)
        return nullptr;
    Display* display = state->display;
    // The handler applies to the whole process, not just to this connection. With it in place a
    // refused request shows up only through the return value of the call, if it has one.
    XSetErrorHandler(IgnoreError);
    int screen = DefaultScreen(display);
    XVisualInfo visual{};
    if (!FindFrameVisual(display, screen, visual))
        return nullptr;

    Window root = RootWindow(display, screen);
    // A window whose visual differs from the root's cannot use the default colormap; the server
    // would refuse to create it.
    state->ownColormap = visual.visual != DefaultVisual(display, screen);
    state->colormap = state->ownColormap ? XCreateColormap(display, root, visual.visual, AllocNone)
                                         : DefaultColormap(display, screen);
    XSetWindowAttributes attributes{};
    attributes.colormap = state->colormap;
    // Set explicitly because the default border is copied from the parent, which the server
    // rejects when the depths differ.
    attributes.border_pixel = 0;
    attributes.background_pixmap = None; // we paint everything; nothing flashes in between
    attributes.event_mask = ExposureMask | StructureNotifyMask | KeyPressMask | KeyReleaseMask |
                            ButtonPressMask | ButtonReleaseMask | PointerMotionMask |
                            EnterWindowMask | LeaveWindowMask | FocusChangeMask |
                            PropertyChangeMask;
    state->window = XCreateWindow(
        display, root, 0, 0, InitialWidth, InitialHeight, 0, visual.depth, InputOutput,
        visual.visual, CWColormap | CWBorderPixel | CWBackPixmap | CWEventMask, &attributes);
    Window window = state->window;

    XStoreName(display, window, "Quillboard");
    Atom netName = XInternAtom(display, "_NET_WM_NAME", False);
    Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    // Format 8 counts bytes: 10 is the length of the title without its terminating zero.
    XChangeProperty(display, window, netName, utf8, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>("Quillboard"), 10);
    XClassHint classHint{const_cast<char*>("quillboard"), const_cast<char*>("Quillboard")};
    XSetClassHint(display, window, &classHint);
    // The process that owns the frame, with the machine it runs on, as the desktop asks.
    char host[256] = {};
    // One byte less than the array is offered, so the zero-filled last byte still ends a name that
    // was cut short.
    if (gethostname(host, sizeof host - 1) == 0) {
        char* hostName = host;
        XTextProperty machine{};
        if (XStringListToTextProperty(&hostName, 1, &machine)) {
            XSetWMClientMachine(display, window, &machine);
            XFree(machine.value);
        }
    }
    // Xlib reads format 32 data as an array of long, whatever the size of pid_t, so the value is
    // widened before its address is passed.
    long pid = long(getpid());
    XChangeProperty(display, window, XInternAtom(display, "_NET_WM_PID", False), XA_CARDINAL, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(&pid), 1);
    XSizeHints sizeHints{};
    sizeHints.flags = PSize | PMinSize;
    sizeHints.width = InitialWidth;
    sizeHints.height = InitialHeight;
    sizeHints.min_width = 200;
    sizeHints.min_height = 150;
    XSetWMNormalHints(display, window, &sizeHints);
    state->protocols = XInternAtom(display, "WM_PROTOCOLS", False);
    state->deleteWindow = XInternAtom(display, "WM_DELETE_WINDOW", False);
    // Asking for this message makes the window manager send a ClientMessage when the user closes
    // the frame, instead of cutting the connection. Handle turns it into FrameCloseRequest.
    XSetWMProtocols(display, window, &state->deleteWindow, 1);
    Bool detectable = False;
    // Where the server supports this, a held key sends repeated presses with no releases in
    // between. The result is not checked, because HandleKey copes with both forms.
    XkbSetDetectableAutoRepeat(display, True, &detectable);

    state->gc = XCreateGC(display, window, 0, nullptr);
    state->image =
        std::make_unique<X11FrameImage>(display, visual.visual, visual.depth, sharedMemory);
    state->image->Resize(InitialWidth, InitialHeight);
    XMapWindow(display, window);
    XSync(display, False);
    return std::unique_ptr<ScreenX11>(new ScreenX11(std::move(state)));
}

// The clipboard and the watch are made here and not in Open because their callbacks capture this.
// They reach State through m_state, and State removes both before the display closes.
ScreenX11::ScreenX11(std::unique_ptr<State> state) : m_state(std::move(state))
{
    State& state_ = *m_state;
    state_.clipboard = std::make_unique<ClipboardX11>(
        state_.display, state_.window, [this] { return m_state->serverTime; },
        [this] { PostDrain(); });
    state_.watch = EventWait::The().AddWatch(ConnectionNumber(state_.display), EventWait::Readable,
                                             [this](unsigned) { Drain(); });
}

// Defined here because State is complete only in this file; destroying m_state does all the work.
ScreenX11::~ScreenX11() = default;

Surface& ScreenX11::BackBuffer()
{
    return m_state->image->Pixels();
}

void ScreenX11::Present(std::span<const ScreenRect> areas)
{
    m_state->image->Put(m_state->window, m_state->gc, areas);
    // Waiting for the server may have queued events that the descriptor no longer signals.
    if (XQLength(m_state->display) > 0)
        PostDrain();
}

void ScreenX11::SetCursor(CursorKind kind)
{
    auto index = size_t(kind);
    if (index >= kCursorShapes.size())
        index = 0;
    // Cursors are created on first use and cached by kind, so switching back and forth makes no
    // new server resources. State's destructor frees them.
    Cursor& cursor = m_state->cursors[index];
    if (!cursor)
        cursor = XCreateFontCursor(m_state->display, kCursorShapes[index]);
    XDefineCursor(m_state->display, m_state->window, cursor);
    // The request has no reply to wait for, so without a flush it could stay in Xlib's output
    // buffer and the change would show late.
    XFlush(m_state->display);
}

void ScreenX11::SetFrameIcons(const std::vector<FrameIcon>& icons)
{
    // Width, height and the pixels of each size in turn; format 32 items are longs to Xlib.
    std::vector<long> property;
    // All sizes go into one property: an icon of 16 by 16 with 256 pixels adds 258 items, two for
    // the size and then the pixels.
    for (const FrameIcon& icon : icons) {
        property.push_back(icon.width);
        property.push_back(icon.height);
        property.insert(property.end(), icon.pixels.begin(), icon.pixels.end());
    }
    Display* display = m_state->display;
    XChangeProperty(display, m_state->window, XInternAtom(display, "_NET_WM_ICON", False),
                    XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(property.data()), int(property.size()));
    XFlush(display);
}

void ScreenX11::Bell()
{
    XBell(m_state->display, 0);
    XFlush(m_state->display);
}

uint16_t ScreenX11::CurrentModifiers()
{
    Window root = 0;
    Window child = 0;
    int rootX = 0, rootY = 0, x = 0, y = 0;
    unsigned mask = 0;
    // This asks the server and waits for the answer, so it sees modifiers that no event has
    // reported yet. It returns false when the pointer is on another screen, and the last event's
    // modifiers are used instead.
    if (!XQueryPointer(m_state->display, m_state->window, &root, &child, &rootX, &rootY, &x, &y,
                       &mask))
        return LastEventModifiers();
    return ModifiersFromState(mask, m_state->capsLockHeld);
}

Clipboard& ScreenX11::SystemClipboard()
{
    return *m_state->clipboard;
}

bool ScreenX11::UsesSharedMemory() const
{
    return m_state->image->UsesSharedMemory();
}

std::vector<uint32_t> ScreenX11::ReadShownPixels(const ScreenRect& area)
{
    std::vector<uint32_t> pixels;
    if (area.IsEmpty())
        return pixels;
    // The server refuses an area that reaches outside the window. As errors are ignored, that
    // comes back as a null image and the caller gets an empty vector.
    XImage* image = XGetImage(m_state->display, m_state->window, area.left, area.top,
                              unsigned(area.Width()), unsigned(area.Height()), AllPlanes, ZPixmap);
    if (!image)
        return pixels;
    pixels.reserve(size_t(area.Width()) * size_t(area.Height()));
    for (int32_t y = 0; y < area.Height(); ++y) {
        // The top byte carries no colour and is masked off, so results can be compared with
        // 0x00RRGGBB values.
        for (int32_t x = 0; x < area.Width(); ++x)
            pixels.push_back(uint32_t(XGetPixel(image, x, y)) & 0xFFFFFF);
    }
    XDestroyImage(image);
    return pixels;
}

bool ScreenX11::AcceptInjected(const ScreenEvent& event)
{
    // The frame's size is the X server's to report: ask for it and let ConfigureNotify follow.
    if (event.type == ScreenEvent::Type::FrameResized) {
        // X has no windows of zero size, and a negative value would become a huge one in the cast
        // to unsigned.
        if (event.width > 0 && event.height > 0)
            XResizeWindow(m_state->display, m_state->window, unsigned(event.width),
                          unsigned(event.height));
        XFlush(m_state->display);
        return false;
    }
    return true;
}

void ScreenX11::PostDrain()
{
    if (m_state->drainPosted)
        return;
    m_state->drainPosted = true;
    Later([](Screen& screen) { static_cast<ScreenX11&>(screen).Drain(); });
}

void ScreenX11::Drain()
{
    // Cleared before the loop, so that a handler below can post a new pass while this one is still
    // running.
    m_state->drainPosted = false;
    Display* display = m_state->display;
    // XPending also sends buffered requests and reads whatever has arrived, so events that come in
    // during the loop are handled in the same pass.
    while (XPending(display)) {
        XEvent event;
        XNextEvent(display, &event);
        // A handler may run a nested event loop; what is still queued must wake it.
        if (XQLength(display) > 0)
            PostDrain();
        Handle(event);
    }
}

void ScreenX11::Handle(XEvent& event)
{
    State& state = *m_state;
    // The clipboard sees events before the window test below, because its transfers can involve
    // windows of other clients.
    if (state.clipboard->HandleEvent(event))
        return;
    // MappingNotify concerns the keyboard as a whole and names no window of ours, so it is let
    // through.
    if (event.xany.window != state.window && event.type != MappingNotify)
        return;
    ScreenEvent screenEvent;
    screenEvent.time = EventWait::NowMilliseconds();
    switch (event.type) {
    case MotionNotify: {
        // Only the latest of a run of moves matters.
        if (XEventsQueued(state.display, QueuedAlready) > 0) {
            XEvent next;
            XPeekEvent(state.display, &next);
            if (next.type == MotionNotify && next.xmotion.window == state.window)
                return;
        }
        state.serverTime = event.xmotion.time;
        screenEvent.type = ScreenEvent::Type::PointerMove;
        screenEvent.x = event.xmotion.x;
        screenEvent.y = event.xmotion.y;
        screenEvent.modifiers = ModifiersFromState(event.xmotion.state, state.capsLockHeld);
        Deliver(screenEvent);
        break;
    }
    case ButtonPress:
    case ButtonRelease: {
        state.serverTime = event.xbutton.time;
        screenEvent.button = ButtonFromX(event.xbutton.button);
        if (!screenEvent.button)
            return;
        screenEvent.type =
            event.type == ButtonPress ? ScreenEvent::Type::ButtonDown : ScreenEvent::Type::ButtonUp;
        screenEvent.x = event.xbutton.x;
        screenEvent.y = event.xbutton.y;
        screenEvent.modifiers = ModifiersFromState(event.xbutton.state, state.capsLockHeld);
        Deliver(screenEvent);
        break;
    }
    case EnterNotify:
    case LeaveNotify: {
        state.serverTime = event.xcrossing.time;
        // Crossings caused by a grab starting or ending, or by moving to or from a child window,
        // do not mean that the pointer really entered or left the frame.
        if (event.xcrossing.mode != NotifyNormal || event.xcrossing.detail == NotifyInferior)
            return;
        // There is no event type for entering, so an entry is reported as a move to the point
        // where the pointer came in.
        screenEvent.type = event.type == EnterNotify ? ScreenEvent::Type::PointerMove
                                                     : ScreenEvent::Type::PointerLeftFrame;
        screenEvent.x = event.xcrossing.x;
        screenEvent.y = event.xcrossing.y;
        screenEvent.modifiers = ModifiersFromState(event.xcrossing.state, state.capsLockHeld);
        Deliver(screenEvent);
        break;
    }
    case KeyPress:
    case KeyRelease:
        HandleKey(event);
        break;
    case FocusOut:
        // Keys released while another window has the focus are not reported here. Without this
        // reset they would stay marked as down, and their next press would count as a repeat.
        state.keysDown.reset();
        state.capsLockHeld = false;
        break;
    case Expose: {
        const XExposeEvent& expose = event.xexpose;
        state.exposed = state.exposed.Union(
            {expose.x, expose.y, expose.x + expose.width, expose.y + expose.height});
        // The count says how many Expose events are still to follow. Areas (0,0,100,50) and
        // (50,40,200,90) with counts 1 and 0 lead to a single Present of (0,0,200,90), straight
        // from the back buffer with no repainting.
        if (expose.count == 0) {
            ScreenRect area = std::exchange(state.exposed, {});
            Present({&area, 1});
        }
        break;
    }
    case ConfigureNotify:
        // This event also arrives when the frame only moves; HandleConfigure ignores it if the
        // size is unchanged.
        HandleConfigure(event.xconfigure.width, event.xconfigure.height);
        break;
    case ClientMessage:
        if (event.xclient.message_type == state.protocols && event.xclient.format == 32 &&
            Atom(event.xclient.data.l[0]) == state.deleteWindow) {
            screenEvent.type = ScreenEvent::Type::FrameCloseRequest;
            Deliver(screenEvent);
        }
        break;
    case PropertyNotify:
        state.serverTime = event.xproperty.time;
        break;
    case MappingNotify:
        // Xlib caches the keyboard layout, and the lookups in HandleKey would go on using the old
        // one.
        XRefreshKeyboardMapping(&event.xmapping);
        break;
    default:
        break;
    }
}

void ScreenX11::HandleKey(XEvent& event)
{
    State& state = *m_state;
    XKeyEvent& key = event.xkey;
    state.serverTime = key.time;
    bool pressed = event.type == KeyPress;
    // Keeps the index within the 256 bits of keysDown.
    unsigned keycode = key.keycode & 0xFF;
    if (!pressed && XEventsQueued(state.display, QueuedAfterReading) > 0) {
        // Without detectable auto-repeat a held key sends release and press at the same time.
        XEvent next;
        XPeekEvent(state.display, &next);
        // Returning here leaves the key's bit set in keysDown, so the matching press that follows
        // is reported as a repeat and no KeyUp is delivered in between.
        if (next.type == KeyPress && next.xkey.keycode == key.keycode && next.xkey.time == key.time)
            return;
    }
    // The keysym without Shift or any other modifier; with Shift and A held, base is a while
    // produced below is A.
    KeySym base = XLookupKeysym(&key, 0);
    XKeyEvent plain = key;
    plain.state &= ~ControlMask; // the character is the plain one, as if Control were up
    char text[16];
    KeySym produced = NoSymbol;
    XLookupString(&plain, text, sizeof text, &produced, nullptr);
    if (produced == NoSymbol)
        produced = base;
    auto translated = KeyTranslation::Translate(uint32_t(base), uint32_t(produced));

    ScreenEvent screenEvent;
    screenEvent.type = pressed ? ScreenEvent::Type::KeyDown : ScreenEvent::Type::KeyUp;
    screenEvent.time = EventWait::NowMilliseconds();
    screenEvent.keyCode = translated.keyCode;
    screenEvent.character = translated.character;
    uint16_t own = KeyTranslation::ModifierForKeysym(uint32_t(base));
    // Updated before the modifiers are computed, so that Caps Lock's own press and release already
    // count.
    if (own == Modifier::CapsLock)
        state.capsLockHeld = pressed;
    // The state in an X key event is the one just before it. Pressing Shift arrives without
    // ShiftMask and releasing it arrives with the mask still set, hence the correction that
    // follows.
    uint16_t modifiers = ModifiersFromState(key.state, state.capsLockHeld);
    // A modifier key's own press reports it down, its release reports it up.
    screenEvent.modifiers = pressed ? modifiers | own : modifiers & ~own;
    // The bit must be tested before it is updated: a first press finds it clear, a second press
    // without a release finds it set, and a release clears it.
    screenEvent.repeat = pressed && state.keysDown.test(keycode);
    state.keysDown.set(keycode, pressed);
    Deliver(screenEvent);
}

void ScreenX11::HandleConfigure(int32_t width, int32_t height)
{
    Surface& current = m_state->image->Pixels();
    if (width == current.width && height == current.height)
        return;
    // Must come before Resize, while pointers into the old pixels are still valid, so that their
    // holders can let go of them.
    DeliverFrameReplacing();
    m_state->image->Resize(width, height);
    ScreenEvent event;
    event.type = ScreenEvent::Type::FrameResized;
    event.time = EventWait::NowMilliseconds();
    // The size is read back from the image, so listeners are told the extent of the buffer they
    // will draw into.
    event.width = m_state->image->Pixels().width;
    event.height = m_state->image->Pixels().height;
    Deliver(event);
}

} // namespace platform
