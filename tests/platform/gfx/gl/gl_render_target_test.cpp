/*
 * Draws and clears into textures, float surfaces and cube faces, then reads them back or draws
 * from them to check contents and row order. Level and DrawTexture do the shared work: one fetches
 * a surface to bind or copy, the other stretches a texture over the current target and needs an
 * open scene. Tests that change target 0 first fetch the back buffer and bind it again before
 * releasing their own surfaces. The rest covers calls that must be refused, and which textures may
 * live through a Reset.
 */
#include <gtest/gtest.h>

#include <vector>

#include "tests/platform/gfx/gl/gl_fixture.h"

namespace {

using zovk::test::Picture;
using zovk::test::PixelNear;

// The field order and the 24 bytes follow the vertex format DrawTexture sets, position with rhw
// and then one texture coordinate pair. Change both together.
struct TexturedVertex {
    float x, y, z, rhw;
    float u, v;
};

class GlRenderTargets : public zovk::test::GlDeviceTest {
protected:
    // The texture over the whole of render target 0, texel for pixel.
    void DrawTexture(gfx::Texture* texture, uint32_t width, uint32_t height) {
        // Edges are moved by half a pixel because pixel centres lie at whole coordinates: a width
        // of 16 runs from -0.5 to 15.5 and covers columns 0 to 15. Without the shift, samples
        // would fall on the borders between texels.
        const float r = static_cast<float>(width) - 0.5f, b = static_cast<float>(height) - 0.5f;
        const TexturedVertex quad[] = {{-0.5f, -0.5f, 0, 1, 0, 0}, {r, -0.5f, 0, 1, 1, 0}, {-0.5f, b, 0, 1, 0, 1},
                                       {r, b, 0, 1, 1, 1}};
        ASSERT_EQ(device->SetTexture(0, texture), os::S_OK);
        ASSERT_EQ(device->SetFVF(gfx::kFvfXyzRhw | gfx::kFvfTex1), os::S_OK);
        ASSERT_EQ(device->DrawPrimitiveUP(gfx::PrimitiveType::TriangleStrip, 2, quad, sizeof(TexturedVertex)), os::S_OK);
        // Unbound at once, so that no texture is left set for sampling when a test next makes it a
        // target or releases it.
        device->SetTexture(0, nullptr);
    }

    // The caller owns the reference returned and must release it; the result is null if the call
    // fails and leaves the pointer alone.
    gfx::Surface* Level(gfx::Texture* texture) {
        gfx::Surface* surface = nullptr;
        EXPECT_EQ(texture->GetSurfaceLevel(0, &surface), os::S_OK);
        return surface;
    }
};

TEST_F(GlRenderTargets, ATargetTextureReadsBackWhatWasDrawnAndIsDrawnFromInTurn) {
    gfx::Texture* target = nullptr;
    ASSERT_EQ(device->CreateTexture(16, 8, 1, gfx::kUsageRenderTarget, gfx::Format::A8R8G8B8, gfx::Pool::Default, &target),
              os::S_OK);
    gfx::Surface* surface = Level(target);
    gfx::Texture* picture = MakeTexture(2, 2, {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF});
    gfx::Surface* backBuffer = nullptr;
    ASSERT_EQ(device->GetRenderTarget(0, &backBuffer), os::S_OK);
    ASSERT_EQ(device->SetRenderTarget(0, surface), os::S_OK);
    ASSERT_EQ(device->Clear(gfx::kClearTarget, 0xFF000000, 1.0f, 0), os::S_OK);
    ASSERT_EQ(device->BeginScene(), os::S_OK);
    DrawTexture(picture, 16, 8);
    // Read while the scene is still open, so the draw just issued must be finished before the
    // pixels are copied.
    const Picture drawn = ReadBack(*device, surface);
    EXPECT_TRUE(PixelNear(drawn, 0, 0, 0xFFFF0000, 0)) << "the top row comes first";
    EXPECT_TRUE(PixelNear(drawn, 15, 0, 0xFF00FF00, 0));
    EXPECT_TRUE(PixelNear(drawn, 0, 7, 0xFF0000FF, 0));
    EXPECT_TRUE(PixelNear(drawn, 15, 7, 0xFFFFFFFF, 0));

    // The texture has to stop being the target before it is drawn from, as it cannot be both at
    // once.
    ASSERT_EQ(device->SetRenderTarget(0, backBuffer), os::S_OK);
    backBuffer->Release();
    DrawTexture(target, kWidth, kHeight);
    ASSERT_EQ(device->EndScene(), os::S_OK);
    const Picture screen = ReadTarget(*device);
    // Red at the top left and white at the bottom right show that a texture that was drawn into is
    // not turned over when it is sampled.
    EXPECT_TRUE(PixelNear(screen, 0, 0, 0xFFFF0000, 0));
    EXPECT_TRUE(PixelNear(screen, kWidth - 1, kHeight - 1, 0xFFFFFFFF, 0));
    surface->Release();
    target->Release();
    picture->Release();
}

TEST_F(GlRenderTargets, ReadBackAndUpdatesAreRefusedAsOnEveryDevice) {
    gfx::Texture* target = nullptr;
    gfx::Texture* wrongSize = nullptr;
    gfx::Texture* managed = SolidTexture(8, 8, 0xFF00FF00);
    ASSERT_EQ(device->CreateTexture(8, 8, 1, gfx::kUsageRenderTarget, gfx::Format::A8R8G8B8, gfx::Pool::Default, &target),
              os::S_OK);
    ASSERT_EQ(device->CreateTexture(4, 8, 1, 0, gfx::Format::A8R8G8B8, gfx::Pool::SystemMem, &wrongSize), os::S_OK);
    gfx::Surface* from = Level(target);
    gfx::Surface* small = Level(wrongSize);
    gfx::Surface* plain = Level(managed);
    // The source is 8 x 8 and the destination 4 x 8; a read back does not scale, so the sizes must
    // match.
    EXPECT_EQ(device->GetRenderTargetData(from, small), os::D3DERR_INVALIDCALL);
    EXPECT_EQ(device->GetRenderTargetData(plain, small), os::D3DERR_INVALIDCALL);
    EXPECT_EQ(device->UpdateSurface(plain, from), os::D3DERR_INVALIDCALL) << "a managed source";
    // The managed texture was not created as a render target, so its surface cannot be bound as
    // one.
    EXPECT_EQ(device->SetRenderTarget(0, plain), os::D3DERR_INVALIDCALL);
    // A block-compressed format cannot be drawn into, so creation itself is refused.
    EXPECT_EQ(device->CreateTexture(8, 8, 1, gfx::kUsageRenderTarget, gfx::Format::DXT1, gfx::Pool::Default, &wrongSize),
              os::D3DERR_INVALIDCALL);
    for (gfx::Surface* surface : {from, small, plain}) surface->Release();
    for (gfx::Texture* texture : {target, wrongSize, managed}) texture->Release();
}

TEST_F(GlRenderTargets, SystemMemoryPixelsUpdateADefaultTextureThatIsThenDrawn) {
    gfx::Texture* staging = nullptr;
    gfx::Texture* shown = nullptr;
    ASSERT_EQ(device->CreateTexture(4, 4, 1, 0, gfx::Format::X8R8G8B8, gfx::Pool::SystemMem, &staging), os::S_OK);
    ASSERT_EQ(device->CreateTexture(4, 4, 1, 0, gfx::Format::X8R8G8B8, gfx::Pool::Default, &shown), os::S_OK);
    gfx::LockedRect locked;
    ASSERT_EQ(staging->LockRect(0, &locked, 0), os::S_OK);
    for (uint32_t y = 0; y < 4; ++y) {
        // Rows are stepped by the pitch in bytes, which may be larger than the 16 bytes that four
        // pixels take.
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(locked.bits) + y * locked.pitch);
        for (uint32_t x = 0; x < 4; ++x) row[x] = 0x00336699;  // no alpha: the format has none
    }
    staging->UnlockRect(0);
    gfx::Surface* from = Level(staging);
    gfx::Surface* to = Level(shown);
    // The default pool texture is filled by a copy from system memory, and the staging texture
    // must be unlocked before it.
    ASSERT_EQ(device->UpdateSurface(from, to), os::S_OK);
    ASSERT_EQ(device->BeginScene(), os::S_OK);
    // The stored alpha bytes are zero. If they were used, blending would leave the quad invisible;
    // full colour on screen proves that the missing channel reads as one.
    ASSERT_EQ(device->SetRenderState(gfx::RenderState::AlphaBlendEnable, 1), os::S_OK);
    DrawTexture(shown, kWidth, kHeight);
    ASSERT_EQ(device->EndScene(), os::S_OK);
    EXPECT_TRUE(PixelNear(ReadTarget(*device), 10, 10, 0xFF336699, 0)) << "read as opaque";
    from->Release();
    to->Release();
    staging->Release();
    shown->Release();
}

TEST_F(GlRenderTargets, FloatAndCubeFaceTargetsTakeTheirClears) {
    gfx::Texture* depthMap = nullptr;
    gfx::CubeTexture* cube = nullptr;
    ASSERT_EQ(device->CreateTexture(8, 8, 1, gfx::kUsageRenderTarget, gfx::Format::R32F, gfx::Pool::Default, &depthMap),
              os::S_OK);
    ASSERT_EQ(device->CreateCubeTexture(8, 1, gfx::kUsageRenderTarget, gfx::Format::A8R8G8B8, gfx::Pool::Default, &cube),
              os::S_OK);
    gfx::Surface* backBuffer = nullptr;
    ASSERT_EQ(device->GetRenderTarget(0, &backBuffer), os::S_OK);
    gfx::Surface* floats = Level(depthMap);
    ASSERT_EQ(device->SetRenderTarget(0, floats), os::S_OK);
    // Only red matters to a target with a single channel: 0x80 is 128, stored as 128 / 255, about
    // 0.502.
    ASSERT_EQ(device->Clear(gfx::kClearTarget, 0x00800000, 1.0f, 0), os::S_OK);
    gfx::Texture* copy = nullptr;
    ASSERT_EQ(device->CreateTexture(8, 8, 1, 0, gfx::Format::R32F, gfx::Pool::SystemMem, &copy), os::S_OK);
    gfx::Surface* copied = Level(copy);
    // The target cannot be locked itself, so its texels go to a system memory texture of the same
    // size and format first.
    ASSERT_EQ(device->GetRenderTargetData(floats, copied), os::S_OK);
    gfx::LockedRect locked;
    ASSERT_EQ(copy->LockRect(0, &locked, gfx::kLockReadOnly), os::S_OK);
    EXPECT_NEAR(*static_cast<const float*>(locked.bits), 128.0f / 255.0f, 1e-6f) << "red carries the value";
    copy->UnlockRect(0);
    gfx::Surface* face = nullptr;
    ASSERT_EQ(cube->GetCubeMapSurface(gfx::CubeFace::NegativeY, 0, &face), os::S_OK);
    ASSERT_EQ(device->SetRenderTarget(0, face), os::S_OK);
    ASSERT_EQ(device->Clear(gfx::kClearTarget, 0xFF123456, 1.0f, 0), os::S_OK);
    EXPECT_TRUE(PixelNear(ReadBack(*device, face), 7, 7, 0xFF123456, 0));
    // The back buffer is bound again before the face is released, so the device is not left
    // drawing into the cube.
    device->SetRenderTarget(0, backBuffer);
    for (gfx::Surface* surface : {floats, copied, face, backBuffer}) surface->Release();
    depthMap->Release();
    copy->Release();
    cube->Release();
}

TEST_F(GlRenderTargets, AManagedTextureIsDrawnAgainAfterALostContextIsMadeAnew) {
    gfx::Texture* managed = SolidTexture(4, 4, 0xFFC08040);
    device->SimulateLoss();
    EXPECT_EQ(device->Present(), os::D3DERR_DEVICELOST);
    // The managed texture is neither released nor filled again around this Reset; the device has
    // to upload it anew for the draw that follows.
    ASSERT_EQ(device->Reset(Parameters()), os::S_OK);
    ASSERT_EQ(device->BeginScene(), os::S_OK);
    DrawTexture(managed, kWidth, kHeight);
    ASSERT_EQ(device->EndScene(), os::S_OK);
    EXPECT_TRUE(PixelNear(ReadTarget(*device), 30, 20, 0xFFC08040, 0));
    managed->Release();
}

TEST_F(GlRenderTargets, AResetIsRefusedWhileADefaultPoolTextureLives) {
    gfx::Texture* target = nullptr;
    ASSERT_EQ(device->CreateTexture(8, 8, 1, gfx::kUsageRenderTarget, gfx::Format::A8R8G8B8, gfx::Pool::Default, &target),
              os::S_OK);
    // Default pool contents do not survive a Reset, so the owner has to let go first. The same
    // call succeeds once the last reference is released.
    EXPECT_EQ(device->Reset(Parameters()), os::D3DERR_INVALIDCALL);
    target->Release();
    EXPECT_EQ(device->Reset(Parameters()), os::S_OK);
}

}  // namespace
