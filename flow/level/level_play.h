#pragma once
// What the game state asks of the level container: its levels by index, the current one, and
// the brackets of a level's and a game's play. The level container implements this and sets
// g_pLevelPlay while it exists.
#include <cstdint>
#include <string>
#include <vector>

class CEntity;
class CSystem;

constexpr int32_t kCompletionMasks = 3;

// What the game state reads of one level.
struct LevelFacts {
    int32_t levelId = -1;
    std::u16string name;
    int32_t startPage = -1;  // front-end pages 0 to 63; anything else none
    int32_t endPage = -1;
    int32_t completionMasks[kCompletionMasks] = {};
    float clearedTime = 0.0f;  // seconds without enemies that clear the level
    int32_t musicCue = -1;
};

class LevelPlay {
public:
    virtual ~LevelPlay() = default;

    virtual int32_t GetLevelCount() const = 0;
    // Null outside the level list.
    virtual const LevelFacts* GetLevelFacts(int32_t index) const = 0;
    // -1 while no level is current.
    virtual int32_t GetCurrentLevelIndex() const = 0;
    // The level at the index becomes current and is prepared for play; an index that names no
    // level leaves none current.
    virtual void PrepareLevel(int32_t index) = 0;
    // Releases the current level's runtime objects; none is current afterwards.
    virtual void CleanupLevel() = 0;
    virtual void PrepareLevelBehaviours() = 0;
    // Cleans the game up and prepares it again from level 0.
    virtual void ResetGame() = 0;
    // True when the current level has a node with the UID; its runtime system, or null.
    virtual bool FindNode(int32_t uid, CSystem*& runtimeSystem) const = 0;
    // Every wave of the current level stops.
    virtual void DeactivateWaves() = 0;
    // The formations take back the copies made when play was prepared.
    virtual void RestoreFormations() = 0;
    // The runtime entities of the prepared level, in the order they were made.
    virtual const std::vector<CEntity*>& GetRuntimeEntities() const = 0;
};

// The facts of the level container's current level; null without a container or a current level.
const LevelFacts* CurrentLevelFacts();
