#pragma once
// Owns every entity of the running game in an ordered list of slots; a destroyed entity
// leaves an empty slot that the next creation reuses, so slot indexes stay stable.
#include <cstdint>
#include <deque>
#include <memory>

#include "game/entity.h"
#include "game/kind_table.h"

// Kinds 0 plain entity, 1 Player, 2 NPC, 3 Weapon, 4 Bullet, 5 ParticleEmitter, 6 plain
// entity, 7 Shield.
constexpr int32_t kEntityKindCount = 8;
constexpr int32_t kPlayerEntityKind = 1;
using EntityKindTable = KindTable<CEntity, kEntityKindCount>;

class CEntityManager {
public:
    explicit CEntityManager(const EntityKindTable& kinds) : m_kinds(kinds) {}
    CEntityManager(const CEntityManager&) = delete;
    CEntityManager& operator=(const CEntityManager&) = delete;
    ~CEntityManager();

    // A new entity of the kind in the first empty slot, else in a new slot at the end. A
    // kind without a class leaves the slot empty and returns null.
    CEntity* CreateEntity(int32_t kind);
    // Cleans up and deletes the entity and empties its slot; false, with a log line, when
    // no slot holds it.
    bool DestroyEntity(CEntity* entity);
    // Every entity destroyed; the slots stay, empty.
    void DestroyAll();

    // The first active entity with the UID; with includeInactive, failing that, the first
    // inactive one; null when none.
    CEntity* FindEntityByUID(int32_t uid, bool includeInactive) const;
    // The first entity of the kind that qualifies: an active one when playerIndex is 0 or
    // it is enabled, any one with includeInactive; a player must also carry the number
    // playerIndex + 1.
    CEntity* FindEntityOfKind(int32_t kind, bool includeInactive, int32_t playerIndex) const;
    // The entity in a slot (null for an empty slot or an index outside the list).
    CEntity* GetEntity(int32_t slot) const;

    // An entity of the kind, its kind set, that no slot holds; null for a kind without a class.
    std::unique_ptr<CEntity> ConstructEntity(int32_t kind) const;

private:
    EntityKindTable m_kinds;
    std::deque<CEntity*> m_slots;
};
