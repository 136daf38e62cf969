#pragma once
// Owns every system of the running game in one list, in creation order.
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>

#include "game/entities/entity_reference_holder.h"
#include "game/entities/kind_table.h"
#include "game/systems/system.h"
#include "game/systems/system_type.h"

using SystemKindTable = KindTable<CSystem, kSystemTypeCount>;

// It holds entity pointers through its systems, so the entity manager tells it of every destroy.
class CSystemManager : public EntityReferenceHolder {
public:
    explicit CSystemManager(const SystemKindTable& kinds) : m_kinds(kinds) {}
    CSystemManager(const CSystemManager&) = delete;
    CSystemManager& operator=(const CSystemManager&) = delete;
    ~CSystemManager() override;

    // Every system lets go of the entity.
    void ForgetEntities(const EntitySet& gone) override;

    // A new system of the type, appended to the list; a type without a class logs and
    // returns null.
    CSystem* CreateSystem(int32_t type);
    // Cleans up and deletes the system and removes its slot.
    void DeleteSystem(CSystem* system);
    // Every system cleaned up and deleted, each slot emptied before the next, then the list.
    void DeleteAll();

    // The first system with the UID; null, with a log line, when none has it.
    CSystem* FindSystem(int32_t uid) const;
    // The first system of the type; null when none, with a log line when report is true.
    CSystem* FindSystemByType(int32_t type, bool report) const;
    int32_t GetCount() const { return static_cast<int32_t>(m_systems.size()); }
    // The system at a list position; null outside the list.
    CSystem* GetSystem(int32_t index) const;

    // Updates every system of the current level, systems appended meanwhile included;
    // nothing while no level is current.
    void UpdateAll(std::optional<int32_t> currentLevelId);

    // A system of the type, its type set, that the list does not hold; null for a type
    // without a class or when it cannot be allocated.
    std::unique_ptr<CSystem> ConstructSystem(int32_t type) const;

private:
    SystemKindTable m_kinds;
    std::deque<CSystem*> m_systems;
};
