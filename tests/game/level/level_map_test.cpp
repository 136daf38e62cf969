/*
 * Checks the data of a level: its nodes, the event actions each node carries, and lookups,
 * clearing and rules on the map as a whole. Nodes are added straight to m_nodes, and m_nodeCount
 * follows only with Update, so tests that look at the count call it first. Event actions can be
 * filled for a leading part of the events through Stored; the rest read as defaults until one is
 * changed through GetEventAction.
 */
#include "game/level/level_map.h"

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <utility>

#include "game/systems/system.h"

namespace {

LevelNode& AddNode(CLevelMap& level, int32_t uid, const char16_t* name) {
    LevelNode& node = level.m_nodes.emplace_back();
    node.uid = uid;
    // Copies at most all units but the last and writes no terminator, so the name relies on the
    // units after it being zero in a new node.
    std::u16string_view(name).copy(node.name, kNodeNameUnits - 1);
    return node;
}

TEST(LevelNode, ANewNodeHoldsItsDefaults) {
    const LevelNode node;
    EXPECT_EQ(node.enabled, 1);
    EXPECT_EQ(node.attachTags[7], -1);
    EXPECT_EQ(node.weaponEnabled[7], 1);
    EXPECT_EQ(node.activeArea.action, 6);
    EXPECT_EQ(node.activeArea.triggerUID, -1);
    EXPECT_EQ(std::u16string(node.states.states[0].name), u"Default");
    EXPECT_EQ(std::u16string(node.states.states[3].name), u"State 3");
    EXPECT_EQ(node.inputController, 1);
    EXPECT_EQ(node.eventActions[60].selfUpgrade, -1);
}

TEST(LevelNode, EventActionsStopAtTheLastEvent) {
    LevelNode node;
    // The events run from 0 to 60. Both the const and the non-const overload have to refuse an
    // index on either side.
    const EventAction* last = node.GetEventAction(60);
    EXPECT_EQ(last, &node.eventActions[60]);
    EXPECT_EQ(node.GetEventAction(61), nullptr);
    EXPECT_EQ(node.GetEventAction(-1), nullptr);
    EXPECT_EQ(std::as_const(node).GetEventAction(61), nullptr);
    EXPECT_EQ(std::as_const(node).GetEventAction(-1), nullptr);
}

TEST(LevelNode, EventActionsPastTheStoredOnesReadAsTheDefault) {
    LevelNode node;
    std::span<EventAction> stored = node.eventActions.Stored(2);
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored[1].switchOn[7], -1);
    // Only events 0 and 1 are stored, so 2 to 60 must give defaults, also through the const
    // overload.
    stored[1].selfUpgrade = 101;
    EXPECT_EQ(node.eventActions[1].selfUpgrade, 101);
    EXPECT_EQ(node.eventActions[2].selfUpgrade, -1);
    EXPECT_EQ(node.eventActions[60].switchOff[0], -1);
    EXPECT_EQ(std::as_const(node).GetEventAction(60)->actionType, 0);
}

TEST(LevelNode, AChangedEventActionStaysWhereItIs) {
    LevelNode node;
    node.eventActions.Stored(2)[1].selfUpgrade = 101;
    // The pointer is kept across a change to another event: later changes must not move an action
    // that a caller already holds.
    EventAction* first = node.GetEventAction(0);
    first->actionType = 4;
    node.GetEventAction(60)->hudPopUp = 9;
    EXPECT_EQ(node.GetEventAction(0), first);
    EXPECT_EQ(node.eventActions[0].actionType, 4);
    EXPECT_EQ(node.eventActions[1].selfUpgrade, 101) << "the stored actions are kept";
    EXPECT_EQ(node.eventActions[60].hudPopUp, 9);
    EXPECT_EQ(node.eventActions[59].hudPopUp, -1);
}

TEST(LevelNode, StoredEventActionsOfAnyCountReadBackAndOutliveTheFirstChange) {
    for (int32_t count : {0, 1, 2, 3, 28, kEntityEventCount}) {
        SCOPED_TRACE(count);
        LevelNode node;
        // Leaves a 7 behind that the next Stored call must wipe: with count 2, event 5 has to read
        // -1 again, and with 28 it reads 105.
        node.eventActions.Stored(kEntityEventCount)[5].selfUpgrade = 7;
        std::span<EventAction> stored = node.eventActions.Stored(count);
        ASSERT_EQ(stored.size(), static_cast<size_t>(count));
        for (int32_t i = 0; i < count; ++i) stored[i].selfUpgrade = 100 + i;
        const auto expectStored = [&] {
            for (int32_t e = 0; e < kEntityEventCount; ++e) {
                EXPECT_EQ(node.eventActions[e].selfUpgrade, e < count ? 100 + e : -1) << e;
            }
        };
        expectStored();
        // A first change after loading must keep every stored value, so the same check runs again
        // after it.
        node.GetEventAction(60)->hudPopUp = 9;
        expectStored();
        EXPECT_EQ(node.eventActions[60].hudPopUp, 9);
        EXPECT_EQ(node.eventActions.Stored(1)[0].selfUpgrade, -1) << "a new read starts from the defaults";
        EXPECT_EQ(node.eventActions[1].hudPopUp, -1);
    }
}

TEST(LevelMap, ANewLevelHasItsWavesResetAndNoNodes) {
    CLevelMap level;
    EXPECT_EQ(level.m_waves[23].upgradeId, -1);
    EXPECT_EQ(level.m_waves[0].memberUIDs[23], -1);
    EXPECT_EQ(level.m_settingH, 1);
    EXPECT_EQ(level.m_selectedNode, -1);
    EXPECT_EQ(level.GetNodeFromUID(1), nullptr);
    level.Update();
    EXPECT_EQ(level.m_nodeCount, 0);
}

TEST(LevelMap, LookupsGiveTheFirstNodeOfAUID) {
    CLevelMap level;
    // The reference is held while a second node is added, so the test needs m_nodes to leave its
    // nodes in place as it grows.
    LevelNode& first = AddNode(level, 4, u"Left");
    AddNode(level, 4, u"Right");
    level.Update();
    EXPECT_EQ(level.m_nodeCount, 2);
    EXPECT_EQ(level.GetNodeFromUID(4), &first);
    EXPECT_EQ(std::u16string(level.GetNodeName(4)), u"Left");
    EXPECT_EQ(level.GetNodeName(5), nullptr);
}

class CountedSystem : public CSystem {
public:
    ~CountedSystem() override { ++deleted; }
    static inline int deleted = 0;
};

TEST(LevelMap, ClearDeletesEveryNodeAndItsGenerator) {
    CLevelMap level;
    // Clear has to delete the generator, as the node holds the only pointer to it. The second node
    // has none, which must do no harm.
    AddNode(level, 1, u"Hive").generator = new CountedSystem;
    AddNode(level, 2, u"Rock");
    level.Update();
    CountedSystem::deleted = 0;
    level.Clear();
    EXPECT_EQ(CountedSystem::deleted, 1);
    EXPECT_TRUE(level.m_nodes.empty());
    EXPECT_EQ(level.m_nodeCount, 0);
}

TEST(LevelMap, TheRulesAreTheLevelsOwn) {
    CLevelMap level;
    level.m_settings.chainTime = 0.75f;
    level.m_settings.oneContactPerFrame = 1;
    // Row 3, column 4 is switched off while row 4, column 3 keeps its 1: the matrix is not
    // mirrored.
    level.m_teamMatrix[3 * kTeamMatrixSide + 4] = 0;
    const LevelRules rules = level.Rules();
    EXPECT_FLOAT_EQ(rules.chainTime, 0.75f);
    EXPECT_TRUE(rules.screenSpaceCollision);
    EXPECT_EQ(rules.teamMatrix[3 * kTeamMatrixSide + 4], 0);
    EXPECT_EQ(rules.teamMatrix[4 * kTeamMatrixSide + 3], 1);
}

}  // namespace
