#pragma once
// A level system (type 2) that keeps making copies of one template NPC while the level runs:
// at random intervals it clones the template a random number of times onto its spawn points,
// within the most alive at once and the most in its lifetime.
#include <cstdint>
#include <memory>

#include "basics/vector3.h"
#include "game/systems/system.h"

class NPC;

constexpr int32_t kGeneratorSpawnPoints = 128;
// One point fewer than the table is ever used.
constexpr int32_t kGeneratorUsablePoints = 127;
constexpr int32_t kGeneratorRecordVersion = 3;
constexpr int32_t kGeneratorSpawnSpareBytes = 12;

enum class SpawnCoordinates : int32_t { World = 0, FromFirstPlayer = 1 };

struct SpawnPoint {
    CVector3 position{0, 0, 0};
    CVector3 rotation{0, 0, 0};  // for the level editor
    uint8_t spare[kGeneratorSpawnSpareBytes] = {};
    CVector3 spareVector{0, 0, 0};
};

// What the generator draws its clone count from each spawn time.
struct SpawnLimits {
    int32_t minAtOnce = 1;
    int32_t maxAtOnce = 1;
    double minSpawnTime = 0;
    double maxSpawnTime = 0;
    int32_t maxActive = 99;
    int32_t maxCanGenerate = 1;
};

class NPCGenerator : public CSystem {
public:
    NPCGenerator();
    ~NPCGenerator() override;

    // The spawn rule, once a frame.
    void Update() override;
    // The template it owns goes through its clean-up and is deleted.
    void Cleanup() override;
    void ForgetEntities(const EntitySet& gone) override;
    bool Save(CBinaryWriter& file) const override;
    // The record of a level-map element; false when the spawn point count does not fit the
    // table or the bytes end early.
    bool Load(CBinaryReader& file, int32_t mapVersion) override;
    using CSystem::Load;

    // The generator owns a template given to it; without one it borrows the active entity of
    // the template UID on its first spawn time.
    void SetTemplate(std::unique_ptr<NPC> npc);
    NPC* GetTemplate() const { return m_template; }
    void SetTemplateUID(int32_t uid) { m_templateUID = uid; }

    // The position of point 0 to count - 1, else the generator's own position.
    CVector3 GetSpawnPoint(int32_t index) const;
    // The rotation of point 0 to count - 1, else the first point's rotation.
    const CVector3& GetSecondSpawnPoint(int32_t index) const;
    CVector3& GetSecondSpawnPoint(int32_t index);
    // The stored settings of a node's generator: limits, next spawn time, placement, spawn
    // points and coordinates.
    void CopySettingsFrom(const NPCGenerator& stored);
    // Points beyond the table are dropped.
    void SetSpawnPoints(const SpawnPoint* points, int32_t count);
    int32_t GetSpawnPointCount() const { return m_spawnPointCount; }

    const SpawnLimits& GetLimits() const { return m_limits; }
    void SetLimits(const SpawnLimits& limits) { m_limits = limits; }
    void SetCoordinates(SpawnCoordinates coordinates) { m_coordType = static_cast<int32_t>(coordinates); }
    // "Coord Type" as stored: 0 fixed position, 1 player relative, 2 camera relative.
    int32_t GetCoordType() const { return m_coordType; }
    int32_t GetNumGenerated() const { return m_numGenerated; }
    int32_t GetNumActive() const { return m_numActive; }
    double GetNextSpawnTime() const { return m_nextSpawnTime; }
    void ResetGeneratedCount() { m_numGenerated = 0; }
    bool HasNPCsLeftToMake() const { return m_numGenerated < m_limits.maxCanGenerate; }
    // A clone that counted towards the generator died or was disabled.
    void OnActiveNPCGone() { --m_numActive; }

private:
    bool MaySpawn(double now) const;
    bool FindTemplate();
    int32_t DrawCount();
    void Spawn(bool (&used)[kGeneratorSpawnPoints]);
    void RebuildWeapons(NPC& clone) const;
    int32_t PickPoint(bool (&used)[kGeneratorSpawnPoints]) const;
    void Place(NPC& clone, const CVector3& point) const;
    void PrepareSteps(NPC& clone) const;
    void ReleaseTemplate();

    SpawnPoint m_points[kGeneratorSpawnPoints];
    int32_t m_spawnPointCount = 0;
    SpawnLimits m_limits;
    double m_nextSpawnTime = 0;
    int32_t m_numGenerated = 0;
    int32_t m_numActive = 0;
    NPC* m_template = nullptr;
    // Set when the template is the generator's own; a borrowed one is the entity manager's.
    std::unique_ptr<NPC> m_ownTemplate;
    int32_t m_templateUID = 0;
    int32_t m_coordType = 0;  // SpawnCoordinates
};

// A new running NPC made from the source through the entity manager, with its own movement,
// model instance and weapons, counted towards its generator; null for a null source.
NPC* CloneNPC(const NPC* source);
