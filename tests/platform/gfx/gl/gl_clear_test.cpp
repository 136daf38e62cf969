/*
 * Clears, draws and presents on an OpenGL device and compares what can be read back, pixel by
 * pixel. ReadTarget fetches the device's own target with row 0 at the top, while the window test
 * reads GL's framebuffer 0, whose rows start at the bottom. The last two tests check which calls
 * are refused, and the way from a lost device back to a working one.
 */
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include "tests/platform/gfx/gl/gl_fixture.h"

namespace {

using zovk::test::PixelNear;

class GlClear : public zovk::test::GlDeviceTest {};

TEST_F(GlClear, TheBackBufferReadsBackTheClearColourOnEveryRow) {
    // The last colour has a different value in every channel, so that swapped channels would show,
    // which black and white cannot reveal.
    for (const uint32_t colour : {0xFF2D32AAu, 0xFF000000u, 0xFFFFFFFFu, 0xFF102030u}) {
        ASSERT_EQ(device->Clear(gfx::kClearTarget | gfx::kClearZBuffer, colour, 1.0f, 0), os::S_OK);
        const zovk::test::Picture picture = ReadTarget(*device);
        ASSERT_EQ(picture.width, kWidth);
        ASSERT_EQ(picture.height, kHeight);
        // The first, middle and last row at both ends: a clear that misses an edge row or column
        // fails here.
        for (uint32_t y : {0u, kHeight / 2, kHeight - 1}) {
            for (uint32_t x : {0u, kWidth - 1}) EXPECT_TRUE(PixelNear(picture, x, y, colour, 0));
        }
    }
    EXPECT_EQ(device->Present(), os::S_OK);
}

TEST_F(GlClear, OnlyTheViewportIsCleared) {
    if (!device) return;
    ASSERT_EQ(device->Clear(gfx::kClearTarget, 0xFF000000, 1.0f, 0), os::S_OK);
    // Covers columns 8 to 23 (8 + 16 - 1) and rows 4 to 13 (4 + 10 - 1). The probes below are two
    // opposite corners inside and the nearest pixel beyond each of the four sides.
    ASSERT_EQ(device->SetViewport(gfx::Viewport{8, 4, 16, 10, 0.0f, 1.0f}), os::S_OK);
    ASSERT_EQ(device->Clear(gfx::kClearTarget, 0xFFFF0000, 1.0f, 0), os::S_OK);
    const zovk::test::Picture picture = ReadTarget(*device);
    EXPECT_TRUE(PixelNear(picture, 8, 4, 0xFFFF0000, 0)) << "the viewport's first row is the top one";
    EXPECT_TRUE(PixelNear(picture, 23, 13, 0xFFFF0000, 0));
    EXPECT_TRUE(PixelNear(picture, 7, 4, 0xFF000000, 0));
    EXPECT_TRUE(PixelNear(picture, 24, 13, 0xFF000000, 0));
    EXPECT_TRUE(PixelNear(picture, 8, 14, 0xFF000000, 0));
    EXPECT_TRUE(PixelNear(picture, 8, 3, 0xFF000000, 0));
}

TEST_F(GlClear, PresentShowsTheBackBufferTheRightWayUpInTheWindow) {
    struct Vertex {
        float x, y, z, rhw;
        uint32_t colour;
    };
    // The red strip ends at the middle, so it fills the upper half only. The blue left below it
    // tells a picture shown upside down from a right one.
    const float w = kWidth - 0.5f, h = kHeight / 2 - 0.5f;
    const Vertex top[] = {{-0.5f, -0.5f, 0, 1, 0xFFFF0000}, {w, -0.5f, 0, 1, 0xFFFF0000}, {-0.5f, h, 0, 1, 0xFFFF0000},
                          {w, h, 0, 1, 0xFFFF0000}};
    ASSERT_EQ(device->Clear(gfx::kClearTarget, 0xFF0000FF, 1.0f, 0), os::S_OK);
    ASSERT_EQ(device->BeginScene(), os::S_OK);
    ASSERT_EQ(device->SetFVF(gfx::kFvfXyzRhw | gfx::kFvfDiffuse), os::S_OK);
    ASSERT_EQ(device->DrawPrimitiveUP(gfx::PrimitiveType::TriangleStrip, 2, top, sizeof(Vertex)), os::S_OK);
    ASSERT_EQ(device->EndScene(), os::S_OK);
    ASSERT_EQ(device->Present(), os::S_OK);
    // The window's own rows run from the bottom up.
    uint8_t bottom[4] = {}, upper[4] = {};
    // Framebuffer 0 is the window, not the target the device draws to, so these reads see what
    // Present put there.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadPixels(1, 1, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, bottom);
    glReadPixels(1, kHeight - 2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, upper);
    // The bytes come in the order red, green, blue, alpha: index 2 is blue and index 0 is red.
    EXPECT_EQ(bottom[2], 255) << "blue below";
    EXPECT_EQ(upper[0], 255) << "red above";
}

TEST_F(GlClear, ClearsAreRefusedAsOnEveryDevice) {
    EXPECT_EQ(device->Clear(0, 0, 1.0f, 0), os::D3DERR_INVALIDCALL);
    EXPECT_EQ(device->Clear(0x80, 0, 1.0f, 0), os::D3DERR_INVALIDCALL);
    // Without a depth surface a depth clear has nothing to work on and is refused, but a colour
    // clear still succeeds.
    ASSERT_EQ(device->SetDepthStencilSurface(nullptr), os::S_OK);
    EXPECT_EQ(device->Clear(gfx::kClearZBuffer, 0, 1.0f, 0), os::D3DERR_INVALIDCALL);
    EXPECT_EQ(device->Clear(gfx::kClearTarget, 0xFF00FF00, 1.0f, 0), os::S_OK);
}

TEST_F(GlClear, PresentIsRefusedInsideASceneAndReportsALossUntilTheReset) {
    ASSERT_EQ(device->BeginScene(), os::S_OK);
    EXPECT_EQ(device->Present(), os::D3DERR_INVALIDCALL);
    ASSERT_EQ(device->EndScene(), os::S_OK);
    device->SimulateLoss();
    EXPECT_EQ(device->Present(), os::D3DERR_DEVICELOST);
    EXPECT_EQ(device->TestCooperativeLevel(), os::D3DERR_DEVICENOTRESET);
    // The loss lasts until this call. The new size differs from the old one, so the picture read
    // below must come from a rebuilt target, with (31, 15) as its last pixel.
    ASSERT_EQ(device->Reset(Parameters(32, 16)), os::S_OK);
    EXPECT_EQ(device->TestCooperativeLevel(), os::S_OK);
    ASSERT_EQ(device->Clear(gfx::kClearTarget, 0xFF804020, 1.0f, 0), os::S_OK);
    const zovk::test::Picture picture = ReadTarget(*device);
    EXPECT_EQ(picture.width, 32u);
    EXPECT_EQ(picture.height, 16u);
    EXPECT_TRUE(PixelNear(picture, 31, 15, 0xFF804020, 0));
    EXPECT_EQ(device->Present(), os::S_OK);
}

}  // namespace
