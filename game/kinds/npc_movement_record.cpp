/*
 * Reads and writes the stored part of a movement: the formation slot and the steps, with the state
 * names in newer records. Load picks the layout by version, Save writes the four-state layout, and
 * RecordBytes gives the size for passing a record over, so the three must change together. Timers,
 * step points and the current state are not stored.
 */
#include <bit>
#include <type_traits>

#include "basics/data/binary_reader.h"
#include "basics/data/binary_writer.h"
#include "game/kinds/npc_movement.h"

namespace {

// The order of the ten words is the file format; it must match SaveStep and the member order of
// MovementStep, which the block copy relies on.
void LoadStep(CBinaryReader& file, MovementStep& step) {
    file.ReadInt32(step.type);
    file.ReadFloat(step.weighting);
    file.ReadVector3(step.vector);
    file.ReadInt32(step.target);
    file.ReadInt32(step.option);
    file.ReadInt32(step.spare);
    file.ReadFloat(step.rangeMinimum);
    file.ReadFloat(step.rangeMaximum);
}

void SaveStep(CBinaryWriter& file, const MovementStep& step) {
    file.WriteInt32(step.type);
    file.WriteFloat(step.weighting);
    file.WriteVector3(step.vector);
    file.WriteInt32(step.target);
    file.WriteInt32(step.option);
    file.WriteInt32(step.spare);
    file.WriteFloat(step.rangeMinimum);
    file.WriteFloat(step.rangeMaximum);
}

// A state's steps lie in the file as in memory, so they are copied at once; steps the bytes
// cut short are read field by field, as far as they go.
void LoadSteps(CBinaryReader& file, MovementStep (&steps)[kStepsPerState]) {
    // Ten 4-byte words without padding make 40 bytes. A member added to MovementStep stops the
    // build here, but two swapped members of equal size would not.
    static_assert(std::endian::native == std::endian::little && std::is_trivially_copyable_v<MovementStep> &&
                  sizeof(MovementStep) == 10 * sizeof(int32_t));
    if (file.Remaining() >= sizeof steps) {
        file.ReadBytes(steps, sizeof steps);
        return;
    }
    for (MovementStep& step : steps) LoadStep(file, step);
}

}  // namespace

bool NPCMovement::Load(CBinaryReader& file, int32_t version, bool formationRecord) {
    file.ReadInt32(m_formationSlot);
    const int32_t statesFrom = formationRecord ? kFormationRecordStatesVersion : kNPCRecordStatesVersion;
    // Older records leave the state names and states 1 to 3 as they were before the call.
    if (version < statesFrom) {
        LoadSteps(file, m_states[0].steps);
        return !file.IsShort();
    }
    for (MovementState& state : m_states) {
        file.ReadFixedName(state.name);
        LoadSteps(file, state.steps);
    }
    return !file.IsShort();
}

size_t NPCMovement::RecordBytes(int32_t version, bool formationRecord) {
    const int32_t statesFrom = formationRecord ? kFormationRecordStatesVersion : kNPCRecordStatesVersion;
    // An older record takes 4 + 4 * 40 = 164 bytes, a newer one 4 + 4 * (64 + 160) = 900, with two
    // bytes for each name unit.
    constexpr size_t kSteps = kStepsPerState * sizeof(MovementStep);
    return 4 + (version < statesFrom ? kSteps : kMovementStates * (2 * kMovementStateNameUnits + kSteps));
}

// All four states are written whatever the version, so the record must be stored under a version
// at or above the matching threshold for Load to read it back.
void NPCMovement::Save(CBinaryWriter& file) const {
    file.WriteInt32(m_formationSlot);
    for (const MovementState& state : m_states) {
        file.WriteFixedName(state.name);
        for (const MovementStep& step : state.steps) SaveStep(file, step);
    }
}
