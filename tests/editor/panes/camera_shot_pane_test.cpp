// The map-element property grid and the camera-shot pane: which pane a selected element gets,
// and the shot's rows for the sample game's shot and for each movement style.
#include <gtest/gtest.h>

#include "editor/panes/camera_shot_pane.h"
#include "engine/gui/check_box.h"
#include "engine/gui/spin_box.h"
#include "tests/editor/element_host.h"
#include "tests/support/camera_shot_writer.h"
#include "tests/support/npc_generator_record_writer.h"
#include "tests/support/spline_record_writer.h"

namespace {

using testsupport::ControlFacts;
using zovk::test::ElementHost;
using zovk::test::Find;
using zovk::test::RowAfter;
using zovk::test::RowOf;
using zovk::test::kMapVersion;

// Packs a shot's record bytes into a map element. The record is written for the same version as
// the map around it, since the two are read together.
testsupport::ElementRecordFields ShotElement(int32_t uid, const testsupport::CameraShotFields& shot) {
    testsupport::ElementRecordFields element;
    element.uid = uid;
    element.kind = static_cast<int32_t>(MapElementKind::CameraShot);
    element.record = testsupport::CameraShotRecord(zovk::test::kMapVersion, shot).Data();
    return element;
}

testsupport::ElementRecordFields PathElement(int32_t uid, std::u16string name) {
    testsupport::SplineRecordFields spline;
    // The UID goes into the spline's own record and into the element that carries it, and the two
    // must agree.
    spline.uid = uid;
    spline.name = std::move(name);
    spline.points = {{0, 0, 0}, {10, 0, 0}};
    // One length per point: 10 to the next point, and 0 for the last, which has none after it.
    spline.segmentLengths = {10, 0};
    testsupport::ElementRecordFields element;
    element.uid = uid;
    element.kind = static_cast<int32_t>(MapElementKind::Spline);
    element.record = testsupport::SplineRecord(spline).Data();
    return element;
}

class CameraShotPane : public ElementHost {};

TEST_F(CameraShotPane, TheSampleShotShowsItsValuesOnTheShotColumns) {
    LoadSampleMap();
    // Read before the selection, because selecting the element is what builds the pane; the
    // comparison at the end therefore covers the build.
    const std::vector<char> before = MapBytes();
    container.SelectEntityForUID(FirstOfKind(MapElementKind::CameraShot));
    const std::vector<ControlFacts> pane = Pane();
    ASSERT_FALSE(pane.empty());
    EXPECT_TRUE(container.IsGridFilled());
    const ControlFacts& name = pane[0];
    EXPECT_EQ(name.caption, u"Name");
    // Places are measured from the window's origin, so they hold whatever its borders are.
    EXPECT_EQ(name.x, X0() + 5);
    EXPECT_EQ(name.y, Y0() + 15);
    EXPECT_EQ(pane[1].kind, ControlKind::TextBox);
    EXPECT_EQ(pane[1].value, u"Field");
    EXPECT_EQ(pane[1].x, X0() + 120);
    EXPECT_EQ(pane[2].kind, ControlKind::Image);
    EXPECT_EQ(pane[2].y, Y0() + 45);
    // The vector rows below follow one pattern: axes 24 apart and 30 after the last one. Position
    // at 195 therefore puts Rotation at 195 + 24 + 24 + 30 = 273.
    EXPECT_EQ(RowOf(pane, u"Position"), Y0() + 195);
    const std::vector<ControlFacts> position = RowAfter(pane, u"Position");
    // RowAfter leaves out the label itself, so two controls remain on this line: the axis name and
    // its number field. Y and Z stand on lines of their own.
    ASSERT_EQ(position.size(), 2u);
    EXPECT_EQ(position[0].caption, u"X");
    EXPECT_EQ(position[0].x, X0() + 120);
    EXPECT_EQ(position[1].value, u"0.00");
    EXPECT_EQ(position[1].x, X0() + 190);
    EXPECT_EQ(RowOf(pane, u"Rotation"), Y0() + 273);
    EXPECT_NE(Find(pane, u"Pitch"), nullptr);
    // An untracked shot: "None" and no picture button.
    const std::vector<ControlFacts> tracking = RowAfter(pane, u"Tracking Entity");
    ASSERT_EQ(tracking.size(), 1u);
    EXPECT_EQ(tracking[0].caption, u"None");
    EXPECT_EQ(RowAfter(pane, u"Tracking Distance")[0].value, u"640.00");
    EXPECT_EQ(RowAfter(pane, u"Movement Style")[0].value, u"Static");
    EXPECT_EQ(RowOf(pane, u"Lock Camera"), RowOf(pane, u"Movement Style") + 30);
    EXPECT_EQ(Find(pane, u"Follow Spline"), nullptr);
    EXPECT_EQ(Find(pane, u"Velocity"), nullptr);
    // The active areas name nothing yet keep their buttons.
    const std::vector<ControlFacts> area = RowAfter(pane, u"Camera Active Area");
    // Unlike the tracking row, which has its button only when a node is tracked, this row has one
    // even while it says "None".
    ASSERT_EQ(area.size(), 2u);
    EXPECT_EQ(area[0].caption, u"None");
    EXPECT_EQ(area[1].kind, ControlKind::Button);
    EXPECT_EQ(area[1].x, X0() + 280);
    EXPECT_EQ(RowAfter(pane, u"Parent Entity")[0].caption, u"None");
    EXPECT_EQ(Find(pane, u"Parent Entity")->x, X0() + 10);
    EXPECT_EQ(Find(pane, u"Tag")->x, X0() + 40);
    EXPECT_EQ(Find(pane, u"Starting Camera")->value, u"1");
    EXPECT_EQ(Find(pane, u"Move To Editor Camera")->kind, ControlKind::Button);
    EXPECT_NE(CameraShotPaneRecord().startingShot, nullptr);
    EXPECT_EQ(MapBytes(), before);
}

TEST_F(CameraShotPane, TheLockBoxesAreKeptInAxisOrderOneRowApart) {
    LoadSampleMap();
    container.SelectEntityForUID(FirstOfKind(MapElementKind::CameraShot));
    // Pane() comes first because the boxes checked below are those of the pane as it is built at
    // that point.
    const int32_t lockRow = RowOf(Pane(), u"Lock Camera");
    for (int axis = 0; axis < 3; ++axis) {
        const CDXCheckBox* box = CameraShotPaneRecord().lock[axis];
        ASSERT_NE(box, nullptr) << axis;
        // Checked through the record and not by caption: a box kept under the wrong axis would
        // stand on another row.
        EXPECT_EQ(testsupport::FactsOf(*box).y, lockRow + axis * PaneRows::kRowStep) << axis;
    }
}

TEST_F(CameraShotPane, TheMovementStyleDecidesTheRowsAboveLockCamera) {
    struct Case {
        int32_t mode;
        int32_t pathSpline;
        const char16_t* selected;
        const char16_t* spline;  // null: no "Follow Spline" row
        bool velocity;
        int32_t lockBelowStyle;
        bool logsMissingSphere;
    };
    // Style 3 has no item in the list and shows "Static". A path spline of 0 means none and is
    // silent, while 999 is looked up, not found and logged; both read "None". The distances add up
    // from the rows between: 30 for none, 30 + 24 + 30 = 84 for spline and speed, 30 + 24 + 24 +
    // 30 = 108 for the three velocity axes.
    const Case cases[] = {
        {0, -1, u"Static", nullptr, false, 30, false},
        {2, -1, u"Rotate", nullptr, false, 30, false},
        {3, -1, u"Static", nullptr, false, 30, false},
        {5, 60, u"Spline", u"Rail", false, 84, false},
        {5, 0, u"Spline", u"None", false, 84, false},
        {5, 999, u"Spline", u"None", false, 84, true},
        {6, -1, u"Velocity", nullptr, true, 108, false},
    };
    std::vector<testsupport::ElementRecordFields> elements{PathElement(60, u"Rail")};
    for (size_t i = 0; i < std::size(cases); ++i) {
        testsupport::CameraShotFields shot;
        shot.movementStyle = cases[i].mode;
        shot.pathSpline = cases[i].pathSpline;
        // Every shot gets a velocity, so the missing rows in the other styles come from the style
        // and not from an empty value.
        shot.velocity = {1, 2, 3};
        // The UID is 70 plus the case's index, which is how the second loop finds the shot of a
        // case again.
        elements.push_back(ShotElement(static_cast<int32_t>(70 + i), shot));
    }
    LoadElements(elements);
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        const Case& c = cases[i];
        // The log grows over the whole test. Its length is taken before the selection that builds
        // the pane, so the search below sees only what this case wrote and not the message of an
        // earlier one.
        const size_t logBefore = SystemLog().size();
        container.SelectEntityForUID(static_cast<int32_t>(70 + i));
        const std::vector<ControlFacts> pane = Pane();
        EXPECT_EQ(RowAfter(pane, u"Movement Style")[0].value, c.selected);
        const ControlFacts* follow = Find(pane, u"Follow Spline");
        // Stops the case if the row is there when it should not be, or the reverse, because the
        // lines below read through the pointer.
        ASSERT_EQ(follow != nullptr, c.spline != nullptr);
        if (c.spline) {
            EXPECT_EQ(RowAfter(pane, u"Follow Spline")[0].caption, c.spline);
            EXPECT_EQ(RowOf(pane, u"Speed"), follow->y + 24);
        }
        EXPECT_EQ(Find(pane, u"Velocity") != nullptr, c.velocity);
        if (c.velocity) {
            const std::vector<ControlFacts> velocity = RowAfter(pane, u"Velocity");
            // Velocity's axis names start at 160, not at the 120 of Position.
            EXPECT_EQ(velocity[0].x, X0() + 160);
            EXPECT_EQ(velocity[1].value, u"1.00");
        }
        EXPECT_EQ(RowOf(pane, u"Lock Camera") - RowOf(pane, u"Movement Style"), c.lockBelowStyle);
        const bool logged =
            SystemLog().substr(logBefore).find("Invalid Sphere UID.  UID was not found.") != std::string::npos;
        EXPECT_EQ(logged, c.logsMissingSphere);
    }
}

TEST_F(CameraShotPane, ATrackedNodeIsNamedWithItsButtonAndTheOffsetStepsByTen) {
    testsupport::CameraShotFields shot;
    // The UID of the node loaded beside the shot, used both as the tracked and as the followed
    // entity, so the two rows must show the same name.
    shot.trackedEntity = 5;
    shot.targetOffset = {0, 10, 0};
    shot.followedUid = 5;
    shot.tagIndex = 0;
    LoadElements({ShotElement(70, shot)}, {zovk::test::Node(5, LevelNodeKind::NPC)});
    container.SelectEntityForUID(70);
    const std::vector<ControlFacts> pane = Pane();
    const std::vector<ControlFacts> tracking = RowAfter(pane, u"Tracking Entity");
    // The name and, now that something is tracked, the small button that an untracked shot lacks.
    ASSERT_EQ(tracking.size(), 2u);
    EXPECT_EQ(tracking[0].caption, NodeAt(0).name);
    EXPECT_EQ(tracking[1].x, X0() + 280);
    EXPECT_EQ(tracking[1].w, 16);
    EXPECT_EQ(RowAfter(pane, u"Parent Entity")[0].caption, NodeAt(0).name);
    // The node has no model information: no tag point to name.
    EXPECT_EQ(RowAfter(pane, u"Tag")[0].caption, u"None");
    // Position and target offset are both vectors but move by different steps, 0.1 and 10, so the
    // step is set per row group.
    EXPECT_EQ(CameraShotPaneRecord().targetOffset.y->GetStep(), 10.0f);
    EXPECT_EQ(CameraShotPaneRecord().position.y->GetStep(), 0.1f);
}

TEST_F(CameraShotPane, AGeneratorElementBuildsNothingAndLeavesTheWindowAsItWas) {
    testsupport::ElementRecordFields generator;
    generator.uid = 71;
    generator.kind = static_cast<int32_t>(MapElementKind::NPCGenerator);
    generator.record = testsupport::GeneratorRecord(kMapVersion).Data();
    LoadElements({ShotElement(70, {}), generator});
    container.SelectEntityForUID(70);
    // The shot is selected first so that there are rows in the window that could be lost.
    const size_t shown = Pane().size();
    container.SelectEntityForUID(71);
    // The shot's controls are still shown after the generator is selected, yet the record below is
    // emptied. Code that works through the record must therefore expect null even while the window
    // has rows.
    EXPECT_EQ(Pane().size(), shown);
    EXPECT_EQ(CameraShotPaneRecord().name, nullptr);
    EXPECT_TRUE(container.IsGridFilled());
}

}  // namespace
