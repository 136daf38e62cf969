#include "engine/graphics/sprite_pixel_collision.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/graphics/camera_look_at.h"
#include "engine/graphics/graphics_globals.h"
#include "engine/graphics/render_target.h"
#include "engine/graphics/sprite.h"
#include "engine/graphics/sprite_frame.h"
#include "engine/graphics/sprite_frame_alone.h"
#include "platform/framework/device_creation.h"

namespace {

constexpr float kRadiusFactor = 2.5f;
const CVector3 kUp(0.0f, 1.0f, 0.0f);

CVector3 PositionOf(const CSprite& sprite) { return CVector3(sprite.GetX(), sprite.GetY(), sprite.GetZ()); }

// Keeps the viewing direction: the sprite with the smaller reach is centred, the camera
// backed off by that reach, or on sprite A at the distance the camera had.
void CentreCamera(const CSprite& a, const CSprite& b, float reachA, float reachB) {
    const CVector3 viewing = CameraTarget - CameraEye;
    const CVector3 direction = gfx::Vec3Normalize(viewing);
    const bool onB = reachA > reachB;
    const CVector3 centre = PositionOf(onB ? b : a);
    const float distance = onB ? reachB : viewing.Length();
    SetCameraLookAt(centre - direction * distance, centre, kUp);
}

// A picture larger than the screen tests nothing more than the screen shows, and a frame of
// the sheet may claim tens of thousands of pixels.
int32_t TemporarySide(float reach) {
    const gfx::Device* device = framework::GetDevice();
    const gfx::SurfaceDesc screen = device ? device->GetBackBufferDesc() : gfx::SurfaceDesc{};
    const float largest = static_cast<float>(std::max(screen.width, screen.height));
    return static_cast<int32_t>(std::clamp(reach, 0.0f, largest));
}

bool DrawPicture(CRenderTarget& target, int32_t width, int32_t height, CSpriteFrame& frame, bool useMask,
                 std::vector<uint8_t>& pixels) {
    if (!target.Begin(width, height, true, false, 0.0f, 0.0f, 0.0f, 0.0f)) return false;
    DrawSpriteFrameAlone(frame, useMask);
    target.End();
    return target.ReadBack(pixels);
}

// The pictures are cleared to black first; a pixel shows a frame when a colour byte is set.
bool Coloured(const std::vector<uint8_t>& pixels, size_t at) { return (pixels[at] | pixels[at + 1] | pixels[at + 2]) != 0; }

bool AnyCommonPixel(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    const size_t size = std::min(a.size(), b.size());
    for (size_t at = 0; at + 4 <= size; at += 4) {
        if (Coloured(a, at) && Coloured(b, at)) return true;
    }
    return false;
}

}  // namespace

bool CheckSpritePixelCollision(CRenderTarget* target, CSprite* a, CSprite* b, bool useMaskA, bool useMaskB) {
    CSpriteFrame* frameA = a ? a->GetFrame(a->GetCurrentFrameIndex() + 1) : nullptr;
    CSpriteFrame* frameB = b ? b->GetFrame(b->GetCurrentFrameIndex() + 1) : nullptr;
    if (frameA == nullptr || frameB == nullptr) return false;
    const float reachA = kRadiusFactor * a->GetRadius();
    const float reachB = kRadiusFactor * b->GetRadius();
    const CVector3 savedEye = CameraEye;
    const CVector3 savedTarget = CameraTarget;
    CentreCamera(*a, *b, reachA, reachB);
    CRenderTarget temporary;
    CRenderTarget& used = target ? *target : temporary;
    const int32_t side = TemporarySide(std::min(reachA, reachB));
    const int32_t width = target ? target->GetWidth() : side;
    const int32_t height = target ? target->GetHeight() : side;
    std::vector<uint8_t> pictureA;
    std::vector<uint8_t> pictureB;
    const bool hit = DrawPicture(used, width, height, *frameA, useMaskA, pictureA) &&
                     DrawPicture(used, width, height, *frameB, useMaskB, pictureB) && AnyCommonPixel(pictureA, pictureB);
    temporary.Release();
    SetCameraLookAt(savedEye, savedTarget, kUp);
    return hit;
}
