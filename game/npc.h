#pragma once
// An enemy or other computer-steered entity (entity kind 2). Its movement program decides each
// frame what it wants; the wishes become ordinary entity actions, so an NPC moves through the
// same action and physics machinery as a player. It keeps a current enemy, a team for
// targeting and the distance it has travelled.
//
// SEAM: the links to the generator and the wave that made an NPC, with the generator's count
// of active NPCs and the wave's member-killed report, arrive with generators and waves.
#include <cstdint>
#include <memory>

#include "game/entity.h"
#include "game/npc_movement.h"

constexpr int32_t kNPCDefinitionNameUnits = 128;
// Teams that targeting never counts as hostile.
constexpr int32_t kNeutralNPCTeam = 0;
constexpr int32_t kUntargetedNPCTeam = 5;

enum class NPCMovementType : int32_t { Move = 0, RotateAndMove = 1 };

class NPC : public CEntity {
public:
    NPC();
    ~NPC() override;

    void RegisterProperties() override;
    // The entity's clean-up; the weapons are destroyed and the step objects released.
    void Cleanup() override;
    void Update() override;
    void RenderSprite() override;
    bool Load(CBinaryReader& file, int32_t version) override;
    bool Save(CBinaryWriter& file) const override;
    void ForgetEntity(const CEntity* gone) override;
    // SEAM: an NPC in a formation takes the formation's active area (NPCFormation).
    // Both turn the current state's directional steps back into the area, then clamp.
    void BounceAtActiveArea() override;
    void ReflectAtActiveArea() override;

    // The control step.
    virtual void UpdateAlive();

    // What a definition or a generator's template hands on to a running NPC. The movement is
    // copied by value into this NPC's own.
    void CopyFrom(const NPC& source);

    bool IsHostileTeam() const { return m_npcTeam != kNeutralNPCTeam && m_npcTeam != kUntargetedNPCTeam; }
    int32_t GetTargetingTeam() const { return m_npcTeam; }
    void SetTargetingTeam(int32_t team) { m_npcTeam = team; }
    NPCMovement& Movement() { return *m_movement; }
    const NPCMovement& Movement() const { return *m_movement; }
    CEntity* GetCurrentEnemy() const { return m_currentEnemy; }
    void SetCurrentEnemy(CEntity* enemy) { m_currentEnemy = enemy; }
    int32_t GetMovementType() const { return m_npcMovementType; }
    void SetMovementType(NPCMovementType type) { m_npcMovementType = static_cast<int32_t>(type); }
    float GetDistanceTravelled() const { return m_distanceTravelled; }
    const char16_t* GetDefinitionName() const { return m_definitionName; }
    void SetDefinitionName(const char16_t* name);

protected:
    friend class NPCMovement;

    void ResetNPCFields();
    void ActOutsideActiveArea();
    void LeaveLevel();
    void StopWeaponStreams();
    void ReloadEmptyWeapons();

    char16_t m_definitionName[kNPCDefinitionNameUnits] = {};
    int32_t m_npcTeam = 0;
    std::unique_ptr<NPCMovement> m_movement;
    CEntity* m_currentEnemy = nullptr;
    int32_t m_npcMovementType = 0;  // NPCMovementType
    float m_distanceTravelled = 0;
};
