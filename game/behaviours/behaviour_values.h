#pragma once
// What reaches an instruction's eight input ports in a run, and the property instruction.
#include <cstdint>

#include "game/behaviours/behaviour_instance.h"

class InstructionRun;

class InstructionPorts {
public:
    // The first eight input links, a later link to a port replacing an earlier one.
    explicit InstructionPorts(const Instruction& instruction);

    bool Connected(int32_t port) const { return InRange(port) && m_connected[port]; }
    // 0 and tag -1 for a port nothing reaches.
    float Value(int32_t port) const { return Connected(port) ? m_values[port] : 0.0f; }
    int32_t Entity(int32_t port) const { return Connected(port) ? m_entities[port] : -1; }
    int32_t Tag(int32_t port) const { return Connected(port) ? m_tags[port] : -1; }
    // The port of the first link that reached one, 0 when none did.
    int32_t FirstConnected() const { return m_first; }

private:
    static bool InRange(int32_t port) { return port >= 0 && port < kInstructionPorts; }

    bool m_connected[kInstructionPorts] = {};
    float m_values[kInstructionPorts] = {};
    int32_t m_entities[kInstructionPorts] = {};
    int32_t m_tags[kInstructionPorts] = {};
    int32_t m_first = 0;
};

// Assigns to, changes or reads the target property and sends its value on.
void RunPropertyInstruction(InstructionRun& run, const Instruction& instruction, const InstructionPorts& ports,
                            bool& poseChanged);
