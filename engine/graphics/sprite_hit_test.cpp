/*
 * Tests a point against a frame's source rectangle, using the frame's scale, rotation and
 * position; a sprite is tested by its first frame.
 */
#include "engine/graphics/sprite_hit_test.h"

#include "engine/graphics/sprite.h"
#include "engine/graphics/sprite_frame.h"

bool PointInSpriteFrame(const CSpriteFrame& frame, const CVector2& point) {
    const gfx::Rect& rect = frame.GetSourceRect();
    return PointInSpriteFrame(static_cast<float>(gfx::RectWidth(rect)), static_cast<float>(gfx::RectHeight(rect)),
                              CVector2(frame.GetScaleX(), frame.GetScaleY()), frame.GetRotation(),
                              CVector2(frame.GetX(), frame.GetY()), point);
}

bool PointInSprite(const CSprite* sprite, const CVector2* point) {
    // Frames count from 1 here. Null covers both a missing sprite and one without frames.
    const CSpriteFrame* frame = sprite ? sprite->GetAnimationFrame(1) : nullptr;
    return frame && point && PointInSpriteFrame(*frame, *point);
}
