/*
 * Checks that a GL device shows the same picture whether it draws its back buffer straight into
 * the window or keeps it in a texture and copies it over on Present. A Reset puts the device on
 * the straight path where the window can serve, and reading the target or binding another one
 * moves it to the texture path. So the tests reset, draw, present and read the window's pixels,
 * then force the other path and draw again. The order matters, since a ReadTarget made too early
 * ends the straight path before it has been tested.
 */
#include <SDL.h>
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "tests/platform/gfx/gl/gl_coloured_vertices.h"
#include "tests/platform/gfx/gl/gl_fixture.h"

namespace {

using zovk::test::Picture;
using zovk::test::PixelNear;
using zovk::test::DrawScene;
using zovk::test::DrawScreen;
using zovk::test::Quad;
using zovk::test::SceneVertex;
using zovk::test::ScreenVertex;

class GlPresent : public zovk::test::GlDeviceTest {
protected:
    // A frame whose every part would show a turned picture, winding or depth: a viewport off
    // the centre cleared and drawn into, pixel quads near and far, triangles through the matrices
    // with a back face culled, a texture drawn upright and a blended quad.
    void DrawTestFrame() {
        // This clear needs the full viewport to reach the whole target. The frame sets that
        // viewport again further down, so a second call starts from the same state as the first.
        ASSERT_EQ(device->Clear(gfx::kClearTarget | gfx::kClearZBuffer, 0xFF000040, 1.0f, 0), os::S_OK);
        ASSERT_EQ(device->SetViewport(gfx::Viewport{4, 2, 20, 12, 0.0f, 1.0f}), os::S_OK);
        // A clear stops at the viewport's edges, so only columns 4 to 23 and rows 2 to 13 turn
        // green.
        ASSERT_EQ(device->Clear(gfx::kClearTarget, 0xFF30A030, 1.0f, 0), os::S_OK);
        ASSERT_EQ(device->BeginScene(), os::S_OK);
        // Pretransformed corners count from the target's corner, not the viewport's, but the
        // viewport still clips them. Of columns 2 to 5 only 4 and 5 are drawn, which is why pixel
        // (5, 3) is magenta and (3, 3) keeps the first clear.
        DrawScreen(*device, Quad(2, 2, 6, 5, 0.5f, 0xFFFF00FF));
        ASSERT_EQ(device->SetViewport(gfx::Viewport{0, 0, kWidth, kHeight, 0.0f, 1.0f}), os::S_OK);
        // The nearer quad goes first. In the overlap, columns 40 to 49 and rows 10 to 19, only the
        // depth test keeps the later green quad from covering it.
        DrawScreen(*device, Quad(30, 4, 50, 20, 0.3f, 0xFFFF0000));
        DrawScreen(*device, Quad(40, 10, 60, 30, 0.7f, 0xFF00FF00));
        ASSERT_EQ(device->SetTransform(gfx::TransformState::Projection, gfx::MatrixOrthoLH(64, 48, 0, 10)), os::S_OK);
        ASSERT_EQ(device->SetRenderState(gfx::RenderState::Lighting, 0), os::S_OK);
        // World y points up and the origin is the middle of a 64 x 48 view, so (-30, -4) lands at
        // column 2, row 28. The corners run clockwise on screen, which the default culling keeps;
        // the next triangle runs the other way and must vanish.
        DrawScene(*device, {{-30, -4, 1, 0xFFFFFF00}, {-14, -4, 1, 0xFFFFFF00}, {-30, -20, 1, 0xFFFFFF00}});
        DrawScene(*device, {{0, -4, 1, 0xFF00FFFF}, {0, -20, 1, 0xFF00FFFF}, {16, -4, 1, 0xFF00FFFF}});
        gfx::Texture* texture = MakeTexture(2, 2, {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF});
        ASSERT_EQ(device->SetTexture(0, texture), os::S_OK);
        // The corners sit half a pixel up and left because pixel centres are at whole coordinates.
        // From 19.5 to 27.5 the quad covers columns 20 to 27, so each texel of the 2 x 2 texture
        // fills a block of 4 x 4 pixels.
        const struct {
            float x, y, z, rhw;
            uint32_t colour;
            float u, v;
        } textured[] = {{19.5f, 33.5f, 0, 1, 0xFFFFFFFF, 0, 0},
                        {27.5f, 33.5f, 0, 1, 0xFFFFFFFF, 1, 0},
                        {19.5f, 41.5f, 0, 1, 0xFFFFFFFF, 0, 1},
                        {27.5f, 41.5f, 0, 1, 0xFFFFFFFF, 1, 1}};
        ASSERT_EQ(device->SetFVF(gfx::kFvfXyzRhw | gfx::kFvfDiffuse | gfx::kFvfTex1), os::S_OK);
        ASSERT_EQ(device->DrawPrimitiveUP(gfx::PrimitiveType::TriangleStrip, 2, textured, sizeof(textured[0])),
                  os::S_OK);
        device->SetTexture(0, nullptr);
        texture->Release();
        ASSERT_EQ(device->SetRenderState(gfx::RenderState::AlphaBlendEnable, 1), os::S_OK);
        DrawScreen(*device, Quad(34, 36, 62, 46, 0.1f, 0x80FFFFFF));
        // Blending goes off again so that a second frame draws its opaque quads under the same
        // state.
        ASSERT_EQ(device->SetRenderState(gfx::RenderState::AlphaBlendEnable, 0), os::S_OK);
        ASSERT_EQ(device->EndScene(), os::S_OK);
    }

    // The window's pixels from its top row down, as 0xAARRGGBB.
    static Picture ReadWindow(uint32_t width = kWidth, uint32_t height = kHeight) {
        Picture picture{width, height, std::vector<uint32_t>(static_cast<size_t>(width) * height)};
        std::vector<uint32_t> rows(picture.pixels.size());
        // Framebuffer 0 is the window itself, so this sees what was presented and not the device's
        // own back buffer texture.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        glReadPixels(0, 0, static_cast<GLsizei>(width), static_cast<GLsizei>(height), GL_BGRA, GL_UNSIGNED_BYTE,
                     rows.data());
        for (uint32_t y = 0; y < height; ++y) {
            for (uint32_t x = 0; x < width; ++x) {
                // GL hands over the bottom row first, so the rows are turned round: with a height
                // of 48, row 0 comes from row 47. Alpha is forced to opaque because a window need
                // not store any.
                picture.pixels[static_cast<size_t>(y) * width + x] =
                    0xFF000000u | rows[static_cast<size_t>(height - 1 - y) * width + x];
            }
        }
        return picture;
    }

    static void ExpectSame(const Picture& straight, const Picture& through) {
        int differing = 0;
        for (uint32_t y = 0; y < kHeight; ++y) {
            for (uint32_t x = 0; x < kWidth; ++x) {
                // A difference of 1 is let through, as the two paths may round the blended quad
                // differently.
                if (PixelNear(straight, x, y, through.At(x, y), 1)) continue;
                // Only the first five differences are printed, but the count goes on to the end
                // for the final check.
                if (++differing <= 5) ADD_FAILURE() << PixelNear(straight, x, y, through.At(x, y), 1).message();
            }
        }
        EXPECT_EQ(differing, 0) << "pixels that differ between the two paths";
    }
};

TEST_F(GlPresent, AFramePresentedStraightShowsWhatTheBackBufferPathShows) {
    ASSERT_TRUE(device->DrawsBackBufferInWindow());
    DrawTestFrame();
    ASSERT_EQ(device->Present(), os::S_OK);
    const Picture straight = ReadWindow();
    // Fixed colours are checked before the two paths are compared, since both could agree on the
    // same wrong picture.
    EXPECT_TRUE(PixelNear(straight, 6, 3, 0xFF30A030, 0)) << "the viewport's clear, near the top";
    EXPECT_TRUE(PixelNear(straight, 5, 3, 0xFFFF00FF, 0)) << "a quad in the viewport";
    EXPECT_TRUE(PixelNear(straight, 3, 3, 0xFF000040, 0)) << "its part outside the viewport";
    EXPECT_TRUE(PixelNear(straight, 45, 15, 0xFFFF0000, 0)) << "the nearer quad";
    EXPECT_TRUE(PixelNear(straight, 6, 30, 0xFFFFFF00, 0)) << "the front face";
    EXPECT_TRUE(PixelNear(straight, 36, 30, 0xFF000040, 0)) << "the culled back face";
    EXPECT_TRUE(PixelNear(straight, 20, 34, 0xFFFF0000, 0)) << "the texture's first row at the top";
    EXPECT_TRUE(PixelNear(straight, 20, 40, 0xFF0000FF, 0));

    // The pixels are thrown away; the read is made for its effect on the path.
    ReadTarget(*device);
    ASSERT_FALSE(device->DrawsBackBufferInWindow()) << "a read makes the back buffer a texture";
    DrawTestFrame();
    ASSERT_EQ(device->Present(), os::S_OK);
    ExpectSame(straight, ReadWindow());
}

TEST_F(GlPresent, ABackBufferTakenFromTheWindowKeepsItsPictureAndDepth) {
    const struct {
        const char* what;
        void (*take)(gfx::GlDevice&);
    } takers[] = {
        {"a read of the back buffer", [](gfx::GlDevice& on) { ReadTarget(on); }},
        {"its depth buffer under another target",
         [](gfx::GlDevice& on) {
             gfx::Texture* other = nullptr;
             ASSERT_EQ(on.CreateTexture(kWidth, kHeight, 1, gfx::kUsageRenderTarget, gfx::Format::A8R8G8B8,
                                        gfx::Pool::Default, &other),
                       os::S_OK);
             gfx::Surface* level = nullptr;
             gfx::Surface* backBuffer = nullptr;
             other->GetSurfaceLevel(0, &level);
             on.GetRenderTarget(0, &backBuffer);
             ASSERT_EQ(on.SetRenderTarget(0, level), os::S_OK);
             // Only the colour is cleared. The depth buffer stays bound under the new target, and
             // its values must survive for the later quad to be tested against.
             ASSERT_EQ(on.Clear(gfx::kClearTarget, 0xFFFFFFFF, 1.0f, 0), os::S_OK);
             ASSERT_EQ(on.SetRenderTarget(0, backBuffer), os::S_OK);
             backBuffer->Release();
             level->Release();
             // The texture lives in the default pool, and a Reset is refused while such a texture
             // exists, so its references must be gone before the device is reset again.
             other->Release();
         }},
    };
    for (const auto& taker : takers) {
        SCOPED_TRACE(taker.what);
        // Each taker leaves the back buffer in a texture; the Reset brings the device back to
        // drawing in the window.
        ASSERT_EQ(device->Reset(Parameters()), os::S_OK);
        ASSERT_TRUE(device->DrawsBackBufferInWindow());
        ASSERT_EQ(device->Clear(gfx::kClearTarget | gfx::kClearZBuffer, 0xFF000080, 1.0f, 0), os::S_OK);
        ASSERT_EQ(device->BeginScene(), os::S_OK);
        DrawScreen(*device, Quad(0, 0, 32, 24, 0.2f, 0xFFFF0000));
        ASSERT_EQ(device->EndScene(), os::S_OK);
        taker.take(*device);
        ASSERT_FALSE(device->DrawsBackBufferInWindow());
        ASSERT_EQ(device->BeginScene(), os::S_OK);
        // Drawn after the move at depth 0.6, over a quad drawn before it at 0.2. Pixel (20, 16)
        // lies in both and stays red only if the old depth values were carried across.
        DrawScreen(*device, Quad(16, 12, 48, 36, 0.6f, 0xFF00FF00));
        ASSERT_EQ(device->EndScene(), os::S_OK);
        const Picture picture = ReadTarget(*device);
        // Red fills only the top left quarter, so a picture copied upside down would show the
        // clear colour at (2, 2) and red at (2, 40).
        EXPECT_TRUE(PixelNear(picture, 2, 2, 0xFFFF0000, 0)) << "drawn in the window, the right row";
        EXPECT_TRUE(PixelNear(picture, 2, 40, 0xFF000080, 0));
        EXPECT_TRUE(PixelNear(picture, 20, 16, 0xFFFF0000, 0)) << "the nearer depth came along";
        EXPECT_TRUE(PixelNear(picture, 40, 30, 0xFF00FF00, 0));
        ASSERT_EQ(device->Present(), os::S_OK);
        const Picture shown = ReadWindow();
        for (const auto& [x, y] : {std::pair{2u, 2u}, {2u, 40u}, {20u, 16u}, {40u, 30u}}) {
            EXPECT_TRUE(PixelNear(shown, x, y, picture.At(x, y), 0));
        }
    }
}

TEST_F(GlPresent, TheWindowStandsInOnlyForABackBufferItCanHoldWhole) {
    const struct {
        const char* what;
        gfx::PresentParameters parameters;
        bool inWindow;
    } cases[] = {
        {"the window's size", Parameters(), true},
        {"another size, on a surface of the window's own", Parameters(32, 16), true},
        {"no depth buffer",
         [] {
             gfx::PresentParameters p = Parameters();
             p.enableAutoDepthStencil = false;
             return p;
         }(),
         true},
        {"a depth buffer the window lacks",
         [] {
             gfx::PresentParameters p = Parameters();
             p.autoDepthStencilFormat = gfx::Format::D16;
             return p;
         }(),
         false},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(device->Reset(c.parameters), os::S_OK) << c.what;
        EXPECT_EQ(device->DrawsBackBufferInWindow(), c.inWindow) << c.what;
        // Depth is left out of this clear because one case has no depth buffer to clear.
        ASSERT_EQ(device->Clear(gfx::kClearTarget, 0xFF804020, 1.0f, 0), os::S_OK);
        EXPECT_TRUE(PixelNear(ReadTarget(*device), 1, 1, 0xFF804020, 0)) << c.what;
    }
}

// The offscreen driver keeps a window's surface at its first size when the window grows to
// the device's; the picture is shown whole and one to one all the same.
TEST_F(GlPresent, ADeviceLargerThanTheWindowWasMadePresentsItsWholePicture) {
    constexpr uint32_t kWide = 96, kTall = 80;
    SDL_Window* window = SDL_GL_GetCurrentWindow();
    ASSERT_NE(window, nullptr);
    SDL_SetWindowSize(window, kWide, kTall);
    // The straight pass comes first; the second pass resets too and then leaves that path through
    // a read.
    for (const bool straight : {true, false}) {
        SCOPED_TRACE(straight ? "straight into the window" : "through the back buffer");
        ASSERT_EQ(device->Reset(Parameters(kWide, kTall)), os::S_OK);
        if (!straight) ReadTarget(*device);
        EXPECT_EQ(device->DrawsBackBufferInWindow(), straight);
        ASSERT_EQ(device->Clear(gfx::kClearTarget | gfx::kClearZBuffer, 0xFF0000FF, 1.0f, 0), os::S_OK);
        ASSERT_EQ(device->BeginScene(), os::S_OK);
        // An 8 x 8 quad in the far corner, columns 88 to 95 and rows 72 to 79. A picture cut off
        // at the old size would lose it, and a stretched or shifted one would move its edge away
        // from pixel (87, 71), which must stay blue.
        DrawScreen(*device, Quad(kWide - 8, kTall - 8, kWide, kTall, 0.5f, 0xFFFF0000));
        ASSERT_EQ(device->EndScene(), os::S_OK);
        ASSERT_EQ(device->Present(), os::S_OK);
        const Picture shown = ReadWindow(kWide, kTall);
        EXPECT_TRUE(PixelNear(shown, 0, 0, 0xFF0000FF, 0));
        EXPECT_TRUE(PixelNear(shown, kWide - 1, kTall - 1, 0xFFFF0000, 0)) << "the far corner is shown";
        EXPECT_TRUE(PixelNear(shown, kWide - 9, kTall - 9, 0xFF0000FF, 0)) << "one to one";
    }
}

}  // namespace
