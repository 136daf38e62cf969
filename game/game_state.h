#pragma once
// What game objects ask of the running game state: its mode. The game flow's game state
// answers; SEAM: CGame implements this and sets g_pGameState while it exists.
#include <cstdint>

enum class GameMode : int32_t {
    Menu = 0,
    Play = 2,
    Pause = 9,
};

constexpr int32_t ModeNumber(GameMode mode) { return static_cast<int32_t>(mode); }

class GameState {
public:
    virtual ~GameState() = default;

    virtual int32_t GetMode() const = 0;
    virtual void SetMode(int32_t mode) = 0;
};
