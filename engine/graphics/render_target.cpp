/*
 * Points the device's render target 0 at a texture for a while and then puts the former target
 * back. Begin makes the texture if needed, binds it and optionally opens a scene and a sprite
 * batch; End undoes this in reverse order. In between, m_savedSurface holds the former target and
 * m_beginCount is 1, and Release uses both to restore the device if the target is dropped early.
 * Once drawn, the picture can be copied out with ReadBack or shown through a sprite frame with
 * ApplyToFrame.
 */
#include "engine/graphics/render_target.h"

#include <cstring>

#include "engine/graphics/graphics_globals.h"
#include "engine/graphics/sprite_frame.h"
#include "engine/graphics/texture_manager.h"
#include "platform/framework/device_creation.h"
#include "platform/gfx/device/device.h"
#include "platform/gfx/draw2d/sprite.h"

namespace {

uint32_t ClearChannel(float value) {
    // The negated test also catches NaN, which would otherwise reach the integer cast.
    if (!(value > 0.0f)) return 0;
    if (value >= 1.0f) return 255;
    return static_cast<uint32_t>(value * 255.0f + 0.5f);
}

uint32_t ClearColour(float r, float g, float b, float a) {
    return ClearChannel(a) << 24 | ClearChannel(r) << 16 | ClearChannel(g) << 8 | ClearChannel(b);
}

}  // namespace

// The record takes over the texture's reference; the level surface holds one of its own.
bool CRenderTarget::MakeTexture(int32_t width, int32_t height) {
    gfx::Device* device = framework::GetDevice();
    if (device == nullptr || g_pTextureManager == nullptr || width <= 0 || height <= 0) return false;
    gfx::Texture* texture = nullptr;
    if (os::Failed(device->CreateTexture(static_cast<uint32_t>(width), static_cast<uint32_t>(height), 1,
                                         gfx::kUsageRenderTarget, gfx::Format::A8R8G8B8, gfx::Pool::Default, &texture))) {
        return false;
    }
    if (os::Failed(texture->GetSurfaceLevel(0, &m_surface))) {
        // No record owns the texture yet, so its only reference has to be dropped here.
        texture->Release();
        return false;
    }
    m_texture = texture;
    m_textureRecord = g_pTextureManager->CreateFromD3DTexture(texture);
    m_width = width;
    m_height = height;
    return true;
}

bool CRenderTarget::Bind() {
    gfx::Device* device = framework::GetDevice();
    if (os::Failed(device->GetRenderTarget(0, &m_savedSurface))) m_savedSurface = nullptr;
    if (os::Succeeded(device->SetRenderTarget(0, m_surface))) return true;
    // Release rebinds the former target only while m_beginCount is above 0, and here it is still
    // 0, so the rebinding must happen before that call.
    if (m_savedSurface) device->SetRenderTarget(0, m_savedSurface);
    gfx::ReleaseAndClear(m_savedSurface);
    Release();
    return false;
}

bool CRenderTarget::Begin(int32_t width, int32_t height, bool scene, bool sprite, float r, float g, float b, float a) {
    // A second Begin would lose the render target that End must bring back.
    if (m_beginCount > 0 || framework::GetDevice() == nullptr) return false;
    // MakeTexture overwrites the texture, surface and record members, so the old ones must be let
    // go first, for example when a 256 x 256 target is begun at 512 x 256.
    if (m_texture && (width != m_width || height != m_height)) Release();
    if (m_texture == nullptr && !MakeTexture(width, height)) return false;
    if (!Bind()) return false;
    m_scene = scene;
    m_sprite = sprite;
    // Without scene nothing is cleared and no sprite batch is opened, even if sprite is set.
    if (scene) {
        gfx::Device* device = framework::GetDevice();
        device->BeginScene();
        device->Clear(gfx::kClearTarget | gfx::kClearZBuffer, ClearColour(r, g, b, a), 1.0f, 0);
        if (sprite && g_pSharedSprite) g_pSharedSprite->Begin(gfx::kSpriteAlphaBlend | gfx::kSpriteSortDepthBackToFront);
    }
    // Raised last, so End does nothing after a failed Begin. With the check at the top it never
    // passes 1.
    ++m_beginCount;
    return true;
}

void CRenderTarget::End() {
    if (m_beginCount <= 0) return;
    gfx::Device* device = framework::GetDevice();
    if (m_scene && device) {
        // The batch ends before the scene because ending it submits its sorted sprites, and
        // drawing belongs inside the scene.
        if (m_sprite && g_pSharedSprite) g_pSharedSprite->End();
        device->EndScene();
    }
    if (m_savedSurface && device) device->SetRenderTarget(0, m_savedSurface);
    gfx::ReleaseAndClear(m_savedSurface);
    --m_beginCount;
}

void CRenderTarget::Release() {
    gfx::Device* device = framework::GetDevice();
    if (m_savedSurface && m_beginCount > 0 && device) device->SetRenderTarget(0, m_savedSurface);
    gfx::ReleaseAndClear(m_savedSurface);
    if (m_textureRecord && g_pTextureManager) g_pTextureManager->ReleaseTexture(m_textureRecord);
    gfx::ReleaseAndClear(m_surface);
    // Only nulled, since the reference belonged to the record; releasing it here would count it
    // down twice.
    m_texture = nullptr;
    m_textureRecord = nullptr;
    // Makes a later End do nothing and lets Begin start afresh.
    m_beginCount = 0;
}

bool CRenderTarget::ReadBack(std::vector<uint8_t>& pixels) {
    pixels.clear();
    gfx::Device* device = framework::GetDevice();
    if (device == nullptr || m_surface == nullptr) return false;
    const auto width = static_cast<uint32_t>(m_width);
    const auto height = static_cast<uint32_t>(m_height);
    gfx::Texture* copy = nullptr;
    // A default-pool render target cannot be locked directly, so the pixels pass through a
    // system-memory texture of the same size and format.
    if (os::Failed(device->CreateTexture(width, height, 1, 0, gfx::Format::A8R8G8B8, gfx::Pool::SystemMem, &copy))) {
        return false;
    }
    gfx::Surface* destination = nullptr;
    gfx::LockedRect locked;
    // The chain stops at the first failure, so the lock is held exactly when copied is true.
    bool copied = os::Succeeded(copy->GetSurfaceLevel(0, &destination)) &&
                  os::Succeeded(device->GetRenderTargetData(m_surface, destination)) &&
                  os::Succeeded(copy->LockRect(0, &locked, gfx::kLockReadOnly));
    if (copied) {
        const size_t rowBytes = static_cast<size_t>(width) * 4;
        pixels.resize(rowBytes * height);
        const auto* bits = static_cast<const uint8_t*>(locked.bits);
        for (uint32_t row = 0; row < height; ++row) {
            // The locked pitch may be wider than a row. At width 100 a row has 400 bytes; with a
            // pitch of 512, row 2 is read at 1024 and written at 800.
            std::memcpy(pixels.data() + row * rowBytes, bits + static_cast<size_t>(row) * static_cast<size_t>(locked.pitch),
                        rowBytes);
        }
        copy->UnlockRect(0);
    }
    gfx::ReleaseAndClear(destination);
    copy->Release();
    return copied;
}

bool CRenderTarget::ApplyToFrame(CSpriteFrame* frame) const {
    if (frame == nullptr) return false;
    // Apply again after a Begin with another size, which replaces both the record and the size.
    frame->SetTexture(m_textureRecord);
    frame->SetSourceRect(0, m_width, 0, m_height);
    frame->SetScale(1.0f, 1.0f);
    frame->SetPosition(0.0f, 0.0f, 0.0f, kSpriteSpaceScreen);
    frame->SetLayer(1);
    return true;
}

void ReleaseRenderTarget(CRenderTarget* target) {
    if (target) target->Release();
}

void DeleteRenderTarget(CRenderTarget*& target) {
    delete target;
    target = nullptr;
}
