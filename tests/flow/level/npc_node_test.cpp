/*
 * Checks how level preparation turns NPC nodes into NPCs that carry their definition's values,
 * their node's place and steps, their weapons, and their links to a formation and a player. The
 * helpers build file records, Load reads them and PrepareGame makes the entities. A formation step
 * gives its NPC a slot during preparation, and the next system update then centres the lead among
 * the taken slots. That state is followed through a restore and the clean-up, and a last test
 * plays frames to see a step move its NPC.
 */
#include <gtest/gtest.h>

#include "basics/frame_time.h"
#include "basics/vector_helpers.h"
#include "game/entities/property_slot.h"
#include "game/kinds/ai_type.h"
#include "game/kinds/npc.h"
#include "game/kinds/player.h"
#include "game/kinds/weapon.h"
#include "game/systems/npc_formation.h"
#include "tests/flow/level/level_nodes_fixture.h"
#include "tests/support/npc_formation_record_writer.h"
#include "tests/support/spline_record_writer.h"

namespace {

using levelnodes::kNPCDefinition;
using levelnodes::Node;
using levelnodes::Step;
using testsupport::NodeRecordFields;

constexpr int32_t kFormationUID = 300;
constexpr int32_t kSecondNPCDefinition = 601;

// Finds the value by property name and reads it as a float, so the property has to be stored as
// one. A missing property gives -1, which matches none of the speeds used here.
float MaxSpeed(const CEntity& entity) {
    const PropertySlot* slot = entity.GetProperty(entity.FindProperty(u"Max Speed"));
    return slot ? *static_cast<const float*>(slot->value) : -1.0f;
}

NodeRecordFields NPCNode(int32_t uid, int32_t definition) {
    NodeRecordFields npc = Node(uid, LevelNodeKind::NPC);
    npc.definition = definition;
    // The steps are optional in the record. They have to exist before a test writes one through
    // the dereferenced optional.
    npc.steps.emplace();
    return npc;
}

testsupport::ElementRecordFields Formation() {
    testsupport::FormationRecordFields record;
    record.uid = kFormationUID;
    // Slots 0, 1 and 2 stand at 1, 2 and 3 on x. With two NPCs joining, slot 2 stays free, and the
    // middle of the taken slots differs from the middle of all three.
    record.slots = {{0, 1, {1, 0, 0}, {0, 0, 0}}, {1, 1, {2, 0, 0}, {0, 0, 0}}, {2, 1, {3, 0, 0}, {0, 0, 0}}};
    testsupport::ElementRecordFields element;
    element.uid = kFormationUID;
    element.kind = 5;
    element.record = testsupport::FormationRecord(50, record).Data();
    return element;
}

// Two NPC definitions that differ in their top speed.
testsupport::DefinitionsFileFields TwoNPCDefinitions() {
    testsupport::DefinitionsFileFields file = levelnodes::Definitions();
    file.npcs.clear();
    // The speeds 12 and 33 differ so that the lead's top speed tells which NPC handed over its
    // motion.
    for (auto [uid, speed] : {std::pair{kNPCDefinition, 12.0f}, std::pair{kSecondNPCDefinition, 33.0f}}) {
        testsupport::NPCRecordFields npc;
        npc.entity.uid = uid;
        npc.entity.maxSpeed = speed;
        file.npcs.push_back(testsupport::NPCRecord(levelnodes::kDefinitionsVersion, npc));
    }
    return file;
}

// Adds nothing to its base; it gives these tests a suite name of their own.
class NPCNodes : public levelnodes::LevelNodes {};

TEST_F(NPCNodes, AnNPCTakesTheSourcesProgramAndItsOwnNodesIdentity) {
    NodeRecordFields npc = NPCNode(20, kNPCDefinition);
    npc.team = 3;
    npc.position = {4, 5, 6};
    npc.rotation = {0.25f, 0.5f, 0};
    (*npc.steps)[1] = Step(AITypeCode(AIType::MoveX), 0, 0);
    (*npc.steps)[6] = Step(AITypeCode(AIType::Chase), 12, 3);
    npc.weaponSlots->definitions[1] = levelnodes::kWeaponDefinition;
    Load({npc});
    container.PrepareGame(false);

    NPC* made = Made<NPC>(20);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(NodeAt(0).hasRuntimeEntity, 1);
    EXPECT_EQ(made->GetKind(), KindNumber(EntityKind::NPC));
    EXPECT_EQ(made->GetTargetingTeam(), 3);
    levelnodes::ExpectVector(made->GetPosition(), {4, 5, 6});
    levelnodes::ExpectVector(made->GetRotation(), {0.25f, 0.5f, 0});
    // The start position is recorded from the node as well, and it is what later movement can be
    // measured against.
    levelnodes::ExpectVector(made->GetStartPosition(), {4, 5, 6});
    EXPECT_EQ(made->Movement().GetCurrentState(), 0);
    EXPECT_EQ(made->Movement().GetState(0).steps[1].type, AITypeCode(AIType::MoveX));
    // The Chase step went in at index 6. With four steps to a state that is state 1, step 2, as 6
    // = 4 + 2.
    const MovementStep& chase = made->Movement().GetState(1).steps[2];
    EXPECT_EQ(chase.type, AITypeCode(AIType::Chase));
    EXPECT_EQ(chase.target, 12);
    EXPECT_EQ(chase.option, 3);
    ASSERT_NE(made->GetWeapon(1), nullptr);
    // The weapon has no node of its own and takes its level from the NPC's node.
    EXPECT_EQ(made->GetWeapon(1)->GetLevelId(), NodeAt(0).levelId);
    // Nothing names a target, so the homing bullets have none.
    EXPECT_EQ(dynamic_cast<Weapon*>(made->GetWeapon(1))->GetTarget(), nullptr);
    EXPECT_EQ(container.LevelEntities().Entities().back(), made);
}

TEST_F(NPCNodes, OnlyTheFirstNPCToJoinAFormationHandsItsMotionToTheLead) {
    NodeRecordFields first = NPCNode(20, kNPCDefinition);
    (*first.steps)[0] = Step(AITypeCode(AIType::Formation2), kFormationUID, 0);
    NodeRecordFields second = NPCNode(21, kSecondNPCDefinition);
    (*second.steps)[0] = Step(AITypeCode(AIType::Formation2), kFormationUID, 0);
    Load({first, second}, TwoNPCDefinitions(), {Formation()});
    container.PrepareGame(false);

    auto* formation = dynamic_cast<NPCFormation*>(systems.FindSystem(kFormationUID));
    ASSERT_NE(formation, nullptr);
    ASSERT_NE(formation->GetLead(), nullptr);
    // 12 belongs to the first NPC's definition. A reading of 33 would mean that the second NPC had
    // overwritten the lead's motion.
    EXPECT_FLOAT_EQ(MaxSpeed(*formation->GetLead()), 12.0f);
    EXPECT_FALSE(formation->CopiesMotionToLeader());
    EXPECT_EQ(Made<NPC>(20)->GetFormation(), formation);
    // Free slots are handed out in the order of the nodes, so the first NPC holds slot 0 and the
    // second slot 1.
    EXPECT_EQ(Made<NPC>(20)->Movement().FormationSlot(), 0);
    EXPECT_EQ(Made<NPC>(21)->Movement().FormationSlot(), 1);
    EXPECT_FALSE(formation->IsSlotFree(0));
    EXPECT_FALSE(formation->IsSlotFree(1));
    EXPECT_TRUE(formation->IsSlotFree(2));
}

TEST_F(NPCNodes, AFormationStartsInPlaceAroundTheSlotsItsNPCsTookAndDoesSoAgainAfterARestore) {
    NodeRecordFields first = NPCNode(20, kNPCDefinition);
    (*first.steps)[0] = Step(AITypeCode(AIType::Formation2), kFormationUID, 0);
    NodeRecordFields second = NPCNode(21, kNPCDefinition);
    (*second.steps)[0] = Step(AITypeCode(AIType::Formation2), kFormationUID, 0);
    Load({first, second}, levelnodes::Definitions(), {Formation()});
    container.PrepareGame(false);
    auto* formation = dynamic_cast<NPCFormation*>(systems.FindSystem(kFormationUID));
    ASSERT_NE(formation, nullptr);
    NPC* lead = formation->GetLead();
    ASSERT_NE(lead, nullptr);
    // Preparation only sets the mark. The lead is not moved until the systems update, by which
    // time the NPCs have taken their slots.
    EXPECT_TRUE(formation->IsMarkedForRecentre());

    // The first frame of play: the lead goes to the middle of the taken slots (1 and 2 on x).
    systems.UpdateAll(formation->GetLevelId());
    // The taken slots at 1 and 2 have their middle at 1.5, where the lead goes. Every offset then
    // drops by 1.5: slot 0 becomes 1 - 1.5 = -0.5 and the free slot 2 becomes 3 - 1.5 = 1.5. Lead
    // plus offset still gives 1 and 2, so the NPCs' places in the world do not shift.
    auto expectPlaced = [&] {
        levelnodes::ExpectVector(lead->GetPosition(), {1.5f, 0, 0});
        levelnodes::ExpectVector(formation->GetSlotOffset(0), {-0.5f, 0, 0});
        levelnodes::ExpectVector(formation->GetSlotOffset(2), {1.5f, 0, 0});
        levelnodes::ExpectVector(formation->GetSlotWorldPosition(Made<NPC>(20)->Movement().FormationSlot()), {1, 0, 0});
        levelnodes::ExpectVector(formation->GetSlotWorldPosition(Made<NPC>(21)->Movement().FormationSlot()), {2, 0, 0});
    };
    expectPlaced();
    EXPECT_FALSE(formation->IsMarkedForRecentre());

    // A fresh level start: the slots as placed come back, while the lead and the taken slots stay.
    lead->SetPosition({40, 0, 0});
    container.RestoreFormations();
    EXPECT_EQ(formation->GetLead(), lead);
    // Back to the offset from the file, 1, and no longer the -0.5 left by the recentring. Without
    // this a second recentring would subtract the middle twice.
    levelnodes::ExpectVector(formation->GetSlotOffset(0), {1, 0, 0});
    EXPECT_FALSE(formation->IsSlotFree(0));
    EXPECT_FALSE(formation->IsSlotFree(1));
    // Marking and updating again has to give the same layout, even though the lead was moved to 40
    // in between: the result depends on the placed slots and not on where the lead stood.
    formation->MarkForRecentre();
    systems.UpdateAll(formation->GetLevelId());
    expectPlaced();

    // Play ends: the NPCs give their slots back and the placed slots return, the lead kept.
    container.CleanupGame();
    EXPECT_EQ(formation->GetLead(), lead);
    EXPECT_TRUE(formation->IsSlotFree(0));
    // Slot 1 is back at 2; the recentred offset was 2 - 1.5 = 0.5.
    levelnodes::ExpectVector(formation->GetSlotOffset(1), {2, 0, 0});
}

TEST_F(NPCNodes, AFormationStepNamingAnotherSystemOrNoneGivesNoFormation) {
    constexpr int32_t kSplineUID = 301;
    testsupport::SplineRecordFields record;
    record.uid = kSplineUID;
    testsupport::ElementRecordFields spline;
    spline.uid = kSplineUID;
    spline.kind = 4;
    spline.record = testsupport::SplineRecord(record).Data();
    // The first UID belongs to a system of the wrong type and the second to no system at all. Both
    // have to end the same way, with no formation and no slot.
    for (int32_t uid : {kSplineUID, 999}) {
        SCOPED_TRACE(uid);
        NodeRecordFields npc = NPCNode(20, kNPCDefinition);
        (*npc.steps)[0] = Step(AITypeCode(AIType::Formation2), uid, 0);
        Load({npc}, levelnodes::Definitions(), {spline});
        container.PrepareGame(false);
        ASSERT_NE(Made<NPC>(20), nullptr);
        EXPECT_EQ(Made<NPC>(20)->GetFormation(), nullptr);
        // The step names a UID, but it is not kept when no formation stands behind it.
        EXPECT_EQ(Made<NPC>(20)->Movement().GetFormationUID(), -1);
        EXPECT_EQ(Made<NPC>(20)->Movement().FormationSlot(), kNoFormationSlot);
        // The next round loads a new map into the same container, so play has to end first.
        container.CleanupGame();
    }
}

TEST_F(NPCNodes, AFireStepDrawsItsIntervalWithinItsRange) {
    std::vector<NodeRecordFields> nodes;
    // The interval is drawn at random, so twenty NPCs give twenty draws to hold against the range.
    for (int32_t uid = 20; uid < 40; ++uid) {
        NodeRecordFields npc = NPCNode(uid, kNPCDefinition);
        (*npc.steps)[2] = Step(AITypeCode(AIType::Fire), 4, 0, 1.0f, 3.0f);
        nodes.push_back(npc);
    }
    Load(nodes);
    container.PrepareGame(false);
    for (int32_t uid = 20; uid < 40; ++uid) {
        ASSERT_NE(Made<NPC>(uid), nullptr);
        // The countdown is picked by the step's target number, 4, and not by the step's own index,
        // 2.
        const float interval = Made<NPC>(uid)->Movement().GetFireCountdown(4);
        EXPECT_GE(interval, 1.0f) << uid;
        EXPECT_LE(interval, 3.0f) << uid;
    }
}

TEST_F(NPCNodes, NPCsLinkToThePlayerInTheHighestSlot) {
    NodeRecordFields first = Node(12, LevelNodeKind::Player);
    first.definition = levelnodes::kPlayerDefinition;
    NodeRecordFields second = first;
    second.uid = 13;
    Load({first, second, NPCNode(20, kNPCDefinition)});
    // Nodes 0 and 1 are the two players, and their model infos have to be there before
    // PrepareGame.
    GiveModelInfo(0);
    GiveModelInfo(1);
    container.PrepareGame(false);
    ASSERT_NE(Made<NPC>(20), nullptr);
    // The second player node is built after the first and takes the higher slot, so the NPC links
    // to UID 13.
    EXPECT_EQ(Made<NPC>(20)->GetPlayerLink(), Made<Player>(13));

    // The link goes with the player.
    entities.DestroyEntity(Made<Player>(13));
    // The link becomes null instead of passing to player 12, who is still in play.
    EXPECT_EQ(Made<NPC>(20)->GetPlayerLink(), nullptr);
}

TEST_F(NPCNodes, PlayedFramesMoveTheNPCsAlongTheirSteps) {
    // A fixed frame time makes the thirty frames below exactly half a second of play, whatever the
    // speed of the machine.
    SetFrameTimeSource([] { return 1.0f / 60.0f; });
    // A step is an array of 32-bit integers, so the float 1 is stored in its second word by its
    // bit pattern.
    NodeRecordFields moving = NPCNode(20, kNPCDefinition);
    (*moving.steps)[0] = Step(AITypeCode(AIType::MoveX), 0, 0);
    (*moving.steps)[0][1] = std::bit_cast<int32_t>(1.0f);
    // No active area to turn the step back at.
    moving.activeArea = {0, 0, 0, -1};
    testsupport::DefinitionsFileFields file = levelnodes::Definitions();
    testsupport::NPCRecordFields still;
    still.entity.uid = kNPCDefinition;
    // The definition gives no velocity of its own, so whatever distance is covered has to come
    // from the step.
    still.entity.velocity = {0, 0, 0};
    file.npcs = {testsupport::NPCRecord(levelnodes::kDefinitionsVersion, still)};
    Load({moving}, file);
    container.PrepareGame(false);
    ASSERT_NE(Made<NPC>(20), nullptr);
    for (int frame = 0; frame < 30; ++frame) entities.UpdateAll(NodeAt(0).levelId);
    EXPECT_GT(Distance3D(Made<NPC>(20)->GetPosition(), Made<NPC>(20)->GetStartPosition()), 0.1f);
}

}  // namespace
