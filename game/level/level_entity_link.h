#pragma once
// What the game objects ask of the prepared level's entity list: the entities it holds (a
// player looks there for another player still alive) and leaving it (an NPC that destroys
// itself outside its area). The level container implements this and sets g_pLevelEntityLink
// while a level is prepared.
#include <vector>

class CEntity;

class LevelEntityLink {
public:
    virtual ~LevelEntityLink() = default;

    virtual const std::vector<CEntity*>& GetLevelEntities() const = 0;
    // An entity that is not in the list changes nothing.
    virtual void RemoveLevelEntity(const CEntity& entity) = 0;
};
