#pragma once
// Runs the behaviour instances that entities, systems and the game state bind to their slots,
// and keeps the particle emitters that instructions spawned and the variables' ranges.
#include <cstdint>
#include <deque>

#include "game/behaviours/behaviour_instance.h"
#include "game/behaviours/behaviour_slot.h"

class CEntity;
class CSystem;
class ParticleEmitter;

class CBehaviourManager {
public:
    CBehaviourManager() = default;
    CBehaviourManager(const CBehaviourManager&) = delete;
    CBehaviourManager& operator=(const CBehaviourManager&) = delete;
    ~CBehaviourManager() { DestroyEmitters(); }

    // The first instance with the three keys, or null.
    BehaviourInstance* FindBehaviour(int32_t ownerKind, int32_t ownerUID, int32_t slot);
    // Runs the instance once for self and other (either may be null); a null instance does
    // nothing. Instructions without inputs start; the rest run once all their inputs fired.
    void RunBehaviour(BehaviourInstance* instance, CEntity* self, CEntity* other);
    // One instruction; poseChanged tells whether it changed a vector property of self or of
    // a target that is no entity.
    void ExecuteInstruction(BehaviourInstance& instance, Instruction& instruction, CEntity* self, CEntity* other,
                            bool& poseChanged);
    // Sends a value out of a port over its last link.
    void FireOutput(BehaviourInstance& instance, const Instruction& instruction, int32_t port, float value,
                    int32_t entity, int32_t tag);
    // Null, with a log line, when the instance has no instruction of the id.
    Instruction* FindInstruction(BehaviourInstance& instance, int32_t id);

    // Each frame: the spawned emitters run and the variables keep to their ranges.
    bool Update();
    void ClearEmitterList() { m_emitters.clear(); }
    void DestroyEmitters();

    std::deque<BehaviourInstance>& Behaviours() { return m_behaviours; }
    const std::deque<ParticleEmitter*>& Emitters() const { return m_emitters; }

private:
    friend class InstructionRun;

    std::deque<BehaviourInstance> m_behaviours;
    std::deque<ParticleEmitter*> m_emitters;
};

// A system's binding of the slot and then the game's, with no self and the other entity.
void RunSystemAndGameBehaviours(const CSystem& system, BehaviourSlot slot, CEntity* other);
