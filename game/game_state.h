#pragma once
// What game objects ask of the running game state: its mode, level completion, switching
// objects on and off, respawning players and the time effects of event effects. The game flow's
// CGame answers and sets g_pGameState while it exists.
#include <cstdint>

#include "game/behaviours/behaviour_slot.h"

enum class GameMode : int32_t {
    Menu = 0,
    Ready = 1,
    Play = 2,
    LostLife = 3,
    GameOver = 4,
    GameComplete = 5,
    NewLevel = 6,
    LevelComplete = 7,
    HighScores = 8,
    Pause = 9,
    LevelStart = 10,
    LevelEnd = 11,
    Restart = 12,
};

class Player;
struct BehaviourInstance;

constexpr int32_t ModeNumber(GameMode mode) { return static_cast<int32_t>(mode); }

class GameState {
public:
    virtual ~GameState() = default;

    virtual int32_t GetMode() const = 0;
    virtual void SetMode(int32_t mode) = 0;
    // The level-completion flags.
    virtual void SetCompletionFlags(int32_t flags) = 0;
    // Switches the entity or system with the UID on or off.
    virtual void ActivateObject(int32_t uid) = 0;
    virtual void DeactivateObject(int32_t uid) = 0;
    // Puts a player that lost a life back by its respawn mode.
    virtual void RespawnPlayer(Player& player) = 0;
    // The game's own binding of the slot; null when none.
    virtual BehaviourInstance* GetBehaviour(BehaviourSlot slot) const = 0;
    // The game clock runs at the scale for the time in seconds.
    virtual void SetSlowMotion(float time, float scale) = 0;
    // The frames are frozen for the time in seconds.
    virtual void SetMicroPause(float time) = 0;
};
