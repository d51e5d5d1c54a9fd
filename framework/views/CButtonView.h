#pragma once

#include "framework/views/CTrackingControl.h"
#include "framework/views/ControlText.h"

// A push button. It reports type 1 (type 2 with Alt held) when released with the pointer
// inside, and when "pressed" from the keyboard it shows its pushed look for 150 milliseconds
// before reporting.
class CButtonView : public CTrackingControl
{
public:
    static constexpr uint32_t flashMilliseconds = 150;

    CButtonView(CViewHandler* handler, const Rect& bounds);
    ~CButtonView() override;

    void Draw(GraphicsContext* context, const Rect& update, int16_t depth) override;
    void KeyDown(const KeyEvent& event) override;
    void Timer(UTimerRef timer) override;

    virtual void SetTitle(const void* title, uint32_t length);
    virtual void SetFont(TextStyle* font);
    // The default button of a dialog has a heavier frame.
    virtual void SetDefault(bool isDefault);
    // The keyboard's press: flash, then report.
    virtual void Press();

    bool IsDefault() const { return m_default; }
    bool IsFlashing() const { return m_flashing; }
    std::string_view Title() const { return m_title.Text(); }

protected:
    void Released(const MouseEvent& event) override;
    void PressStarted() override;
    void BecameDimmed() override;

private:
    void SetFlashing(bool flashing);

    ControlText m_title;
    UTimerRef m_timer = nullptr;
    bool m_default = false;
    bool m_flashing = false;
    bool m_altRemembered = false;
};
