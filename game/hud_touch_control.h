#pragma once
// One on-screen touch control of the HUD: a pad sprite with an optional knob, and the player
// control it stands for. The HUD owns it and its sprites; the touch input writes the knob offset.
#include <cstdint>

#include "basics/vector2.h"
#include "basics/vector3.h"

class CSprite;

struct HUDTouchControl {
    int32_t baseSpriteId = -1;
    int32_t knobSpriteId = -1;
    int32_t baseSpriteGroup = -1;
    int32_t knobSpriteGroup = -1;
    CSprite* baseSprite = nullptr;
    CSprite* knobSprite = nullptr;
    // In percent of the screen, z the depth.
    CVector3 position{0.0f, 0.0f, 0.0f};
    // Sticks 0 to 2, buttons 3 to 10.
    int32_t control = 0;
    // In pixels, y up.
    CVector2 knobOffset{0.0f, 0.0f};
    uint8_t centred = 0;
};
