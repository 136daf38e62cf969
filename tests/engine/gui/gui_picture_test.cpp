// The toolkit as a person sees it: one window core's worth of every control kind drawn on the
// OpenGL backend offscreen, with the skin our build draws and with no skin at all.
#include <gtest/gtest.h>

#include "engine/graphics/sprite.h"
#include "engine/gui/accordion_scope.h"
#include "engine/gui/advanced_scope.h"
#include "engine/gui/check_box.h"
#include "engine/gui/grid_window.h"
#include "engine/gui/gui_drawing.h"
#include "engine/gui/list_box.h"
#include "engine/gui/spin_box.h"
#include "engine/gui/tab_strip.h"
#include "engine/gui/text_box.h"
#include "engine/gui/timeline.h"
#include "engine/gui/window_flags.h"
#include "tests/engine/gui/gui_fixture.h"
#include "tests/engine/gui/window_picture.h"
#include "tests/support/expected_picture.h"

namespace {

constexpr int32_t kWidth = 420;
constexpr int32_t kHeight = 330;
// The window of every control is taller: its timeline's two rows lie inside it.
constexpr int32_t kEveryControlHeight = 370;
constexpr GuiColour kControl{0.95f, 0.95f, 1.0f, 1.0f};

class GuiPicture : public zovk::test::GuiFixture, public testing::WithParamInterface<bool> {
protected:
    GuiPicture() : GuiFixture(GetParam(), true) { checkCaptions = true; }

    // Every kind of control in one window, the list box open.
    void BuildWindow() {
        window = AddWindow(u"Every control", 10, 10, 400, 350);
        gui->AddText(window, 20, 40, 120, 16, kControl, u"Static text", 0, nullptr);
        gui->AddButton(window, 150, 38, 16, 16, kControl, u"Delete", 0, kDeletePicture, -1, -1);
        gui->AddImage(window, 190, 38, 16, 16, kControl, u"go to", kGoToPicture, true);
        gui->AddButton(window, 20, 64, 80, 19, kControl, u"Button", 0, -1, -1, -1);
        gui->AddGroupBox(window, 112, 58, 56, 30, kControl);
        gui->AddCheckBox(window, 120, 66, 14, 14, kControl, u"off", false);
        gui->AddCheckBox(window, 145, 66, 14, 14, kControl, u"on", true);
        gui->AddTextBox(window, 20, 92, 140, 20, kControl, u"Some text", kTextLetters | kTextOther);
        gui->AddTextBox(window, 180, 92, 100, 20, kControl, u"secret", kTextLetters | kTextMasked);
        gui->AddSpinBox(window, 20, 122, 80, 20, kControl, 10, u"", 0, 100, 1, 42, kTextDigits);
        gui->AddSliderBar(window, 120, 124, 150, 16, kControl, 0, 100, 1, 30, false);
        gui->AddSeparator(window, 20, 152, 360, kControl);
        // Sections start at the window's left border, as the panes place them.
        const int32_t border = window->GetLeftBorderWidth();
        int32_t y = 170;
        CDXAdvancedScope* advanced = gui->AddAdvancedScope(window, border, &y, 130, 20, kControl, u"Advanced", 1, true);
        CDXAdvancedScope::EndAdvancedScope(advanced, &y);
        CDXAccordionScope* accordion =
            gui->AddAccordionScope(window, border, &y, 130, 20, kControl, u"Accordion", false);
        CDXAccordionScope::EndAccordionScope(accordion, &y);
        timeline = new CDXTimeline;
        ASSERT_TRUE(gui->AddControl(timeline));
        // The time axis starts at the client area's left.
        timeline->Create(window, 0, 244, 400, 0, kControl, false);
        timeline->SetRowCount(2);
        timeline->SetSpan(0, 10);
        timeline->AddRange(0, {1, 1.0f, 4.0f, u"Fire", 0});
        timeline->AddRange(1, {2, 5.0f, 9.0f, u"Turn", 0});
        timeline->SetMarker(CDXTimeline::kEndMarker, 8.0f);
        // Below the client area, so the window's scroll bar shows.
        gui->AddText(window, 20, 380, 100, 16, kControl, u"below", 0, nullptr);
        list = gui->AddListBox(window, 190, 162, 120, 18, kControl, 3, 0);
        for (const char16_t* item : {u"Alpha", u"Beta", u"Gamma", u"Delta"}) list->AddItem(item, 0);
        list->SetSelectedIndex(1);
        driver->Frame();
        const GuiScreenPoint at = list->GetScreenPosition(false);
        driver->ClickAt(at.x + list->GetWidth() - 4, at.y + 5);
        driver->MoveTo(at.x + 30, at.y + list->GetHeight() + list->GetFrameHeight() + 2 * CDXListBox::kRowHeight + 6);
        // The open list draws the row the mouse came to in the frame after.
        driver->Frame();
    }

    // The window drawn into a target of the screen's size: its sprites, then its lines.
    testsupport::ArgbPicture Draw(bool fadePictureAllowed = false, int32_t height = kHeight) {
        return zovk::test::DrawWindows({window}, kWidth, height, fadePictureAllowed);
    }

    // A closable window with OK and Cancel, the first of two pages of a tab strip, its list of
    // controls scrolled so that the first lie under the strip and the last under the button
    // bar, both cut off there.
    void BuildFramedWindow(uint32_t flags) {
        window = AddWindow(u"Framed", 30, 20, 320, 280, kWindowCloseBox | kWindowOkCancel | flags);
        CDXWindow* other = AddWindow(u"Other", 30, 20, 320, 280, kWindowCloseBox | kWindowOkCancel | flags);
        CDXTabStrip* strip = gui->AddTabStrip();
        CDXWindow::SetTab(strip, 0, u"Rows", window);
        CDXWindow::SetTab(strip, 1, u"Other page", other);
        gui->BringToFront(window);
        for (int32_t row = 0; row < 12; ++row) {
            const std::u16string caption = u"Row " + std::u16string(1, static_cast<char16_t>(u'A' + row));
            gui->AddText(window, 20, 76 + row * 26, 80, 16, kControl, caption.c_str(), 0, nullptr);
            gui->AddButton(window, 110, 74 + row * 26, 90, 19, kControl, caption.c_str(), 0, -1, -1, -1);
        }
        window->SetScrollPosition(34);
    }

    // A grid of every cell kind, one a row, names in the first column, the third row selected.
    void BuildGrid() {
        grid = new CDXGrid;
        grid->CreateGrid(10, 10, 400, 300, kGuiWhite, kGuiWhite,
                         kGridKeyboard | kGridHighlightSelectedRow | kGridFilterBar | kWindowSingleOk, true);
        ASSERT_TRUE(gui->AddGrid(grid));
        grid->SetGridSize(11, 2, 22);
        grid->SetColumnWidth(0, 150);
        const char16_t* names[] = {u"Text", u"Integer", u"Real", u"Flag", u"Three reals", u"Four reals",
                                   u"Choice", u"Spinner", u"Picture", u"Picture frame", u"Centred"};
        for (int32_t row = 0; row < 11; ++row) grid->AddGridItem(row, 0, names[row], true, row, 1, row == 1, false);
        grid->AddGridItem(0, 1, u"editable text", false, 0, 0, false, false);
        auto typed = [this](int32_t row, GridCellKind kind) {
            grid->AddGridItem(row, 1, u"", true, 0, 0, false, false);
            GridCell* cell = grid->GetCell(row, 1);
            cell->kind = kind;
            return cell;
        };
        typed(1, GridCellKind::Integer)->integer = -42;
        typed(2, GridCellKind::Real)->real = 3.14159f;
        typed(4, GridCellKind::ThreeReals)->threeReals = {1.0f, 2.5f, -3.0f};
        typed(5, GridCellKind::FourReals)->fourReals = {0.25f, 0.5f, 0.75f, 1.0f};
        auto edited = [&](int32_t row, GridCellKind kind, CDXControl* editor) {
            editor->SetPinned(1);
            typed(row, kind)->editor = editor;
        };
        edited(3, GridCellKind::Flag, gui->AddCheckBox(grid, 0, 0, 14, 14, kControl, u"", true));
        CDXListBox* choice = gui->AddListBox(grid, 0, 0, 0, 0, kControl, 3, 0);
        for (const char16_t* item : {u"First", u"Second"}) choice->AddItem(item, 0);
        choice->SetSelectedIndex(1);
        edited(6, GridCellKind::Choice, choice);
        edited(7, GridCellKind::Spinner, gui->AddSpinBox(grid, 0, 0, 0, 0, kControl, 10, u"", 0, 10, 1, 7, kTextDigits));
        typed(8, GridCellKind::Empty);
        grid->SetCellImage(8, 1, kGuiSkinGroup, kDeletePicture);
        framed = g_pSpriteManager->CreateSprite(kGuiSkinGroup, kGoToPicture);
        ASSERT_NE(framed, nullptr);
        typed(9, GridCellKind::PictureFrame)->pictureFrame = framed->GetFrame(1);
        grid->AddGridItem(10, 0, u"Centred over the grid", true, 10, -1, false, false);
        grid->SetSelectedIndex(2 * 2);
        window = grid;
        driver->Frame();
        // Its editors move into their cells as it draws; its target shows them from the next frame.
        Draw();
        driver->Frame();
    }

    void TearDown() override {
        if (grid) gui->RemoveGrid(grid);
        if (framed) g_pSpriteManager->DeleteSprite(framed);
        GuiFixture::TearDown();
    }

    static testsupport::PictureCheck Check() { return {ZOVK_GUI_PICTURES, ZOVK_PICTURE_OUTPUT}; }

    CDXWindow* window = nullptr;
    CDXListBox* list = nullptr;
    CDXTimeline* timeline = nullptr;
    CDXGrid* grid = nullptr;
    CSprite* framed = nullptr;
};

TEST_P(GuiPicture, EveryControlKindOfAWindowCore) {
    BuildWindow();
    ASSERT_TRUE(list->IsOpen());
    const int32_t clientBottom = window->GetClientY() + window->GetClientHeight();
    EXPECT_LE(timeline->GetScreenPosition(false).y + timeline->GetHeight(), clientBottom)
        << "the timeline's last row is cut by the window's bottom";
    EXPECT_TRUE(testsupport::MatchesExpectedPicture(Draw(false, kEveryControlHeight),
                                                    GetParam() ? "controls-skinned" : "controls-unskinned",
                                                    Check()));
}

TEST_P(GuiPicture, AFramedTabPageClipsItsScrolledControlsToItsClientBand) {
    BuildFramedWindow(0);
    driver->Frame(2);
    EXPECT_TRUE(testsupport::MatchesExpectedPicture(Draw(), GetParam() ? "framed-skinned" : "framed-unskinned",
                                                    Check()));
}

TEST_P(GuiPicture, AWindowHalfwayThroughItsFadeShowsOnlyItsFadePictureAtHalfSize) {
    if (!GetParam()) GTEST_SKIP() << "the fade is the same picture at any skin";
    BuildFramedWindow(kWindowFadeIn);
    // Half of the fifth of a second it takes.
    driver->Frame(6);
    ASSERT_TRUE(window->IsFading());
    EXPECT_TRUE(testsupport::MatchesExpectedPicture(Draw(true), "framed-fading", Check()));
}

TEST_P(GuiPicture, AGridShowsEveryCellKindWithItsEditorsInTheirCells) {
    if (!GetParam()) GTEST_SKIP() << "a grid's rows are bands of the skin's centre picture";
    BuildGrid();
    EXPECT_TRUE(testsupport::MatchesExpectedPicture(Draw(), "grid-skinned", Check()));
    // The cells start a few pixels into the client area; no editor reaches past its right edge.
    const int32_t clientRight = grid->GetClientX() + grid->GetClientWidth();
    for (int32_t row : {0, 6, 7}) {
        const CDXControl& editor = *grid->GetCell(row, 1)->editor;
        EXPECT_EQ(editor.GetScreenPosition(false).x + editor.GetWidth(), clientRight) << "row " << row;
    }
}

TEST_P(GuiPicture, ALongTextTypedIntoATextBoxScrollsToKeepTheCaretInView) {
    if (!GetParam()) GTEST_SKIP() << "the text scrolls alike at any skin";
    window = AddWindow(u"Typing", 10, 10, 200, 90);
    CDXTextBox* box = gui->AddTextBox(window, 20, 40, 120, 20, kControl, u"", kTextLetters | kTextOther);
    ASSERT_NE(box, nullptr);
    driver->Click(*box);
    driver->Type(u"The quick brown fox jumps over the lazy dog");
    driver->Frame(2);
    ASSERT_EQ(box->GetCaret(), box->GetLength());
    EXPECT_GT(box->GetScroll(), 0);
    // Only the tail is drawn, from the character the scroll falls in.
    EXPECT_GT(box->GetFirstVisible(), 10);
    EXPECT_LE(text.GetTextWidth(box->GetEditText(), box->GetFirstVisible(), false), box->GetScroll());
    EXPECT_GT(text.GetTextWidth(box->GetEditText(), box->GetFirstVisible() + 1, false), box->GetScroll());
    EXPECT_TRUE(testsupport::MatchesExpectedPicture(Draw(), "text-box-scrolled", Check()));
}

INSTANTIATE_TEST_SUITE_P(Skins, GuiPicture, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "Skinned" : "NoSkin"; });

}  // namespace
