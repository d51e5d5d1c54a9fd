// item-views-sheet.png under $QB_SHEET_DIR, for a person to review: menu lists with selections
// (a separator among them) in the inactive, active and focused view states, a tabbed view of three
// tabs with another tab pressed, and pop-up buttons closed, disabled and open with their menu above
// every window. Skipped when the variable is unset.
#include "tests/window/HeadlessDesktop.h"

#include "framework/graphics/UFontRecord.h"
#include "framework/views/CButtonPopupView.h"
#include "framework/views/CCheckBoxView.h"
#include "framework/views/CContainerView.h"
#include "framework/views/CLabelView.h"
#include "framework/views/CMenuListView.h"
#include "framework/views/CTabbedView.h"
#include "framework/views/CWindow.h"
#include "platform/raster/PngWriter.h"

#include <cstdlib>
#include <memory>
#include <string>

namespace {

class ItemViewsSheet : public HeadlessDesktop
{
protected:
    static constexpr Rect dialogBounds{40, 40, 700, 470};

    ItemViewsSheet()
    {
        window = std::make_unique<CWindow>(dialogBounds, windowKind_Dialog);
        uint8_t title[] = "\x0aItem views";
        UWindow::SetTitle(window->NativeWindow(), title);
        root = new CContainerView(window.get(), {0, 0, 660, 430});
        root->SetVisible(true);
    }

    void Label(const Rect& bounds, const std::string& text)
    {
        auto* label = new CLabelView(root, bounds);
        label->SetText(text.data(), uint32_t(text.size()));
        label->SetFont(UGraphics::NewFontRecord(fontId_System, 10, 0));
        label->SetVisible(true);
    }

    static void Fill(CMenuListView* menu)
    {
        for (const char* title : {"Arial", "Courier", "-", "Helvetica", "Times", "Symbol"})
            menu->AppendItem(title, uint32_t(std::string(title).size()));
    }

    // A list with rows 2, 3 (the separator) and 5 selected, put in a view state once shown.
    CMenuListView* ListInState(int32_t left, uint8_t state, const std::string& caption)
    {
        Label({left, 10, left + 140, 26}, caption);
        auto* list = new CMenuListView(root, {left, 30, left + 120, 30 + 6 * 18});
        Fill(list);
        for (uint32_t row : {2u, 3u, 5u})
            list->SetItemSelected(row, true);
        list->SetVisible(true);
        states.push_back({list, state});
        return list;
    }

    CButtonPopupView* PopupButton(int32_t top, uint32_t chosen)
    {
        CMenuListView* menu = nullptr;
        CButtonPopupView* button = NewButtonPopup(root, {360, top, 480, top + 20}, menu);
        Fill(menu);
        if (chosen)
            menu->SetItemSelected(chosen, true);
        button->SetVisible(true);
        return button;
    }

    struct ForcedState
    {
        CView* view;
        uint8_t state;
    };
    std::vector<ForcedState> states;
    std::unique_ptr<CWindow> window;
    CContainerView* root = nullptr;
};

TEST_F(ItemViewsSheet, RendersForReview)
{
    const char* folder = std::getenv("QB_SHEET_DIR");
    if (!folder || !*folder)
        GTEST_SKIP() << "QB_SHEET_DIR is not set";

    ListInState(10, viewState_Inactive, "Inactive (2)");
    ListInState(150, viewState_Active, "Active (3)");
    ListInState(290, viewState_Focused, "Focused (4)");

    auto* tabs = new CTabbedView(root, {10, 170, 330, 400});
    // The options dialog's tab font.
    tabs->SetTabFont(UGraphics::NewFontRecord(fontId_System, 10, 0));
    for (const char* title : {"General", "Incoming", "Advanced"})
        tabs->InsertTab(CTabbedView::appendIndex, title, uint32_t(std::string(title).size()));
    auto* pane = new CContainerView(nullptr, {0, 0, 314, 204});
    auto* ask = new CCheckBoxView(pane, {10, 10, 250, 30});
    ask->SetTitle("Ask before accepting", 20);
    ask->SetValue(1);
    ask->SetVisible(true);
    tabs->SetTabPane(2, pane);
    tabs->SelectTab(2);
    tabs->SetVisible(true);
    Label({340, 150, 650, 166}, "Pop-up buttons: chosen, disabled, open");
    PopupButton(180, 5);
    PopupButton(210, 4)->SetEnabled(false);
    CButtonPopupView* open = PopupButton(240, 2);

    UWindow::SetVisibility(window->NativeWindow(), windowVisibility_ShowOnTop);
    RunUntilIdle();
    for (const ForcedState& forced : states)
        forced.view->SetState(forced.state);
    // The third tab held down, not yet released.
    MouseEvent press{};
    press.h = tabs->TabLeft(3) + 10;
    press.v = 180;
    press.button = button_Left;
    tabs->MouseDown(press);
    open->OpenPopup();
    RunUntilIdle();
    // The pointer over the open menu's fourth row.
    Rect popup = UWindow::GetBounds(open->PopupWindow());
    Screen().InjectPointerMove(popup.left + 20, popup.top + 3 * 18 + 9);
    RunUntilIdle();

    const platform::Surface& frame = UWindow::TheWindowManager().ComposeNow();
    platform::Surface sheet = frame;
    sheet.width = dialogBounds.right + 40;
    sheet.height = std::max(dialogBounds.bottom, popup.bottom) + 40;
    std::string path = std::string(folder) + "/item-views-sheet.png";
    EXPECT_TRUE(WritePng(sheet, path)) << path;
}

} // namespace
