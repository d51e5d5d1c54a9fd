/*
 * Checks how an icon resource becomes the frame's icon: found in the data file, it is handed to
 * the screen in three sizes, and with an unknown number the screen is left with none.
 */
#include "tests/rez/MemoryResourceFile.h"
#include "tests/window/HeadlessDesktop.h"

#include "framework/data/URez.h"

#include <fstream>
#include <iterator>

namespace {

// The headless frame with the shipped data file first in the search order.
class FrameIconTest : public HeadlessDesktop
{
protected:
    FrameIconTest()
    {
        std::ifstream file(QB_BINARY_DIR "/Quillbrd.dat", std::ios::binary);
        m_data.bytes.assign(std::istreambuf_iterator<char>(file), {});
        m_resources = m_data.Open();
        URez::UseResFileFirst(m_resources);
    }
    // Runs before the base destructor, so the file is closed while the window system is still up.
    ~FrameIconTest() override { URez::CloseResFile(m_resources); }

    MemoryFile m_data;
    URez::ResFile* m_resources = nullptr;
};

TEST_F(FrameIconTest, TheProgramIconGoesToTheDesktopAtThreeSizesWithItsTransparency)
{
    UWindow::SetFrameIcon(128);
    const std::vector<platform::FrameIcon>& icons = Screen().FrameIcons();
    ASSERT_EQ(icons.size(), 3u);
    // Scales 1, 2 and 3 give icons 16, 32 and 48 pixels square.
    for (int32_t scale = 1; scale <= 3; ++scale) {
        const platform::FrameIcon& icon = icons[size_t(scale - 1)];
        ASSERT_EQ(icon.width, 16 * scale);
        ASSERT_EQ(icon.height, 16 * scale);
        ASSERT_EQ(icon.pixels.size(), size_t(icon.width * icon.height));
        auto at = [&](int32_t x, int32_t y) {
            // Takes coordinates on the 16 by 16 grid and reads the top left pixel of the enlarged
            // cell. At scale 3, (2, 2) becomes pixel (6, 6), index 6 * 48 + 6 = 294.
            return icon.pixels[size_t(y * scale) * size_t(icon.width) + size_t(x * scale)];
        };
        EXPECT_EQ(at(0, 0), 0u) << "the corner is transparent";
        EXPECT_EQ(at(1, 1), 0xFF804000u) << "the board's wooden frame";
        EXPECT_EQ(at(2, 2), 0xFFFFFFFFu) << "the white board";
        EXPECT_EQ(at(3, 3), 0xFFFF0000u) << "a red stroke";
    }
}

TEST_F(FrameIconTest, AMissingIconLeavesTheFrameWithoutOne)
{
    UWindow::SetFrameIcon(4321);
    EXPECT_TRUE(Screen().FrameIcons().empty());
}

} // namespace
