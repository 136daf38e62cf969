// The records the panes keep of their controls, as the editor floor forgets them: each pane
// keeps one for the whole run, so the flow's call and a floor that goes must leave none of them
// pointing at controls of the windows that went.
#include <gtest/gtest.h>

#include "editor/panes/action_pane.h"
#include "editor/panes/effects_pane.h"
#include "editor/panes/npc_pane.h"
#include "editor/panes/property_grid.h"
#include "editor/panes/scenery_pane.h"
#include "editor/panes/sprite_pane.h"
#include "editor/panes/timer_pane.h"
#include "tests/editor/element_host.h"
#include "tests/support/timer_record_writer.h"

namespace {

using zovk::test::Element;
using zovk::test::ElementHost;
using zovk::test::kMapVersion;
using zovk::test::Node;

constexpr int32_t kNodeUID = 1;
constexpr int32_t kTimerUID = 20;

testsupport::ElementRecordFields TimerElement() {
    testsupport::TimerRecordFields timer;
    timer.uid = kTimerUID;
    return Element(kTimerUID, MapElementKind::Timer, testsupport::TimerRecord(kMapVersion, timer).Data());
}

// One control of each kind of record an NPC node's selection fills: its pane, the entity
// editor's pages, the actions and the effects.
struct NodeProbe {
    const char* record;
    const void* (*control)();
};
const NodeProbe kNodeProbes[] = {
    {"npc", [] { return static_cast<const void*>(NPCPaneRecord().name); }},
    {"sprite", [] { return static_cast<const void*>(SpritePaneRecord().image); }},
    {"action", [] { return static_cast<const void*>(ActionPaneRecord().eventText); }},
    {"effects", [] { return static_cast<const void*>(EffectsPaneRecord().eventText); }},
};

class FloorRecords : public ElementHost {};

TEST_F(FloorRecords, AnElementsGridAndTheFlowsCallForgetEveryPanesRecord) {
    LoadElements({TimerElement()}, {Node(kNodeUID, LevelNodeKind::NPC)});
    container.SelectEntityForUID(kNodeUID);
    for (const NodeProbe& probe : kNodeProbes) EXPECT_NE(probe.control(), nullptr) << probe.record;

    container.SelectEntityForUID(kTimerUID);
    for (const NodeProbe& probe : kNodeProbes) EXPECT_EQ(probe.control(), nullptr) << probe.record;
    ASSERT_NE(TimerPaneRecord().name, nullptr);

    editor.ClearPaneVariables();
    EXPECT_EQ(TimerPaneRecord().name, nullptr);
}

TEST_F(FloorRecords, AFloorThatGoesLeavesNoRecordOnItsControls) {
    LoadElements({}, {Node(kNodeUID, LevelNodeKind::Scenery)});
    container.SelectEntityForUID(kNodeUID);
    {
        EditorFloor other;
        ASSERT_TRUE(other.CreateWindows(kPaneScreenWidth, kScreenHeight));
        FillPropertyGrid(other.Panes(), container);
        ASSERT_NE(SceneryPaneRecord().name, nullptr);
        ASSERT_NE(SpritePaneRecord().image, nullptr);
    }
    EXPECT_EQ(SceneryPaneRecord().name, nullptr);
    EXPECT_EQ(SpritePaneRecord().image, nullptr);
}

}  // namespace
