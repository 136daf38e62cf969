#pragma once
// What a player carries from one level into the next and into the saved game: its "Score",
// "Lives" and "Unused" values and its health.
#include <cstdint>

class Player;

struct CarriedPlayer {
    static CarriedPlayer Take(const Player& player);
    // Score, lives and "Unused" into the player; the health only when withHealth.
    void GiveTo(Player& player, bool withHealth) const;

    int32_t score = 0;
    int32_t lives = 0;
    int32_t unused = 0;
    int32_t health = 0;
};

// The player's integer property of the name; null when it has none.
int32_t* IntProperty(Player& player, const char16_t* name);

// The first active Player with player number 1; null without one.
Player* FindPlayerOne();
