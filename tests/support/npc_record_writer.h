#pragma once
// The NPC record (the entity record, the definition name, the movement program and the
// movement type) and the movement record alone, in the layout of a file version, with
// distinct values in every step word so that a word read from the wrong place shows.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "tests/support/binary_writer.h"
#include "tests/support/entity_record_writer.h"

namespace testsupport {

struct MovementStepFields {
    int32_t type = 0;
    float weighting = 1;
    Floats3 vector{0, 0, 0};
    int32_t target = 0;
    int32_t option = 0;
    int32_t spare = 0;
    float rangeMinimum = 0;
    float rangeMaximum = 0;
};

using MovementStateSteps = std::array<MovementStepFields, 4>;

// Step i of state s has type 1 + 4 s + i and the other words follow from it.
std::array<MovementStateSteps, 4> DistinctMovementSteps();

struct MovementRecordFields {
    int32_t formationSlot = 3;
    std::array<std::u16string, 4> stateNames{u"Patrol", u"Attack", u"Flee", u"Dive"};
    std::array<MovementStateSteps, 4> states = DistinctMovementSteps();
};

struct NPCRecordFields {
    EntityRecordFields entity;
    std::u16string definitionName = u"Drone";
    // Written in place of the name's own length, to store a damaged record.
    std::optional<int32_t> nameCount;
    MovementRecordFields movement;
    int32_t movementType = 1;
};

// Records older than statesFrom hold state 0's steps alone; from it on all four states.
BinaryWriter MovementRecord(int32_t version, int32_t statesFrom, const MovementRecordFields& fields = {});
// The movement part switches to four states at version 24.
BinaryWriter NPCRecord(int32_t version, const NPCRecordFields& fields = {});

}  // namespace testsupport
