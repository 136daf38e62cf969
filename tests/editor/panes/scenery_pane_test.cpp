// The scenery node's pane, for the sample game's wreck and for scenery of the node fixtures.
#include <gtest/gtest.h>

#include "engine/gui/tab_strip.h"
#include "tests/editor/node_panes_fixture.h"

namespace {

using testsupport::ControlFacts;
using zovk::test::Node;
using zovk::test::NodePanes;

// These tests select scenery nodes and check the rows of their pane, for the sample wreck and for
// a clone of a plain node. Loading comes before SelectEntityForUID, which builds the pane, and
// NodeControls then lists its controls from top to bottom. Row positions are checked relative to
// Y0() or to the row above.
class SceneryPane : public NodePanes {};

TEST_F(SceneryPane, TheSampleWreckShowsItsNameAndVisibilityWithoutTouchingTheMap) {
    const std::vector<char> before = SampleMapBytes();
    LoadSample();
    container.SelectEntityForUID(zovk::test::kSampleDerelict);
    const std::vector<ControlFacts> controls = NodeControls();
    const std::vector<ControlFacts> name = Row(controls, u"Name");
    ASSERT_EQ(name.size(), 2u);
    // The name stands at 45 even for a node that is no clone. The line at 15 stays free, because a
    // clone shows its source there, and the other rows keep their places in both cases.
    EXPECT_EQ(name[0].y, Y0() + 45);
    EXPECT_EQ(name[1].value, u"Derelict");
    EXPECT_EQ(name[1].w, 120);
    EXPECT_EQ(RowY(controls, u"Position"), name[0].y + 30);
    EXPECT_EQ(ValueAfterLabel(controls, u"X")->value, u"-250.00");
    EXPECT_EQ(RowY(controls, u"Rotation"), -1);
    EXPECT_EQ(RowY(controls, u"Hidden"), RowY(controls, u"Z") + 30);
    EXPECT_EQ(ValueAfterLabel(controls, u"Hidden")->value, u"0");
    // This step is 24, not the 30 found between the rows above it.
    EXPECT_EQ(RowY(controls, u"Enabled"), RowY(controls, u"Hidden") + 24);
    EXPECT_EQ(ValueAfterLabel(controls, u"Enabled")->value, u"1");
    EXPECT_EQ(SampleMapBytes(), before);
}

TEST_F(SceneryPane, ACloneLosesEveryTabAndTheStripBeforeItsRowsWhichStandWhereTheOthersDo) {
    testsupport::NodeRecordFields clone = Node(2, LevelNodeKind::Scenery);
    clone.cloneSource = 1;
    // The sample wreck shows 0 for Hidden, so setting 1 here proves that the check box follows the
    // node.
    clone.hidden = 1;
    Load({Node(1, LevelNodeKind::Scenery), clone});
    container.SelectEntityForUID(1);
    ASSERT_FALSE(TabTitles().empty());
    // The strip is seen with its bar for the source node first, so the hidden bar further down
    // must come from selecting the clone.
    EXPECT_FALSE(Windows().PropertyTabs->IsBarHidden());
    container.SelectEntityForUID(2);
    EXPECT_EQ(TabTitles(), u"");
    EXPECT_TRUE(Windows().PropertyTabs->IsBarHidden());
    const std::vector<ControlFacts> controls = NodeControls();
    ASSERT_FALSE(controls.empty());
    EXPECT_EQ(controls[0].caption, u"Clone of NodeB");
    EXPECT_EQ(controls[0].y, Y0() + 15);
    EXPECT_EQ(RowY(controls, u"Name"), Y0() + 45);
    // A clone shows its turn and size; without a model, the roll and two scales.
    EXPECT_NE(RowY(controls, u"Rotation"), -1);
    // Position has a Y label too, so the search starts at the Scale row to find the second scale,
    // the last row before Hidden.
    EXPECT_EQ(RowY(controls, u"Hidden"), RowYBelow(controls, u"Y", RowY(controls, u"Scale")) + 30);
    EXPECT_EQ(ValueAfterLabel(controls, u"Hidden")->value, u"1");
}

TEST_F(SceneryPane, TheSampleWreckAsDrawn) {
    LoadSample();
    container.SelectEntityForUID(zovk::test::kSampleDerelict);
    EXPECT_TRUE(testsupport::MatchesExpectedPicture(Draw({Windows().NodePaneWindow}), "scenery-pane", Check()));
}

}  // namespace
