#pragma once
// One level's copy of a behaviour graph: instructions joined by links, bound to an owner and
// an event slot.
#include <cstdint>
#include <deque>

#include "game/entities/property_ref.h"

constexpr int32_t kInstructionPorts = 8;

enum class InstructionType : int32_t {
    Value = 0,
    Property = 1,
    Nothing = 2,
    Enable = 3,
    SendParameter = 4,
    Animation = 5,
    Sound = 6,
    Particles = 7,
    MovementStep = 8,
};

struct InstructionLink {
    int32_t nodeId = 0;      // an output link: the receiving instruction
    int32_t inputPort = 0;   // the receiver's port (an input link: this instruction's)
    int32_t outputPort = 0;  // an output link: this instruction's port
    uint8_t fired = 0;
    float value = 0;
    int32_t entity = 0;  // -2 self, -3 other, a UID or -1
    int32_t tag = 0;     // the sender's subtype or -1
};

struct Instruction {
    int32_t id = 0;
    int32_t type = 0;  // InstructionType
    int32_t subtype = 0;
    PropertyRef target;
    float constant = 0;
    int32_t parameter = 0;  // a cue, particle definition, animation set, A.I. type or number
    std::deque<InstructionLink> inputs;
    std::deque<InstructionLink> outputs;
    uint8_t executed = 0;
};

struct BehaviourInstance {
    int32_t ownerKind = 0;  // BehaviourOwnerKind
    int32_t ownerUID = -1;  // -1 for the game's own behaviours
    int32_t slot = 0;       // BehaviourSlot
    std::deque<Instruction> instructions;
};
