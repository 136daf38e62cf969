/*
 * Builds movement records and the NPC records that embed them. MovementRecord takes the version at
 * which four states begin as a parameter, so that callers with different thresholds can share it.
 */
#include "tests/support/npc_record_writer.h"

namespace testsupport {

namespace {

constexpr int32_t kNPCStatesFrom = 24;
// Each state name takes a fixed field of this many units, with no length before it.
constexpr size_t kStateNameUnits = 32;

void Step(BinaryWriter& w, const MovementStepFields& step) {
    w.Int32(step.type).Float(step.weighting).Vector3(step.vector[0], step.vector[1], step.vector[2]);
    w.Int32(step.target).Int32(step.option).Int32(step.spare).Float(step.rangeMinimum).Float(step.rangeMaximum);
}

}  // namespace

std::array<MovementStateSteps, 4> DistinctMovementSteps() {
    std::array<MovementStateSteps, 4> states;
    for (int32_t s = 0; s < 4; ++s) {
        for (int32_t i = 0; i < 4; ++i) {
            // Numbers the steps 1 to 16. State 2, step 3 gives 12: weighting 1.2, vector 12.25,
            // 12.5, 12.75, then 112, 212, 312 and the range 24 to 36.
            const int32_t n = 1 + 4 * s + i;
            const float f = static_cast<float>(n);
            states[s][i] = {n, f / 10, {f + 0.25f, f + 0.5f, f + 0.75f}, 100 + n, 200 + n, 300 + n, f * 2, f * 3};
        }
    }
    return states;
}

BinaryWriter MovementRecord(int32_t version, int32_t statesFrom, const MovementRecordFields& f) {
    BinaryWriter w;
    w.Int32(f.formationSlot);
    // The old layout has no state names, so four bare steps follow the slot and states 1 to 3 are
    // dropped.
    if (version < statesFrom) {
        for (const MovementStepFields& step : f.states[0]) Step(w, step);
        return w;
    }
    for (size_t s = 0; s < f.states.size(); ++s) {
        w.FixedName(f.stateNames[s], kStateNameUnits);
        for (const MovementStepFields& step : f.states[s]) Step(w, step);
    }
    return w;
}

BinaryWriter NPCRecord(int32_t version, const NPCRecordFields& f) {
    BinaryWriter w = EntityRecord(version, f.entity);
    // The count is in 16-bit units; an override leaves the name's own units unchanged.
    w.Int32(f.nameCount.value_or(static_cast<int32_t>(f.definitionName.size()))).Units(f.definitionName);
    w.Bytes(MovementRecord(version, kNPCStatesFrom, f.movement).Data());
    w.Int32(f.movementType);
    return w;
}

}  // namespace testsupport
