#pragma once
// A batch that draws 2D images in one go between Begin and End.
#include <cstdint>

#include "platform/gfx/ref_counted.h"
#include "platform/os/result_code.h"

namespace gfx {

// Batch flags.
constexpr uint32_t kSpriteAlphaBlend = 0x10;
constexpr uint32_t kSpriteSortDepthBackToFront = 0x80;

class Sprite : public RefCounted {
public:
    // D3DERR_INVALIDCALL when a batch is open already.
    virtual os::Result Begin(uint32_t flags) = 0;
    // D3DERR_INVALIDCALL without an open batch.
    virtual os::Result End() = 0;
};

}  // namespace gfx
