// The NPC generator node's pane: the generator's settings and one spawn point at a time, for the
// sample game's generator and for small ones of the node fixtures.
#include <gtest/gtest.h>

#include "editor/panes/npc_generator_pane.h"
#include "editor/kit/pane_rows.h"
#include "engine/gui/gui_window.h"
#include "tests/editor/node_panes_fixture.h"

namespace {

using testsupport::ControlFacts;
using zovk::test::Node;
using zovk::test::NodePanes;

// Fixture for the generator's pane. Selecting a node fills the pane, and the tests read the
// controls back as facts: kind, caption, value and place.
class NPCGeneratorPane : public NodePanes {
protected:
    // A generator node with these spawn points.
    static testsupport::NodeRecordFields Generator(int32_t uid, std::vector<testsupport::SpawnPointFields> points) {
        // The spawn points go into a generator record, and its bytes are attached to the node's
        // own record, so the generator is loaded along with the node.
        testsupport::NodeRecordFields node = Node(uid, LevelNodeKind::NPCGenerator);
        testsupport::GeneratorRecordFields generator;
        generator.points = std::move(points);
        node.generatorRecord = testsupport::GeneratorRecord(50, generator).Data();
        return node;
    }
    // Fills the pane again without a new selection, so that a spawn point number set by the test
    // is the one the pane starts from.
    void Rebuild() { FillNPCGeneratorPane(editor.Panes(), container, false); }
};

TEST_F(NPCGeneratorPane, TheSampleHiveShowsItsNPCItsLimitsAndItsFirstSpawnPointWithoutTouchingTheMap) {
    // Kept to compare with the map at the end: showing a node must not change a byte of it.
    const std::vector<char> before = SampleMapBytes();
    LoadSample();
    container.SelectEntityForUID(zovk::test::kSampleHive);
    const std::vector<ControlFacts> controls = NodeControls();
    // Places are checked from the window's borders, so the expected numbers do not depend on how
    // thick the frame is.
    const int32_t x0 = Windows().NodePaneWindow->GetLeftBorderWidth();

    const std::vector<ControlFacts> name = Row(controls, u"Name");
    ASSERT_EQ(name.size(), 2u);
    EXPECT_EQ(name[0].y, Y0() + 15);
    EXPECT_EQ(name[1].value, u"Hive");
    EXPECT_EQ(name[1].w, 120);
    const std::vector<ControlFacts> definition = Row(controls, u"NPC Definition");
    // Label, definition and the button that goes to it. The button is there because the node has a
    // definition; with none the row has two controls.
    ASSERT_EQ(definition.size(), 3u);
    EXPECT_EQ(definition[0].y, name[0].y + 30);
    EXPECT_EQ(definition[1].caption, u"Dart");
    EXPECT_EQ(definition[2].caption, u"Go to Definition");
    EXPECT_EQ(definition[2].x, x0 + 280);
    EXPECT_EQ(definition[2].w, 18);
    EXPECT_EQ(ValueAfterLabel(controls, u"Team")->value, u"Enemy Team 2");

    // The hive's gun in its first slot, shown as a generator's slots are, then room for another.
    const int32_t slot = RowY(controls, u"Weapon Slot 1");
    EXPECT_EQ(slot, SeparatorAbove(controls, slot) + 20);
    EXPECT_EQ(ValueAfterLabel(controls, u"Weapon Definition")->caption, u"Pulse Gun");
    EXPECT_EQ(RowY(controls, u"Fire From Tag"), slot + 60);
    const std::optional<ControlFacts> addWeapon = zovk::test::Find(controls, ControlKind::Button, u"Add Weapon");
    ASSERT_TRUE(addWeapon);
    EXPECT_EQ(addWeapon->y, RowY(controls, u"Enabled") + 30);
    // The separator comes 40 below the button and the next row 20 below the separator, which makes
    // the 60 checked next.
    EXPECT_EQ(SeparatorAbove(controls, RowY(controls, u"Min Spawn Time")), addWeapon->y + 40);
    EXPECT_EQ(RowY(controls, u"Min Spawn Time"), addWeapon->y + 60);

    struct Shown {
        const char16_t* label;
        const char16_t* value;
        int32_t step;  // from the row before in this table
    };
    // Rows of one pair are 24 apart and a new pair starts 30 lower. Coordinates follows after 40.
    const Shown shown[] = {
        {u"Min Spawn Time", u"1.50", 0},   {u"Max Spawn Time", u"3.00", 24}, {u"Min Generated", u"1", 30},
        {u"Max Generated", u"2", 24},      {u"Max Active", u"6", 30},        {u"Max Can Generate", u"40", 24},
        {u"Coordinates", u"Fixed Position", 40},
    };
    // Below 0 means that no row has been seen yet, so the first row's step of 0 is not compared.
    int32_t y = -1;
    for (const Shown& row : shown) {
        const std::vector<ControlFacts> facts = Row(controls, row.label);
        ASSERT_EQ(facts.size(), 2u) << zovk::test::Ascii(row.label);
        EXPECT_EQ(facts[1].value, row.value) << zovk::test::Ascii(row.label);
        if (y >= 0) {
            EXPECT_EQ(facts[0].y, y + row.step) << zovk::test::Ascii(row.label);
        }
        y = facts[0].y;
    }

    const std::vector<ControlFacts> number = Row(controls, u"Spawn Point Number");
    ASSERT_EQ(number.size(), 2u);
    EXPECT_EQ(number[1].value, u"0");
    // Spawn points are numbered from 0, so the maximum is their count less one: 2 stands for three
    // points.
    EXPECT_EQ(Spin(&number[1])->GetMinimum(), 0.0f);
    EXPECT_EQ(Spin(&number[1])->GetMaximum(), 2.0f);
    const std::vector<ControlFacts> position = Row(controls, u"Position");
    // The row holds the label, the axis letter X and its spin box, so the value is at index 2. Y
    // and Z have rows of their own below.
    ASSERT_EQ(position.size(), 3u);
    EXPECT_EQ(position[0].x, x0 + 30);
    EXPECT_EQ(position[0].y, number[0].y + 30);
    EXPECT_EQ(position[2].value, u"-150.00");
    EXPECT_EQ(ValueAfterLabel(controls, u"Y")->value, u"220.00");
    EXPECT_EQ(Row(controls, u"Rotation")[0].y, RowY(controls, u"Z") + 40);
    // Two axis steps of 24 lead from the first angle, on the Rotation row, down to Roll.
    EXPECT_EQ(RowY(controls, u"Roll"), RowY(controls, u"Rotation") + 48);

    // The spawn point's rows sit in their box; the visibility rows come 60 below the last buttons.
    const std::optional<ControlFacts> box = zovk::test::Find(controls, ControlKind::GroupBox, u"");
    ASSERT_TRUE(box);
    EXPECT_EQ(box->x, x0 + 3);
    EXPECT_EQ(box->y, number[0].y - 10);
    EXPECT_EQ(box->w, 305);
    // With the number row at n the box starts at n - 10 and ends at n + 306. If the position's
    // axes are 24 apart, Roll is at n + 166 and Add To End at n + 276, which leaves 30 from the
    // top of that button to the bottom of the box.
    EXPECT_EQ(box->h, 316);
    const std::optional<ControlFacts> addToEnd = zovk::test::Find(controls, ControlKind::Button, u"Add To End");
    ASSERT_TRUE(addToEnd);
    EXPECT_EQ(addToEnd->x, x0 + 140);
    EXPECT_EQ(addToEnd->y, RowY(controls, u"Roll") + 110);
    EXPECT_EQ(RowY(controls, u"Hidden"), addToEnd->y + 60);
    // The weapon slot has an Enabled row too, higher up, so the search starts below the button to
    // find the node's own.
    EXPECT_EQ(RowYBelow(controls, u"Enabled", addToEnd->y), addToEnd->y + 80);
    // Caption and value are joined to check both at once: the pane's last control is captioned
    // Enabled and its value is 1.
    EXPECT_EQ(controls.back().caption + controls.back().value, u"Enabled1");

    // The active area, then the spawn point's box.
    EXPECT_EQ(RowY(controls, u"Active Area"), RowY(controls, u"Coordinates") + 40);
    // The AI page holds the rows of the hive's first state's steps, without sections.
    const std::vector<ControlFacts> ai = testsupport::ControlsOf(Windows().AIPage);
    ASSERT_FALSE(ai.empty());
    // The step rows' cursor starts 45 below the node window's top border.
    EXPECT_GE(ai.front().y, Y0() + 45);
    // The first row may start anywhere from the cursor up to, but not including, one row step
    // below it.
    EXPECT_LT(ai.front().y, Y0() + 45 + PaneRows::kRowStep);
    EXPECT_FALSE(zovk::test::Find(ai, ControlKind::AccordionScope, u"Default"));

    EXPECT_EQ(SampleMapBytes(), before);
}

TEST_F(NPCGeneratorPane, TheSpawnPointShownIsTheCurrentOneWithinTheGeneratorsPoints) {
    // Three points with different positions and angles, so the values shown tell which point was
    // picked; the second node has none.
    Load({Generator(1, {{{1, 2, 3}, {0.5f, 0, 0}, 0, {}}, {{4, 5, 6}, {0, 0.5f, 0}, 0, {}},
                        {{7, 8, 9}, {0, 0, 1.5708f}, 0, {}}}),
          Generator(2, {})});
    struct Case {
        int32_t uid;
        int32_t current;
        int32_t shownNumber;
        float maximum;
        const char16_t* x;
        const char16_t* roll;  // in degrees
    };
    // The maximum is the count less one, so it is -1 without points. A number below 0 is raised to
    // 0, but one past the end is kept: 5 stays 5 while the rows show zeros.
    const Case cases[] = {
        {1, 2, 2, 2, u"7.00", u"90"},  // the third point
        {1, -1, 0, 2, u"1.00", u"0"},  // a number below 0 becomes 0
        {1, 5, 5, 2, u"0.00", u"0"},   // past the points: nothing to show
        {2, 0, 0, -1, u"0.00", u"0"},  // no points at all
    };
    for (const Case& c : cases) {
        container.SelectEntityForUID(c.uid);
        // Set after the selection and before the refill, so that the pane is built from this
        // number and not from whatever selecting left there.
        editor.Panes().CurrentSpawnPoint = c.current;
        Rebuild();
        const std::vector<ControlFacts> controls = NodeControls();
        EXPECT_EQ(editor.Panes().CurrentSpawnPoint, c.shownNumber) << c.current;
        const CDXSpinBox* number = Spin(ValueAfterLabel(controls, u"Spawn Point Number").get());
        ASSERT_NE(number, nullptr);
        EXPECT_EQ(number->GetMinimum(), 0.0f);
        EXPECT_EQ(number->GetMaximum(), c.maximum) << c.current;
        EXPECT_EQ(ValueAfterLabel(controls, u"X")->value, c.x) << c.current;
        EXPECT_EQ(ValueAfterLabel(controls, u"Roll")->value, c.roll) << c.current;
    }
}

TEST_F(NPCGeneratorPane, WhileANodeIsPlacedEveryRowStandsFortyLowerBelowStopPlacing) {
    Load({Node(1, LevelNodeKind::NPCGenerator)});
    container.SelectEntityForUID(1);
    // The rows outside placement, kept as the reference for the rows during it.
    const std::vector<ControlFacts> selected = NodeControls();
    container.SetPlacementMode(2);
    // The pane is filled again here so that it is read as built in the new mode.
    FillNPCGeneratorPane(editor.Panes(), container, false);
    std::vector<ControlFacts> placing = NodeControls();
    ASSERT_FALSE(placing.empty());
    EXPECT_EQ(placing[0].caption, u"Stop Placing");
    EXPECT_EQ(placing[0].kind, ControlKind::Button);
    EXPECT_EQ(placing[0].x, Windows().NodePaneWindow->GetLeftBorderWidth() + 120);
    EXPECT_EQ(placing[0].y, Y0() + 15);
    EXPECT_EQ(placing[0].w, 80);
    EXPECT_EQ(placing[0].h, 18);
    // With the extra button taken out, control i of one list matches control i of the other. The
    // size check that follows also keeps the indexing within both lists.
    placing.erase(placing.begin());
    ASSERT_EQ(placing.size(), selected.size());
    for (size_t i = 0; i < placing.size(); ++i) {
        EXPECT_EQ(placing[i].caption + placing[i].value, selected[i].caption + selected[i].value) << i;
        EXPECT_EQ(placing[i].y, selected[i].y + 40) << zovk::test::Ascii(placing[i].caption);
    }
}

TEST_F(NPCGeneratorPane, ANodeWithoutItsGeneratorIsLoggedAndShowsNothing) {
    Load({Node(1, LevelNodeKind::NPC), Node(2, LevelNodeKind::NPCGenerator)});
    delete NodeAt(1).generator;
    // The pane has to find a null pointer here, not one to the deleted generator.
    NodeAt(1).generator = nullptr;
    container.SelectEntityForUID(1);
    // A leftover label is put in the window by hand. Selecting the second node must clear it
    // although that node has nothing to show.
    PaneRows(Windows().NodePaneWindow, u"NPC").Label(u"Left over");
    container.SelectEntityForUID(2);
    EXPECT_TRUE(NodeControls().empty());
    EXPECT_NE(SystemLog().find("Error: FillNPCGeneratorPane: NPCGeneration is NULL.\n"), std::string::npos)
        << SystemLog();
}

TEST_F(NPCGeneratorPane, TheDefinitionTeamAndCoordinatesFollowTheNode) {
    testsupport::NodeRecordFields none = Node(1, LevelNodeKind::NPCGenerator);
    // Definition 0 means none: the row reads None and has no button to go to it.
    none.definition = 0;
    none.team = 5;
    testsupport::GeneratorRecordFields cameraRelative;
    // Coordinate type 2 reads Camera Relative. The other node keeps the record's default, which
    // reads Player Relative.
    cameraRelative.coordType = 2;
    none.generatorRecord = testsupport::GeneratorRecord(50, cameraRelative).Data();
    testsupport::NodeRecordFields missing = Node(2, LevelNodeKind::NPCGenerator);
    // No definition is expected under this number. The row still has three controls, button
    // included, unlike the row for definition 0.
    missing.definition = 9999;
    missing.team = -1;
    Load({none, missing});

    container.SelectEntityForUID(1);
    std::vector<ControlFacts> controls = NodeControls();
    EXPECT_EQ(Row(controls, u"NPC Definition").size(), 2u);
    EXPECT_EQ(ValueAfterLabel(controls, u"NPC Definition")->caption, u"None");
    EXPECT_EQ(ValueAfterLabel(controls, u"Team")->value, u"Neutral");
    EXPECT_EQ(ValueAfterLabel(controls, u"Coordinates")->value, u"Camera Relative");

    // An unknown definition shows the first one, which the definitions report; a stored team
    // below 0 leaves the first team selected.
    container.SelectEntityForUID(2);
    controls = NodeControls();
    EXPECT_EQ(Row(controls, u"NPC Definition").size(), 3u);
    EXPECT_EQ(ValueAfterLabel(controls, u"Team")->value, u"Player Team");
    EXPECT_EQ(ValueAfterLabel(controls, u"Coordinates")->value, u"Player Relative");
}

TEST_F(NPCGeneratorPane, ACloneLosesEveryTabAfterItsRows) {
    testsupport::NodeRecordFields clone = Node(2, LevelNodeKind::NPCGenerator);
    clone.cloneSource = 1;
    Load({Node(1, LevelNodeKind::NPCGenerator), clone});
    container.SelectEntityForUID(1);
    // Shows that the source node has tabs, so the empty titles below come from the clone and not
    // from a strip that never had any.
    ASSERT_FALSE(TabTitles().empty());
    container.SelectEntityForUID(2);
    EXPECT_EQ(TabTitles(), u"");
    // Losing the tabs must not cost the clone its rows; RowY gives -1 for a label that is not
    // found.
    EXPECT_NE(RowY(NodeControls(), u"Spawn Point Number"), -1);
}

TEST_F(NPCGeneratorPane, TheSampleHiveAsDrawn) {
    LoadSample();
    container.SelectEntityForUID(zovk::test::kSampleHive);
    // Scrolled down to the spawn point's box.
    Windows().NodePaneWindow->SetScrollPosition(420);
    // The picture covers what the checks on facts do not, such as how the box and its rows look
    // once scrolled.
    EXPECT_TRUE(testsupport::MatchesExpectedPicture(Draw({Windows().NodePaneWindow}), "npc-generator-pane", Check()));
}

}  // namespace
