#pragma once
// How a background layer moves: the stored movement codes and the arithmetic of a layer that
// covers the screen and scrolls with a seam copy, kept apart from the sprites that draw it.
#include <cstdint>

enum class LayerMovement : int32_t {
    None = 0,
    ScrollLeft = 1,
    ScrollRight = 2,
    ScrollUp = 3,
    ScrollDown = 4,
    RotateClockwise = 5,
    RotateCounterClockwise = 6,
    ScrollWithCamera = 7,
    ScrollPlayerDirection = 8,
};

struct LayerDirection {
    float x = 0.0f;
    float y = 0.0f;
};

// The direction a movement scrolls in; the player's up direction for ScrollPlayerDirection
// (zero without a player). ScrollWithCamera follows a record nothing in play names: zero.
LayerDirection MovementDirection(int32_t movement, LayerDirection playerUp);

// The scale that makes a frame cover the back buffer, its diagonal when the layer turns.
struct LayerCover {
    float x = 1.0f;
    float y = 1.0f;
};
LayerCover CoverScale(int32_t movement, float frameWidth, float frameHeight, float bufferWidth, float bufferHeight);

// One axis of a scrolling layer: where it is drawn from its base, with the offset wrapped back
// by one span once it has moved a full span.
float ScrollAlong(float base, float direction, float span, float& offset);

// A generated copy that left the region twice the screen's size comes back on the other side.
float WrapAcross(float position, float bufferSize);
