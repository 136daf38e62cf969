/*
 * Keeps a level's entity list in step with the entity manager by registering as a holder of
 * references, and destroys the listed entities on request.
 */
#include "flow/level_entity_list.h"

#include <algorithm>

#include "game/entity_manager.h"

void LevelEntityList::Watch(CEntityManager* manager) {
    // Returning here avoids registering twice with the same manager.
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
    // Each destroy takes its entity out of the list through ForgetEntity.
    while (!m_entities.empty() && m_manager) {
        CEntity* entity = m_entities.front();
        // An entity the manager refuses to destroy is removed by hand, or the loop would meet it
        // at the front forever.
        if (!m_manager->DestroyEntity(entity)) std::erase(m_entities, entity);
    }
    m_entities.clear();
}

void LevelEntityList::ForgetEntity(const CEntity* gone) { std::erase(m_entities, gone); }
