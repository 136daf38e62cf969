#pragma once
// Something outside the entities that keeps pointers to them (a level's entity lists, a system's
// members): the entity manager tells it of every entity it destroys, before the entity is deleted,
// so that no pointer to it survives.
#include "game/entities/entity_set.h"

class EntityReferenceHolder {
public:
    virtual ~EntityReferenceHolder() = default;
    virtual void ForgetEntities(const EntitySet& gone) = 0;
};
