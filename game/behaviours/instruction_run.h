#pragma once
// One instruction's run: its gathered inputs and what it needs to reach.
#include <cstdint>

#include "basics/vector3.h"
#include "game/behaviours/behaviour_instance.h"
#include "game/behaviours/behaviour_values.h"

class CBehaviourManager;
class CEntity;

class InstructionRun {
public:
    InstructionRun(CBehaviourManager& manager, BehaviourInstance& instance, Instruction& instruction, CEntity* self,
                   CEntity* other)
        : m_manager(manager),
          m_instance(instance),
          m_instruction(instruction),
          m_ports(instruction),
          m_self(self),
          m_other(other) {}

    void Run(bool& poseChanged);
    void Send(int32_t port, float value, int32_t entity, int32_t tag);
    // -2 self, -3 other, another negative value none, else the entity with the UID.
    CEntity* Resolve(int32_t uid, bool includeInactive = true) const;

private:
    int32_t TargetUID() const { return m_instruction.target.entityUID; }
    float A() const { return m_ports.Value(0); }
    float B() const { return m_ports.Value(1); }

    void RunValue();
    void RunCompare();
    void RunEnable();
    void RunAnimation();
    void RunSound();
    void RunParticles();
    // Subtype 24 takes the step index from port 1's entity value and sends nothing.
    void RunMovementStep(bool indexFromEntity);
    // Sounds and particles start only on a go.
    bool Started() const;
    CVector3 Place() const;

    CBehaviourManager& m_manager;
    BehaviourInstance& m_instance;
    Instruction& m_instruction;
    const InstructionPorts m_ports;
    CEntity* m_self;
    CEntity* m_other;
};
