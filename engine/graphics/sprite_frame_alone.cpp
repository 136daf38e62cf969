/*
 * Draws a single frame in a batch of its own on the shared sprite. SpriteFrameAloneFlags chooses
 * the flags for Begin, and DrawSpriteFrameAlone then sets the global layer and space to the
 * frame's, without which Render would refuse to draw. Those two globals keep the frame's values
 * afterwards.
 */
#include "engine/graphics/sprite_frame_alone.h"

#include "engine/graphics/graphics_globals.h"
#include "engine/graphics/sprite_frame.h"
#include "platform/framework/device_creation.h"
#include "platform/gfx/device/device.h"
#include "platform/gfx/draw2d/sprite.h"

// Layer 1 is the one that gets alpha blending. Each drawable case carries a sort flag, so 0 is
// free to mean that the frame cannot be drawn.
uint32_t SpriteFrameAloneFlags(int32_t space, int32_t layer, bool billboard) {
    const bool world = space == kSpriteSpaceWorld;
    if (billboard) {
        if (!world) return 0;
        const uint32_t flags = gfx::kSpriteObjectSpace | gfx::kSpriteBillboard | gfx::kSpriteSortDepthFrontToBack;
        return layer == 1 ? flags | gfx::kSpriteAlphaBlend : flags;
    }
    if (world) {
        if (layer == 1) return gfx::kSpriteObjectSpace | gfx::kSpriteAlphaBlend | gfx::kSpriteSortDepthBackToFront;
        return gfx::kSpriteObjectSpace | gfx::kSpriteSortDepthFrontToBack;
    }
    if (layer == 1) return gfx::kSpriteAlphaBlend | gfx::kSpriteSortDepthFrontToBack;
    return gfx::kSpriteSortDepthFrontToBack;
}

bool DrawSpriteFrameAlone(CSpriteFrame& frame, bool useMask) {
    gfx::Device* device = framework::GetDevice();
    const uint32_t flags = SpriteFrameAloneFlags(frame.GetSpace(), frame.GetLayer(), frame.IsBillboard());
    if (device == nullptr || g_pSharedSprite == nullptr || flags == 0) return false;
    const gfx::Matrix identity = gfx::MatrixIdentity();
    device->SetTransform(gfx::TransformState::World, identity);
    if (frame.IsBillboard()) {
        const gfx::Matrix view = gfx::MatrixLookAtLH(CameraEye, CameraTarget, gfx::Vec3{0.0f, 1.0f, 0.0f});
        g_pSharedSprite->SetWorldViewLH(&identity, &view);
    }
    if (os::Failed(g_pSharedSprite->Begin(flags))) return false;
    CurrentSpriteLayer = frame.GetLayer();
    CurrentSpriteSpace = frame.GetSpace();
    const bool drawn = frame.Render(useMask);
    // End stands first in the test so that the batch is closed even when Render drew nothing.
    return os::Succeeded(g_pSharedSprite->End()) && drawn;
}
