/*
 * Exercises formations inside a fixture world: picking and releasing slots, centring the lead,
 * steering members by their slots, and reading and writing records. A formation has to exist
 * before a member joins, because the member's movement step names it by uid and the slot is picked
 * during the join. That slot stays taken until it is released or the member is destroyed. A slot's
 * place in the world is its offset added to the lead's position, so most checks compare offsets,
 * lead and world positions together. Table tests delete their formation after each case, since the
 * next case makes another under the same uid.
 */
#include "game/systems/npc_formation.h"

#include <gtest/gtest.h>

#include "basics/data/binary_reader.h"
#include "basics/data/binary_writer.h"
#include "basics/vector_helpers.h"
#include "game/kinds/ai_type.h"
#include "tests/game/kinds/npc_group_fixture.h"
#include "tests/support/npc_formation_record_writer.h"

namespace {

using groups::GroupNPC;
using testsupport::FormationRecord;
using testsupport::FormationRecordFields;

// Looked for as a substring of the log, so text that surrounds the message does not matter.
constexpr char kAllTaken[] = "All Formation Slots have been taken.";

class Formations : public groups::NPCGroups {
protected:
    // The square of the slots (0,0,0), (10,0,0), (0,10,0) and (10,10,0).
    NPCFormation& Square() {
        NPCFormation& formation = MakeFormation(50);
        const CVector3 corners[] = {{0, 0, 0}, {10, 0, 0}, {0, 10, 0}, {10, 10, 0}};
        for (int32_t i = 0; i < 4; ++i) formation.SetSlot(i, corners[i], {0, 0, 0});
        // The count tells the pickers and the offset lookups how much of the table is in use, so
        // filling the four corners is not enough.
        formation.SetSlotCount(4);
        return formation;
    }
    // A member whose only step keeps its slot, the slot taken from its position by the choice.
    GroupNPC& Member(int32_t uid, const CVector3& at, FormationSlotChoice choice) {
        GroupNPC& npc = MakeNPC(uid, at);
        // Edited in place in the member's own step table, so that later updates run the same step
        // that JoinFormation reads here.
        MovementStep& step = npc.Movement().GetStep(0);
        step.type = AITypeCode(AIType::Formation2);
        // Has to equal the uid that Square() gives its formation; with another number the join
        // would find nothing and the member would hold no slot.
        step.target = 50;
        step.option = static_cast<int32_t>(choice);
        npc.Movement().JoinFormation(step);
        return npc;
    }
};

TEST_F(Formations, TheLeadIsAnInvisibleNPCOfItsOwnTeam) {
    const NPC* lead = MakeFormation(50).GetLead();
    ASSERT_NE(lead, nullptr);
    EXPECT_EQ(lead->GetKind(), KindNumber(EntityKind::NPC));
    EXPECT_EQ(lead->GetTeam(), kFormationLeadTeam);
    EXPECT_EQ(std::u16string(lead->GetName()), u"Formation NPC");
    EXPECT_TRUE(lead->IsEnabled());
}

TEST_F(Formations, ADestroyedLeadIsForgotten) {
    NPCFormation& formation = Square();
    // The lead is destroyed through the entity list, not through the formation. Unless the
    // formation hears of it, GetLead would go on returning a pointer to a dead entity and the next
    // Update would use it.
    entities.DestroyEntity(formation.GetLead());
    EXPECT_EQ(formation.GetLead(), nullptr);
    formation.Update();
    // With no lead there is no position to add, so slot 1 stands at its bare offset.
    EXPECT_TRUE(groups::SameVector(formation.GetSlotWorldPosition(1), (CVector3{10, 0, 0})));
}

TEST_F(Formations, PickersTakeTheSlotTheyChooseAndTieBreakToTheLowerIndex) {
    struct Case {
        const char* name;
        FormationSlotChoice choice;
        CVector3 from;
        int32_t expected;
    };
    // From (9,9,0) slot 3 is about 1.41 away. From the origin it is the farthest, about 14.14
    // against 10 for slots 1 and 2. From (5,5,0) each corner is about 7.07 away, so both the
    // nearest and the farthest search keep the first one they meet, slot 0.
    const Case cases[] = {
        {"first free", FormationSlotChoice::Sequential, {0, 0, 0}, 0},
        {"nearest", FormationSlotChoice::Closest, {9, 9, 0}, 3},
        // (10,0,0) and (0,10,0) lie equally far from (5,5,0): the lower index wins.
        {"farthest tie", FormationSlotChoice::Furthest, {0, 0, 0}, 3},
        {"farthest from the middle", FormationSlotChoice::Furthest, {5, 5, 0}, 0},
        {"nearest tie", FormationSlotChoice::Closest, {5, 5, 0}, 0},
    };
    for (const Case& c : cases) {
        // A pick leaves its slot taken, so each case needs a new square to choose from.
        NPCFormation& formation = Square();
        EXPECT_EQ(formation.TakeSlot(c.choice, c.from), c.expected) << c.name;
        EXPECT_FALSE(formation.IsSlotFree(c.expected)) << c.name;
        systems.DeleteSystem(&formation);
    }
}

TEST_F(Formations, FarthestSlotsAtTheSameDistanceGiveTheLowerIndex) {
    NPCFormation& formation = MakeFormation(50);
    formation.SetSlot(0, {0, 0, 5}, {0, 0, 0});
    formation.SetSlot(1, {3, 0, 0}, {0, 0, 0});
    formation.SetSlot(2, {0, 3, 0}, {0, 0, 0});
    formation.SetSlotCount(3);
    // Slot 0 is 5 away and would win the farthest search. Taking it first leaves slots 1 and 2,
    // both 3 away, and the tie goes to 1.
    EXPECT_EQ(formation.TakeFirstFreeSlot(), 0);
    EXPECT_EQ(formation.TakeFarthestSlot({0, 0, 0}), 1);
}

TEST_F(Formations, ASlotAsFarAsTheNearestStartIsNeverChosen) {
    NPCFormation& formation = MakeFormation(50);
    // The nearest search accepts a slot only when it beats the distance the search starts from. At
    // 99999.9 this one does not, so the pick fails and must not mark the slot as taken either.
    formation.SetSlot(0, {99999.9f, 0, 0}, {0, 0, 0});
    formation.SetSlotCount(1);
    EXPECT_EQ(formation.TakeNearestSlot({0, 0, 0}), kNoFormationSlot);
    EXPECT_TRUE(formation.IsSlotFree(0));
}

TEST_F(Formations, WhenEverySlotIsTakenThePickersSayNoSlotInsteadOfSharingSlotZero) {
    NPCFormation& formation = MakeFormation(50);
    formation.SetSlotCount(2);
    EXPECT_EQ(formation.TakeFirstFreeSlot(), 0);
    EXPECT_EQ(formation.TakeFirstFreeSlot(), 1);
    // Sequential looks past the defined slots: the third holder flies at the lead.
    EXPECT_EQ(formation.TakeFirstFreeSlot(), 2);
    // Slot 2 lies past the count of 2, so it has no offset of its own and resolves to the same
    // place as holding no slot.
    EXPECT_TRUE(
        groups::SameVector(formation.GetSlotWorldPosition(2), formation.GetSlotWorldPosition(kNoFormationSlot)));
    for (FormationSlotChoice choice :
         {FormationSlotChoice::Closest, FormationSlotChoice::Furthest, FormationSlotChoice::Random}) {
        // Cleared for each choice, or the message left by the one before would satisfy the search.
        log.clear();
        EXPECT_EQ(formation.TakeSlot(choice, {0, 0, 0}), kNoFormationSlot);
        EXPECT_NE(log.find(kAllTaken), std::string::npos);
    }
    // Formation 51 has no slots defined, so a random pick has no range to draw from and must still
    // answer with no slot.
    EXPECT_EQ(MakeFormation(51).TakeRandomSlot(), kNoFormationSlot);
}

TEST_F(Formations, RandomPickingWrapsToTheFirstFreeSlot) {
    NPCFormation& formation = Square();
    // Four draws on four slots have to take each slot once, whatever the random numbers are: a
    // draw that lands on a taken slot must move on to a free one.
    for (int32_t i = 0; i < 4; ++i) formation.TakeRandomSlot();
    for (int32_t slot = 0; slot < 4; ++slot) EXPECT_FALSE(formation.IsSlotFree(slot)) << slot;
    // With slot 1 the only free one, each possible draw has to end there, which keeps the check
    // independent of the random sequence.
    formation.ReleaseSlot(1);
    EXPECT_EQ(formation.TakeRandomSlot(), 1);
}

TEST_F(Formations, ReleasingTakesTheSlotBackAndIgnoresSlotsOutsideTheTable) {
    NPCFormation& formation = Square();
    EXPECT_EQ(formation.TakeFirstFreeSlot(), 0);
    // The indices just outside both ends of the table. Neither may touch memory beyond it or free
    // slot 0, which is still held.
    formation.ReleaseSlot(-1);
    formation.ReleaseSlot(kFormationSlots);
    EXPECT_FALSE(formation.IsSlotFree(0));
    formation.ReleaseSlot(0);
    EXPECT_EQ(formation.TakeFirstFreeSlot(), 0);
}

TEST_F(Formations, AMemberGivesItsSlotBackWhenCleanedUp) {
    NPCFormation& formation = Square();
    // Standing on the corner (10,10,0), the member gets slot 3 as the closest one.
    GroupNPC& npc = Member(1, {10, 10, 0}, FormationSlotChoice::Closest);
    EXPECT_EQ(npc.Movement().FormationSlot(), 3);
    EXPECT_EQ(npc.GetFormation(), &formation);
    // After this only the formation is asked; the member must not be used again.
    entities.DestroyEntity(&npc);
    EXPECT_TRUE(formation.IsSlotFree(3));
}

TEST_F(Formations, AStepNamingNoFormationLeavesTheNPCWithoutOne) {
    GroupNPC& npc = MakeNPC(1);
    MovementStep step;
    step.type = AITypeCode(AIType::Formation2);
    // No system in the fixture has this uid, so the join has to end with neither a formation nor a
    // slot.
    step.target = 404;
    npc.Movement().JoinFormation(step);
    EXPECT_EQ(npc.GetFormation(), nullptr);
    EXPECT_EQ(npc.Movement().FormationSlot(), kNoFormationSlot);
}

TEST_F(Formations, TheFirstUpdateCentresTheLeadOnTheTakenSlots) {
    struct Case {
        const char* name;
        int32_t taken;
        CVector3 centre;
        CVector3 slots[4];
    };
    // The centre is the mean offset of the taken slots, and it is subtracted from all four, taken
    // or free. With the first two taken it is (5,0,0), so free slot 2 goes from (0,10,0) to
    // (-5,10,0). The lead moves by the same amount, which leaves the slots where they were in the
    // world: 5 + -5 = 0. With none taken there is no mean to form, and nothing moves.
    const Case cases[] = {
        {"all four", 4, {5, 5, 0}, {{-5, -5, 0}, {5, -5, 0}, {-5, 5, 0}, {5, 5, 0}}},
        {"first two", 2, {5, 0, 0}, {{-5, 0, 0}, {5, 0, 0}, {-5, 10, 0}, {5, 10, 0}}},
        {"none", 0, {0, 0, 0}, {{0, 0, 0}, {10, 0, 0}, {0, 10, 0}, {10, 10, 0}}},
    };
    for (const Case& c : cases) {
        NPCFormation& formation = Square();
        for (int32_t i = 0; i < c.taken; ++i) formation.TakeFirstFreeSlot();
        // Only asks for the centring; the Update that follows carries it out.
        formation.MarkForRecentre();
        formation.Update();
        EXPECT_TRUE(groups::SameVector(formation.GetLead()->GetPosition(), c.centre)) << c.name;
        EXPECT_TRUE(groups::SameVector(formation.GetLead()->GetStartPosition(), c.centre)) << c.name;
        for (int32_t i = 0; i < 4; ++i)
            EXPECT_TRUE(groups::SameVector(formation.GetSlotOffset(i), c.slots[i])) << c.name << i;
        // Only once.
        formation.Update();
        EXPECT_TRUE(groups::SameVector(formation.GetSlotOffset(0), c.slots[0])) << c.name;
        systems.DeleteSystem(&formation);
    }
}

TEST_F(Formations, SlotsFollowTheLeadAndOffsetsEndAtTheSlotCount) {
    NPCFormation& formation = Square();
    formation.SetLevelId(3);
    formation.GetLead()->SetPosition({100, 0, 0});
    formation.Update();
    EXPECT_EQ(formation.GetLead()->GetLevelId(), 3);
    // Lead (100,0,0) plus offset (10,10,0).
    EXPECT_TRUE(groups::SameVector(formation.GetSlotWorldPosition(3), (CVector3{110, 10, 0})));
    // Index 4 is the first past the count and -1 lies before the table; both read as zero offsets.
    EXPECT_TRUE(groups::SameVector(formation.GetSlotOffset(4), (CVector3{0, 0, 0})));
    EXPECT_TRUE(groups::SameVector(formation.GetSlotSecondOffset(-1), (CVector3{0, 0, 0})));
}

TEST_F(Formations, AMemberSteersForItsSlotAndLandsOnItInsteadOfRunningPast) {
    NPCFormation& formation = Square();
    GroupNPC& npc = Member(1, {0, 0, -3}, FormationSlotChoice::Sequential);
    // The member starts 3 units from its slot with plenty of speed. If it ran past and turned back
    // each time, it would still be swinging about the slot after 120 updates instead of resting
    // within 0.5.
    npc.m_maxSpeed = 60.0f;
    npc.SetEnabled(true);
    for (int i = 0; i < 120; ++i) npc.Update();
    EXPECT_LT(Distance3D(npc.GetPosition(), formation.GetSlotWorldPosition(0)), 0.5f);
}

TEST_F(Formations, TheLeadTakesTheFirstMembersMotionOnce) {
    NPCFormation& formation = Square();
    formation.SetCopyMotionToLeader(true);
    GroupNPC& first = MakeNPC(1);
    first.m_maxSpeed = 33.0f;
    first.m_movementType = 2;
    MovementStep step;
    step.type = AITypeCode(AIType::Formation2);
    step.target = 50;
    first.Movement().JoinFormation(step);
    GroupNPC& second = MakeNPC(2);
    second.m_maxSpeed = 44.0f;
    // Joins with the same step, but the first join has already used up the copy flag, so 44 must
    // not replace the lead's 33.
    second.Movement().JoinFormation(step);
    // The cast relies on the fixture creating the lead as a GroupNPC.
    auto& lead = static_cast<GroupNPC&>(*formation.GetLead());
    EXPECT_FLOAT_EQ(lead.m_maxSpeed, 33.0f);
    EXPECT_EQ(lead.m_movementType, 2);
    EXPECT_FALSE(formation.CopiesMotionToLeader());
}

class FormationRecords : public Formations {
protected:
    NPCFormation& Loaded(int32_t mapVersion, const FormationRecordFields& fields, bool expected = true) {
        testsupport::BinaryWriter bytes = FormationRecord(mapVersion, fields);
        // A marker straight after the record. If Load reads one field too many or too few, the
        // next read misses it, which catches layout errors that the field checks could overlook.
        bytes.Int32(0x5EA1);
        CBinaryReader file(bytes.Data());
        // The uid 0 is only a placeholder; a successful Load replaces it with the one in the
        // record.
        NPCFormation& formation = MakeFormation(0);
        EXPECT_EQ(formation.Load(file, mapVersion), expected);
        // A refused record leaves the reader somewhere in the middle, so the marker cannot be
        // expected next.
        if (!expected) return formation;
        int32_t sentinel = 0;
        file.ReadInt32(sentinel);
        EXPECT_EQ(sentinel, 0x5EA1);
        return formation;
    }
};

TEST_F(FormationRecords, EveryVersionReadsTheSlotsAreaAndLeadMovement) {
    // 45 and 46 stand on either side of the change in how many movement states a record holds.
    for (int32_t version : {45, 46, 60}) {
        NPCFormation& formation = Loaded(version, {});
        EXPECT_EQ(formation.GetUID(), 300) << version;
        EXPECT_EQ(std::u16string(formation.GetName()), u"Vee") << version;
        EXPECT_TRUE(formation.IsActive());
        EXPECT_EQ(formation.GetSlotCount(), 2);
        EXPECT_TRUE(groups::SameVector(formation.GetSlotOffset(1), (CVector3{-4, 5, -6})));
        EXPECT_TRUE(groups::SameVector(formation.GetSlotSecondOffset(0), (CVector3{0.1f, 0.2f, 0.3f})));
        EXPECT_TRUE(formation.IsSlotFree(0));
        // Whether a slot is taken is part of the record, so it has to survive loading.
        EXPECT_FALSE(formation.IsSlotFree(1));
        EXPECT_EQ(formation.GetActiveAreaSettings().areaAction, 4);
        const NPCMovement& movement = formation.GetLead()->Movement();
        // The casts are there because FormationSlot and GetState are not const; nothing is changed
        // through them.
        EXPECT_EQ(const_cast<NPCMovement&>(movement).FormationSlot(), 3);
        // Older records hold state 0 alone.
        EXPECT_EQ(const_cast<NPCMovement&>(movement).GetState(1).steps[0].type, version < 46 ? 0 : 5) << version;
        systems.DeleteSystem(&formation);
    }
}

TEST_F(FormationRecords, SavingWritesWhatWasRead) {
    NPCFormation& formation = Loaded(60, {});
    CBinaryWriter saved;
    EXPECT_TRUE(formation.Save(saved));
    // The expected bytes come from the test-side writer, not from Save, so a wrong field order or
    // width shows even if Load and Save agree with each other.
    EXPECT_EQ(saved.Data(), FormationRecord(60, {}).Data());
}

TEST_F(FormationRecords, ASlotCountPastTheTableRefusesTheRecord) {
    // One below and one above the valid range. The count has to be checked before it is used to
    // fill the table, and a refused count must not be kept.
    for (int32_t count : {-1, kFormationSlots + 1}) {
        FormationRecordFields fields;
        fields.slotCount = count;
        NPCFormation& formation = Loaded(60, fields, false);
        EXPECT_EQ(formation.GetSlotCount(), 0) << count;
        systems.DeleteSystem(&formation);
    }
}

TEST_F(Formations, AMemberKeepsToTheFormationsAreaByItsActionAndTurnsTheLeadsSteps) {
    NPCFormation& formation = Square();
    MovementStep& leadStep = formation.GetLead()->Movement().GetStep(0);
    leadStep.type = AITypeCode(AIType::MoveX);
    GroupNPC& member = Member(1, {0, 0, 0}, FormationSlotChoice::Sequential);
    // The member's own area holds it; the formation's, the box of half size 5 with "Stop", not.
    member.ActiveArea() = {{-100, -100, -100}, {100, 100, 100}, 1, 0, 1, -1};
    member.SetPosition({8, 0, 0});
    formation.SetActiveAreaSettings({{-5, -5, -5}, {5, 5, 5}, 1, 0, 6, -1});
    EXPECT_FALSE(member.IsInActiveArea());
    member.Update();
    // Put back from 8 to the face of the formation's box at 5.
    EXPECT_FLOAT_EQ(member.GetPosition().x, 5.0f);

    // The update has just moved the member back to the edge, so it is put outside again before the
    // bounce.
    member.SetPosition({8, 0, 0});
    member.BounceAtActiveArea();
    // The bounce turns the lead's step, which takes the whole formation back. The member's own
    // step has to stay a formation step, or it would stop following its slot.
    EXPECT_EQ(leadStep.type, AITypeCode(AIType::MoveNegX));
    EXPECT_EQ(member.Movement().GetStep(0).type, AITypeCode(AIType::Formation2));
}

}  // namespace
