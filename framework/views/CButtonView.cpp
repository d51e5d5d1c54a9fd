/*
 * Drives a push button from the mouse and the keyboard. A mouse press reports from Released, while
 * a key goes through KeyDown to Press, which starts a timer and a flash, and Timer reports when it
 * fires. Both paths share m_flashing: a mouse press or dimming clears it, and the timer then ends
 * without a report.
 */
#include "framework/views/CButtonView.h"

#include "framework/graphics/UControlLook.h"
#include "framework/graphics/UGraphicsFont.h"
#include "framework/views/PendingHits.h"

CButtonView::CButtonView(CViewHandler* handler, const Rect& bounds)
    : CTrackingControl(handler, bounds)
{
}

CButtonView::~CButtonView()
{
    // Ending a running flash gives its Begin the matching End. The timer was created with a
    // pointer to this view, so it must not outlive it.
    SetFlashing(false);
    UTimer::Dispose(m_timer);
}

void CButtonView::SetFlashing(bool flashing)
{
    // Letting only real changes past keeps Begin and End paired. Repainting is left to the
    // callers.
    if (flashing == m_flashing)
        return;
    m_flashing = flashing;
    if (flashing)
        PendingHits::Begin();
    else
        PendingHits::End();
}

void CButtonView::SetTitle(const void* title, uint32_t length)
{
    m_title.SetText(title, length);
    Refresh(Bounds());
}

void CButtonView::SetFont(TextStyle* font)
{
    m_title.SetFont(font);
    Refresh(Bounds());
}

void CButtonView::SetDefault(bool isDefault)
{
    if (isDefault == m_default)
        return;
    m_default = isDefault;
    Refresh(Bounds());
}

void CButtonView::Draw(GraphicsContext* context, const Rect&, int16_t)
{
    if (m_title.Font())
        UGraphics::SetTextStyle(context, m_title.Font());
    std::string_view title = m_title.Text();
    auto length = int32_t(title.size());
    if (IsDimmed()) {
        UGraphics::DrawPushButton(context, Bounds(), title.data(), length, false);
    } else if (IsHighlighted() || m_flashing) {
        UGraphics::DrawPushButtonPressed(context, Bounds(), title.data(), length);
    } else {
        ButtonLook look{title.data(), length, m_default ? buttonLook_Default : 0u};
        UGraphics::DrawButton(context, Bounds(), look);
    }
}

void CButtonView::PressStarted()
{
    SetFlashing(false);
}

void CButtonView::BecameDimmed()
{
    SetFlashing(false);
}

void CButtonView::Released(const MouseEvent& event)
{
    if (IsPointInside({event.h, event.v}))
        Hit((event.modifiers & modifier_Alt) ? hit_ActivatedWithAlt : hit_Activated, 1, 0);
}

void CButtonView::KeyDown(const KeyEvent& event)
{
    if (!IsEnabled() || !IsLive() || m_flashing)
        return;
    bool activates = event.keyCode == KeyCode::KeypadEnter || event.keyCode == KeyCode::Return ||
                     event.keyCode == KeyCode::Escape ||
                     (event.character == '.' && (event.modifiers & modifier_Command));
    if (!activates)
        return;
    // Kept for Timer, which reports later and receives no key event to read Alt from.
    m_altRemembered = event.modifiers & modifier_Alt;
    Press();
}

void CButtonView::Press()
{
    if (m_flashing)
        return;
    // A flash cut short by a mouse press leaves its timer behind; it is not needed any more.
    UTimer::Dispose(m_timer);
    // Cleared first so that, should New throw, the destructor does not dispose the old timer
    // again. The flash starts after New for a like reason: without a timer nothing would end it.
    m_timer = nullptr;
    m_timer = UTimer::New(ViewTimerProc, this, flashMilliseconds, false);
    SetFlashing(true);
    // A highlighted button already shows its pressed look.
    if (!IsHighlighted())
        Refresh(Bounds());
}

void CButtonView::Timer(UTimerRef timer)
{
    if (timer != m_timer)
        return;
    UTimer::Dispose(m_timer);
    m_timer = nullptr;
    if (!m_flashing)
        return;
    SetFlashing(false);
    Refresh(Bounds());
    // Comes last, so whatever the report sets off finds the flash over and the timer gone.
    Hit(m_altRemembered ? hit_ActivatedWithAlt : hit_Activated, 1, 0);
}
