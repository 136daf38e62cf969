#pragma once
// Whether a 2D point lies inside a sprite's frame as drawn.
#include "basics/frame_hit_test.h"

class CSprite;
class CSpriteFrame;

bool PointInSpriteFrame(const CSpriteFrame& frame, const CVector2& point);
// The sprite's first frame; false for a null sprite or point or a sprite without frames.
bool PointInSprite(const CSprite* sprite, const CVector2* point);
