/*
 * Owns entities in a list of slots, and makes, finds and deletes them. Deletion empties a slot
 * without removing it and creation fills the first empty one, so the remaining entities keep their
 * indices and every walk must skip nulls. Searches go in slot order.
 */
#include "game/entity_manager.h"

#include <algorithm>

#include "app/logging.h"
#include "game/player.h"

namespace {

// Including inactive entities waives both tests. Otherwise a disabled entity still passes for
// index 0 but not for 1 and up.
bool QualifiesForKindSearch(const CEntity& entity, bool includeInactive, int32_t playerIndex) {
    if (includeInactive) return true;
    return entity.IsActive() && (playerIndex == 0 || entity.IsEnabled());
}

bool HasPlayerNumber(const CEntity& entity, int32_t number) {
    const Player* player = dynamic_cast<const Player*>(&entity);
    return player && player->GetPlayerNumber() == number;
}

}  // namespace

CEntityManager::~CEntityManager() {
    DestroyAll();
}

CEntity* CEntityManager::CreateEntity(int32_t kind) {
    auto slot = std::find(m_slots.begin(), m_slots.end(), nullptr);
    // Growing the list can move it, so the iterator is taken again from insert.
    if (slot == m_slots.end()) slot = m_slots.insert(m_slots.end(), nullptr);
    *slot = ConstructEntity(kind).release();
    return *slot;
}

bool CEntityManager::DestroyEntity(CEntity* entity) {
    // Null is kept out of the search because it would match an empty slot.
    auto slot = entity ? std::find(m_slots.begin(), m_slots.end(), entity) : m_slots.end();
    if (slot == m_slots.end()) {
        LogSystemMessage("Error: %s\n", "Unable to destroy entity.");
        return false;
    }
    entity->Cleanup();
    delete entity;
    *slot = nullptr;
    return true;
}

void CEntityManager::DestroyAll() {
    for (CEntity*& entity : m_slots) {
        if (!entity) continue;
        entity->Cleanup();
        delete entity;
        entity = nullptr;
    }
}

// An inactive match does not end the search, since a later active entity with the same UID takes
// precedence.
CEntity* CEntityManager::FindEntityByUID(int32_t uid, bool includeInactive) const {
    CEntity* firstInactive = nullptr;
    for (CEntity* entity : m_slots) {
        if (!entity || entity->GetUID() != uid) continue;
        if (entity->IsActive()) return entity;
        if (!firstInactive) firstInactive = entity;
    }
    return includeInactive ? firstInactive : nullptr;
}

CEntity* CEntityManager::FindEntityOfKind(int32_t kind, bool includeInactive, int32_t playerIndex) const {
    for (CEntity* entity : m_slots) {
        if (!entity || entity->GetKind() != kind) continue;
        if (!QualifiesForKindSearch(*entity, includeInactive, playerIndex)) continue;
        if (kind == kPlayerEntityKind && !HasPlayerNumber(*entity, playerIndex + 1)) continue;
        return entity;
    }
    return nullptr;
}

CEntity* CEntityManager::GetEntity(int32_t slot) const {
    return (slot < 0 || slot >= static_cast<int32_t>(m_slots.size())) ? nullptr : m_slots[slot];
}

std::unique_ptr<CEntity> CEntityManager::ConstructEntity(int32_t kind) const {
    if (kind < 0 || kind >= kEntityKindCount || !m_kinds[kind]) return nullptr;
    std::unique_ptr<CEntity> entity = m_kinds[kind]();
    // Set after construction, so a kind's constructor does not yet see its number.
    if (entity) entity->SetKind(kind);
    return entity;
}
