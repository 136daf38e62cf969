// The row grid the panes are built on: where each standard control goes and how large it is,
// how spin boxes show their values by code, and rows that go on when a control is missing.
#include <gtest/gtest.h>

#include "basics/vector3.h"
#include "editor/kit/pane_rows.h"
#include "engine/gui/gui_globals.h"
#include "engine/gui/list_box.h"
#include "engine/gui/spin_box.h"
#include "engine/gui/static_text.h"
#include "tests/editor/pane_host.h"

namespace {

using testsupport::ControlFacts;
using testsupport::ControlsOf;
using zovk::test::PaneHost;

// Builds pane rows in the editor's windows and reads the controls back as plain facts (kind,
// caption, value, place and size). BuildRows is the shared source: one test compares its controls
// with a table of exact places, another draws the same rows as a picture. The other tests cover
// the offset of a tabbed page, rows whose controls cannot be made, and list selection by position
// and by data. The way angles are shown hangs on the global ShowAnglesInDegrees, so tests that
// check angles set it before they build.
class PaneRowGrid : public PaneHost {
protected:
    // Every kind of standard row once, as a pane builds them.
    void BuildRows(CDXWindow* window, int32_t topOffset) {
        PaneRows rows(window, u"Position", topOffset);
        rows.Label(u"Name");
        // A null text is shown as "None", as the expected table has it.
        rows.ValueText(nullptr);
        // The group step is 30 pixels against 24 for a plain Step, so the vector starts at y 30.
        rows.Step(PaneRows::kGroupStep);
        rows.VectorRows(u"Position", CVector3(1.5f, -2.0f, 3.25f), kSpinSignedDecimal);
        // VectorRows stays on its Z row, so this Step leads from 78 to 102.
        rows.Step();
        rows.Label(u"Roll");
        rows.SpinBox(1.5708f, kSpinSignedAngle);
        rows.Step();
        rows.Label(u"Count");
        rows.SpinBox(3.0f, kSpinWhole, kUnsignedRange);
        rows.Step();
        rows.Label(u"Enabled");
        rows.CheckBox(u"Enabled", true);
        rows.Step();
        rows.Label(u"Team");
        CDXListBox* team = rows.ListBox(100, 3);
        ResetList(team, 3);
        AddListItems(team, {{u"Neutral", 0}, {u"Good", 1}, {u"Bad", 2}});
        SelectListPosition(team, 2);
        // A position of -1 must leave "Bad" selected, and the expected table checks that it does.
        SelectListPosition(team, -1);
        rows.Step();
        rows.Label(u"Title");
        rows.TextBox(u"Hello");
        // 160 + 150 = 310 puts the button 10 pixels right of the text box, which ends at 160 + 140
        // = 300.
        rows.PictureButton(PaneRows::kValueX + 150, u"Delete", kDeletePicture);
    }
};

TEST_F(PaneRowGrid, EachStandardControlLiesOnTheRowGridFromTheWindowsBorders) {
    // Set before the rows are built: the same 1.5708 radians reads 90 with it and 1.57 without.
    ShowAnglesInDegrees = true;
    CDXWindow* window = Windows().NodePaneWindow;
    BuildRows(window, 0);
    const int32_t x0 = window->GetLeftBorderWidth();
    // The table's y values count from the first row, so the borders and the first row's offset are
    // added here once.
    const int32_t y0 = window->GetTopBorderHeight() + PaneRows::kFirstRow;
    struct Expected {
        ControlKind kind;
        const char16_t* caption;
        const char16_t* value;
        // Relative to the first row inside the borders; a w of -1 marks a width that depends on
        // the text.
        int32_t x, y, w, h;
    };
    using enum ControlKind;
    // Labels are as wide as their text, up to 100.
    const Expected expected[] = {
        {StaticText, u"Name", u"", 10, 0, -1, 16},
        {StaticText, u"None", u"", 160, 0, -1, 16},
        {StaticText, u"Position", u"", 10, 30, -1, 16},
        {StaticText, u"X", u"", 120, 30, -1, 16},
        {SpinBox, u"", u"1.50", 160, 30, 60, 20},
        {StaticText, u"Y", u"", 120, 54, -1, 16},
        {SpinBox, u"", u"-2.00", 160, 54, 60, 20},
        {StaticText, u"Z", u"", 120, 78, -1, 16},
        {SpinBox, u"", u"3.25", 160, 78, 60, 20},
        {StaticText, u"Roll", u"", 10, 102, -1, 16},
        {SpinBox, u"", u"90", 160, 102, 60, 20},
        {StaticText, u"Count", u"", 10, 126, -1, 16},
        {SpinBox, u"", u"3", 160, 126, 60, 20},
        {StaticText, u"Enabled", u"", 10, 150, -1, 16},
        {CheckBox, u"Enabled", u"1", 160, 150, 15, 16},
        {StaticText, u"Team", u"", 10, 174, -1, 16},
        {ListBox, u"", u"Bad", 160, 174, 100, 20},
        {StaticText, u"Title", u"", 10, 198, -1, 16},
        {TextBox, u"", u"Hello", 160, 198, 140, 20},
        {Button, u"Delete", u"", 310, 198, 20, 20},
    };
    const std::vector<ControlFacts> controls = ControlsOf(window);
    // Stops the test on a different count, since the loop below indexes the table by the controls
    // found.
    ASSERT_EQ(controls.size(), std::size(expected));
    for (size_t i = 0; i < controls.size(); ++i) {
        const ControlFacts& c = controls[i];
        const Expected& e = expected[i];
        EXPECT_EQ(c.kind, e.kind) << i;
        EXPECT_EQ(c.caption, e.caption) << i;
        EXPECT_EQ(c.value, e.value) << i;
        EXPECT_EQ(c.x, x0 + e.x) << i;
        EXPECT_EQ(c.y, y0 + e.y) << i;
        // Widths that follow the text are held only to the upper limit of 100.
        if (e.w >= 0) {
            EXPECT_EQ(c.w, e.w) << i;
        } else {
            EXPECT_LE(c.w, 100) << i;
        }
        EXPECT_EQ(c.h, e.h) << i;
    }
    // The angle is built anew in another window, as this part checks the text a new spin box gets
    // in radians.
    ShowAnglesInDegrees = false;
    PaneRows radians(Windows().ElementPaneWindow, u"Position");
    EXPECT_EQ(testsupport::FactsOf(*radians.SpinBox(1.5708f, kSpinSignedAngle)).value, u"1.57");
}

TEST_F(PaneRowGrid, ATabPageStartsItsRowsBelowTheStrip) {
    CDXWindow* page = Windows().ModelPage;
    PaneRows rows(page, u"Model", PaneRows::kTabStripHeight);
    CDXStaticText* label = rows.Label(u"Mesh");
    ASSERT_NE(label, nullptr);
    // The literal 36 pins the strip's height; with the constant on both sides a changed height
    // would go unnoticed.
    EXPECT_EQ(testsupport::FactsOf(*label).y, page->GetTopBorderHeight() + PaneRows::kFirstRow + 36);
}

TEST_F(PaneRowGrid, RowsGoOnWithoutTheControlsTheManagerDidNotGive) {
    // No window: every add gives null, and the helpers take null.
    PaneRows none(nullptr, u"Position");
    EXPECT_EQ(none.Label(u"Name"), nullptr);
    EXPECT_EQ(none.SpinBox(1, kSpinDecimal), nullptr);
    CDXListBox* list = none.ListBox(100, 3);
    EXPECT_EQ(list, nullptr);
    ResetList(list, 3);
    AddListItems(list, {{u"None", -1}});
    SelectListPosition(list, 0);
    SelectListData(list, -1);
    EXPECT_EQ(none.Image(10, 64, 64, nullptr), nullptr);
    const PaneRows::VectorSpins spins = none.VectorRows(u"Scale", CVector3(1, 1, 1), kSpinDecimal);
    EXPECT_EQ(spins.x, nullptr);
    // The row position moves on even without controls: three vector rows make two steps, 2 * 24 =
    // 48 pixels below the first row.
    EXPECT_EQ(none.Y(), PaneRows::kFirstRow + 2 * PaneRows::kRowStep);

    // The static-text table full: labels give null, the other kinds still come.
    CDXWindow* window = Windows().ElementPaneWindow;
    // AddText gives null once the table is full, which ends the loop. The fillers are given no
    // window, so they do not show among the pane's controls counted below.
    while (gui->AddText(nullptr, 0, 0, 10, 10, kGuiWhite, u"filler", 0, nullptr)) {
    }
    PaneRows rows(window, u"Position");
    EXPECT_EQ(rows.Label(u"Name"), nullptr);
    EXPECT_EQ(rows.ValueText(u"Light_1"), nullptr);
    EXPECT_NE(rows.SpinBox(2, kSpinDecimal), nullptr);
    const std::vector<ControlFacts> controls = ControlsOf(window);
    ASSERT_EQ(controls.size(), 1u);
    EXPECT_EQ(controls[0].kind, ControlKind::SpinBox);
}

TEST_F(PaneRowGrid, ListPositionsBelowZeroOrPastTheEndLeaveTheSelection) {
    PaneRows rows(Windows().NodePaneWindow, u"NPC");
    CDXListBox* list = rows.ListBox(100, 3);
    ASSERT_NE(list, nullptr);
    AddListItems(list, {{u"A", 5}, {u"B", 6}, {u"C", 7}});
    // The first item added becomes the selection without a call to select it.
    EXPECT_EQ(list->GetSelectedIndex(), 0);
    // Starting from position 1 makes both a fall back to 0 and a clamp to the last item visible as
    // a change.
    SelectListPosition(list, 1);
    // Three items have positions 0 to 2, so 3 is the first one past the end.
    for (const int32_t stored : {-1, -5, 3}) {
        SelectListPosition(list, stored);
        EXPECT_EQ(list->GetSelectedIndex(), 1) << stored;
    }
    // Selects by the item's data, not its position: 7 belongs to "C" at position 2. The 99 below
    // matches no item and leaves the selection alone.
    SelectListData(list, 7);
    EXPECT_EQ(list->GetSelectedIndex(), 2);
    SelectListData(list, 99);
    EXPECT_EQ(list->GetSelectedIndex(), 2);
}

TEST_F(PaneRowGrid, TheRowsAndThePropertyTabsAsDrawn) {
    ShowAnglesInDegrees = true;
    Load({zovk::test::Node(1, LevelNodeKind::NPC)});
    // The model is given before the selection, so that the selection already finds it when it
    // arranges the tabs.
    GiveModel(0);
    container.SelectEntityForUID(1);
    // The selection arranges the tabs; the NPC's own pane and its model window make room for the rows.
    Windows().NodePaneWindow->ClearControls();
    Windows().ModelPage->ClearControls();
    BuildRows(Windows().NodePaneWindow, 0);
    // The same rows start lower here, leaving room for the tab strip at the top of the page.
    BuildRows(Windows().ModelPage, PaneRows::kTabStripHeight);
    EXPECT_TRUE(testsupport::MatchesExpectedPicture(Draw({Windows().NodePaneWindow, Windows().ModelPage}),
                                                    "npc-rows-and-tabs", Check()));
}

}  // namespace
