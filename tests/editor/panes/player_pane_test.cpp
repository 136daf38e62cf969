// The player node's pane: its definition, input controller, shield and movement spline, for the
// sample game's ship and for players of the node fixtures.
#include <gtest/gtest.h>

#include "engine/gui/gui_window.h"
#include "engine/gui/tab_strip.h"
#include "tests/editor/node_panes_fixture.h"
#include "tests/support/spline_record_writer.h"

namespace {

using testsupport::ControlFacts;
using zovk::test::Node;
using zovk::test::NodePanes;

// These tests select player nodes and check the rows of the resulting node pane, mostly as
// distances between neighbouring rows. The sample ship covers a full pane, while small definitions
// files built here isolate the movement spline, the shield and the clone. Definitions, nodes and
// path elements refer to one another by UID, so the constants must agree between the records. Load
// or LoadSample comes first, then SelectEntityForUID builds the pane, and NodeControls takes the
// snapshot that Row, RowY and SeparatorAbove search. A snapshot has to be taken again after each
// selection.
constexpr int32_t kSplineDefinition = 41;      // its first axis moves along the spline
constexpr int32_t kLastAxisSpline = 42;        // its eighth axis strafes back along it
constexpr int32_t kNoSplineDefinition = 43;    // codes just outside the spline actions
constexpr int32_t kBareShield = 302;           // a shield without a body
constexpr int32_t kPathUID = 45;

class PlayerPane : public NodePanes {
protected:
    // Starts from the fixture's player definition and replaces only its name and the first eight
    // entries of the control block, so the players made here differ in their axes and not in their
    // other settings.
    static testsupport::BinaryWriter PlayerWith(int32_t uid, const char16_t* name, std::array<int32_t, 8> axes) {
        testsupport::PlayerRecordFields player = levelnodes::PlayerDefinition(uid, 3);
        player.definitionName = name;
        std::copy(axes.begin(), axes.end(), player.entity.controlBlock.begin());
        return testsupport::PlayerRecord(levelnodes::kDefinitionsVersion, player);
    }
    static testsupport::DefinitionsFileFields Definitions() {
        testsupport::DefinitionsFileFields file = levelnodes::Definitions();
        // Codes 60 and 67 mark the two ends of the spline actions, and 59 and 68 lie one outside
        // them. Placing 60 on the first axis and 67 on the eighth also shows that the whole row of
        // axes is searched. Assigning the list drops the players of the base file.
        file.players = {PlayerWith(kSplineDefinition, u"Rail Runner", {60, 2, 3, 4, 0, 0, 0, 0}),
                        PlayerWith(kLastAxisSpline, u"Strafer", {1, 2, 3, 4, 0, 0, 0, 67}),
                        PlayerWith(kNoSplineDefinition, u"Free Flyer", {59, 68, 1, 2, 3, 4, 68, 59})};
        testsupport::ShieldRecordFields bare;
        bare.uid = kBareShield;
        bare.name = u"Plain";
        bare.modelTemplate = 0;
        // The shield is appended rather than assigned, so the base file's shield stays available
        // under kShieldDefinition for the tagged node.
        file.shields.push_back(testsupport::ShieldRecord(levelnodes::kDefinitionsVersion, bare));
        return file;
    }
    static testsupport::ElementRecordFields Path() {
        testsupport::SplineRecordFields spline;
        // The spline and the element around it carry the same UID, the one a node names in
        // movementSpline.
        spline.uid = kPathUID;
        spline.name = u"Ridge";
        testsupport::ElementRecordFields element;
        element.uid = kPathUID;
        element.kind = 4;
        element.record = testsupport::SplineRecord(spline).Data();
        return element;
    }
    // For the spline and the shield, -1 means none is chosen. A UID that no element has, such as
    // 99, is a different case and shows "Error" instead of "None".
    static testsupport::NodeRecordFields PlayerNode(int32_t uid, int32_t definition, int32_t spline, int32_t shield) {
        testsupport::NodeRecordFields node = Node(uid, LevelNodeKind::Player);
        node.definition = definition;
        node.movementSpline = spline;
        node.shieldDefinition = shield;
        return node;
    }
};

TEST_F(PlayerPane, TheSampleShipShowsItsDefinitionControllerAndShieldWithoutTouchingTheMap) {
    // The bytes are taken before loading and compared at the very end, so a write at any point of
    // loading, selecting or building would be noticed.
    const std::vector<char> before = SampleMapBytes();
    LoadSample();
    container.SelectEntityForUID(zovk::test::kSampleShip);
    const std::vector<ControlFacts> controls = NodeControls();
    const int32_t x0 = Windows().NodePaneWindow->GetLeftBorderWidth();

    const std::vector<ControlFacts> name = Row(controls, u"Name");
    // The size is asserted before the row is indexed, because a missing row would otherwise be
    // read out of bounds.
    ASSERT_EQ(name.size(), 2u);
    EXPECT_EQ(name[0].y, Y0() + 15);
    EXPECT_EQ(name[1].value, u"Ship");
    const std::vector<ControlFacts> definition = Row(controls, u"Player Definition");
    ASSERT_EQ(definition.size(), 3u);
    // The first rows step by 30 from the name: Y0() + 15, then 45 for the definition, 75 for the
    // team and 105 for the input controller.
    EXPECT_EQ(definition[0].y, name[0].y + 30);
    EXPECT_EQ(definition[1].caption, u"Skyship");
    EXPECT_EQ(definition[2].caption, u"Go to Definition");
    EXPECT_EQ(definition[2].x, x0 + 280);
    EXPECT_EQ(definition[2].w, 18);
    EXPECT_EQ(RowY(controls, u"Team"), definition[0].y + 30);
    EXPECT_EQ(ValueAfterLabel(controls, u"Team")->value, u"Enemy Team 1");
    const std::vector<ControlFacts> controller = Row(controls, u"Input Controller");
    ASSERT_EQ(controller.size(), 2u);
    EXPECT_EQ(controller[0].y, RowY(controls, u"Team") + 30);
    EXPECT_EQ(controller[1].value, u"1");
    // The controller number is a whole number from 1 to 4, so the step must be 1.
    EXPECT_EQ(Spin(&controller[1])->GetMinimum(), 1.0f);
    EXPECT_EQ(Spin(&controller[1])->GetMaximum(), 4.0f);
    EXPECT_EQ(Spin(&controller[1])->GetStep(), 1.0f);

    // The bubble has a body, so it may be attached to a tag; the ship names one it has not.
    const std::vector<ControlFacts> shield = Row(controls, u"Shield Definition");
    ASSERT_EQ(shield.size(), 4u);
    EXPECT_EQ(shield[1].caption, u"Bubble");
    EXPECT_EQ(shield[2].caption, u"Delete");
    // The shield row puts a Delete button at 280, where the definition row has its Go to
    // Definition button, and therefore moves Go to Definition 20 to the right.
    EXPECT_EQ(shield[2].x, x0 + 280);
    EXPECT_EQ(shield[3].caption, u"Go to Definition");
    EXPECT_EQ(shield[3].x, x0 + 300);
    const std::vector<ControlFacts> tag = Row(controls, u"Attach To Tag");
    ASSERT_EQ(tag.size(), 2u);
    EXPECT_EQ(tag[0].y, shield[0].y + 20);
    EXPECT_EQ(tag[1].caption, u"No Tag Selected");
    // Weapon slots have a row labelled "Enabled" too, so the search starts below the tag row to
    // find the one that belongs to the shield.
    EXPECT_EQ(RowYBelow(controls, u"Enabled", tag[0].y), tag[0].y + 20);
    // RowY gives -1 when no row has the label, which is how this test states that a row is absent.
    EXPECT_EQ(RowY(controls, u"Movement Spline"), -1);

    // The blaster's slot labels its last row "Enabled"; the shield, the transform, the parent and
    // the visibility rows follow, each from the separator before it.
    const int32_t slot = RowY(controls, u"Weapon Slot 1");
    EXPECT_EQ(slot, SeparatorAbove(controls, slot) + 20);
    EXPECT_EQ(RowYBelow(controls, u"Enabled", slot), slot + 80);
    EXPECT_EQ(shield[0].y, SeparatorAbove(controls, shield[0].y) + 20);
    const int32_t position = RowY(controls, u"Position");
    // The separator stands 30 below the shield's last row and the position 20 below the separator,
    // so the groups are 50 apart.
    EXPECT_EQ(SeparatorAbove(controls, position), RowYBelow(controls, u"Enabled", tag[0].y) + 30);
    EXPECT_EQ(position, SeparatorAbove(controls, position) + 20);
    EXPECT_EQ(RowY(controls, u"Rotation"), -1);
    const int32_t parent = RowY(controls, u"Parent Entity");
    EXPECT_EQ(parent, SeparatorAbove(controls, parent) + 20);
    EXPECT_EQ(RowY(controls, u"Hidden"), RowY(controls, u"Use Health") + 30);

    EXPECT_EQ(SampleMapBytes(), before);
}

TEST_F(PlayerPane, AMovementSplineRowComesWithASplineActionOnAnyOfTheEightAxes) {
    // Nodes 1 to 5 pair the definitions with a path that exists, none at all, or one that cannot
    // be found. Node 3 names a valid path, yet its axes hold no spline action, so the row must
    // still be missing.
    Load({PlayerNode(1, kSplineDefinition, kPathUID, -1), PlayerNode(2, kLastAxisSpline, -1, -1),
          PlayerNode(3, kNoSplineDefinition, kPathUID, -1), PlayerNode(4, kSplineDefinition, 99, -1),
          PlayerNode(5, 0, kPathUID, -1)},
         Definitions(), {Path()});
    struct Case {
        int32_t uid;
        const char16_t* definition;  // null: no "Go to Definition"
        const char16_t* spline;      // null: no row
        int32_t splineWidth;
    };
    const Case cases[] = {
        {1, u"Rail Runner", u"Ridge", 140},
        {2, u"Strafer", u"None", 120},
        {3, u"Free Flyer", nullptr, 0},
        {4, u"Rail Runner", u"Error", 140},  // no element of that UID
        {5, nullptr, u"Ridge", 140},         // definition 0 looks up the first definition
    };
    for (const Case& c : cases) {
        container.SelectEntityForUID(c.uid);
        const std::vector<ControlFacts> controls = NodeControls();
        const std::vector<ControlFacts> definition = Row(controls, u"Player Definition");
        // A definition that is found gives three controls: label, name and button. Without one,
        // the button is left out and the text reads "None".
        ASSERT_EQ(definition.size(), c.definition ? 3u : 2u) << c.uid;
        EXPECT_EQ(definition[1].caption, c.definition ? c.definition : u"None") << c.uid;
        EXPECT_LE(definition[1].w, c.definition ? 140 : 100) << c.uid;  // a text as wide as it needs
        const std::vector<ControlFacts> spline = Row(controls, u"Movement Spline");
        ASSERT_EQ(spline.size(), c.spline ? 2u : 0u) << c.uid;
        // Without a spline row there is nothing to index below, so the remaining checks are
        // skipped for this case.
        if (!c.spline) continue;
        EXPECT_EQ(spline[1].caption, c.spline) << c.uid;
        EXPECT_LE(spline[1].w, c.splineWidth) << c.uid;
        // The separator after it stands 35 lower.
        const ControlFacts* separator = nullptr;
        // Each match replaces the one before, so the loop ends on the last separator in list order
        // that lies below the spline row. With the row at 300 it has to stand at 335.
        for (const ControlFacts& control : controls) {
            if (control.kind == ControlKind::Separator && control.y > spline[0].y) separator = &control;
        }
        ASSERT_NE(separator, nullptr);
        EXPECT_EQ(separator->y, spline[0].y + 35) << c.uid;
    }
}

TEST_F(PlayerPane, TheShieldRowsFollowTheShieldAndItsBody) {
    // Only this node has a shield with a body. Its tag is -1, so the tag row is expected while no
    // tag is chosen, and shieldEnabled is 1 for the check after the loop.
    testsupport::NodeRecordFields tagged = PlayerNode(3, kSplineDefinition, -1, levelnodes::kShieldDefinition);
    tagged.shieldTag = -1;
    tagged.shieldEnabled = 1;
    Load({PlayerNode(1, kNoSplineDefinition, -1, -1), PlayerNode(2, kNoSplineDefinition, -1, kBareShield), tagged},
         Definitions());
    struct Case {
        int32_t uid;
        const char16_t* shield;
        size_t shieldControls;
        bool tagRow;
        const char16_t* lastRow;  // the row the separator follows
        int32_t separatorStep;
    };
    // Without a shield the row holds only its label and "None", and the separator follows 50 below
    // it. With a shield two buttons are added and an "Enabled" row comes last, with the separator
    // 30 below that row. The tag row depends on the body, not on the shield alone.
    const Case cases[] = {
        {1, u"None", 2, false, u"Shield Definition", 50},
        {2, u"Plain", 4, false, u"Enabled", 30},
        {3, u"Bubble", 4, true, u"Enabled", 30},
    };
    for (const Case& c : cases) {
        container.SelectEntityForUID(c.uid);
        const std::vector<ControlFacts> controls = NodeControls();
        const std::vector<ControlFacts> shield = Row(controls, u"Shield Definition");
        ASSERT_EQ(shield.size(), c.shieldControls) << c.uid;
        EXPECT_EQ(shield[1].caption, c.shield) << c.uid;
        EXPECT_EQ(RowY(controls, u"Attach To Tag") != -1, c.tagRow) << c.uid;
        const int32_t last = RowY(controls, c.lastRow);
        ASSERT_NE(last, -1) << c.uid;
        const ControlFacts* separator = nullptr;
        for (const ControlFacts& control : controls) {
            // Here the first separator below the row is kept, since later groups of the pane have
            // separators of their own further down.
            if (!separator && control.kind == ControlKind::Separator && control.y > last) separator = &control;
        }
        ASSERT_NE(separator, nullptr) << c.uid;
        EXPECT_EQ(separator->y, last + c.separatorStep) << c.uid;
        EXPECT_EQ(separator->w, 250) << c.uid;
    }
    // The loop leaves node 3 selected, so this snapshot shows the shieldEnabled value set on the
    // tagged node.
    EXPECT_EQ(ValueAfterLabel(NodeControls(), u"Enabled")->value, u"1");
}

TEST_F(PlayerPane, ACloneLosesEveryTabAfterItsRowsAndKeepsTheTabStrip) {
    testsupport::NodeRecordFields clone = PlayerNode(2, kNoSplineDefinition, -1, -1);
    clone.cloneSource = 1;
    Load({PlayerNode(1, kNoSplineDefinition, -1, -1), clone}, Definitions());
    // The source node is selected first so that there are tabs to lose. An empty strip after the
    // clone would prove little without it.
    container.SelectEntityForUID(1);
    ASSERT_FALSE(TabTitles().empty());
    container.SelectEntityForUID(2);
    EXPECT_EQ(TabTitles(), u"");
    // For a player clone the strip itself stays visible although its tabs are gone, unlike the
    // scenery pane, which hides it.
    EXPECT_FALSE(Windows().PropertyTabs->IsBarHidden());
    EXPECT_EQ(RowY(NodeControls(), u"Name"), Y0() + 15);
}

TEST_F(PlayerPane, TheSampleShipAsDrawn) {
    LoadSample();
    container.SelectEntityForUID(zovk::test::kSampleShip);
    // The picture covers what the row checks leave out, such as how the controls are drawn.
    EXPECT_TRUE(testsupport::MatchesExpectedPicture(Draw({Windows().NodePaneWindow}), "player-pane", Check()));
}

}  // namespace
