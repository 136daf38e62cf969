// The entity ribbon as its owner uses it: entries supplied, laid out in as many columns as the
// back buffer allows, picked by a click or the arrow keys, named under the mouse, and the
// outcome read back, driven frame by frame through the input layer.
#include <gtest/gtest.h>

#include <string>

#include "engine/gui/button.h"
#include "engine/gui/entity_ribbon.h"
#include "engine/gui/scroll_bar.h"
#include "tests/engine/gui/gui_fixture.h"

namespace {

// Checks the entity ribbon's layout, loading, scrolling, picking and replacement on a back buffer
// 1280 wide. MakeRibbon builds a ribbon, fills it, hands it to the manager and runs two frames;
// the tests then click cells found through Cell or tap keys, and read the outcome. The Take
// methods clear what they return, so a second read tells whether something new has happened. The
// manager holds one ribbon at a time, so a further MakeRibbon in the same test replaces the last.
constexpr int32_t kWideScreen = 1280;

// The fixture keeps a plain pointer to the latest ribbon. Once the manager has been given another
// ribbon or null, the earlier one must not be used.
class EntityRibbon : public zovk::test::GuiFixture {
protected:
    // The widths the ribbon's rule speaks of.
    void MakeDevice() override {
        // Replaces the base fixture's device because the column counts expected below hold for
        // this width alone.
        framework::Init(false, false, false, false);
        ASSERT_EQ(framework::CreateDevice(0, true, kWideScreen, kScreenHeight, {}, {}), os::S_OK);
    }

    // Entry i is named "Entry i" and has the id 100 + i. Layout settings are made before the
    // entries and before the manager gets the ribbon, so the first frame already works with them.
    CDXEntityRibbon* MakeRibbon(int32_t count, int32_t x = 20, int32_t rows = 1, int32_t margin = 0) {
        auto* made = new CDXEntityRibbon;
        made->CreateRibbon(x, 30, 100, 100, kGuiWhite, kGuiWhite);
        made->SetRows(rows);
        made->SetLeftMargin(margin);
        for (int32_t i = 0; i < count; ++i) made->AddEntry({u"Entry " + Number(i), 100 + i, i, nullptr, nullptr, 0});
        gui->SetEntityRibbon(made);
        ribbon = made;
        // Every button seen up once: the ribbon takes clicks from then on.
        driver->Frame(2);
        return made;
    }

    // The middle of the cell of that column in that row on screen.
    GuiScreenPoint Cell(int32_t column, int32_t row, int32_t margin = 0) const {
        // Adds the ribbon's 6 pixel inset and the left margin, then steps by whole cells; 42 and
        // 32 are about half of a cell. Rows count from the first one on screen, so after scrolling
        // Cell(0, 0) is a later entry.
        return {ribbon->GetClientX() + 6 + margin + column * CDXEntityRibbon::kCellWidth + 42,
                ribbon->GetClientY() + row * CDXEntityRibbon::kCellHeight + 32};
    }

    static std::u16string Number(int32_t i) {
        const std::string digits = std::to_string(i);
        return std::u16string(digits.begin(), digits.end());
    }

    CDXEntityRibbon* ribbon = nullptr;
};

TEST_F(EntityRibbon, ColumnsFollowTheBackBufferAndTheEntriesAndTheWindowFitsThem) {
    struct Case {
        int32_t entries;
        int32_t x;
        int32_t margin;
        int32_t rows;
        int32_t columns;
    };
    // The counts agree with x being kept free on both sides: 1280 - 2 * 20 = 1240 holds 14 cells
    // of 85, and a margin of 170 takes two of them. Fewer entries narrow the ribbon, but three
    // columns remain for 2 entries and also at x 700, where no room would be left.
    for (const Case c : {Case{40, 20, 0, 1, 14}, Case{2, 20, 0, 1, 3}, Case{40, 20, 170, 2, 12}, Case{6, 20, 0, 1, 6},
                         Case{40, 700, 0, 1, 3}}) {
        MakeRibbon(c.entries, c.x, c.rows, c.margin);
        EXPECT_EQ(ribbon->GetColumns(), c.columns) << c.entries << " entries at x " << c.x;
        EXPECT_EQ(ribbon->GetWidth(), c.margin + c.columns * 85 + 15 + 2 * ribbon->GetLeftBorderWidth());
        EXPECT_EQ(ribbon->GetHeight(), c.rows * 65 + ribbon->GetTopBorderHeight() + ribbon->GetBottomBorderHeight());
        // Holds for 40 entries in a single row of 14 as well, where two more rows are out of
        // sight.
        EXPECT_FALSE(ribbon->GetScrollBar()->IsVisible());
    }
}

TEST_F(EntityRibbon, AClickChoosesTheEntryUnderItAndAClickOnNoEntryOnlySetsClicked) {
    // Three columns: the second row holds two entries and an empty cell.
    MakeRibbon(5, 500, 2);
    ASSERT_EQ(ribbon->GetColumns(), 3);
    const GuiScreenPoint second = Cell(1, 0);
    driver->ClickAt(second.x, second.y);
    EXPECT_TRUE(ribbon->TakeClicked());
    ASSERT_TRUE(ribbon->TakeChosen());
    ASSERT_NE(ribbon->GetSelectedEntry(), nullptr);
    EXPECT_EQ(ribbon->GetSelectedEntry()->id, 101);
    // One frame has already run off the timer since the click started it.
    EXPECT_FLOAT_EQ(ribbon->GetClickTimer(), CDXEntityRibbon::kClickTime - testsupport::GuiDriver::kFrameTime);
    // The release that chose is no one else's: what updates after the ribbon sees no release.
    g_MouseState.x = g_MouseState.pressX = second.x;
    g_MouseState.y = g_MouseState.pressY = second.y;
    g_MouseState.left = 0;
    g_MouseState.previousLeft = 1;
    // Update is called directly with a hand-made release, left up now and down before, because a
    // driver frame would move the mouse state on before it could be read.
    ribbon->Update();
    EXPECT_TRUE(ribbon->TakeChosen());
    EXPECT_EQ(g_MouseState.previousLeft, 0);

    // Row 1, column 2 would be entry 5, and the entries end at 4.
    const GuiScreenPoint emptyCell = Cell(2, 1);
    // Right of the last column the next row's first cell is not hit either.
    const GuiScreenPoint rightOfColumns{Cell(2, 0).x + 50, Cell(2, 0).y};
    for (const GuiScreenPoint at : {emptyCell, rightOfColumns}) {
        driver->ClickAt(at.x, at.y);
        EXPECT_TRUE(ribbon->TakeClicked()) << at.x << "," << at.y;
        EXPECT_FALSE(ribbon->TakeChosen()) << at.x << "," << at.y;
        EXPECT_EQ(ribbon->GetSelectedIndex(), 1);
    }
}

TEST_F(EntityRibbon, AWindowInFrontHidesTheEntriesUnderItFromClicksAndHover) {
    MakeRibbon(6);
    const GuiScreenPoint first = Cell(0, 0);
    // Covers the first cell with 20 pixels to spare at the left and top, so the click and the
    // hover both meet this window first.
    CDXWindow* front = AddWindow(u"In front", first.x - 20, first.y - 20, 120, 120);
    driver->Frame(2);
    gui->ClearStatusText();
    driver->ClickAt(first.x, first.y);
    EXPECT_FALSE(ribbon->TakeChosen());
    EXPECT_EQ(std::u16string(gui->GetStatusText()), u"");
    gui->RemoveWindow(front);
    driver->MoveTo(first.x, first.y);
    EXPECT_EQ(std::u16string(gui->GetStatusText()), u"Entry 0");
}

TEST_F(EntityRibbon, ArrowKeysMoveTheSelectionWithinTheEntriesEnterChoosesAndEscapeCancels) {
    MakeRibbon(5, 500, 2);
    struct Step {
        SDL_Scancode key;
        int32_t selected;
    };
    // Five entries in three columns lie as 0 1 2 over 3 4. Down from 1 gives 4; Right and Down
    // from 4 would leave the entries and change nothing; Up gives 1 again.
    for (const Step step : {Step{SDL_SCANCODE_LEFT, 0}, Step{SDL_SCANCODE_UP, 0}, Step{SDL_SCANCODE_RIGHT, 1},
                            Step{SDL_SCANCODE_DOWN, 4}, Step{SDL_SCANCODE_RIGHT, 4}, Step{SDL_SCANCODE_DOWN, 4},
                            Step{SDL_SCANCODE_UP, 1}, Step{SDL_SCANCODE_LEFT, 0}}) {
        driver->Tap(step.key);
        EXPECT_EQ(ribbon->GetSelectedIndex(), step.selected) << SDL_GetScancodeName(step.key);
    }
    EXPECT_FALSE(ribbon->IsChosen());
    driver->Tap(SDL_SCANCODE_RETURN);
    EXPECT_TRUE(ribbon->TakeChosen());
    driver->Tap(SDL_SCANCODE_ESCAPE);
    EXPECT_TRUE(ribbon->IsChoiceCancelled());
    EXPECT_FALSE(ribbon->IsChosen());
    // Cancelling sets a flag and does not hide the ribbon; that is left to its owner.
    EXPECT_TRUE(ribbon->IsVisible());
}

TEST_F(EntityRibbon, EnterOnARibbonWithoutEntriesChoosesNothing) {
    MakeRibbon(0);
    driver->Tap(SDL_SCANCODE_RETURN);
    EXPECT_FALSE(ribbon->IsChosen());
    EXPECT_EQ(ribbon->GetSelectedEntry(), nullptr);
}

TEST_F(EntityRibbon, TheNameUnderTheMouseBecomesTheStatusTextExceptForSprites) {
    MakeRibbon(6);
    const GuiScreenPoint third = Cell(2, 0);
    driver->MoveTo(third.x, third.y);
    EXPECT_EQ(std::u16string(gui->GetStatusText()), u"Entry 2");
    gui->ClearStatusText();
    ribbon->SetContentKind(CDXEntityRibbon::kSpriteContent);
    driver->MoveTo(third.x + 1, third.y);
    EXPECT_EQ(std::u16string(gui->GetStatusText()), u"");
}

TEST_F(EntityRibbon, EntriesLoadAHundredAFrameAndTheRememberedScrollComesBackOnceAllHave) {
    // Built by hand because MakeRibbon runs two frames, which would already load 200 entries.
    auto* made = new CDXEntityRibbon;
    made->CreateRibbon(20, 30, 100, 100, kGuiWhite, kGuiWhite);
    made->SetRows(2);
    made->SetRememberedScroll(5);
    for (int32_t i = 0; i < 250; ++i) made->AddEntry({u"Entry " + Number(i), i, 0, nullptr, nullptr, 0});
    gui->SetEntityRibbon(made);
    ribbon = made;
    for (const int32_t loaded : {100, 200, 250}) {
        driver->Frame();
        EXPECT_EQ(ribbon->GetLoadedCount(), loaded);
        // Rounds up to whole rows of 14: 100 entries need 8, 200 need 15 and 250 need 18. With 2
        // rows on screen the range is then 7, 14 and 17.
        const int32_t neededRows = (loaded + 13) / 14;
        EXPECT_EQ(ribbon->GetScrollBar()->GetRange(), neededRows - 2 + 1) << loaded;
    }
    EXPECT_EQ(ribbon->GetFirstRow(), 5);
    driver->Frame(3);
    EXPECT_EQ(ribbon->GetFirstRow(), 5) << "restored once, and kept";
}

TEST_F(EntityRibbon, TheFirstRowFollowsTheKeyboardSelectionAndStaysThere) {
    MakeRibbon(60, 20, 2);
    ASSERT_EQ(ribbon->GetColumns(), 14);
    // Down moves by a row of 14: 14 is in row 1 and still on screen, 28 in row 2 makes row 1 the
    // first, and 42 in row 3 makes row 2 the first.
    for (const int32_t firstRow : {0, 1, 2}) {
        driver->Tap(SDL_SCANCODE_DOWN);
        EXPECT_EQ(ribbon->GetFirstRow(), firstRow) << ribbon->GetSelectedIndex();
    }
    driver->Frame(5);
    EXPECT_EQ(ribbon->GetFirstRow(), 2);
    EXPECT_EQ(ribbon->GetSelectedIndex(), 42);
    // The rows on screen are the third and fourth: the first cell holds entry 28.
    const GuiScreenPoint first = Cell(0, 0);
    driver->ClickAt(first.x, first.y);
    EXPECT_EQ(ribbon->GetSelectedIndex(), 28);
}

TEST_F(EntityRibbon, TheOwnersButtonsGiveTheirValuesAndGoWithTheControls) {
    // The left margin of 120 leaves room for the buttons, which span 10 to 100, clear of the
    // entries' cells.
    MakeRibbon(4, 20, 1, 120);
    CDXButton* fire = gui->AddButton(ribbon, 10, 30, 90, 19, kGuiWhite, u"Fire", 0, -1, -1, -1);
    CDXButton* move = gui->AddButton(ribbon, 10, 52, 90, 19, kGuiWhite, u"Move", 0, -1, -1, -1);
    ribbon->AddButtonValue(fire, 7);
    ribbon->AddButtonValue(move, 9);
    EXPECT_EQ(ribbon->GetButtonValue(), -1);
    driver->Click(*move);
    EXPECT_EQ(ribbon->GetButtonValue(), 9);
    driver->Click(*fire);
    EXPECT_EQ(ribbon->GetButtonValue(), 7);
    EXPECT_FALSE(ribbon->TakeChosen()) << "a press in the margin is no entry";

    const int32_t buttons = gui->CountControls(ControlKind::Button);
    ribbon->ClearControls();
    EXPECT_EQ(gui->CountControls(ControlKind::Button), buttons - 2);
    EXPECT_EQ(ribbon->GetEntryCount(), 0);
    driver->Frame();
    // The last value outlives the buttons: ClearControls removes them and the entries but does not
    // set it back to -1.
    EXPECT_EQ(ribbon->GetButtonValue(), 7);
}

TEST_F(EntityRibbon, TheManagerPutsTheRibbonInFrontAndANewOneRemovesTheOldWithItsControls) {
    CDXWindow* behind = AddWindow(u"Behind");
    const int32_t bars = gui->CountControls(ControlKind::ScrollBar);
    MakeRibbon(3);
    EXPECT_EQ(gui->GetTopWindow(), ribbon);
    EXPECT_EQ(gui->CountControls(ControlKind::ScrollBar), bars + 1);
    CDXEntityRibbon* old = ribbon;
    MakeRibbon(2);
    // The new ribbon is made before the manager lets the old one go, so the two cannot share an
    // address.
    EXPECT_NE(ribbon, old);
    EXPECT_EQ(gui->GetTopWindow(), ribbon);
    EXPECT_EQ(gui->CountControls(ControlKind::ScrollBar), bars + 1);
    gui->SetEntityRibbon(nullptr);
    EXPECT_EQ(gui->GetTopWindow(), behind);
    EXPECT_EQ(gui->CountControls(ControlKind::ScrollBar), bars);
}

}  // namespace
