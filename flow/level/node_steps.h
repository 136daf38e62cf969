#pragma once
// A stored step of a node's movement program as the running program reads it: word 0 the A.I.
// type, words 1 to 9 its settings, of which the weighting, the vector and the two range values
// are stored as floats.
#include <bit>

#include "game/kinds/npc_movement.h"
#include "game/level/level_node.h"

inline MovementStep ToMovementStep(const NodeMovementStep& stored) {
    const int32_t* words = stored.parameters;
    MovementStep step;
    step.type = stored.aiType;
    step.weighting = std::bit_cast<float>(words[0]);
    step.vector = {std::bit_cast<float>(words[1]), std::bit_cast<float>(words[2]), std::bit_cast<float>(words[3])};
    step.target = words[4];
    step.option = words[5];
    step.spare = words[6];
    step.rangeMinimum = std::bit_cast<float>(words[7]);
    step.rangeMaximum = std::bit_cast<float>(words[8]);
    return step;
}

// The running step in the stored words again.
inline NodeMovementStep ToNodeMovementStep(const MovementStep& step) {
    NodeMovementStep stored;
    int32_t* words = stored.parameters;
    stored.aiType = step.type;
    words[0] = std::bit_cast<int32_t>(step.weighting);
    words[1] = std::bit_cast<int32_t>(step.vector.x);
    words[2] = std::bit_cast<int32_t>(step.vector.y);
    words[3] = std::bit_cast<int32_t>(step.vector.z);
    words[4] = step.target;
    words[5] = step.option;
    words[6] = step.spare;
    words[7] = std::bit_cast<int32_t>(step.rangeMinimum);
    words[8] = std::bit_cast<int32_t>(step.rangeMaximum);
    return stored;
}
