/*
 * Writes NPC and movement records with the test record writers, loads them through CBinaryReader
 * and compares the movement steps with the fields that went in. The tests of uncut records also
 * require that no bytes are left over, so a layout read at the wrong length is caught even where
 * the values happen to agree. The cut records check the opposite case, where the load has to fail.
 * A default MovementStepFields stands for a step the record did not supply.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "basics/data/binary_reader.h"
#include "basics/data/binary_writer.h"
#include "game/kinds/npc.h"
#include "tests/support/npc_record_writer.h"

namespace {

using testsupport::MovementStepFields;

// Loads in the constructor, so the reader is gone when a test looks at the result; the count of
// unread bytes is therefore copied out right after Load.
struct LoadedNPC {
    NPC npc;
    bool loaded = false;
    size_t left = 0;

    explicit LoadedNPC(const std::vector<uint8_t>& bytes, int32_t version) {
        CBinaryReader file(bytes);
        loaded = npc.Load(file, version);
        left = file.Remaining();
    }
};

// Floats are compared exactly, because loading has to carry them over unchanged. The checks do not
// stop at the first mismatch, so one run shows every wrong field of a step.
void ExpectStep(const MovementStep& step, const MovementStepFields& want, const std::string& where) {
    EXPECT_EQ(step.type, want.type) << where;
    EXPECT_EQ(step.weighting, want.weighting) << where;
    EXPECT_EQ(step.vector.x, want.vector[0]) << where;
    EXPECT_EQ(step.vector.y, want.vector[1]) << where;
    EXPECT_EQ(step.vector.z, want.vector[2]) << where;
    EXPECT_EQ(step.target, want.target) << where;
    EXPECT_EQ(step.option, want.option) << where;
    EXPECT_EQ(step.spare, want.spare) << where;
    EXPECT_EQ(step.rangeMinimum, want.rangeMinimum) << where;
    EXPECT_EQ(step.rangeMaximum, want.rangeMaximum) << where;
}

// Every state's steps as the record gives them, or the defaults for the states it lacks.
void ExpectProgram(NPC& npc, const testsupport::MovementRecordFields& want, int32_t statesStored) {
    const MovementStepFields empty{};
    for (int32_t s = 0; s < kMovementStates; ++s) {
        MovementState& state = npc.Movement().GetState(s);
        // Names are compared only for records that hold all the states; for one-state records
        // nothing is asserted about them.
        if (statesStored == kMovementStates) {
            EXPECT_EQ(std::u16string(state.name), want.stateNames[s]);
        }
        for (int32_t i = 0; i < kStepsPerState; ++i) {
            const std::string where = "state " + std::to_string(s) + " step " + std::to_string(i);
            // With one state stored, state 0 is held to the record and the states from 1 on to the
            // empty step.
            ExpectStep(state.steps[i], s < statesStored ? want.states[s][i] : empty, where);
        }
    }
}

TEST(NPCRecord, EachVersionReadsItsMovementLayoutAndEndsWhereTheRecordEnds) {
    struct Case {
        int32_t version;
        int32_t statesStored;
    };
    // Versions 23 and 24 sit on either side of the change from one stored state to four.
    for (const Case c : std::vector<Case>{{5, 1}, {19, 1}, {23, 1}, {24, 4}, {27, 4}}) {
        const testsupport::NPCRecordFields fields;
        // The writer and the loader must be given the same version, as it picks the layout on both
        // sides.
        LoadedNPC stored(testsupport::NPCRecord(c.version, fields).Data(), c.version);
        SCOPED_TRACE(c.version);
        EXPECT_TRUE(stored.loaded);
        EXPECT_EQ(stored.left, 0u);
        EXPECT_EQ(std::u16string(stored.npc.GetDefinitionName()), u"Drone");
        EXPECT_EQ(stored.npc.Movement().FormationSlot(), 3);
        EXPECT_EQ(stored.npc.GetMovementType(), 1);
        EXPECT_EQ(stored.npc.GetUID(), fields.entity.uid);
        ExpectProgram(stored.npc, fields.movement, c.statesStored);
    }
}

// Such a count is all that is read of the name, and the record goes on after it.
TEST(NPCRecord, ANameCountTheFieldCannotHoldReadsNoNameAndTheRecordReadsOn) {
    for (int32_t count : {-1, 0, 128, 5000}) {
        SCOPED_TRACE(count);
        testsupport::NPCRecordFields fields;
        // Only the count is forced; the name is empty, so no characters follow it. A loader that
        // read or skipped 128 characters would eat into the later fields, and the leftover and
        // movement type checks would fail.
        fields.nameCount = count;
        fields.definitionName.clear();
        LoadedNPC stored(testsupport::NPCRecord(27, fields).Data(), 27);
        EXPECT_TRUE(stored.loaded);
        EXPECT_EQ(stored.left, 0u);
        EXPECT_EQ(std::u16string(stored.npc.GetDefinitionName()), u"");
        EXPECT_EQ(stored.npc.GetMovementType(), 1);
    }
    // Here the count is left as the writer sets it for an empty name.
    testsupport::NPCRecordFields unnamed;
    unnamed.definitionName.clear();
    LoadedNPC stored(testsupport::NPCRecord(27, unnamed).Data(), 27);
    EXPECT_TRUE(stored.loaded);
    EXPECT_EQ(stored.left, 0u);
}

TEST(NPCRecord, ACutRecordFailsTheLoad) {
    const testsupport::NPCRecordFields fields;
    const std::vector<uint8_t> whole = testsupport::NPCRecord(27, fields).Data();
    // The record must be longer than 300 bytes, or the last subtraction would wrap around.
    for (size_t cut : {whole.size() - 1, whole.size() - 4, whole.size() - 300}) {
        LoadedNPC stored({whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(cut)}, 27);
        EXPECT_FALSE(stored.loaded) << cut;
    }
}

TEST(NPCRecord, SavedRecordsReadBackWithEveryState) {
    const testsupport::NPCRecordFields fields;
    LoadedNPC first(testsupport::NPCRecord(27, fields).Data(), 27);
    CBinaryWriter out;
    ASSERT_TRUE(first.npc.Save(out));
    // Save takes no version, so its bytes are read back with the current layout version and not
    // with the 27 of the first load.
    LoadedNPC again(out.Data(), kEntityRecordLayoutVersion);
    EXPECT_TRUE(again.loaded);
    EXPECT_EQ(again.left, 0u);
    EXPECT_EQ(std::u16string(again.npc.GetDefinitionName()), u"Drone");
    ExpectProgram(again.npc, fields.movement, kMovementStates);
}

TEST(MovementRecord, FormationRecordsKeepTheOldLayoutUntilVersion46) {
    const testsupport::MovementRecordFields fields;
    for (auto [version, states] : std::vector<std::pair<int32_t, int32_t>>{{24, 1}, {45, 1}, {46, 4}}) {
        // The 46 tells the writer from which version four states are stored. Version 24 already
        // has four states in an NPC record but still one here, where the loader gets true as its
        // last argument.
        const std::vector<uint8_t> bytes = testsupport::MovementRecord(version, 46, fields).Data();
        NPC npc;
        CBinaryReader file(bytes);
        EXPECT_TRUE(npc.Movement().Load(file, version, true)) << version;
        EXPECT_EQ(file.Remaining(), 0u) << version;
        ExpectProgram(npc, fields, states);
    }
}

// Steps the bytes cut short are read as far as whole fields go; a vector is one field.
TEST(MovementRecord, AStepCutShortKeepsTheFieldsBeforeTheCut) {
    const testsupport::MovementRecordFields fields;
    const std::vector<uint8_t> bytes = testsupport::MovementRecord(46, 46, fields).Data();
    // Offset of step 1 of state 0: 4 leading bytes, the state's name and one whole step. It relies
    // on a step taking as many bytes in the record as in memory.
    const size_t secondStep = 4 + kMovementStateNameUnits * sizeof(char16_t) + sizeof(MovementStep);
    struct Case {
        size_t wordsLeft;
        bool vectorRead;
        bool targetRead;
    };
    // Four words hold type, weighting and the vector's x and y, so the vector is incomplete and
    // stays zero. The fifth word completes it and the sixth adds the target.
    for (const Case c : {Case{4, false, false}, Case{5, true, false}, Case{6, true, true}}) {
        SCOPED_TRACE(c.wordsLeft);
        NPC npc;
        CBinaryReader file({bytes.data(), secondStep + 4 * c.wordsLeft});
        EXPECT_FALSE(npc.Movement().Load(file, 46, true));
        const MovementState& state = npc.Movement().GetState(0);
        ExpectStep(state.steps[0], fields.states[0][0], "the whole first step");
        const MovementStepFields& want = fields.states[0][1];
        const MovementStep& cut = state.steps[1];
        EXPECT_EQ(cut.type, want.type);
        EXPECT_EQ(cut.weighting, want.weighting);
        EXPECT_EQ(cut.vector.z, c.vectorRead ? want.vector[2] : 0.0f);
        EXPECT_EQ(cut.target, c.targetRead ? want.target : 0);
        EXPECT_EQ(cut.rangeMaximum, 0.0f);
        // The step after the cut must still hold its defaults.
        ExpectStep(state.steps[2], MovementStepFields{}, "the step after the cut");
    }
}

}  // namespace
