// The grid window driven as a user would: rows added, inserted and deleted, cells clicked,
// double-clicked, walked with the arrows, filtered and edited.
#include <gtest/gtest.h>

#include <string>

#include "engine/gui/grid_window.h"
#include "engine/gui/scroll_bar.h"
#include "engine/gui/text_box.h"
#include "engine/gui/window_flags.h"
#include "tests/engine/gui/gui_fixture.h"

namespace {

using zovk::test::GuiFixture;

// The grids are created with this height, and the click points and the resize test count in it, so
// they have to agree.
constexpr int32_t kRowHeight = 24;

// Each test drives the grid in the grid member, which MakeGrid points at the newest one. Cells are
// numbered row by row, so an index is row * columns + column: with the two columns made here, row
// 3, column 1 is 7.
class GridWindow : public GuiFixture {
protected:
    // The manager leaves grids to their owners.
    void TearDown() override {
        // A test may make more than one grid, so the list and not the grid member decides what is
        // removed. This has to happen while the manager still runs, before the base class tears it
        // down.
        for (CDXGrid* each : made) gui->RemoveGrid(each);
        GuiFixture::TearDown();
    }

    // Rows "Alpha 0", "Beta 1", ... in column 0 (value 100 + row) and read-only notes in column 1.
    CDXGrid* MakeGrid(uint32_t flags, int32_t rows = 5) {
        auto* fresh = new CDXGrid;
        fresh->CreateGrid(60, 40, 300, 200, kGuiWhite, kGuiWhite, flags, true);
        EXPECT_TRUE(gui->AddGrid(fresh));
        made.push_back(fresh);
        // Six rows to a page and two columns. Tests that count scroll steps or resize the grid
        // start from this page of six.
        fresh->SetGridSize(6, 2, kRowHeight);
        static const char16_t* names[] = {u"Alpha", u"Beta", u"Gamma", u"Delta", u"Epsilon", u"Zeta", u"Eta"};
        for (int32_t row = 0; row < rows; ++row) {
            // The number is a single character counted up from 0, so the names hold for rows 0 to
            // 9.
            const std::u16string name = std::u16string(names[row % 7]) + u" " + std::u16string(1, u'0' + row);
            fresh->AddGridItem(row, 0, name, true, 100 + row, 0, false, false);
            fresh->AddGridItem(row, 1, u"note", true, 200 + row, 0, false, false);
        }
        driver->Frame(2);
        grid = fresh;
        return fresh;
    }

    // The middle of the cell on screen, place counted from the first row shown.
    GuiScreenPoint CellPoint(int32_t place, int32_t column) const {
        // The filter bar takes 25 pixels above the first row. The middle of place 1 is therefore
        // 24 + 12 = 36 below the client's top without the bar and 61 with it.
        const int32_t filter = (grid->GetFlags() & kGridFilterBar) ? 25 : 0;
        return {grid->GetClientX() + grid->GetColumnX(column) + grid->GetColumnWidth(column) / 2,
                grid->GetClientY() + filter + place * kRowHeight + kRowHeight / 2};
    }

    void ClickCell(int32_t place, int32_t column) {
        const GuiScreenPoint at = CellPoint(place, column);
        driver->ClickAt(at.x, at.y);
    }

    std::string Text(int32_t row, int32_t column) {
        GridCell* cell = grid->GetCell(row, column);
        return cell ? os::Utf16ToUtf8(cell->text) : "<none>";
    }

    CDXGrid* grid = nullptr;
    std::vector<CDXGrid*> made;
};

TEST_F(GridWindow, ItemsAddRowsUpToTenBeyondTheEndAndAnEditableCellSetAgainKeepsOneEditor) {
    CDXGrid* empty = MakeGrid(0, 0);
    // The grid has no rows yet, so row 15 is more than ten beyond the end and is dropped. Row 10
    // is just within reach and creates rows 0 to 10, eleven in all.
    empty->AddGridItem(15, 0, u"far", true, 0, 0, false, false);
    EXPECT_EQ(empty->GetRowCount(), 0);
    empty->AddGridItem(10, 0, u"ten", true, 0, 0, false, false);
    EXPECT_EQ(empty->GetRowCount(), 11);
    empty->AddGridItem(0, 6, u"seventh column", true, 0, 0, false, false);
    EXPECT_EQ(empty->GetCell(0, 6), nullptr);
    // Counted beforehand, so the check sees only what the two calls add. Setting the cell again
    // must replace or reuse its editor.
    const int32_t boxes = gui->CountControls(ControlKind::TextBox);
    empty->AddGridItem(2, 1, u"edit me", false, 0, 0, false, false);
    empty->AddGridItem(2, 1, u"edit me again", false, 0, 0, false, false);
    EXPECT_EQ(gui->CountControls(ControlKind::TextBox), boxes + 1) << "no orphan editor";
    ASSERT_NE(empty->GetCell(2, 1)->editor, nullptr);
    // The range is the number of rows that do not fit on the page, 11 - 6 = 5.
    EXPECT_EQ(empty->GetScrollBar()->GetRange(), 11 - 6);
}

TEST_F(GridWindow, DeletingARowMovesTheLaterOnesUpAndEmptiesTheLastInsertingMovesThemDown) {
    MakeGrid(0, 5);
    // Index 7 is row 3, column 1. When row 2 goes, that row becomes row 2 and the index drops by
    // one row of two cells to 5.
    grid->SetSelectedIndex(3 * 2 + 1);
    grid->DeleteRow(2);
    EXPECT_EQ(grid->GetRowCount(), 5);
    EXPECT_EQ(Text(2, 0), "Delta 3");
    EXPECT_EQ(Text(3, 0), "Epsilon 4");
    EXPECT_EQ(grid->GetCell(4, 0)->kind, GridCellKind::Empty);
    EXPECT_EQ(Text(4, 0), "") << "the last row is empty";
    EXPECT_EQ(grid->GetSelectedIndex(), 2 * 2 + 1) << "the selection moved up with its row";
    grid->InsertRow(1);
    EXPECT_EQ(grid->GetRowCount(), 6);
    EXPECT_EQ(Text(2, 0), "Beta 1");
    EXPECT_EQ(grid->GetCell(1, 0)->kind, GridCellKind::Empty);
    // A row emptied by an insert differs from one emptied by a delete, whose text is cleared too.
    // Whether a cell is empty is told by its kind, not by its text.
    EXPECT_EQ(Text(1, 0), "Beta 1") << "the emptied row keeps its texts";
    // Positions outside the table change nothing. With six rows, 7 is past the end for an insert,
    // and 6 is already past the last row for a delete.
    grid->InsertRow(-1);
    grid->InsertRow(7);
    grid->DeleteRow(6);
    EXPECT_EQ(grid->GetRowCount(), 6);
}

TEST_F(GridWindow, ASecondClickWithinThreeQuartersOfASecondAcceptsAndBroadcastsALaterOneOnlySelects) {
    MakeGrid(0);
    ClickCell(1, 0);
    EXPECT_TRUE(grid->TakeCellClicked());
    EXPECT_EQ(grid->GetSelectedIndex(), 2);
    int32_t row = -1, column = -1, value = -1;
    // The outputs are filled in even when the answer is false, so the return value tells only
    // whether the cell was accepted.
    EXPECT_FALSE(grid->GetSelectedCell(&row, &column, &value)) << "selected, not accepted";
    EXPECT_EQ(row, 1);
    EXPECT_EQ(value, 101);
    // At 0.8 seconds the second click comes too late and counts as a new first click. The third
    // follows it by 0.5 and is accepted, although more than a second has passed since the first.
    driver->Wait(0.8f);
    ClickCell(1, 0);
    EXPECT_TRUE(heard.lines.empty());
    driver->Wait(0.5f);
    ClickCell(1, 0);
    EXPECT_TRUE(grid->GetSelectedCell(&row, &column, &value));
    ASSERT_EQ(heard.lines.size(), 1u);
    EXPECT_EQ(heard.lines[0], "pair 9 |2|-1");
}

TEST_F(GridWindow, AClickOnNothingNeverAcceptsAndASingleClickGridAcceptsAHit) {
    MakeGrid(kGridSingleClickAccepts, 2);
    // Below the two rows.
    ClickCell(4, 0);
    EXPECT_FALSE(grid->IsDone());
    EXPECT_TRUE(heard.lines.empty());
    ClickCell(1, 1);
    EXPECT_TRUE(grid->IsDone());
    EXPECT_EQ(grid->GetSelectedIndex(), 3);
    ASSERT_EQ(heard.lines.size(), 1u);
    EXPECT_EQ(heard.lines[0], "pair 9 |3|-1");
}

TEST_F(GridWindow, TheArrowsWalkTheTableWithinItsEndsAndEnterAccepts) {
    MakeGrid(kGridKeyboard, 3);
    gui->BringToFront(grid);
    // From 0 the path is 1 and again 1, then down to row 2, column 1, which is 5, then up to 3 and
    // left to 2. The second Right must not wrap into the next row.
    EXPECT_EQ(grid->GetSelectedIndex(), 0) << "a grid with rows selects its first cell";
    driver->Tap(SDL_SCANCODE_RIGHT);
    driver->Tap(SDL_SCANCODE_RIGHT);
    EXPECT_EQ(grid->GetSelectedIndex(), 1) << "not past the last column";
    for (int i = 0; i < 4; ++i) driver->Tap(SDL_SCANCODE_DOWN);
    EXPECT_EQ(grid->GetSelectedIndex(), 2 * 2 + 1) << "not past the last row";
    driver->Tap(SDL_SCANCODE_UP);
    driver->Tap(SDL_SCANCODE_LEFT);
    EXPECT_EQ(grid->GetSelectedIndex(), 2);
    driver->Tap(SDL_SCANCODE_RETURN);
    EXPECT_TRUE(grid->IsDone());
    ASSERT_EQ(heard.lines.size(), 1u);
    EXPECT_EQ(heard.lines[0], "pair 9 |2|-1");
}

TEST_F(GridWindow, TheFilterShowsOnlyMatchingRowsAndAClickSelectsTheRowOfTheFullTable) {
    MakeGrid(kGridFilterBar, 7);
    CDXControl* filter = testsupport::GuiDriver::FindNth(u"", ControlKind::TextBox, 0);
    ASSERT_NE(filter, nullptr);
    driver->Click(*filter);
    // The match ignores case and may lie inside a word, so this finds Beta and Zeta as well as
    // Eta.
    driver->Type(u"ETA");
    // Committed: a press elsewhere would take an uncommitted edit back.
    driver->Tap(SDL_SCANCODE_RETURN);
    // Beta 1, Zeta 5, Eta 6.
    EXPECT_EQ(grid->GetFilteredRows(), (std::deque<int32_t>{1, 5, 6}));
    // A filtered-out cell has display index -1. Row 5 is the second row shown, so its cell has 1,
    // and a click at place 1 selects 5 * 2 = 10 in the full table.
    EXPECT_EQ(grid->GetCell(0, 0)->displayIndex, -1);
    EXPECT_EQ(grid->GetCell(5, 0)->displayIndex, 1);
    ClickCell(1, 0);
    EXPECT_EQ(grid->GetSelectedIndex(), 5 * 2);
    int32_t row = -1, column = -1, value = -1;
    // The mouse still rests where it clicked, so this too must answer with the full table's row.
    grid->GetCellAtMouse(&row, &column, &value);
    EXPECT_EQ(row, 5);
    EXPECT_EQ(value, 105);
}

TEST_F(GridWindow, CommittedEditorTextsAreParsedIntoTheirCellsKinds) {
    MakeGrid(0, 1);
    grid->AddGridItem(0, 1, u"", false, 0, 0, false, false);
    GridCell* cell = grid->GetCell(0, 1);
    // These values differ from the texts entered below, so a component that was not parsed would
    // show.
    cell->threeReals = {7.0f, 8.0f, 9.0f};
    auto* editor = dynamic_cast<CDXTextBox*>(cell->editor);
    ASSERT_NE(editor, nullptr);
    // The kind is set before the text, because it decides how the text is parsed. The grid picks
    // up the change in the following frame and reports cell 1, which is row 0, column 1.
    auto commit = [&](GridCellKind kind, const char16_t* text) {
        cell->kind = kind;
        editor->SetText(text);
        driver->Frame();
        EXPECT_TRUE(grid->IsCellEdited());
        EXPECT_EQ(grid->GetEditedCell(), 1);
    };
    commit(GridCellKind::ThreeReals, u"1,2,3");
    EXPECT_EQ(cell->threeReals, (std::array<float, 3>{1.0f, 2.0f, 3.0f}));
    commit(GridCellKind::ThreeReals, u"4,5");
    EXPECT_EQ(cell->threeReals, (std::array<float, 3>{4.0f, 5.0f, 3.0f})) << "the third stays";
    // A part that is no number becomes 0 and does not stop the parts after it.
    commit(GridCellKind::FourReals, u"1.5,2,x,4");
    EXPECT_EQ(cell->fourReals, (std::array<float, 4>{1.5f, 2.0f, 0.0f, 4.0f}));
    // The leading number is taken and the letters after it are ignored.
    commit(GridCellKind::Integer, u"-42abc");
    EXPECT_EQ(cell->integer, -42);
    commit(GridCellKind::Real, u"2.75");
    EXPECT_FLOAT_EQ(cell->real, 2.75f);
    driver->Frame();
    EXPECT_FALSE(grid->IsCellEdited()) << "only in the frame of the commit";
}

TEST_F(GridWindow, ColumnsWithoutAWidthShareTheRestTheSixthAmongThem) {
    MakeGrid(0, 1);
    grid->SetGridSize(6, 6, kRowHeight);
    const int32_t client = grid->GetClientWidth();
    grid->SetColumnWidth(0, 60);
    grid->SetColumnWidth(2, 40);
    // Two of the six columns have widths of their own, 60 + 40 = 100, and the other four divide
    // the rest in whole pixels. Column 6 is outside the table and has width 0.
    const int32_t shared = (client - 100) / 4;
    EXPECT_EQ(grid->GetColumnWidth(0), 60);
    EXPECT_EQ(grid->GetColumnWidth(1), shared);
    EXPECT_EQ(grid->GetColumnWidth(5), shared);
    EXPECT_EQ(grid->GetColumnWidth(6), 0);
    EXPECT_EQ(grid->GetColumnX(3), 60 + shared + 40);
}

TEST_F(GridWindow, AGridResizedByItsBottomEdgeSnapsToWholeRows) {
    MakeGrid(kWindowResizeHeight, 10);
    // What remains after six rows are taken off is the height of everything around them, which a
    // resize must leave unchanged.
    const int32_t frame = grid->GetHeight() - 6 * kRowHeight;
    const int32_t bottom = 40 + grid->GetHeight() - 3;
    // The drag is 58 pixels long, two rows of 24 and 10 more. The extra 10 do not make a third
    // row, so the page goes from 6 to 8.
    driver->Drag(300, bottom, 300, bottom + 2 * kRowHeight + 10);
    EXPECT_EQ(grid->GetPageRows(), 8);
    EXPECT_EQ(grid->GetHeight(), frame + 8 * kRowHeight);
}

TEST_F(GridWindow, AnEmptyGridHasNoSelectionAndClearingEmptiesEverything) {
    MakeGrid(0, 0);
    driver->Frame();
    EXPECT_EQ(grid->GetSelectedIndex(), -1);
    int32_t row = 0, column = 0, value = 0;
    EXPECT_FALSE(grid->GetSelectedCell(&row, &column, &value));
    // The grid member now means this second grid, while the empty one stays open until TearDown.
    MakeGrid(0, 4);
    grid->AddGridItem(1, 1, u"editable", false, 0, 0, false, false);
    grid->SetCellImage(0, 1, kGuiSkinGroup, 0);
    grid->ClearControls();
    EXPECT_EQ(grid->GetRowCount(), 0);
    // The editor of the cell at row 1, column 1 was the only text box, so it has to go with its
    // cell.
    EXPECT_EQ(gui->CountControls(ControlKind::TextBox), 0);
    driver->Frame();
    EXPECT_EQ(grid->GetSelectedIndex(), -1);
}

}  // namespace
