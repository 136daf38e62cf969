#pragma once
// What the front end's actions and name entry ask of the running game beyond its mode, which
// goes through GameState; the high-score names and the page duration it reaches through the
// game variables' values. CGame implements it; the base game sets g_pFrontEndGame while the game
// exists.
#include <cstdint>

#include "flow/scores/high_score_table.h"

class FrontEndGame {
public:
    virtual ~FrontEndGame() = default;

    virtual void GoToLevel(int32_t levelId) = 0;
    virtual void ResetToFirstLevel() = 0;
    virtual void Restart() = 0;
    virtual void SaveGame() = 0;
    virtual void LoadGame() = 0;
    virtual bool IsGameStarted() const = 0;
    virtual void SetStartLevel(int32_t level) = 0;
    virtual float GetTimeInMode() const = 0;
    virtual void SetTimeInMode(float seconds) = 0;
    // -1 while no name is being entered.
    virtual int32_t GetNameEntryIndex() const = 0;
    // Cuts the names, writes the high-score file and ends the entry.
    virtual void FinishNameEntry() = 0;
};
