/*
 * Carries native and injected input to the one event handler. The Inject calls build a ScreenEvent
 * and post it through Later, so it runs from the event wait and not inside the caller. There the
 * backend may take it over in AcceptInjected; otherwise it goes through Deliver, the same door
 * that backends use for their own events. Deliver also keeps the last modifiers.
 */
#include "platform/display/Screen.h"

#include "platform/display/KeyTranslation.h"
#include "platform/events/EventWait.h"

namespace platform {

Screen::Screen() : m_alive(std::make_shared<Screen*>(this))
{
}

Screen::~Screen() = default;

void Screen::Deliver(const ScreenEvent& event)
{
    // Frame events are built here without modifiers, so remembering theirs would make held keys
    // look released.
    if (event.type != ScreenEvent::Type::FrameReplacing &&
        event.type != ScreenEvent::Type::FrameResized &&
        event.type != ScreenEvent::Type::FrameCloseRequest)
        m_lastModifiers = event.modifiers & ~Modifier::DoubleClick;
    if (m_handler)
        m_handler(event);
}

void Screen::DeliverFrameReplacing()
{
    ScreenEvent event;
    event.type = ScreenEvent::Type::FrameReplacing;
    event.time = EventWait::NowMilliseconds();
    Deliver(event);
}

void Screen::Later(std::function<void(Screen&)> call)
{
    // The posted call holds only a weak reference. m_alive goes with the screen, so lock() then
    // fails and the call does nothing.
    std::weak_ptr<Screen*> alive = m_alive;
    EventWait::The().PostNative([alive, call = std::move(call)] {
        if (auto screen = alive.lock())
            call(**screen);
    });
}

void Screen::Inject(const ScreenEvent& event)
{
    // Acceptance is asked when the event runs, not when it is injected, so a resize takes effect
    // in its turn among the other events.
    Later([event](Screen& screen) {
        if (screen.AcceptInjected(event))
            screen.Deliver(event);
    });
}

void Screen::InjectPointerMove(int32_t x, int32_t y, uint16_t modifiers)
{
    ScreenEvent event;
    event.type = ScreenEvent::Type::PointerMove;
    event.time = EventWait::NowMilliseconds();
    event.x = x;
    event.y = y;
    event.modifiers = modifiers;
    // Recorded at once rather than on delivery, so a following InjectPointerMoveUnlessThere
    // compares correctly even before the posted move has run.
    m_injectedPointer = IntPoint{x, y};
    Inject(event);
}

void Screen::InjectPointerMoveUnlessThere(int32_t x, int32_t y, uint16_t modifiers)
{
    if (m_injectedPointer && m_injectedPointer->x == x && m_injectedPointer->y == y)
        return;
    InjectPointerMove(x, y, modifiers);
}

void Screen::InjectButton(int32_t x, int32_t y, uint16_t button, bool pressed, uint16_t modifiers)
{
    ScreenEvent event;
    event.type = pressed ? ScreenEvent::Type::ButtonDown : ScreenEvent::Type::ButtonUp;
    event.time = EventWait::NowMilliseconds();
    event.x = x;
    event.y = y;
    event.button = button;
    event.modifiers = modifiers;
    Inject(event);
}

void Screen::InjectKey(uint32_t keysym, bool pressed, uint16_t modifiers)
{
    bool needsShift = false;
    // For 'A' the base is 'a' and needsShift is set: the key is translated from the pair 'a' and
    // 'A', and Shift is added to the modifiers of both press and release.
    uint32_t base = KeyTranslation::UsKeyboardBaseKeysym(keysym, needsShift);
    auto key = KeyTranslation::Translate(base, keysym);
    ScreenEvent event;
    event.type = pressed ? ScreenEvent::Type::KeyDown : ScreenEvent::Type::KeyUp;
    event.time = EventWait::NowMilliseconds();
    event.keyCode = key.keyCode;
    event.character = key.character;
    event.modifiers = modifiers | (needsShift ? Modifier::Shift : 0) |
                      (pressed ? KeyTranslation::ModifierForKeysym(keysym) : 0);
    Inject(event);
}

void Screen::InjectFrameResize(int32_t width, int32_t height)
{
    ScreenEvent event;
    event.type = ScreenEvent::Type::FrameResized;
    event.time = EventWait::NowMilliseconds();
    event.width = width;
    event.height = height;
    Inject(event);
}

void Screen::InjectFrameClose()
{
    ScreenEvent event;
    event.type = ScreenEvent::Type::FrameCloseRequest;
    event.time = EventWait::NowMilliseconds();
    Inject(event);
}

} // namespace platform
