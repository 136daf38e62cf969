#pragma once
// Storage for every value the game variables point at, as the game would hold it: a game
// variables system made while it is pointed registers all of its properties in order.
#include <cstdint>

#include "game/game_globals.h"
#include "game/systems/game_variables.h"

namespace probe {

struct GameValues {
    // Points every game variable here; the caller may point some elsewhere afterwards.
    void Point() {
        GameVariableValues& v = g_GameVariableValues;
        v.gameTime = &gameTime;
        v.absoluteTime = &absoluteTime;
        v.timerPaused = &timerPaused;
        v.levelComplete = &levelComplete;
        v.level = &level;
        v.nextLevel = &nextLevel;
        for (int32_t entry = 0; entry < kHighScoreEntries; ++entry) {
            v.highScores[entry] = &highScores[entry];
            v.highScoreNames[entry] = highScoreNames[entry];
        }
        v.inputDevice = &inputDevice;
        v.useSensors = &useSensors;
        v.userVolume = &userVolume;
        v.currentLevelName = currentLevelName;
        v.pageDuration = &pageDuration;
    }

    float gameTime = 0;
    float absoluteTime = 0;
    bool timerPaused = false;
    uint8_t levelComplete = 0;
    int32_t level = 0;
    int32_t nextLevel = 0;
    int32_t highScores[kHighScoreEntries] = {};
    char16_t highScoreNames[kHighScoreEntries][32] = {};
    int32_t inputDevice = 0;
    bool useSensors = false;
    float userVolume = 1;
    char16_t currentLevelName[64] = {};
    float pageDuration = 0;
};

}  // namespace probe
