#pragma once
// A batch that draws 2D images in one go between Begin and End: texture rectangles placed
// in screen pixels, or in the scene through the device's transforms (object space).
#include <cstdint>

#include "platform/gfx/device/rect.h"
#include "platform/gfx/math/math_matrix.h"
#include "platform/gfx/math/math_vector.h"
#include "platform/gfx/resources/ref_counted.h"
#include "platform/os/result_code.h"

namespace gfx {

class Texture;

// Batch flags.
constexpr uint32_t kSpriteDoNotSaveState = 0x1;
constexpr uint32_t kSpriteDoNotModifyRenderState = 0x2;
constexpr uint32_t kSpriteObjectSpace = 0x4;
constexpr uint32_t kSpriteBillboard = 0x8;
constexpr uint32_t kSpriteAlphaBlend = 0x10;
constexpr uint32_t kSpriteSortTexture = 0x20;
constexpr uint32_t kSpriteSortDepthFrontToBack = 0x40;
constexpr uint32_t kSpriteSortDepthBackToFront = 0x80;
constexpr uint32_t kSpriteDoNotAddRefTexture = 0x100;

class Sprite : public RefCounted {
public:
    // D3DERR_INVALIDCALL when a batch is open already.
    virtual os::Result Begin(uint32_t flags) = 0;
    // Draws what the batch holds, sorted by depth when its flags ask, else by texture when
    // they ask (textures in the order of their first draws), draws of equal keys keeping their
    // order, and closes it. D3DERR_INVALIDCALL without an open batch.
    virtual os::Result End() = 0;

    // Applied to every draw that follows, before placing it in the screen or the scene.
    virtual os::Result SetTransform(const Matrix& transform) = 0;
    virtual os::Result GetTransform(Matrix* transform) const = 0;
    // The world and view that depth sorting and billboards measure by; a null argument
    // keeps the one set before (at first the identity).
    virtual os::Result SetWorldViewLH(const Matrix* world, const Matrix* view) = 0;

    // The source rectangle of the texture (null: the whole of level 0), its point that goes
    // to position (null: its top-left corner), the position (null: the origin) and the ARGB
    // colour that multiplies its texels. D3DERR_INVALIDCALL without a texture or an open batch.
    virtual os::Result Draw(Texture* texture, const Rect* source, const Vec3* centre, const Vec3* position,
                            uint32_t colour) = 0;

    // Called around a lost device: a batch lets go of its device resources and makes them again.
    virtual os::Result OnLostDevice() = 0;
    virtual os::Result OnResetDevice() = 0;
};

}  // namespace gfx
