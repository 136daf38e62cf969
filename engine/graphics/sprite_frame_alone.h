#pragma once
// Drawing one sprite frame by itself into whatever render target is bound: its own batch
// opened on the shared sprite, with the flags its space, layer and billboard flag call for.
#include <cstdint>

class CSpriteFrame;

// 0 for a frame that cannot be drawn alone: a billboard in screen space.
uint32_t SpriteFrameAloneFlags(int32_t space, int32_t layer, bool billboard);

// Sets the device's world to the identity and the current sprite layer and space to the
// frame's, draws it and ends the batch. False when nothing was drawn.
bool DrawSpriteFrameAlone(CSpriteFrame& frame, bool useMask);
