#pragma once
// Something outside the entities that keeps pointers to them (a level's entity lists, a system's
// members): the entity manager tells it of every entity it destroys, before the entity is deleted,
// so that no pointer to it survives.
class CEntity;

class EntityReferenceHolder {
public:
    virtual ~EntityReferenceHolder() = default;
    virtual void ForgetEntity(const CEntity* gone) = 0;
};
