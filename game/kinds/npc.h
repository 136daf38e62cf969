#pragma once
// An enemy or other computer-steered entity (entity kind 2). Its movement program decides each
// frame what it wants; the wishes become ordinary entity actions, so an NPC moves through the
// same action and physics machinery as a player. It keeps a current enemy, a team for
// targeting and the distance it has travelled.
// A generated NPC counts in its generator's active NPCs while it lives; an NPC of a wave
// reports its death to the wave.
#include <cstdint>
#include <memory>

#include "game/entities/entity.h"
#include "game/kinds/npc_movement.h"

constexpr int32_t kNPCDefinitionNameUnits = 128;
// Teams that targeting never counts as hostile.
constexpr int32_t kNeutralNPCTeam = 0;
constexpr int32_t kUntargetedNPCTeam = 5;

enum class NPCMovementType : int32_t { Move = 0, RotateAndMove = 1 };

class NPCFormation;
class NPCGenerator;
struct Wave;

class NPC : public CEntity {
public:
    NPC();
    ~NPC() override;

    void RegisterProperties() override;
    void AddProperties() override;
    // The entity's clean-up; the weapons are destroyed and the step objects released.
    void Cleanup() override;
    void Update() override;
    void RenderSprite() override;
    bool Load(CBinaryReader& file, int32_t version) override;
    bool PassOver(CBinaryReader& file, int32_t version) override;
    bool Save(CBinaryWriter& file) const override;
    void ForgetEntities(const EntitySet& gone) override;
    // In a formation, the formation's active area and area action.
    const ActiveAreaRecord& AreaRecord() const override;
    // Both turn the current state's directional steps (the lead's, in a formation) back into
    // the area, then clamp.
    void BounceAtActiveArea() override;
    void ReflectAtActiveArea() override;

    // The control step.
    virtual void UpdateAlive();

    // What a definition or a generator's template hands on to a running NPC. The movement is
    // copied by value into this NPC's own.
    void CopyFrom(const NPC& source);
    // The collision handler; a kill of a wave's member is reported to the wave.
    void OnCollision(CEntity* other, const CVector3& point, const CVector3& normal) override;

    // The invisible lead of a formation: the team, name and settings it flies with.
    void MakeFormationLead(int32_t team);
    // Movement type, acceleration, brake, top speed, damping and angular acceleration and braking.
    void CopyMotionSettingsFrom(const NPC& source);
    // Maximum health, "Unused" value, position, rotation, scale and Enabled become the start values.
    void RecordStartValues();
    // A generated copy: counted by its generator, started where it stands, nothing stored spare.
    void StartAsClone();
    // The formation the movement keeps a slot in, found by its UID; null without one.
    NPCFormation* GetFormation() const;

    // The generator is kept by UID, so that a generator deleted first is never reached.
    NPCGenerator* GetGenerator() const;
    void SetGenerator(const NPCGenerator* generator);
    // Made by a generator during play.
    bool IsGenerated() const { return m_generatorUID != -1; }
    bool IsCountedByGenerator() const { return m_countedByGenerator != 0; }
    void SetCountedByGenerator(bool counted) { m_countedByGenerator = counted ? 1 : 0; }
    Wave* GetWave() const { return m_wave; }
    void SetWave(Wave* wave) { m_wave = wave; }

    // Goes back to its start with the level also when the level keeps its state (a lost life).
    bool RestartsWithLevel() const { return m_restartFlag != 0; }
    bool IsHostileTeam() const { return m_npcTeam != kNeutralNPCTeam && m_npcTeam != kUntargetedNPCTeam; }
    int32_t GetTargetingTeam() const { return m_npcTeam; }
    void SetTargetingTeam(int32_t team) { m_npcTeam = team; }
    NPCMovement& Movement() { return m_movement; }
    const NPCMovement& Movement() const { return m_movement; }
    // The player of the level, the one in the highest entity slot; null without one.
    CEntity* GetPlayerLink() const { return m_playerLink; }
    void SetPlayerLink(CEntity* player) { m_playerLink = player; }
    CEntity* GetCurrentEnemy() const { return m_currentEnemy; }
    void SetCurrentEnemy(CEntity* enemy) {
        NoteEntityLink(*this, enemy);
        m_currentEnemy = enemy;
    }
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
    // Drops the generator's count of active NPCs, once, when the NPC died or was disabled
    // since the last frame.
    void LeaveGeneratorCount(int32_t healthBefore);

    int32_t m_npcTeam = 0;
    // Plain: the "Current Enemy" property reads it by address; SetCurrentEnemy notes it.
    CEntity* m_currentEnemy = nullptr;
    EntityLink<CEntity> m_playerLink{this};
    int32_t m_npcMovementType = 0;  // NPCMovementType
    float m_distanceTravelled = 0;
    uint8_t m_countedByGenerator = 0;
    int32_t m_generatorUID = -1;
    uint8_t m_enabledLastFrame = 1;
    Wave* m_wave = nullptr;
    // Last, after the fields the frame reads.
    char16_t m_definitionName[kNPCDefinitionNameUnits] = {};
    // In the NPC itself, which never lives without one.
    NPCMovement m_movement{this};
};
