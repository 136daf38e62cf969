/*
 * Carries out one instruction of a behaviour graph. ExecuteInstruction wraps the instruction in an
 * InstructionRun, whose Run picks a handler by type. The handlers read what has arrived through
 * m_ports, act on entities, systems, sounds, particles or movement steps, and pass results on with
 * Send, which has the manager store them in the receiver's input link. Besides its value a link
 * carries an entity UID and a tag, and the tag is what starts or switches things. A handler that
 * sends nothing leaves the instructions that wait for it unfired.
 */
#include <cmath>
#include <cstdint>

#include "engine/model_info/model_info.h"
#include "engine/model_info/tag_point.h"
#include "engine/models/skinned_model.h"
#include "game/behaviours/behaviour_manager.h"
#include "game/behaviours/behaviour_values.h"
#include "game/behaviours/instruction_run.h"
#include "game/definitions/sound_bank.h"
#include "game/definitions/sound_cue.h"
#include "game/entities/entity_manager.h"
#include "game/game_globals.h"
#include "game/kinds/npc.h"
#include "game/particles/particle_emitter.h"
#include "game/systems/system.h"
#include "game/systems/system_manager.h"
#include "platform/os/crt_random.h"
#include "platform/os/saturating_cast.h"

namespace {

// A tag is the sender's subtype: a Value instruction of subtype 0 sends tag 0, the go that
// Started() asks for, and one of subtype 1 sends the enable tag.
constexpr int32_t kGoTag = 0;
constexpr int32_t kEnableTag = 1;
constexpr int32_t kDisableTag = 25;
constexpr float kCuePriority = 0.5f;

}  // namespace

// Only property instructions are given poseChanged; the other types leave it as it was. A type
// without a case does nothing here, yet ExecuteInstruction still marks it executed.
void InstructionRun::Run(bool& poseChanged) {
    switch (static_cast<InstructionType>(m_instruction.type)) {
        case InstructionType::Value:
            RunValue();
            break;
        case InstructionType::Property:
            RunPropertyInstruction(*this, m_instruction, m_ports, poseChanged);
            break;
        case InstructionType::Enable:
            RunEnable();
            break;
        case InstructionType::SendParameter:
            Send(0, static_cast<float>(m_instruction.parameter), TargetUID(), -1);
            break;
        case InstructionType::Animation:
            RunAnimation();
            break;
        case InstructionType::Sound:
            RunSound();
            break;
        case InstructionType::Particles:
            RunParticles();
            break;
        case InstructionType::MovementStep:
            RunMovementStep(false);
            break;
        default:
            break;
    }
}

void InstructionRun::Send(int32_t port, float value, int32_t entity, int32_t tag) {
    m_manager.FireOutput(m_instance, m_instruction, port, value, entity, tag);
}

// The self and other markers are negative, so they are compared before the negative check, which
// would turn them into null. includeInactive matters only for the lookup by UID; self and other
// are returned as they are.
CEntity* InstructionRun::Resolve(int32_t uid, bool includeInactive) const {
    if (uid == kSelfEntityUID) return m_self;
    if (uid == kOtherEntityUID) return m_other;
    if (uid < 0 || !g_pEntityManager) return nullptr;
    return g_pEntityManager->FindEntityByUID(uid, includeInactive);
}

// The subtype selects the operation. Subtypes 22 to 24 share the handlers of the sound, particle
// and movement instructions and, like an unknown subtype, send nothing on.
void InstructionRun::RunValue() {
    const int32_t subtype = m_instruction.subtype;
    const float constant = m_instruction.constant;
    switch (subtype) {
        case 0:
        case 1:
            // The value is a plain 0; the message is the tag, which RunEnable, RunAnimation and
            // Started() compare.
            Send(0, 0.0f, -1, subtype);
            break;
        case 2:
            RunCompare();
            break;
        case 3:
        case 4:
        case 21:
            Send(0, constant, -1, -1);
            break;
        case 5: {
            // The constant is cut to a whole number first: 10.7 gives a range of 10, so the draw
            // stays below 10. With a draw of 7 and A() at 5 the output is 12.
            const int32_t range = os::TruncateToInt32(constant);
            // A range that truncates to 0 has no remainder: the draw adds nothing.
            const int32_t draw = range == 0 ? 0 : os::Random() % range;
            Send(0, static_cast<float>(draw) + A(), -1, -1);
            break;
        }
        case 6:
            // The draw is scaled by 32767 before the constant is applied: with constant 2 and A()
            // at 1, a draw of 32767 sends 3 and a draw of 0 sends 1.
            Send(0, static_cast<float>(os::Random()) / 32767.0f * constant + A(), -1, -1);
            break;
        case 7:
            Send(0, A() + B(), -1, -1);
            break;
        case 8:
            Send(0, A() - B(), -1, -1);
            break;
        case 9:
            Send(0, A() * B(), -1, -1);
            break;
        case 10:
            // A zero on either side sends 0, so a zero divisor does not put an infinity or NaN
            // into the graph.
            Send(0, (A() == 0 || B() == 0) ? 0.0f : A() / B(), -1, -1);
            break;
        case 11:
        case 12:
        case 13:
        case 14:
        case 16:
            // A() passes through unchanged, and the tag tells the receiver which of these five
            // subtypes sent it.
            Send(0, A(), -1, subtype);
            break;
        case 15:
            // fmod keeps the fraction and the sign of the first operand: -7.5 and 2 give -1.5. The
            // zero check avoids the NaN that a zero divisor would give.
            Send(0, (A() == 0 || B() == 0) ? 0.0f : std::fmod(A(), B()), -1, -1);
            break;
        case 17:
            // The bit operations work on whole numbers, so fractions are dropped first: 6.9 and
            // 3.2 become 6 and 3, which give 2 here, 7 for the "or" and 5 for the "exclusive or"
            // below.
            Send(0, static_cast<float>(os::TruncateToInt32(A()) & os::TruncateToInt32(B())), -1, -1);
            break;
        case 18:
            Send(0, static_cast<float>(os::TruncateToInt32(A()) | os::TruncateToInt32(B())), -1, -1);
            break;
        case 19:
            Send(0, static_cast<float>(os::TruncateToInt32(A()) ^ os::TruncateToInt32(B())), -1, -1);
            break;
        case 20:
            Send(0, B() > 0 ? 1.0f : 0.0f, -1, -1);
            break;
        case 22:
            RunSound();
            break;
        case 23:
            RunParticles();
            break;
        case 24:
            RunMovementStep(true);
            break;
        default:
            break;
    }
}

// A link into port 0 is not enough: it must bring the go tag, so a tag of 1, for example, starts
// nothing.
bool InstructionRun::Started() const { return m_ports.Connected(0) && m_ports.Tag(0) == kGoTag; }

// This is how a graph branches. Exactly one port fires for two ordinary numbers: 0 when equal, 1
// when B() is greater, 2 when A() is greater, so 2 against 5 fires port 1 alone. With a NaN none
// fires, and whatever hangs on these ports stays idle.
void InstructionRun::RunCompare() {
    if (std::isnan(A()) || std::isnan(B())) return;
    if (A() == B()) Send(0, 1.0f, -1, -1);
    if (B() > A()) Send(1, 1.0f, -1, -1);
    if (A() > B()) Send(2, 1.0f, -1, -1);
}

// One instruction can switch both an entity and a system, each looked up separately; a target that
// is not found is skipped.
void InstructionRun::RunEnable() {
    const int32_t tag = m_ports.Tag(0);
    if (m_ports.Connected(0) && (tag == kEnableTag || tag == kDisableTag)) {
        const bool on = tag == kEnableTag;
        if (CEntity* entity = Resolve(TargetUID(), false)) entity->SetEnabled(on);
        const int32_t systemUID = m_instruction.target.systemUID;
        if (systemUID >= 0 && g_pSystemManager) {
            if (CSystem* system = g_pSystemManager->FindSystem(systemUID)) system->SetEnabled(on);
        }
    }
    // Sent whether or not anything was switched, so the instructions behind this one still get
    // their input.
    Send(0, -1.0f, TargetUID(), m_instruction.subtype);
}

void InstructionRun::RunAnimation() {
    CEntity* entity = Resolve(TargetUID());
    if (entity && m_ports.Connected(0) && m_ports.Tag(0) == kGoTag && entity->GetModel()) {
        entity->PlayAnimation(static_cast<uint32_t>(m_instruction.parameter));
    }
    // Outside the condition on purpose of the flow: the next instruction receives the animation
    // number even when no animation was started.
    Send(0, static_cast<float>(m_instruction.parameter), TargetUID(), -1);
}

// (B, C, D) when any of them is connected, moved to a tag point of port 4's entity.
CVector3 InstructionRun::Place() const {
    CVector3 place{0, 0, 0};
    if (m_ports.Connected(1) || m_ports.Connected(2) || m_ports.Connected(3)) {
        place = {m_ports.Value(1), m_ports.Value(2), m_ports.Value(3)};
    }
    if (!m_ports.Connected(4)) return place;
    CEntity* entity = Resolve(m_ports.Entity(4));
    // Port 4 delivers two things: its entity says whose tag points to use, its value which one. A
    // missing entity, model info or tag point keeps the place read from ports 1 to 3.
    CTagPoint* tag = (entity && entity->GetModelInfo())
                         ? entity->GetModelInfo()->GetTagPoint(os::TruncateToInt32(m_ports.Value(4)))
                         : nullptr;
    if (!tag) return place;
    // The tag point's position replaces the place, it is not added to it. For an entity with both
    // a model and a sprite the sprite's position stands, being assigned last.
    if (entity->GetModel()) place = tag->GetWorldPosition(entity->GetModel());
    if (entity->GetSprite()) place = tag->GetSpritePosition(entity->GetSprite());
    return place;
}

void InstructionRun::RunSound() {
    if (!Started() || !g_pSoundBank) return;
    SoundCue* cue = g_pSoundBank->FindCue(m_instruction.parameter);
    if (!cue) return;
    cue->priority = kCuePriority;
    // With none of these ports connected Place() would give the origin, so the cue keeps the
    // position it already has.
    if (m_ports.Connected(1) || m_ports.Connected(2) || m_ports.Connected(3) || m_ports.Connected(4)) {
        cue->position = Place();
    }
    cue->Play();
}

void InstructionRun::RunParticles() {
    if (!Started()) return;
    // Ownership passes to the manager's m_emitters list: Update moves the emitter on each call,
    // and DestroyEmitters cleans it up and deletes it.
    auto* emitter = new ParticleEmitter;
    emitter->SetKind(KindNumber(EntityKind::ParticleEmitter));
    emitter->SetUp(m_instruction.parameter, true);
    emitter->SetPosition(Place());
    emitter->SetStoredScaleVector({1, 1, 1});
    emitter->SetRotationOffset({0, 0, 0});
    m_manager.m_emitters.push_back(emitter);
}

// indexFromEntity, set for Value subtype 24, takes the step number from the entity field of port 1
// instead of its value, and sends nothing afterwards. An unconnected port 1 means step 0.
void InstructionRun::RunMovementStep(bool indexFromEntity) {
    CEntity* npc = m_ports.Connected(0) ? Resolve(m_ports.Entity(0)) : nullptr;
    int32_t step = 0;
    if (m_ports.Connected(1)) step = indexFromEntity ? m_ports.Entity(1) : os::TruncateToInt32(B());
    auto* steered = npc && npc->GetKind() == KindNumber(EntityKind::NPC) ? dynamic_cast<NPC*>(npc) : nullptr;
    // Anything but an NPC, or a step outside 0 to kStepsPerState - 1, changes nothing. The
    // weighting is kept unless port 2 is connected.
    if (steered && step >= 0 && step < kStepsPerState) {
        MovementStep& changed = steered->Movement().GetStep(step);
        changed.type = m_instruction.parameter;
        if (m_ports.Connected(2)) changed.weighting = m_ports.Value(2);
    }
    if (!indexFromEntity) Send(0, 0.0f, TargetUID(), -1);
}

void CBehaviourManager::ExecuteInstruction(BehaviourInstance& instance, Instruction& instruction, CEntity* self,
                                           CEntity* other, bool& poseChanged) {
    InstructionRun(*this, instance, instruction, self, other).Run(poseChanged);
    // Set even when the handler did nothing, so that RunBehaviour does not pick the instruction
    // again in the same run.
    instruction.executed = 1;
}
