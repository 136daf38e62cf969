#pragma once
// Owns every system of the running game in one list, in creation order.
#include <cstdint>
#include <deque>
#include <memory>

#include "game/kind_table.h"
#include "game/system.h"

// SystemType 0 GameVariables, 1 WeaponDef, 2 NPCGenerator, 3 NPCFormation,
// 4 ParticleDefSystem, 5 Spline, 6 Line, 7 Trigger, 8 Position, 9 Sound, 10 Particle,
// 11 Timer, 12 Checkpoint.
constexpr int32_t kSystemTypeCount = 13;
using SystemKindTable = KindTable<CSystem, kSystemTypeCount>;

class CSystemManager {
public:
    explicit CSystemManager(const SystemKindTable& kinds) : m_kinds(kinds) {}
    CSystemManager(const CSystemManager&) = delete;
    CSystemManager& operator=(const CSystemManager&) = delete;
    ~CSystemManager();

    // A new system of the type, appended to the list; a type without a class logs and
    // returns null.
    CSystem* CreateSystem(int32_t type);
    // Cleans up and deletes the system and removes its slot.
    void DeleteSystem(CSystem* system);
    // Every system deleted and the list emptied.
    void DeleteAll();

    // The first system with the UID; null, with a log line, when none has it.
    CSystem* FindSystem(int32_t uid) const;
    // The first system of the type; null when none, with a log line when report is true.
    CSystem* FindSystemByType(int32_t type, bool report) const;
    int32_t GetCount() const { return static_cast<int32_t>(m_systems.size()); }

    // A system of the type, its type set, that the list does not hold; null for a type
    // without a class.
    std::unique_ptr<CSystem> ConstructSystem(int32_t type) const;

private:
    SystemKindTable m_kinds;
    std::deque<CSystem*> m_systems;
};
