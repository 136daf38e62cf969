#pragma once
// Whether a 2D point lies inside a sprite frame as drawn: scaled and rotated about its centre.
#include "basics/vector2.h"

// A frame whose source rectangle is sourceWidth x sourceHeight, drawn with the
// given scale and rotation at position (its top-left before scaling).
bool PointInSpriteFrame(float sourceWidth, float sourceHeight, const CVector2& scale, float rotation,
                        const CVector2& position, const CVector2& point);
