#pragma once

#include "framework/views/CView.h"
#include "framework/views/DragAutoScroll.h"
#include "framework/views/UTextEdit.h"

#include <cstdint>

class CScrollerView;

// The framework's text field: one block of plain text with word wrapping, a selection, a
// blinking caret, keyboard editing, mouse selection and the clipboard, all done by its edit
// record. It lives inside a scroller (NewScrollingTextView makes the pair), which a selection
// dragged beyond the visible text scrolls.
class CTextView : public CView
{
public:
    CTextView(CViewHandler* handler, const Rect& bounds, uint16_t margin = 0);
    ~CTextView() override;

    // CView
    bool SetBounds(const Rect& bounds) override;
    bool SetEnabled(bool enabled) override;
    void Draw(GraphicsContext* context, const Rect& update, int16_t depth) override;
    void MouseDown(const MouseEvent& event) override;
    void MouseUp(const MouseEvent& event) override;
    void MouseEnter(const MouseEvent& event) override;
    void MouseMove(const MouseEvent& event) override;
    void MouseLeave(const MouseEvent& event) override;
    void KeyDown(const KeyEvent& event) override;
    void KeyRepeat(const KeyEvent& event) override;
    void Timer(UTimerRef timer) override;
    int32_t GetFullHeight() override;
    bool SetState(uint8_t state) override;

    void SetTextFont(const FontIdentifier& face, int32_t size, uint32_t style);
    void SetTextFontSize(int32_t size);
    void SetText(const char* characters, uint32_t length);
    void InsertTextAt(uint32_t offset, const char* characters, uint32_t length, bool moveCaret);
    // Return (and keypad Enter) report a hit, type 2 with Alt held, instead of being typed.
    void SetReturnReports(bool reports) { m_returnReports = reports; }
    // The record's editable flag, with the caret timer following it.
    void SetEditable(bool editable);

    EditRecord* Edit() const { return m_edit; }
    // The caret timer runs only while the field is active and editable.
    bool HasCaretTimer() const { return m_caretTimer != nullptr; }

private:
    static void RefreshFromEdit(EditRecord* record, const Rect& area);
    void UpdateActivity();
    void FollowContent();

    EditRecord* m_edit = nullptr;
    UTimerRef m_caretTimer = nullptr;
    DragAutoScroll m_autoScroll{*this};
    bool m_returnReports = false;
};

// A scroller with the given options, focusable, margin 2, holding a visible text view that
// fills its view area, stretches with it and grows with its text.
CScrollerView* NewScrollingTextView(CViewHandler* handler, const Rect& bounds, uint16_t options,
                                    CTextView*& textView);
