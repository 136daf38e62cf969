#pragma once
// The runtime entities of the prepared level, in the order they were made. The entity manager
// tells the list of every entity it destroys, so the list never holds a freed one.
#include <vector>

#include "game/entities/entity_reference_holder.h"

class CEntity;
class CEntityManager;

class LevelEntityList : public EntityReferenceHolder {
public:
    LevelEntityList() = default;
    LevelEntityList(const LevelEntityList&) = delete;
    LevelEntityList& operator=(const LevelEntityList&) = delete;
    ~LevelEntityList() override { StopWatching(); }

    // The list hears of the manager's destroys until StopWatching.
    void Watch(CEntityManager* manager);
    void StopWatching();
    void Append(CEntity* entity) { m_entities.push_back(entity); }
    // Every place the entity holds in the list.
    void Remove(const CEntity& entity);
    // Every entity of the list destroyed through the manager watched, then the list emptied.
    void DestroyAll();
    void ForgetEntities(const EntitySet& gone) override;

    const std::vector<CEntity*>& Entities() const { return m_entities; }

private:
    std::vector<CEntity*> m_entities;
    CEntityManager* m_manager = nullptr;
};
