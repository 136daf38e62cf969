#pragma once
// The game's own state as properties that behaviours, the HUD and the front end read and
// change: the clocks, the level, the high scores, the input device, sensors, volume and the
// front end's page duration.
#include <cstdint>

#include "game/systems/system.h"

constexpr int32_t kHighScoreEntries = 5;

// Where the game keeps each value; the base game and the game state point at theirs.
struct GameVariableValues {
    float* gameTime = nullptr;
    float* absoluteTime = nullptr;
    bool* timerPaused = nullptr;
    uint8_t* levelComplete = nullptr;
    int32_t* level = nullptr;
    int32_t* nextLevel = nullptr;
    int32_t* highScores[kHighScoreEntries] = {};
    char16_t* highScoreNames[kHighScoreEntries] = {};
    int32_t* inputDevice = nullptr;
    bool* useSensors = nullptr;
    float* userVolume = nullptr;
    char16_t* currentLevelName = nullptr;
    float* pageDuration = nullptr;
};

class GameVariables : public CSystem {
public:
    // The properties point at the values as they stand now.
    GameVariables();

    // The values are the game's own state, which outlives any one of these systems.
    bool OwnsPropertyValues() const override { return false; }
    void Cleanup() override {}
    bool Save(CBinaryWriter& /*file*/) const override { return true; }
    bool Load(CBinaryReader& /*file*/) override { return true; }
};
