#pragma once
// Whether a 2D point lies inside a sprite frame as drawn: scaled and rotated about its centre.
#include "app/vector2.h"

class CSprite;
class CSpriteFrame;

// A frame whose source rectangle is sourceWidth x sourceHeight, drawn with the
// given scale and rotation at position (its top-left before scaling).
bool PointInSpriteFrame(float sourceWidth, float sourceHeight, const CVector2& scale, float rotation,
                        const CVector2& position, const CVector2& point);

// Defined with the sprites.
bool PointInSpriteFrame(const CSpriteFrame& frame, const CVector2& point);
// The sprite's first frame; false for a null sprite or point or a sprite without frames. Defined with the sprites.
bool PointInSprite(const CSprite* sprite, const CVector2* point);
