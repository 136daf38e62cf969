#pragma once
// The mouse as the framework's mouse callback reports it: gathered between frames by
// OnMouse, made this frame's by LatchMouseState, and kept for the previous frame by
// CInputManager::EndFrame.
#include <cstdint>

struct MouseState {
    uint8_t left = 0;  // 0 or 1
    uint8_t right = 0;
    uint8_t previousLeft = 0;  // at the end of the previous frame
    uint8_t previousRight = 0;
    int32_t x = 0;  // client pixels
    int32_t y = 0;
    int32_t pressX = 0;  // where the left button went down
    int32_t pressY = 0;
};

// What the mouse callback wrote since the last latch.
struct PendingMouseState {
    uint8_t left = 0;
    uint8_t right = 0;
    int32_t x = 0;
    int32_t y = 0;
    int32_t pressX = 0;
    int32_t pressY = 0;
};

// The framework's mouse callback. The press position is the last position reported from
// the button going down until the end of the first frame that sees it down.
void OnMouse(bool left, bool right, bool middle, bool side1, bool side2, int wheelDelta, int x, int y);

// Start of a frame: the pending state becomes this frame's, and the tilt values are read
// while tilt is in use and a sensor is present.
void LatchMouseState();
