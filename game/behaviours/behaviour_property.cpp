/*
 * Gathers what an instruction's input links carry and applies it to the property the instruction
 * targets. The tag on the first usable link decides the work: an arithmetic tag changes a stored
 * number or vector, another tag assigns from the connected ports, and with nothing connected the
 * property is only read. RunPropertyInstruction picks the helper by the slot's data type, has a
 * changed vector followed up on its target, and lastly sends the resulting value on.
 */
#include <cmath>

#include "game/behaviours/behaviour_values.h"
#include "game/entities/entity.h"
#include "game/entities/entity_manager.h"
#include "game/game_globals.h"
#include "game/behaviours/instruction_run.h"
#include "platform/os/saturating_cast.h"

namespace {

// Tags that ask for arithmetic; another tag, such as the -1 of an unconnected port, means
// assignment.
enum PropertyTag : int32_t { kAdd = 11, kSubtract = 12, kMultiply = 13, kDivide = 14, kRemainder = 16 };

constexpr int32_t kActiveAreaFloats = 6;

bool IsEnumerated(DataType type) {
    const auto code = static_cast<int32_t>(type);
    return code >= 12 && code <= 24;
}

bool IsChange(int32_t tag) {
    return tag == kAdd || tag == kSubtract || tag == kMultiply || tag == kDivide || tag == kRemainder;
}

// An integer division or remainder by a divisor that truncates to 0 leaves the value.
int32_t ChangeInteger(int32_t value, int32_t tag, int32_t a) {
    // 64 bits hold the sum or product of two 32-bit numbers, and also INT32_MIN / -1, which would
    // overflow in 32 bits.
    const int64_t v = value;
    switch (tag) {
        case kAdd:
            return os::TruncateToInt32(static_cast<double>(v + a));
        case kSubtract:
            return os::TruncateToInt32(static_cast<double>(v - a));
        case kMultiply:
            return os::TruncateToInt32(static_cast<double>(v * a));
        case kDivide:
            // The caller has already truncated the divisor, so 7 divided by 2.9 becomes 7 / 2 = 3.
            return a == 0 ? value : static_cast<int32_t>(v / a);
        case kRemainder:
            return a == 0 ? value : static_cast<int32_t>(v % a);
        default:
            return value;
    }
}

// A division or remainder by 0 leaves the value rather than make it infinite or not a number.
float ChangeFloat(float value, int32_t tag, float a) {
    if ((tag == kDivide || tag == kRemainder) && a == 0) return value;
    switch (tag) {
        case kAdd:
            return value + a;
        case kSubtract:
            return value - a;
        case kMultiply:
            return value * a;
        case kDivide:
            return value / a;
        case kRemainder:
            // The result keeps the sign of the value: -7.5 with 2 gives -1.5.
            return std::fmod(value, a);
        default:
            return value;
    }
}

// Returns whether a vector was assigned or changed.
bool ChangeVector(CVector3& v, DataType type, int32_t tag, const InstructionPorts& ports) {
    const CVector3 by{ports.Value(0), ports.Value(1), ports.Value(2)};
    if (tag == kAdd) {
        if (type == DataType::Rotation)
            v.AddAnglesInPlace(by);
        else if (type == DataType::Direction)
            v.AddAndNormalise(by);
        else
            v += by;
        return true;
    }
    if (tag == kSubtract) {
        if (type == DataType::Rotation)
            v.SubtractAnglesInPlace(by);
        else if (type == DataType::Direction)
            v.SubtractAndNormalise(by);
        else
            v -= by;
        return true;
    }
    // Vectors have no multiply, divide or remainder; returning here keeps such a tag from reaching
    // the assignment below.
    if (IsChange(tag)) return false;
    bool assigned = false;
    float* components[] = {&v.x, &v.y, &v.z};
    for (int32_t port = 0; port < 3; ++port) {
        // With port 1 alone linked, y is written while x and z stay.
        if (!ports.Connected(port)) continue;
        *components[port] = ports.Value(port);
        assigned = true;
    }
    return assigned;
}

// Covers data types without arithmetic, which a change tag leaves alone. A Bool takes one byte, 1
// for a value above 0, so 0.4 stores 1, while an enumerated type truncates 0.4 to 0.
void Assign(const PropertySlot& slot, int32_t tag, const InstructionPorts& ports) {
    if (slot.dataType == DataType::Bool && !IsChange(tag) && ports.Connected(0)) {
        *static_cast<uint8_t*>(slot.value) = ports.Value(0) > 0 ? 1 : 0;
    } else if (IsEnumerated(slot.dataType) && !IsChange(tag) && ports.Connected(0)) {
        *static_cast<int32_t*>(slot.value) = os::TruncateToInt32(ports.Value(0));
    } else if (slot.dataType == DataType::ActiveArea && !IsChange(tag)) {
        auto* floats = static_cast<float*>(slot.value);
        for (int32_t port = 0; port < kActiveAreaFloats; ++port) {
            if (ports.Connected(port)) floats[port] = ports.Value(port);
        }
    }
}

// Ports carry floats, so an Int beyond 2^24 can be rounded: 16777217 is sent as 16777216. Types
// that match no branch send nothing.
void SendValue(InstructionRun& run, const PropertySlot& slot, int32_t tag) {
    const void* value = slot.value;
    switch (slot.dataType) {
        case DataType::Int:
            run.Send(0, static_cast<float>(*static_cast<const int32_t*>(value)), -1, tag);
            return;
        case DataType::Float:
            run.Send(0, *static_cast<const float*>(value), -1, tag);
            return;
        case DataType::Bool:
            run.Send(0, *static_cast<const uint8_t*>(value) ? 1.0f : 0.0f, -1, tag);
            return;
        case DataType::ActiveArea:
            for (int32_t port = 0; port < kActiveAreaFloats; ++port) {
                run.Send(port, static_cast<const float*>(value)[port], -1, tag);
            }
            return;
        default:
            break;
    }
    if (IsVectorType(slot.dataType)) {
        const auto& v = *static_cast<const CVector3*>(value);
        run.Send(0, v.x, -1, tag);
        run.Send(1, v.y, -1, tag);
        run.Send(2, v.z, -1, tag);
    } else if (IsEnumerated(slot.dataType)) {
        run.Send(0, static_cast<float>(*static_cast<const int32_t*>(value)), -1, tag);
    }
}

}  // namespace

InstructionPorts::InstructionPorts(const Instruction& instruction) {
    bool first = true;
    int32_t taken = 0;
    for (const InstructionLink& link : instruction.inputs) {
        // A link counts towards the eight even when its port is out of range and it is skipped
        // next.
        if (taken++ == kInstructionPorts) break;
        if (!InRange(link.inputPort)) continue;
        m_connected[link.inputPort] = true;
        m_values[link.inputPort] = link.value;
        m_entities[link.inputPort] = link.entity;
        m_tags[link.inputPort] = link.tag;
        // First in link order, not the lowest port: links to ports 2 and then 0 leave 2 here.
        if (first) m_first = link.inputPort;
        first = false;
    }
}

void RunPropertyInstruction(InstructionRun& run, const Instruction& instruction, const InstructionPorts& ports,
                            bool& poseChanged) {
    const PropertySlot slot = instruction.target.GetValue();
    if (!slot.value) return;
    // This one tag governs the whole instruction, even when the first link reaches a port other
    // than 0, whose value the Int and Float cases use.
    const int32_t tag = ports.Tag(ports.FirstConnected());
    bool vectorChanged = false;
    if (slot.dataType == DataType::Int) {
        int32_t& value = *static_cast<int32_t*>(slot.value);
        const int32_t a = os::TruncateToInt32(ports.Value(0));
        if (IsChange(tag))
            value = ChangeInteger(value, tag, a);
        else if (ports.Connected(0))
            value = a;
    } else if (slot.dataType == DataType::Float) {
        float& value = *static_cast<float*>(slot.value);
        if (IsChange(tag))
            value = ChangeFloat(value, tag, ports.Value(0));
        else if (ports.Connected(0))
            value = ports.Value(0);
    } else if (IsVectorType(slot.dataType)) {
        vectorChanged = ChangeVector(*static_cast<CVector3*>(slot.value), slot.dataType, tag, ports);
    } else {
        Assign(slot, tag, ports);
    }
    const int32_t uid = instruction.target.entityUID;
    // A target named by UID processes its controls here; for self or no entity the caller is told
    // instead. The flag is raised but not lowered here, so it can gather the result of several
    // instructions.
    if (vectorChanged && uid >= 0) {
        if (CEntity* entity = g_pEntityManager ? g_pEntityManager->FindEntityByUID(uid, false) : nullptr) {
            entity->ProcessControls(true);
        }
    } else if (vectorChanged && (uid == kNoUID || uid == kSelfEntityUID)) {
        poseChanged = true;
    }
    // Sent after the change, so the new value goes out, and sent also when nothing was connected,
    // which makes a plain read. The subtype travels as the tag, the same number that selects the
    // operation in a property instruction receiving it.
    SendValue(run, slot, instruction.subtype);
}
