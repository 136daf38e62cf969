#pragma once
// The sprite batch a frame draws in: the batch's layer and space (kSpriteSpaceWorld or
// kSpriteSpaceScreen) must both match the frame's.
#include <cstdint>

struct SpriteBatchKey {
    int32_t layer = 0;
    int32_t space = 0;

    bool operator==(const SpriteBatchKey&) const = default;
};
