#pragma once
// How a HUD sprite element draws a game value: copies in a row or a column, a frame picked
// by the value, or the sprite cropped to the value's share of it.
#include <cstdint>

class CSprite;
struct PropertySlot;

// Where the element is placed and how big its first frame is, in pixels.
struct SpriteDisplayPlace {
    float x, y, z;
    float screenWidth;
    bool centred;
    int32_t frameWidth, frameHeight;  // source size
    int32_t drawnWidth, drawnHeight;  // at the drawing scale
};

// Draws the sprite for the value by the display format; formats outside 1 to 12, and the
// maximum-based ones with a maximum of 0 or less, draw nothing.
void DrawSpriteValue(CSprite& sprite, const PropertySlot& value, int32_t displayFormat, float maximum,
                     const SpriteDisplayPlace& place);
