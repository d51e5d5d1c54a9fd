// Which look each control draws in each of its states: the control drawn onto one canvas, the
// look it must choose drawn straight onto another, pixel for pixel the same.
#include "tests/text/Canvas.h"
#include "tests/views/FocusedRoot.h"

#include "framework/graphics/UControlLook.h"
#include "framework/graphics/UFontRecord.h"
#include "framework/graphics/UGraphicsFont.h"
#include "framework/graphics/UGraphicsFontDrawing.h"
#include "framework/views/CBoxView.h"
#include "framework/views/CButtonView.h"
#include "framework/views/CCheckBoxView.h"
#include "framework/views/CLabelView.h"
#include "framework/views/ViewRects.h"

#include <functional>

namespace {

using namespace UGraphics;

// Used both as the control's place in the root and as the drawing rectangle. The two agree because
// the root's corner is (0, 0).
constexpr Rect bounds{0, 0, 80, 24};
const char title[] = "Title";
// Leaves out the terminating null, which sizeof(title) would count as a sixth character.
constexpr int32_t titleLength = 5;

using Look = std::function<void(GraphicsContext*)>;

// Relies on the focused root of its base: controls take their state from it, and a press sent
// through it reaches the control as it would in a window. The tests put one control at a time in
// the same place, so each is deleted before the next is added.
class ControlLooksTest : public FocusedRoot
{
protected:
    template <typename Control> Control* Add()
    {
        auto* control = new Control(root.get(), bounds);
        control->SetVisible(true);
        return control;
    }

    // Draws the view and the expected look onto separate canvases of equal size and compares them.
    // Two blank canvases would also be equal, so the ink check makes sure that the control drew
    // something.
    static void ExpectLook(CView& view, const Look& look, const std::string& what)
    {
        Canvas drawn(RectWidth(bounds), RectHeight(bounds));
        Canvas expected(RectWidth(bounds), RectHeight(bounds));
        view.Draw(drawn.context, bounds, 8);
        look(expected.context);
        EXPECT_TRUE(drawn == expected) << what;
        EXPECT_NE(drawn.Ink(), Rect{}) << what << ": nothing was drawn";
    }

    // The middle of the 80 by 24 control. No release is sent, so the control is still held down
    // when it is drawn.
    void PressInside() { root->MouseDown(MouseAt(40, 12)); }
};

// Several conditions can hold at once, and the cases fix which one wins: a pressed or disabled
// default button loses its default frame, and an inactive window dims a button just as disabling
// it does.
TEST_F(ControlLooksTest, AButtonShowsItsDefaultFramePushedOrDimmedLook)
{
    struct Case
    {
        const char* what;
        std::function<void(CButtonView&)> prepare;
        Look look;
    };
    const Case cases[] = {
        {"plain", [](CButtonView&) {},
         [](GraphicsContext* c) { DrawPushButton(c, bounds, title, titleLength, true); }},
        {"default", [](CButtonView& b) { b.SetDefault(true); },
         [](GraphicsContext* c) { DrawDefaultButton(c, bounds, title, titleLength); }},
        {"default held down",
         [this](CButtonView& b) {
             b.SetDefault(true);
             PressInside();
         },
         [](GraphicsContext* c) { DrawPushButtonPressed(c, bounds, title, titleLength); }},
        {"flashing from the keyboard",
         [](CButtonView& b) {
             b.SetDefault(true);
             // The look is compared straight after this call, with no events dispatched in
             // between, so the button is still drawn pushed.
             b.Press();
         },
         [](GraphicsContext* c) { DrawPushButtonPressed(c, bounds, title, titleLength); }},
        {"disabled default",
         [](CButtonView& b) {
             b.SetDefault(true);
             b.SetEnabled(false);
         },
         [](GraphicsContext* c) { DrawPushButton(c, bounds, title, titleLength, false); }},
        {"inactive window", [](CButtonView& b) { b.SetState(viewState_Inactive); },
         [](GraphicsContext* c) { DrawPushButton(c, bounds, title, titleLength, false); }},
    };
    for (const Case& test : cases) {
        auto* button = Add<CButtonView>();
        button->SetTitle(title, titleLength);
        test.prepare(*button);
        ExpectLook(*button, test.look, test.what);
        delete button;
        // Sent after the delete on purpose: the root has forgotten the button, so the release
        // activates nothing and leaves no button down for the next case. Where nothing was
        // pressed, it has no receiver.
        root->MouseUp(MouseAt(40, 12));
    }
}

// Only some styles show the title: 0 and 9 draw it in the group box, 3 draws the group box without
// it, and the panels of 1, 2 and 4 ignore it. Setting a title in those cases proves that it is
// left out.
TEST_F(ControlLooksTest, ABoxDrawsThePanelOrFrameOfItsStyle)
{
    struct Case
    {
        uint16_t style;
        bool titled;
        Look look;
    };
    const Case cases[] = {
        {0, false, [](GraphicsContext* c) { DrawGroupBox(c, bounds, nullptr, 0); }},
        {0, true, [](GraphicsContext* c) { DrawGroupBox(c, bounds, title, titleLength); }},
        {1, true, [](GraphicsContext* c) { DrawSunkenPanel(c, bounds); }},
        {2, true, [](GraphicsContext* c) { DrawRaisedPanel(c, bounds); }},
        {3, true, [](GraphicsContext* c) { DrawGroupBox(c, bounds, nullptr, 0); }},
        {4, true, [](GraphicsContext* c) { DrawRaisedPanel(c, bounds); }},
        {9, true, [](GraphicsContext* c) { DrawGroupBox(c, bounds, title, titleLength); }},
    };
    for (const Case& test : cases) {
        auto* box = Add<CBoxView>();
        box->SetStyle(test.style);
        // An untitled box never gets a SetTitle call, which must draw the same as a null title of
        // length 0.
        if (test.titled)
            box->SetTitle(title, titleLength);
        ExpectLook(*box, test.look,
                   "style " + std::to_string(test.style) + (test.titled ? " titled" : ""));
        delete box;
    }
}

TEST_F(ControlLooksTest, ACheckBoxOrRadioButtonShowsItsValuePressedOrDimmed)
{
    struct Case
    {
        const char* what;
        uint8_t style;
        uint8_t value;
        std::function<void(CCheckBoxView&)> prepare;
        // Takes the button state as well, unlike Look, so that the drawing functions can be listed
        // directly and the state built once from the case's own style and value.
        std::function<void(GraphicsContext*, const Rect&, const ButtonState&)> look;
    };
    const Case cases[] = {
        {"check box", 0, 0, [](CCheckBoxView&) {}, DrawCheckBox},
        {"radio button on", 1, 1, [](CCheckBoxView&) {}, DrawCheckBox},
        {"held down", 0, 1, [this](CCheckBoxView&) { PressInside(); }, DrawCheckBoxPressed},
        {"disabled", 1, 1, [](CCheckBoxView& b) { b.SetEnabled(false); }, DrawCheckBoxDisabled},
    };
    for (const Case& test : cases) {
        auto* box = Add<CCheckBoxView>();
        box->SetTitle(title, titleLength);
        box->SetStyle(test.style);
        box->SetValue(test.value);
        // Runs after the title, style and value are set, so a press or a disable acts on the
        // finished control.
        test.prepare(*box);
        ButtonState state{test.style, test.value, title, titleLength};
        ExpectLook(
            *box, [&](GraphicsContext* c) { test.look(c, bounds, state); }, test.what);
        delete box;
        root->MouseUp(MouseAt(40, 12));
    }
}

// The label is given no alignment of its own. It has to read it from the font record, while the
// expected drawing passes the same value explicitly.
TEST_F(ControlLooksTest, ALabelWrapsItsTextAlignedByItsFontRecord)
{
    const std::string text = "Two words";
    for (int32_t alignment : {textAlign_Left, textAlign_Right, textAlign_Centre, 0}) {
        // A fresh record for each pass, so that setting one alignment cannot affect another label.
        TextStyle* font = NewFontRecord(fontId_System, 10, 0);
        font->alignment = alignment;
        auto* label = Add<CLabelView>();
        label->SetFont(font);
        label->SetText(text.data(), uint32_t(text.size()));
        ExpectLook(
            *label,
            [&](GraphicsContext* c) {
                // DrawWrappedText has no font parameter, so the context must be given the record's
                // style first, or the text would be drawn in whatever font the context starts
                // with.
                SetTextStyle(c, font);
                DrawWrappedText(c, bounds, text.data(), int32_t(text.size()), alignment);
            },
            "alignment " + std::to_string(alignment));
        delete label;
    }
}

} // namespace
