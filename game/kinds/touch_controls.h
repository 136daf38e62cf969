#pragma once
// The on-screen touch controls of the HUD as input: sticks (types 0 to 2) and buttons (types
// 3 to 10).
#include <cstdint>

// Reads the first touch control of the type that a touch is on: a stick gives its direction
// once dragged more than 24 units, a button 1 in x. The given outs start at 0.
bool ReadTouchControl(int32_t controlType, float* x, float* y);
// Whether the point lies in the sprite of the HUD's touch control at that index.
bool TouchControlHit(float x, float y, int32_t controlIndex);
