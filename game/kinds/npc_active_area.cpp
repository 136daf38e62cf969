/*
 * Keeps an NPC's movement program from carrying it out of its active area. Bouncing and reflecting
 * both fetch the area's corners, turn the current state's directional steps back towards the
 * inside and then clamp the NPC. In a formation the area settings come from the formation and the
 * steps from its lead, while the position tested stays the member's own.
 */
#include "game/kinds/ai_type.h"
#include "game/kinds/npc.h"
#include "game/systems/npc_formation.h"

namespace {

float Axis(const CVector3& v, int32_t axis) { return axis == 0 ? v.x : (axis == 1 ? v.y : v.z); }
float& Axis(CVector3& v, int32_t axis) { return axis == 0 ? v.x : (axis == 1 ? v.y : v.z); }

// Holds references only, so both corners must outlive the box. A point exactly on a bound counts
// as inside.
struct Box {
    const CVector3& minimum;
    const CVector3& maximum;
    bool Below(const CVector3& at, int32_t axis) const { return Axis(at, axis) < Axis(minimum, axis); }
    bool Above(const CVector3& at, int32_t axis) const { return Axis(at, axis) > Axis(maximum, axis); }
};

// "Move -X" and "Move +X" (and alike for y and z) trade places when the NPC is past the bound
// that the step moves it towards.
void TurnAxisStep(MovementStep& step, const Box& box, const CVector3& at) {
    // Relies on the six types following each other as -X, -Y, -Z, +X, +Y, +Z. For first + 4 the
    // axis is 4 % 3 = 1, so the step is "Move +Y"; above the maximum it becomes first + 1, "Move
    // -Y".
    const int32_t first = AITypeCode(AIType::MoveNegX), positive = AITypeCode(AIType::MoveX);
    const int32_t axis = (step.type - first) % 3;
    const bool towardsMinimum = step.type < positive;
    if (towardsMinimum && box.Below(at, axis)) step.type += 3;
    if (!towardsMinimum && box.Above(at, axis)) step.type -= 3;
}

// Reflecting turns only the components that lead outwards, bouncing turns the whole vector. Past
// the maximum x, (1, -2, 0) becomes (-1, -2, 0) when reflected and (-1, 2, 0) when bounced.
void TurnDirectionStep(MovementStep& step, const Box& box, const CVector3& at, bool reflect) {
    bool leaving = false;
    for (int32_t axis = 0; axis < 3; ++axis) {
        float& component = Axis(step.vector, axis);
        // A component that already points back inside does not count, so a step turned last frame
        // is not turned outwards again while the NPC is still past the bound.
        const bool out = (component < 0 && box.Below(at, axis)) || (component > 0 && box.Above(at, axis));
        leaving = leaving || out;
        if (reflect && out) component = -component;
    }
    if (!reflect && leaving) step.vector = -step.vector;
}

// A point beyond a bound is mirrored in it.
void MirrorInside(CVector3& point, const Box& box) {
    for (int32_t axis = 0; axis < 3; ++axis) {
        float& value = Axis(point, axis);
        // With bounds 0 and 10, -3 becomes 3 and 14 becomes 6. The second test sees the mirrored
        // value: -12 becomes 12 and then 8.
        if (box.Below(point, axis)) value = 2 * Axis(box.minimum, axis) - value;
        if (box.Above(point, axis)) value = 2 * Axis(box.maximum, axis) - value;
    }
}

}  // namespace

[[gnu::hot]] const ActiveAreaRecord& NPC::AreaRecord() const {
    // The UID test spares an NPC without a formation the system lookup.
    const NPCFormation* formation = m_movement.GetFormationUID() >= 0 ? GetFormation() : nullptr;
    return formation ? formation->GetActiveAreaSettings() : m_activeArea;
}

void NPC::BounceAtActiveArea() {
    CVector3 minimum, maximum;
    GetActiveArea(minimum, maximum);
    // The steps are turned before the clamp, since the tests need the position while it is still
    // past the bound.
    m_movement.TurnStepsInside(minimum, maximum, false);
    ClampToActiveArea();
}

void NPC::ReflectAtActiveArea() {
    CVector3 minimum, maximum;
    GetActiveArea(minimum, maximum);
    m_movement.TurnStepsInside(minimum, maximum, true);
    ClampToActiveArea();
}

void NPCMovement::TurnStepsInside(const CVector3& minimum, const CVector3& maximum, bool reflect) {
    // A member steers at its slot: it is the lead's program that carries the formation out.
    const NPCFormation* formation = m_formationUID >= 0 ? m_owner->GetFormation() : nullptr;
    // A formation without a lead leaves the NPC to turn its own steps.
    NPCMovement& program = formation && formation->GetLead() ? formation->GetLead()->Movement() : *this;
    const Box box{minimum, maximum};
    const CVector3 at = OwnerPosition();
    for (int32_t index = 0; index < kStepsPerState; ++index) {
        MovementStep& step = program.GetStep(index);
        // Read before any turning, so the tests below judge the step as it was on entry.
        const auto type = static_cast<AIType>(step.type);
        if (type >= AIType::MoveNegX && type <= AIType::MoveZ) TurnAxisStep(step, box, at);
        if (type == AIType::MoveDirection) TurnDirectionStep(step, box, at, reflect);
        if (type == AIType::Scatter || type == AIType::MoveRandom) MirrorInside(program.m_stepPoints[index], box);
    }
}
