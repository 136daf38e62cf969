#pragma once
// What a generator asks of the prepared level for an NPC it makes during play: a physics actor
// and a place among the level's entities, so that the level's clean-up destroys it. The level
// container implements this and sets g_pLevelSpawnLink while a level is prepared.
class CEntity;

class LevelSpawnLink {
public:
    virtual ~LevelSpawnLink() = default;

    virtual void AddSpawnedEntity(CEntity& entity) = 0;
};
