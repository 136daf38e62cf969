#pragma once
// The current level's settings that entities follow in play; the level container copies them
// from its level whenever its current level changes.
#include <array>
#include <cstdint>

#include "basics/vector3.h"

// Teams 0 to 26 have a row and a column of the team matrix.
constexpr int32_t kTeamMatrixSide = 27;
using TeamMatrix = std::array<uint8_t, kTeamMatrixSide * kTeamMatrixSide>;

// Until a level says otherwise every team collides with every other.
constexpr TeamMatrix AllTeamsCollide() {
    TeamMatrix matrix{};
    for (uint8_t& entry : matrix) entry = 1;
    return matrix;
}

struct LevelRules {
    int32_t levelId = 0;
    float chainTime = 0.0f;  // seconds within which kills of one team chain
    // What pulls entities of two-dimensional physics, while it is on.
    bool gravityOn = false;
    CVector3 gravity{0, 0, 0};
    bool screenSpaceCollision = false;
    // Entry first x 27 + second is 0 where the two teams pass through each other.
    TeamMatrix teamMatrix = AllTeamsCollide();
};
