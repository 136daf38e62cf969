#pragma once
// The current level's settings that entities follow in play. SEAM: the level map fills them when
// its level becomes current.

struct LevelRules {
    float chainTime = 0.0f;  // seconds within which kills of one team chain
    bool screenSpaceCollision = false;
};
