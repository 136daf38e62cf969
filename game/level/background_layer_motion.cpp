/*
 * Works out how one background layer moves: the unit direction for a movement code, the scale that
 * fills the back buffer, and the wrapped position along an axis. Nothing is kept here, so the
 * caller owns the scroll offset and passes it back on each call.
 */
#include "game/level/background_layer_motion.h"

#include <algorithm>
#include <cmath>

LayerDirection MovementDirection(int32_t movement, LayerDirection playerUp) {
    switch (static_cast<LayerMovement>(movement)) {
        case LayerMovement::ScrollLeft:
            return {-1.0f, 0.0f};
        case LayerMovement::ScrollRight:
            return {1.0f, 0.0f};
        case LayerMovement::ScrollUp:
            return {0.0f, -1.0f};
        case LayerMovement::ScrollDown:
            return {0.0f, 1.0f};
        case LayerMovement::ScrollPlayerDirection:
            return playerUp;
        default:
            return {};
    }
}

// Neither factor drops below 1, so a frame larger than the buffer keeps its size. Both frame sizes
// must be above zero because they are divisors. A 512 wide frame in a 1280 wide buffer gets 2.5.
LayerCover CoverScale(int32_t movement, float frameWidth, float frameHeight, float bufferWidth, float bufferHeight) {
    const bool turns = movement == static_cast<int32_t>(LayerMovement::RotateClockwise) ||
                       movement == static_cast<int32_t>(LayerMovement::RotateCounterClockwise);
    const float diagonal = std::sqrt(bufferWidth * bufferWidth + bufferHeight * bufferHeight);
    const float width = turns ? diagonal : bufferWidth;
    const float height = turns ? diagonal : bufferHeight;
    return {std::max(width / frameWidth, 1.0f), std::max(height / frameHeight, 1.0f)};
}

// The offset is wrapped in place and by one span at most, keeping the remainder: at span 800, an
// offset of 805 moving right becomes 5. With direction 0 the offset is neither used nor changed.
float ScrollAlong(float base, float direction, float span, float& offset) {
    if (direction == 0.0f) return base;
    const float moved = offset;
    if (direction < 0.0f && moved <= -span) offset = moved + span;
    if (direction > 0.0f && moved >= span) offset = moved - span;
    return base + offset;
}

// At size 800 the kept range is -400 to 1200, so -410 returns as 1190.
float WrapAcross(float position, float bufferSize) {
    if (position < -0.5f * bufferSize) return position + 2.0f * bufferSize;
    if (position > 1.5f * bufferSize) return position - 2.0f * bufferSize;
    return position;
}
