/*
 * Keeps the list of a level's entities in step with the manager that destroys them. Watching
 * registers the list as a reference holder, and changing managers leaves the old one first, so it
 * is registered with one at most.
 */
#include "flow/level/level_entity_list.h"

#include <algorithm>

#include "game/entities/entity_manager.h"

void LevelEntityList::Watch(CEntityManager* manager) {
    if (manager == m_manager) return;
    StopWatching();
    m_manager = manager;
    if (m_manager) m_manager->AddReferenceHolder(this);
}

void LevelEntityList::StopWatching() {
    if (m_manager) m_manager->RemoveReferenceHolder(this);
    m_manager = nullptr;
}

void LevelEntityList::DestroyAll() {
    if (m_manager) {
        // A separate copy, because destroying entities calls back into ForgetEntities, which
        // erases from m_entities while the test is still in use.
        const EntitySet listed(std::vector<const CEntity*>(m_entities.begin(), m_entities.end()));
        m_manager->DestroyEntitiesWhere([&listed](const CEntity& entity) { return listed.Contains(&entity); });
    }
    m_entities.clear();
}

void LevelEntityList::Remove(const CEntity& entity) {
    std::erase(m_entities, &entity);
}

void LevelEntityList::ForgetEntities(const EntitySet& gone) {
    std::erase_if(m_entities, [&gone](const CEntity* entity) { return gone.Contains(entity); });
}
