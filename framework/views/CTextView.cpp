#include "framework/views/CTextView.h"

#include "framework/views/CScrollerView.h"
#include "framework/views/ViewRects.h"

namespace {

constexpr uint32_t reveal_KeepInside = align_InsideHorizontally | align_InsideVertically;

} // namespace

CTextView::CTextView(CViewHandler* handler, const Rect& bounds, uint16_t margin)
    : CView(handler, bounds)
{
    m_edit = UTextEdit::NewEditRecord(bounds, margin);
    // Owner and callback are set before UpdateActivity, so that a redraw the record asks for there
    // finds this view.
    m_edit->owner = this;
    m_edit->refresh = RefreshFromEdit;
    // The handler gave this view its state before the record existed.
    UpdateActivity();
}

CTextView::~CTextView()
{
    // The timer goes first, because its ticks blink the caret in the record disposed of next.
    UTimer::Dispose(m_caretTimer);
    UTextEdit::DisposeEditRecord(m_edit);
}

void CTextView::RefreshFromEdit(EditRecord* record, const Rect& area)
{
    static_cast<CTextView*>(record->owner)->Refresh(area);
}

bool CTextView::SetBounds(const Rect& bounds)
{
    // A copy, since the base call below replaces the bounds it is compared with.
    const Rect old = Bounds();
    const bool onlyBottomMoves =
        bounds.left == old.left && bounds.top == old.top && bounds.right == old.right;
    bool changed;
    if (onlyBottomMoves && IsVisible()) {
        // Lines above both bottoms stay where they are: only the band between the two bottoms
        // needs drawing, so the base's refresh of both rectangles is held back.
        ChangeFlag(flag_Visible, false);
        // If the base throws, the flag must still be put back, or the view would stay invisible
        // for good.
        try {
            changed = CView::SetBounds(bounds);
        } catch (...) {
            ChangeFlag(flag_Visible, true);
            throw;
        }
        // Restored before Refresh, which the cleared flag would hold back as well.
        ChangeFlag(flag_Visible, true);
        // Minimum and maximum cover growing and shrinking alike: bottoms 100 and 140 give the band
        // from 100 to 140 either way.
        if (changed)
            Refresh({old.left, std::min(old.bottom, bounds.bottom), old.right,
                     std::max(old.bottom, bounds.bottom)});
    } else {
        changed = CView::SetBounds(bounds);
    }
    if (!changed)
        return false;
    UTextEdit::SetEditRect(m_edit, bounds);
    // A new width wraps the text again, so its height may change too.
    if (RectWidth(bounds) != RectWidth(old))
        FollowContent();
    return true;
}

void CTextView::UpdateActivity()
{
    const bool active = State() == viewState_Focused && IsEnabled();
    UTextEdit::SetActive(m_edit, active);
    // Read-only text can be active but has no caret to blink, so it gets no timer.
    const bool wantsTimer = active && UTextEdit::IsEditable(m_edit);
    // Several setters call this, often with nothing changed; testing for the timer keeps a second
    // one from being made.
    if (wantsTimer && !m_caretTimer) {
        m_caretTimer = UTimer::New(ViewTimerProc, this, UMouse::GetCaretTime(), true);
    } else if (!wantsTimer && m_caretTimer) {
        UTimer::Dispose(m_caretTimer);
        // Null marks the timer as gone, so it can be made again and the destructor doesn't dispose
        // of it twice.
        m_caretTimer = nullptr;
    }
}

bool CTextView::SetEnabled(bool enabled)
{
    // The base goes first, as UpdateActivity reads the value it stores; SetState follows the same
    // order.
    bool changed = CView::SetEnabled(enabled);
    UpdateActivity();
    return changed;
}

bool CTextView::SetState(uint8_t state)
{
    bool changed = CView::SetState(state);
    UpdateActivity();
    return changed;
}

void CTextView::SetEditable(bool editable)
{
    UTextEdit::SetEditable(m_edit, editable);
    UpdateActivity();
}

void CTextView::Draw(GraphicsContext* context, const Rect& update, int16_t)
{
    UTextEdit::DrawEdit(m_edit, context, update);
}

void CTextView::MouseDown(const MouseEvent& event)
{
    CView::MouseDown(event);
    if (IsEnabled() && IsLive())
        UTextEdit::EditMouseDown(m_edit, event);
}

void CTextView::MouseUp(const MouseEvent& event)
{
    CView::MouseUp(event);
    m_autoScroll.End();
    UTextEdit::EditMouseUp(m_edit, event);
}

void CTextView::MouseEnter(const MouseEvent& event)
{
    CView::MouseEnter(event);
    m_autoScroll.End();
    MouseMove(event);
}

void CTextView::MouseMove(const MouseEvent& event)
{
    UMouse::SetCursor(Cursor::TextBeam);
    // The record hears of moves only while the button is held.
    if (IsButtonDown())
        UTextEdit::EditMouseMove(m_edit, event);
}

void CTextView::MouseLeave(const MouseEvent& event)
{
    CView::MouseLeave(event);
    UMouse::SetCursor(Cursor::Arrow);
    if (IsButtonDown() && UTextEdit::IsTracking(m_edit)) {
        UTextEdit::EditMouseMove(m_edit, event);
        m_autoScroll.Begin(event);
    }
}

void CTextView::FollowContent()
{
    // A resize to a new height that comes back through SetBounds keeps the width, so it doesn't
    // call this again.
    if (sizingFlags & sizing_HeightFollowsContent)
        SizeToFullHeight();
}

void CTextView::KeyDown(const KeyEvent& event)
{
    if (!IsEnabled())
        return;
    // Caught before the record sees the key, so Return adds no line and doesn't mark the text as
    // changed.
    if (m_returnReports &&
        (event.keyCode == KeyCode::Return || event.keyCode == KeyCode::KeypadEnter)) {
        Hit((event.modifiers & modifier_Alt) ? hit_ActivatedWithAlt : hit_Activated, 1, 0);
        return;
    }
    UTextEdit::EditKey(m_edit, event);
    // The height is settled before the caret is revealed; otherwise a caret on a new last line
    // could lie beyond the view's old bottom.
    FollowContent();
    Rect caret;
    if (UTextEdit::GetCaretRect(m_edit, caret))
        RevealRect(caret, reveal_KeepInside);
    // Reported once: further keys stay silent until the changed flag is cleared. The flag is set
    // before the hit, so a handler that asks finds it set.
    if (!IsChanged() && UTextEdit::IsEditable(m_edit)) {
        SetChanged(true);
        Hit(hit_ValueChanged, 1, 0);
    }
}

void CTextView::KeyRepeat(const KeyEvent& event)
{
    // A held key acts as pressed again, so a held Return also repeats its report.
    KeyDown(event);
}

void CTextView::Timer(UTimerRef timer)
{
    if (timer == m_caretTimer) {
        UTextEdit::BlinkCaret(m_edit);
        return;
    }
    if (!m_autoScroll.Owns(timer))
        return;
    if (!IsButtonDown() || !IsEnabled() || !IsLive() || !UTextEdit::IsTracking(m_edit)) {
        m_autoScroll.End();
        return;
    }
    MouseEvent pointer{};
    if (m_autoScroll.Step(pointer))
        UTextEdit::EditMouseMove(m_edit, pointer);
}

int32_t CTextView::GetFullHeight()
{
    return UTextEdit::GetContentHeight(m_edit);
}

void CTextView::SetTextFont(const FontIdentifier& face, int32_t size, uint32_t style)
{
    UTextEdit::SetEditFontByName(m_edit, face, size, style);
    FollowContent();
}

void CTextView::SetTextFontSize(int32_t size)
{
    UTextEdit::SetEditFontSize(m_edit, size);
    FollowContent();
}

void CTextView::SetText(const char* characters, uint32_t length)
{
    // Unlike typing, this neither sets the changed flag nor reports a hit.
    UTextEdit::SetEditText(m_edit, characters, length);
    FollowContent();
}

void CTextView::InsertTextAt(uint32_t offset, const char* characters, uint32_t length,
                             bool moveCaret)
{
    UTextEdit::InsertText(m_edit, offset, characters, length, moveCaret);
    FollowContent();
}

CScrollerView* NewScrollingTextView(CViewHandler* handler, const Rect& bounds, uint16_t options,
                                    CTextView*& textView)
{
    auto* scroller = new CScrollerView(handler, bounds, options, 2);
    scroller->SetFocusable(true);
    try {
        // The text view starts at the scroller's own origin and fills its view area. If its
        // constructor throws, textView keeps its former value.
        textView =
            new CTextView(scroller, {0, 0, scroller->ViewAreaWidth(), scroller->ViewAreaHeight()});
    } catch (...) {
        delete scroller;
        throw;
    }
    // The width follows the scroller, which wraps the text anew, while the height follows the
    // text, so it can outgrow the area and be scrolled.
    textView->sizingFlags = sizing_RightFollowsRight | sizing_HeightFollowsContent;
    textView->SetVisible(true);
    return scroller;
}
