// The trigger, timer and checkpoint panes: their rows by shape and list length, the names they
// look up, and the one change a pane makes, the removal of targets that no longer exist.
#include <gtest/gtest.h>

#include "basics/data/binary_writer.h"
#include "editor/panes/timer_pane.h"
#include "editor/panes/trigger_pane.h"
#include "game/systems/checkpoint.h"
#include "game/systems/timer.h"
#include "game/systems/trigger.h"
#include "tests/editor/element_host.h"
#include "tests/support/level_element_writer.h"
#include "tests/support/timer_record_writer.h"
#include "tests/support/trigger_record_writer.h"

namespace {

using testsupport::ControlFacts;
using zovk::test::Element;
using zovk::test::ElementHost;
using zovk::test::Find;
using zovk::test::kMapVersion;
using zovk::test::Node;
using zovk::test::RowAfter;
using zovk::test::RowOf;

// The uid goes into both the element and the trigger record inside it, so the two cannot disagree.
// The fields are taken by value, which lets a caller use one set for several elements.
testsupport::ElementRecordFields TriggerElement(int32_t uid, testsupport::TriggerRecordFields trigger) {
    trigger.uid = uid;
    return Element(uid, MapElementKind::Trigger, testsupport::TriggerRecord(kMapVersion, trigger).Data());
}

testsupport::ElementRecordFields TimerElement(int32_t uid, testsupport::TimerRecordFields timer) {
    timer.uid = uid;
    return Element(uid, MapElementKind::Timer, testsupport::TimerRecord(kMapVersion, timer).Data());
}

// Gives the bytes an object would be saved as. Comparing them checks everything that Save writes
// at once, so a change to an unrelated field shows up as well.
template <typename System>
std::vector<uint8_t> Saved(const System& system) {
    CBinaryWriter file;
    system.Save(file);
    return file.Data();
}

// The texts of the target rows between the two labels.
std::vector<std::u16string> TargetNames(const std::vector<ControlFacts>& pane, std::u16string_view from,
                                        std::u16string_view to) {
    // Both bounds are exclusive, so the labels themselves and any text on their rows are left out.
    // Button captions such as "Delete" are skipped because only static texts count.
    std::vector<std::u16string> names;
    const int32_t top = RowOf(pane, from), bottom = RowOf(pane, to);
    for (const ControlFacts& control : pane) {
        if (control.kind == ControlKind::StaticText && control.y > top && control.y < bottom) {
            names.push_back(control.caption);
        }
    }
    return names;
}

class LogicPanes : public ElementHost {};

TEST_F(LogicPanes, TargetsThatNoLongerExistLeaveTheTriggerAndNothingElseChanges) {
    testsupport::TriggerRecordFields fields;
    // 999, 998, 997 and 996 name nothing; 5 is a node, 30 another trigger's element.
    fields.enableTargets = {999, 5};
    fields.disableTargets = {998, 997, 30, 996};
    // No pop-up is named, so the only stale references are those in the target lists.
    fields.popUp = -1;
    testsupport::TriggerRecordFields side;
    side.name = u"Spot";
    side.enableTargets = side.disableTargets = {};
    LoadElements({TriggerElement(88, fields), TriggerElement(30, side)}, {Node(5, LevelNodeKind::NPC)});
    const std::vector<char> mapBefore = MapBytes();
    auto* trigger = dynamic_cast<Trigger*>(container.GetSphereFromUID(88)->system);
    ASSERT_NE(trigger, nullptr);
    // The copy is taken before the selection, since selecting the trigger is what builds the pane
    // and removes the stale targets. Each removal closes the gap, so the indices shift: {998, 997,
    // 30, 996} loses index 0 twice, leaving {30, 996}, and then index 1, leaving {30}.
    Trigger expected = *trigger;
    expected.RemoveEnableTarget(0);
    expected.RemoveDisableTarget(0);
    expected.RemoveDisableTarget(0);
    expected.RemoveDisableTarget(1);

    container.SelectEntityForUID(88);
    const SwitchTargets& targets = trigger->GetTargets();
    EXPECT_EQ(targets.enableCount, 1);
    EXPECT_EQ(targets.enable[0], 5);
    // A removed target's slot goes back to -1, so no old uid stays behind the count.
    EXPECT_EQ(targets.enable[1], -1);
    EXPECT_EQ(targets.disableCount, 1);
    EXPECT_EQ(targets.disable[0], 30);
    EXPECT_EQ(Saved(*trigger), Saved(expected));
    const std::vector<ControlFacts> pane = Pane();
    EXPECT_EQ(TargetNames(pane, u"Activate", u"Deactivate"), std::vector<std::u16string>{NodeAt(0).name});
    EXPECT_EQ(TargetNames(pane, u"Deactivate", u"Action"), std::vector<std::u16string>{u"Spot"});
    const std::vector<ControlFacts> row = RowAfter(pane, NodeAt(0).name);
    ASSERT_EQ(row.size(), 1u);
    EXPECT_EQ(row[0].caption, u"Delete");
    EXPECT_EQ(row[0].x, X0() + 280);
    EXPECT_EQ(Find(pane, NodeAt(0).name)->x, X0() + 40);
    // There is one delete button for each target left, not for each target loaded.
    EXPECT_EQ(TriggerPaneRecord().enableDeleteButtons.size(), 1u);
    EXPECT_EQ(TriggerPaneRecord().disableDeleteButtons.size(), 1u);
    // One target row takes 24, and the gap to the next label is 30.
    EXPECT_EQ(RowOf(pane, u"Deactivate"), RowOf(pane, u"Activate") + 24 + 30);
    // The pane writes nothing back to the map file.
    EXPECT_EQ(MapBytes(), mapBefore);
    // A second build finds nothing more to remove.
    container.SelectEntityForUID(88);
    EXPECT_EQ(Saved(*trigger), Saved(expected));
}

TEST_F(LogicPanes, ATargetWhoseElementHasNoObjectIsKeptThoughItHasNoName) {
    testsupport::LightRecordFields light;
    light.levelId = 1;
    testsupport::TriggerRecordFields fields;
    // 40 is an element of the map and 999 is nothing, so only 999 may be removed. Whether a target
    // exists is decided by its element, not by whether an object was made for it.
    fields.enableTargets = {40, 999};
    fields.disableTargets = {};
    // Without a light manager the light element is read without its light.
    g_pLightManager = nullptr;
    g_pLevelLightLink = nullptr;
    LoadElements({TriggerElement(88, fields),
                  Element(40, MapElementKind::Light, testsupport::GameLightRecord(kMapVersion, light).Data())});
    auto* trigger = dynamic_cast<Trigger*>(container.GetSphereFromUID(88)->system);
    ASSERT_NE(trigger, nullptr);
    container.SelectEntityForUID(88);
    EXPECT_EQ(trigger->GetTargets().enableCount, 1);
    EXPECT_EQ(trigger->GetTargets().enable[0], 40);
    const std::vector<ControlFacts> pane = Pane();
    EXPECT_TRUE(TargetNames(pane, u"Activate", u"Deactivate").empty());
    // The kept target has no name and takes up no row either: the distance is the 30 of an empty
    // list, without the 24 of a target row.
    EXPECT_EQ(RowOf(pane, u"Deactivate"), RowOf(pane, u"Activate") + 30);
}

TEST_F(LogicPanes, TheTriggersShapeDecidesItsSizeRowsAndItsNamesAreLookedUp) {
    testsupport::TriggerRecordFields sphere;
    sphere.enableTargets = sphere.disableTargets = {};
    sphere.action = 4;
    sphere.upgrade = 12;
    sphere.popUp = -1;
    sphere.parentUID = 5;
    // The box starts as a copy of the sphere and differs only in shape, upgrade and parent, so any
    // other difference between the two panes comes from the shape.
    testsupport::TriggerRecordFields box = sphere;
    box.shape = 1;
    box.upgrade = 77;
    box.parentUID = -1;
    LoadElements({TriggerElement(88, sphere), TriggerElement(89, box)}, {Node(5, LevelNodeKind::Object)});
    container.SelectEntityForUID(88);
    std::vector<ControlFacts> pane = Pane();
    EXPECT_EQ(RowAfter(pane, u"Shape")[0].value, u"Sphere");
    const std::vector<ControlFacts> size = RowAfter(pane, u"Size");
    ASSERT_EQ(size.size(), 1u);
    EXPECT_EQ(size[0].value, u"10.00");
    EXPECT_EQ(size[0].x, X0() + 140);
    // A sphere has one size row and a box has three, 24 apart. The box's Activator row is
    // therefore 48 further down, as checked below.
    EXPECT_EQ(RowOf(pane, u"Activator"), RowOf(pane, u"Size") + 55);
    EXPECT_EQ(RowAfter(pane, u"Activator")[0].value, u"Player Only");
    // Empty lists: each list's row 30 below the one before.
    EXPECT_EQ(RowOf(pane, u"Deactivate"), RowOf(pane, u"Activate") + 30);
    EXPECT_EQ(RowOf(pane, u"Action"), RowOf(pane, u"Deactivate") + 30);
    EXPECT_EQ(RowAfter(pane, u"Action")[0].value, u"Level Complete");
    EXPECT_EQ(RowAfter(pane, u"Upgrade Activator")[0].caption, u"Overdrive");
    EXPECT_EQ(RowAfter(pane, u"Upgrade Activator")[0].w, 120);
    EXPECT_EQ(RowAfter(pane, u"Trigger Pop-Up")[0].caption, u"None");
    EXPECT_EQ(RowAfter(pane, u"Parent Entity")[0].caption, NodeAt(0).name);
    EXPECT_EQ(RowOf(pane, u"Enabled"), RowOf(pane, u"Tag") + 30);

    container.SelectEntityForUID(89);
    // The controls were copied out for the first trigger, so they have to be read again after the
    // selection changes.
    pane = Pane();
    EXPECT_EQ(RowAfter(pane, u"Shape")[0].value, u"Box");
    EXPECT_EQ(RowAfter(pane, u"Size")[0].caption, u"X");
    EXPECT_EQ(RowAfter(pane, u"Size")[0].x, X0() + 100);
    EXPECT_EQ(RowOf(pane, u"Activator"), RowOf(pane, u"Size") + 48 + 55);
    // An upgrade the definitions lack shows their first.
    EXPECT_EQ(RowAfter(pane, u"Upgrade Activator")[0].caption, u"Boost");
    EXPECT_EQ(RowAfter(pane, u"Parent Entity")[0].caption, u"None");
}

TEST_F(LogicPanes, TheSampleTimerCompletesTheLevelWithEmptyLists) {
    LoadSampleMap();
    container.SelectEntityForUID(FirstOfKind(MapElementKind::Timer));
    const std::vector<ControlFacts> pane = Pane();
    // Stops here if the sample map gave no pane, before the first element of a row is read.
    ASSERT_FALSE(pane.empty());
    EXPECT_EQ(RowAfter(pane, u"Name")[0].value, u"Sector");
    EXPECT_EQ(RowAfter(pane, u"Name")[0].x, X0() + 120);
    EXPECT_EQ(RowAfter(pane, u"Position")[0].x, X0() + 100);
    EXPECT_EQ(RowAfter(pane, u"Repeat")[0].value, u"0");
    EXPECT_EQ(RowAfter(pane, u"If level is reset")[0].value, u"Continue");
    // The sample's lists are both empty, so each label stands 30 below the one before, as in the
    // trigger pane.
    EXPECT_EQ(RowOf(pane, u"Activate"), RowOf(pane, u"If level is reset") + 55);
    EXPECT_EQ(RowOf(pane, u"Deactivate"), RowOf(pane, u"Activate") + 30);
    EXPECT_EQ(RowOf(pane, u"Action"), RowOf(pane, u"Deactivate") + 30);
    EXPECT_EQ(RowAfter(pane, u"Action")[0].value, u"Level Complete");
    EXPECT_EQ(RowAfter(pane, u"Upgrade Player")[0].caption, u"None");
    EXPECT_EQ(RowAfter(pane, u"Enabled")[0].value, u"1");
}

TEST_F(LogicPanes, ATimerLosesItsStaleTargetsAndAnUnlistedActionShowsNone) {
    testsupport::TimerRecordFields fields;
    // Of the enable targets only 6 names nothing. Removing index 1 leaves {5, 7}, the first and
    // second node, in their old order. The disable list loses its one target and ends empty.
    fields.enableTargets = {5, 6, 7};
    fields.disableTargets = {9};
    // The timer's action list has no entry for this action, so the pane shows "None". The saved
    // bytes compared below still hold the action, so showing it does not change it.
    fields.action = 1;
    fields.popUp = -1;
    LoadElements({TimerElement(77, fields)}, {Node(5, LevelNodeKind::NPC), Node(7, LevelNodeKind::Object)});
    auto* timer = dynamic_cast<Timer*>(container.GetSphereFromUID(77)->system);
    ASSERT_NE(timer, nullptr);
    // Copied before the timer is selected, because the selection already removes the stale
    // targets.
    Timer expected = *timer;
    expected.RemoveEnableTarget(1);
    expected.RemoveDisableTarget(0);
    container.SelectEntityForUID(77);
    EXPECT_EQ(Saved(*timer), Saved(expected));
    EXPECT_EQ(timer->GetTargets().enableCount, 2);
    const std::vector<ControlFacts> pane = Pane();
    EXPECT_EQ(TargetNames(pane, u"Activate", u"Deactivate"),
              (std::vector<std::u16string>{NodeAt(0).name, NodeAt(1).name}));
    EXPECT_EQ(TimerPaneRecord().enableDeleteButtons.size(), 2u);
    EXPECT_EQ(RowAfter(pane, u"Action")[0].value, u"None");
    EXPECT_EQ(RowAfter(pane, u"Upgrade Player")[0].caption, u"Boost");
}

TEST_F(LogicPanes, TheCheckpointsParentStandsBelowItsLastSizeRow) {
    testsupport::TriggerRecordFields sphere;
    sphere.parentUID = 5;
    // The parent is set to its first tag, yet the row must read "None", because the lookup finds
    // no tag points on the node.
    sphere.parentTag = 0;
    testsupport::TriggerRecordFields rectangle = sphere;
    rectangle.shape = 1;
    LoadElements({Element(60, MapElementKind::Checkpoint, testsupport::CheckpointRecord(kMapVersion, sphere).Data()),
                  Element(61, MapElementKind::Checkpoint, testsupport::CheckpointRecord(kMapVersion, rectangle).Data())},
                 {Node(5, LevelNodeKind::Object)});
    // The rectangle has two more size rows of 24 each, which moves the parent from 183 to 231.
    const int32_t parentRows[] = {183, 231};
    const char16_t* shapes[] = {u"Sphere", u"Rectangle"};
    for (int32_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        // The uids 60 and 61 follow the order of the two arrays above.
        container.SelectEntityForUID(60 + i);
        const std::vector<ControlFacts> pane = Pane();
        EXPECT_EQ(RowAfter(pane, u"Shape")[0].value, shapes[i]);
        EXPECT_EQ(RowAfter(pane, u"Shape")[0].w, 120);
        EXPECT_EQ(RowOf(pane, u"Parent Entity"), Y0() + parentRows[i]);
        EXPECT_EQ(RowAfter(pane, u"Parent Entity")[0].caption, NodeAt(0).name);
        // The node has no model information, so no tag point to name.
        EXPECT_EQ(RowAfter(pane, u"Tag")[0].caption, u"None");
        EXPECT_EQ(RowOf(pane, u"Enabled"), RowOf(pane, u"Tag") + 30);
    }
}

}  // namespace
