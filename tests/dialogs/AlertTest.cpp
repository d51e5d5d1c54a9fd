/*
 * Tests alerts from the bytes of a template up to a window answered by key. The layout, template
 * and message tests compare plain return values, with Template packing bytes that Read parses. The
 * AlertTest fixture serves the same kind of bytes as MSGB resources from memory, and its tests
 * queue a key before calling Alert, which returns the number of the button pressed. Tests that
 * need view numbers or rectangles build a CAlertWindow directly and walk its views.
 */
#include "tests/rez/MemoryResourceFile.h"
#include "tests/window/HeadlessDesktop.h"

#include "framework/data/FourCharCode.h"
#include "framework/data/SError.h"
#include "framework/dialogs/Alert.h"
#include "framework/dialogs/AlertLayout.h"
#include "framework/dialogs/AlertTemplate.h"
#include "framework/dialogs/AlertWindow.h"
#include "framework/graphics/UFontRecord.h"
#include "framework/graphics/UGraphicsFont.h"
#include "framework/graphics/UGraphicsFontDrawing.h"
#include "framework/views/CButtonView.h"
#include "framework/views/CContainerView.h"
#include "platform/display/KeyTranslation.h"

#include <map>
#include <string>

namespace {

// The length goes into one byte, so text must stay within 255 bytes. "Yes" becomes 3, 'Y', 'e',
// 's', and an empty string is a single zero byte.
std::string Counted(const std::string& text)
{
    return std::string(1, char(text.size())) + text;
}

// The bytes of a template: icon, picture and sound numbers, six reserved bytes, then the
// counted strings.
std::string Template(uint16_t icon, uint16_t sound, const std::string& title,
                     const std::string& message, const std::string& one = "",
                     const std::string& two = "", const std::string& three = "")
{
    // Numbers are stored high byte first: icon 400 becomes the bytes 1 and 144. The picture number
    // is always zero here. These six bytes and the six reserved ones make a fixed part of 12.
    std::string bytes{char(icon >> 8), char(icon), 0, 0, char(sound >> 8), char(sound)};
    bytes.append(6, '\0');
    return bytes + Counted(title) + Counted(message) + Counted(one) + Counted(two) + Counted(three);
}

AlertTemplate Read(const std::string& bytes)
{
    return ReadAlertTemplate(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

TEST(AlertLayoutTest, AOneLineMessageWithOneButtonCentresItAt70)
{
    // The message area is 13 + 6 = 19 high and ends at 29. Ten below that is still above 70, so
    // the button row stays at 70. Button 1 starts 3 higher, at 67, and its 90 pixels are centred
    // in 295: (295 - 90) / 2 gives 102.
    AlertLayout layout = LayOutAlert(false, 13, 1);
    EXPECT_EQ(layout.icon, Rect{});
    EXPECT_EQ(layout.message, (Rect{10, 10, 285, 29}));
    EXPECT_EQ(layout.buttons[0], (Rect{102, 67, 192, 93}));
    EXPECT_EQ(layout.content, (Rect{0, 0, 295, 100}));
}

TEST(AlertLayoutTest, ALongMessageWithAnIconPushesThreeButtonsBelowIt)
{
    // The icon moves the message from 10 to 60. Its area ends at 10 + 60 + 6 = 76, so the row is
    // at 86 and the content ends 30 lower, at 116. Buttons run leftwards from the message's right
    // edge at 335, with 16 pixels between them; button 1 is 90 wide and the others 84.
    AlertLayout layout = LayOutAlert(true, 60, 3);
    EXPECT_EQ(layout.icon, (Rect{10, 10, 42, 42}));
    EXPECT_EQ(layout.message, (Rect{60, 10, 335, 76}));
    EXPECT_EQ(layout.buttons[0], (Rect{245, 83, 335, 109}));
    EXPECT_EQ(layout.buttons[1], (Rect{145, 86, 229, 106}));
    EXPECT_EQ(layout.buttons[2], (Rect{45, 86, 129, 106}));
    EXPECT_EQ(layout.content, (Rect{0, 0, 345, 116}));
}

TEST(AlertLayoutTest, APictureTakesAHundredPixelSquare)
{
    // A height of -1 selects the picture. The square ends at 110, which puts the row at 120 and
    // the top of button 1 at 117.
    AlertLayout layout = LayOutAlert(false, -1, 2);
    EXPECT_EQ(layout.message, (Rect{10, 10, 110, 110}));
    EXPECT_EQ(layout.buttons[0], (Rect{20, 117, 110, 143}));
}

TEST(AlertTemplateTest, ButtonsFollowTheTemplatesStrings)
{
    struct Case
    {
        std::string one, two, three;
        int count;
        std::string first;
    };
    // An empty first string falls back to "OK". The count stops at the first gap, so in the last
    // case "Cancel" is not counted because the second string is empty.
    const Case cases[] = {
        {"", "", "", 1, "OK"},
        {"Yes", "No", "", 2, "Yes"},
        {"Yes", "No", "Cancel", 3, "Yes"},
        {"Yes", "", "Cancel", 1, "Yes"},
    };
    for (const Case& test : cases) {
        AlertTemplate alert = Read(Template(0, 0, "T", "M", test.one, test.two, test.three));
        EXPECT_EQ(alert.buttonCount, test.count) << test.one << test.two << test.three;
        EXPECT_EQ(alert.buttons[0], test.first);
    }
}

TEST(AlertTemplateTest, StringsRunningPastTheEndAreAbsentAndShortTemplatesAreRefused)
{
    std::string bytes = Template(400, 1, "Title", "A message");
    // The message and the three empty strings take 10 + 3 bytes. Cutting 6 leaves the message's
    // count of 9 with only 6 letters behind it, and the text must then come back empty rather than
    // shortened.
    AlertTemplate cut = Read(bytes.substr(0, bytes.size() - 6));
    EXPECT_EQ(cut.icon, 400);
    EXPECT_EQ(cut.sound, 1);
    EXPECT_EQ(cut.title, "Title");
    EXPECT_EQ(cut.message, "");
    EXPECT_EQ(cut.buttons[0], "OK");
    try {
        // One byte short of the 12-byte fixed part.
        Read(bytes.substr(0, 11));
        FAIL() << "an 11-byte template was read";
    } catch (const SError& error) {
        EXPECT_EQ(error.errorClass, 1);
        EXPECT_EQ(error.id, 9);
    }
}

TEST(AlertMessageTest, TextsGoIntoTheirConversionsAndAnythingElseStaysAsItIs)
{
    struct Case
    {
        std::string message;
        std::string expected;
    };
    // Only one text is supplied, so a message with two conversions stays whole instead of being
    // half filled. A conversion other than a string, or one with a * width, also leaves the
    // message unchanged.
    const Case cases[] = {
        {"You may not %s.", "You may not draw."},
        {"You may not %#s!", "You may not draw!"},
        {"100%% sure", "100% sure"},
        {"No directives", "No directives"},
        {"%s and %s", "%s and %s"},
        {"%d things", "%d things"},
        {"%n", "%n"},
        {"%*s", "%*s"},
    };
    for (const Case& test : cases)
        EXPECT_EQ(FormatAlertMessage(test.message, {"draw"}), test.expected) << test.message;
    // The result is cut to 255 bytes, the most a one-byte count can describe.
    EXPECT_EQ(FormatAlertMessage(std::string(300, 'x'), {}).size(), 255u);
}

// Alerts shown from a resource file in memory, answered from the keyboard.
class AlertTest : public HeadlessDesktop
{
protected:
    AlertTest()
    {
        // Alert 10 has a sound and the default button, 11 has three buttons and a conversion, 12
        // has neither text nor picture, and 13 is shorter than the fixed part.
        file.bytes = BuildResourceBytes({
            {FourCharCode("MSGB"), 10, Template(0, 1, "Notice", "Connection lost.")},
            {FourCharCode("MSGB"), 11,
             Template(0, 0, "", "Save the %s?", "Save", "Don't Save", "Cancel")},
            {FourCharCode("MSGB"), 12, Template(0, 0, "", "")},
            {FourCharCode("MSGB"), 13, std::string(8, '\0')},
        });
        resources = file.Open();
        URez::UseResFileFirst(resources);
    }
    // This body runs before the file member and the desktop base are destroyed, so the resource
    // file is closed while both still exist.
    ~AlertTest() override { URez::CloseResFile(resources); }

    void Press(const char* keyName)
    {
        uint32_t keysym = platform::KeyTranslation::KeysymForName(keyName);
        Screen().InjectKey(keysym, true);
        Screen().InjectKey(keysym, false);
    }

    MemoryFile file;
    URez::ResFile* resources = nullptr;
};

TEST_F(AlertTest, ReturnPressesButton1AndTheSoundBeepsFirst)
{
    // Beeps are compared with the count at the start, so the test does not depend on earlier ones.
    unsigned beeps = Screen().BeepCount();
    Press("Return");
    EXPECT_EQ(Alert(10), 1);
    EXPECT_EQ(Screen().BeepCount(), beeps + 1);
    RunUntilIdle();
    EXPECT_TRUE(UWindow::TheWindowManager().WindowsFrontToBack().empty()) << "the alert is gone";
}

TEST_F(AlertTest, EscapePressesTheLastButtonOfAThreeButtonAlert)
{
    unsigned beeps = Screen().BeepCount();
    Press("Escape");
    EXPECT_EQ(Alert(11, {"drawing"}), 3);
    EXPECT_EQ(Screen().BeepCount(), beeps) << "sound 0 is silent";
}

// What a button or the message reports is known by its identifier as well as its reference.
TEST_F(AlertTest, ButtonsAndTheMessageCarryTheirHitNumbers)
{
    AlertContent content;
    content.message = "Save the drawing?";
    content.buttons[0] = "Save";
    content.buttons[1] = "Don't Save";
    content.buttons[2] = "Cancel";
    content.buttonCount = 3;
    CAlertWindow alert(content);
    std::vector<std::pair<uint32_t, uint32_t>> numbers;
    CView* root = nullptr;
    uint32_t cursor = 0;
    ASSERT_TRUE(alert.NextView(root, cursor));
    auto* container = dynamic_cast<CContainerView*>(root);
    ASSERT_NE(container, nullptr);
    CView* view = nullptr;
    // NextView advances the cursor itself and returns false at the end, so the loop has no step.
    // The expected list also fixes the order: message first, then the buttons.
    for (uint32_t at = 0; container->NextView(view, at);)
        numbers.emplace_back(view->identifier, view->reference);
    EXPECT_EQ(numbers,
              (std::vector<std::pair<uint32_t, uint32_t>>{{4, 4}, {1, 1}, {2, 2}, {3, 3}}));
}

// The views of an alert, by their numbers: 4 for the message, 1 to 3 for the buttons.
std::map<uint32_t, Rect> ViewBounds(CAlertWindow& alert)
{
    CView* root = nullptr;
    uint32_t cursor = 0;
    std::map<uint32_t, Rect> bounds;
    if (!alert.NextView(root, cursor))
        return bounds;
    CView* view = nullptr;
    // The reference cast throws if the root is not a container, so a wrong root fails the test
    // instead of giving an empty map.
    for (uint32_t at = 0; dynamic_cast<CContainerView&>(*root).NextView(view, at);)
        bounds[view->identifier] = view->Bounds();
    return bounds;
}

// The message's area is its wrapped height in the default text style plus 6; the buttons sit
// at 70 under a short one and 10 below a long one.
TEST_F(AlertTest, AOneLineMessageKeepsTheButtonsAt70AndALongOnePushesThemBelowIt)
{
    std::string longMessage;
    for (int word = 0; word < 60; ++word)
        longMessage += "connection ";
    for (const std::string& message : {std::string("Connection lost."), longMessage}) {
        AlertContent content;
        content.message = message;
        content.buttons[0] = "OK";
        CAlertWindow alert(content);
        std::map<uint32_t, Rect> bounds = ViewBounds(alert);
        // One message and one button. Checking the size first matters because operator[] below
        // would quietly add an empty rectangle for a missing number.
        ASSERT_EQ(bounds.size(), 2u);
        GraphicsContext* screen = UGraphics::GetScreenGraphics();
        // The style must be set before measuring, since the expected height depends on the font.
        // The width of 275 is the message area's, 285 - 10, and 30000 leaves ample room for the
        // height.
        UGraphics::SetTextStyle(screen, UGraphics::GetDefaultFontRecord());
        int32_t wrapped = UGraphics::MeasureWrappedText(screen, {0, 0, 275, 30000}, message.data(),
                                                        int32_t(message.size()), textAlign_Left);
        EXPECT_EQ(bounds[4], (Rect{10, 10, 285, 16 + wrapped}));
        // The message ends at 10 + wrapped + 6, and a long one puts the row 10 below that.
        int32_t row = message == longMessage ? 16 + wrapped + 10 : 70;
        EXPECT_EQ(bounds[1].top, row - 3) << message;
        Rect window = UWindow::GetBounds(alert.NativeWindow());
        EXPECT_EQ(window.bottom - window.top, row + 30);
    }
}

TEST_F(AlertTest, MissingAndDamagedTemplatesRaise)
{
    // No key is queued in this test: each call has to raise instead of waiting for an answer, and
    // the last check confirms that none left a window behind.
    try {
        Alert(99);
        FAIL();
    } catch (const SError& error) {
        EXPECT_EQ(error.errorClass, 6);
        EXPECT_EQ(error.id, 101);
    }
    try {
        Alert(12);
        FAIL() << "a template with neither text nor picture was shown";
    } catch (const SError& error) {
        EXPECT_EQ(error.errorClass, 1);
        EXPECT_EQ(error.id, 2);
    }
    try {
        Alert(13);
        FAIL() << "a template shorter than its fixed part was shown";
    } catch (const SError& error) {
        EXPECT_EQ(error.errorClass, 1);
        EXPECT_EQ(error.id, 9);
    }
    EXPECT_TRUE(UWindow::TheWindowManager().WindowsFrontToBack().empty());
}

} // namespace
