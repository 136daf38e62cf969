// The spline, line and formation panes: the point or slot they show, their group boxes and
// the rows they leave out or clear.
#include <gtest/gtest.h>

#include "editor/kit/pane_rows.h"
#include "editor/panes/formation_pane.h"
#include "editor/panes/spline_pane.h"
#include "engine/gui/button.h"
#include "engine/gui/slider_bar.h"
#include "engine/gui/spin_box.h"
#include "tests/editor/element_host.h"

namespace {

using testsupport::ControlFacts;
using zovk::test::ElementHost;
using zovk::test::Find;
using zovk::test::RowAfter;
using zovk::test::RowOf;

// Keeps the order of the pane, which the tests rely on when they index the result, as with
// boxes[0] and boxes[1].
std::vector<ControlFacts> OfKind(const std::vector<ControlFacts>& pane, ControlKind kind) {
    std::vector<ControlFacts> found;
    for (const ControlFacts& control : pane) {
        if (control.kind == kind) found.push_back(control);
    }
    return found;
}

// Adds nothing to ElementHost; it gives these tests a suite name of their own.
class PathPanes : public ElementHost {};

struct KeptControl {
    const CDXControl* control;
    const char16_t* caption;
};

// Each kept control is the one the pane shows with that caption, or on that label's row.
void ExpectKept(const std::vector<ControlFacts>& pane, std::initializer_list<KeptControl> kept, bool byRow) {
    for (const KeptControl& k : kept) {
        // The distance from the start of the list is the entry's index, so a failure tells which
        // control it was.
        SCOPED_TRACE(&k - kept.begin());
        // A null entry has to stop here, before it is dereferenced. The fatal check returns from
        // this function alone, and the calling test goes on.
        ASSERT_NE(k.control, nullptr);
        const ControlFacts facts = testsupport::FactsOf(*k.control);
        // Sliders are matched by place: the control's y has to equal the y of the row that the
        // label is on.
        if (byRow) {
            EXPECT_EQ(facts.y, RowOf(pane, k.caption));
        } else {
            EXPECT_EQ(facts.caption, k.caption);
        }
    }
}

// Builds the pane anew for each selected point. Points 0 and 1 show their own coordinates; 4 is
// past the last of the four and -1 lies before the first, and both show zeros while the rest of
// the pane stays the same.
TEST_F(PathPanes, TheSampleSplineShowsItsSelectedPointInsideTheGroupBoxes) {
    LoadSampleMap();
    const int32_t uid = FirstOfKind(MapElementKind::Spline);
    struct Case {
        int32_t selected;
        const char16_t* x;
        const char16_t* y;
    };
    // The sample's left sweep starts at (-240, 200, 0) and has four points.
    const Case cases[] = {{0, u"-240.00", u"200.00"}, {1, u"-80.00", u"80.00"}, {4, u"0.00", u"0.00"},
                          {-1, u"0.00", u"0.00"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.selected);
        // Set before the selection, because building the pane takes the point to show from here.
        editor.Panes().SelectedSplineNode = c.selected;
        container.SelectEntityForUID(uid);
        const std::vector<ControlFacts> pane = Pane();
        ASSERT_FALSE(pane.empty());
        EXPECT_EQ(RowAfter(pane, u"Name")[0].value, u"Left Sweep");
        EXPECT_EQ(RowAfter(pane, u"Name")[0].x, X0() + 140);
        EXPECT_EQ(RowAfter(pane, u"Type")[0].value, u"Catmull Rom Spline");
        const int32_t type = RowOf(pane, u"Type");
        EXPECT_EQ(RowOf(pane, u"Node Number"), type + 50);
        const CDXSpinBox* node = SplinePaneRecord().nodeNumber;
        ASSERT_NE(node, nullptr);
        // Points count from 0, so four of them give a maximum of 3.
        EXPECT_EQ(node->GetMaximum(), 3.0f);
        EXPECT_EQ(node->GetStep(), 1.0f);
        const std::vector<ControlFacts> position = RowAfter(pane, u"Position");
        // Two controls follow Position, and the second holds the X value. The check is fatal
        // because both are indexed below.
        ASSERT_EQ(position.size(), 2u);
        EXPECT_EQ(Find(pane, u"Position")->x, X0() + 30);
        EXPECT_EQ(position[0].x, X0() + 100);
        EXPECT_EQ(position[1].value, c.x);
        EXPECT_EQ(RowAfter(pane, u"Y")[0].value, c.y);
        const std::vector<ControlFacts> boxes = OfKind(pane, ControlKind::GroupBox);
        ASSERT_EQ(boxes.size(), 2u);
        // The box opens 10 above Node Number, which is at type + 50, and ends at type + 40 + 158 =
        // type + 198.
        EXPECT_EQ(boxes[0].y, type + 40);
        EXPECT_EQ(boxes[0].h, 158);
        EXPECT_EQ(boxes[0].x, X0() + 3);
        EXPECT_EQ(boxes[1].y, RowOf(pane, u"Rotate") + 40);
        EXPECT_EQ(boxes[1].h, 182);
        EXPECT_EQ(RowAfter(pane, u"Render In-Game")[0].value, u"0");
        EXPECT_EQ(RowAfter(pane, u"Line Width")[0].value, u"1.00");
        EXPECT_EQ(RowAfter(pane, u"Red")[0].value, u"1");
        EXPECT_EQ(Find(pane, u"Stop Placing"), nullptr);
    }
}

TEST_F(PathPanes, ALineElementLeavesTheWindowEmpty) {
    LoadSampleMap();
    container.SelectEntityForUID(FirstOfKind(MapElementKind::Spline));
    // Shows that the spline did put rows into the window that the line has to leave empty.
    ASSERT_FALSE(Pane().empty());
    testsupport::ElementRecordFields line;
    line.uid = 50;
    line.kind = static_cast<int32_t>(MapElementKind::Line);
    LoadElements({line});
    // Added by hand after loading, so the window has content whatever the loading did to it, and
    // the emptiness checked below has to come from the selection.
    PaneRows(Windows().ElementPaneWindow, u"Spline").Label(u"Left over");
    container.SelectEntityForUID(50);
    EXPECT_TRUE(Pane().empty());
    // The selection still fills the grid, although a line has no rows in the pane.
    EXPECT_TRUE(container.IsGridFilled());
}

TEST_F(PathPanes, TheSampleFormationShowsItsSelectedSlotAndEmptiesTheEntityPages) {
    LoadSampleMap();
    // Both entity pages get a row first, so the checks near the end see them emptied and not
    // merely never filled.
    ASSERT_NE(PaneRows(Windows().EffectsPage, u"Effects").Label(u"Event"), nullptr);
    ASSERT_NE(PaneRows(Windows().AIPage, u"AI").Label(u"State"), nullptr);
    editor.Panes().SelectedFormationSlot = 1;
    container.SelectEntityForUID(FirstOfKind(MapElementKind::Formation));
    const std::vector<ControlFacts> pane = Pane();
    ASSERT_FALSE(pane.empty());
    EXPECT_EQ(RowAfter(pane, u"Name")[0].value, u"Vee");
    const int32_t name = RowOf(pane, u"Name");
    EXPECT_EQ(RowOf(pane, u"Node Number"), name + 40);
    EXPECT_EQ(RowAfter(pane, u"Node Number")[0].value, u"1");
    // Slots are numbered from 0, so a maximum of 2 means three slots, and the selected 1 is the
    // second of them.
    EXPECT_EQ(FormationPaneRecord().nodeNumber->GetMaximum(), 2.0f);
    // The later sectors place the vee low on the left, its second slot at (-300, -40, 0).
    EXPECT_EQ(RowAfter(pane, u"Position")[1].value, u"-300.00");
    EXPECT_EQ(RowAfter(pane, u"Y")[0].value, u"-40.00");
    EXPECT_EQ(RowAfter(pane, u"Position")[1].x, X0() + 160);
    // The 48 takes in the Y and Z rows at 24 each, and the 40 is the gap to the next group.
    EXPECT_EQ(RowOf(pane, u"Rotation"), RowOf(pane, u"Position") + 48 + 40);
    const std::vector<ControlFacts> boxes = OfKind(pane, ControlKind::GroupBox);
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes[0].y, name + 30);
    // The height is checked through the lower edge: the box runs from 10 above Node Number to 30
    // below Insert Before.
    EXPECT_EQ(boxes[0].y + boxes[0].h, Find(pane, u"Insert Before")->y + 30);
    EXPECT_EQ(Find(pane, u"Insert Before")->x, X0() + 50);
    EXPECT_EQ(Find(pane, u"Delete All")->x, X0() + 160);
    EXPECT_TRUE(testsupport::ControlsOf(Windows().EffectsPage).empty());
    EXPECT_TRUE(testsupport::ControlsOf(Windows().AIPage).empty());
    // The active area 40 below "Delete All", the separator 10 below it, then the lead's steps:
    // it follows its path.
    EXPECT_EQ(RowOf(pane, u"Active Area"), Find(pane, u"Delete All")->y + 40);
    const std::vector<ControlFacts> separators = OfKind(pane, ControlKind::Separator);
    ASSERT_EQ(separators.size(), 1u);
    EXPECT_EQ(separators[0].x, X0() + 30);
    const ControlFacts* steps = Find(pane, u"A.I. Type");
    ASSERT_NE(steps, nullptr);
    // A lower bound of 20 below the separator; the exact row is left open.
    EXPECT_GE(steps->y, separators[0].y + 20);
    EXPECT_NE(Find(pane, u"Vee Drift"), nullptr);
}

}  // namespace

namespace {

// The pane records hold pointers to controls. The test selects a spline and then a formation, and
// after each selection compares what the record points to with the captions and rows expected in
// that pane.
TEST_F(PathPanes, TheRecordsKeepTheButtonsAndSlidersThePanesShow) {
    LoadSampleMap();
    container.SelectEntityForUID(FirstOfKind(MapElementKind::Spline));
    const SplinePaneVariables& spline = SplinePaneRecord();
    ExpectKept(Pane(),
               {{spline.mirror[0], u"X"}, {spline.mirror[1], u"Y"}, {spline.mirror[2], u"Z"},
                {spline.rotate[0], u"XY"}, {spline.rotate[1], u"XZ"}, {spline.rotate[2], u"YZ"},
                {spline.insertBefore, u"Insert Before"}, {spline.insertAfter, u"Insert After"},
                {spline.addToStart, u"Add To Start"}, {spline.addToEnd, u"Add To End"},
                {spline.deleteAll, u"Delete All"}},
               false);
    // The colour sliders are checked by the row of their label, the buttons above by their own
    // caption.
    ExpectKept(Pane(), {{spline.red, u"Red"}, {spline.green, u"Green"}, {spline.blue, u"Blue"}}, true);

    // This comes after the spline checks, since the selection builds another pane in place of the
    // one whose controls the spline record was compared with.
    container.SelectEntityForUID(FirstOfKind(MapElementKind::Formation));
    const FormationPaneVariables& formation = FormationPaneRecord();
    ExpectKept(Pane(),
               {{formation.insertBefore, u"Insert Before"}, {formation.insertAfter, u"Insert After"},
                {formation.addToStart, u"Add To Start"}, {formation.addToEnd, u"Add To End"},
                {formation.deleteAll, u"Delete All"}},
               false);
}

}  // namespace
