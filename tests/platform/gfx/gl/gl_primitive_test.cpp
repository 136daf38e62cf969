/*
 * Draws small shapes through the device's primitive calls and checks single pixels for coverage,
 * depth, blending, culling, buffer offsets, refused calls and wide lines. The fixture's SetUp
 * clears the target to black at the farthest depth and opens a scene, so a test can draw at once.
 * Finish closes that scene and returns the pixels, so drawing has to be done before it is called.
 * Probes are placed just inside and just outside an expected edge, where an error of one pixel
 * shows.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/gfx/draw2d/line.h"
#include "tests/platform/gfx/gl/gl_coloured_vertices.h"
#include "tests/platform/gfx/gl/gl_fixture.h"

namespace {

using zovk::test::Picture;
using zovk::test::PixelNear;
using zovk::test::DrawScreen;
using zovk::test::Quad;
using zovk::test::SceneVertex;
using zovk::test::ScreenVertex;

class GlPrimitives : public zovk::test::GlDeviceTest {
protected:
    void SetUp() override {
        GlDeviceTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it has to
        // be looked for here before the device is used.
        if (IsSkipped() || HasFatalFailure()) return;
        ASSERT_EQ(device->Clear(gfx::kClearTarget | gfx::kClearZBuffer, 0xFF000000, 1.0f, 0), os::S_OK);
        ASSERT_EQ(device->BeginScene(), os::S_OK);
    }

    // Uses EXPECT because gtest's ASSERT macros return without a value and cannot stand in a
    // function that returns a picture.
    Picture Finish() {
        EXPECT_EQ(device->EndScene(), os::S_OK);
        return ReadTarget(*device);
    }
};

TEST_F(GlPrimitives, PretransformedQuadsCoverExactlyTheirPixels) {
    DrawScreen(*device, Quad(10, 5, 20, 15, 0.5f, 0xFFFF0000));
    const Picture picture = Finish();
    // Left and top edges are inside, right and bottom edges outside: the quad from 10 to 20 fills
    // columns 10 to 19, and from 5 to 15 rows 5 to 14. The last four probes lie one pixel beyond
    // each side.
    const struct {
        uint32_t x, y, colour;
    } cases[] = {{10, 5, 0xFFFF0000}, {19, 14, 0xFFFF0000}, {9, 5, 0xFF000000},
                 {20, 10, 0xFF000000}, {15, 4, 0xFF000000}, {15, 15, 0xFF000000}};
    for (const auto& c : cases) EXPECT_TRUE(PixelNear(picture, c.x, c.y, c.colour, 0));
}

TEST_F(GlPrimitives, NearerPixelsWinTheDepthTestAndBlendingMixesByAlpha) {
    DrawScreen(*device, Quad(0, 0, 32, 48, 0.25f, 0xFF0000FF));
    // Both quads cover columns 16 to 31, where the blue one at 0.25 must win although the green
    // one at 0.75 is drawn later.
    DrawScreen(*device, Quad(16, 0, 48, 48, 0.75f, 0xFF00FF00));
    ASSERT_EQ(device->SetRenderState(gfx::RenderState::AlphaBlendEnable, 1), os::S_OK);
    DrawScreen(*device, Quad(40, 0, 64, 48, 0.1f, 0x80FF0000));
    const Picture picture = Finish();
    EXPECT_TRUE(PixelNear(picture, 20, 10, 0xFF0000FF, 0)) << "the farther green quad stays behind";
    EXPECT_TRUE(PixelNear(picture, 36, 10, 0xFF00FF00, 0));
    // Alpha 0x80 is 128 of 255, so red gives 128 and the green beneath keeps 127, hence 0x807F00.
    // At column 60 the quad lies over black and only the red half remains. The tolerance of 2
    // allows for rounding.
    EXPECT_TRUE(PixelNear(picture, 44, 10, 0xFF807F00, 2));
    EXPECT_TRUE(PixelNear(picture, 60, 10, 0xFF800000, 2));
}

TEST_F(GlPrimitives, TransformedTrianglesGoThroughTheMatricesAndCullAsAsked) {
    // An orthographic view of 64 x 48 units around the origin: one unit per pixel, y up.
    ASSERT_EQ(device->SetTransform(gfx::TransformState::Projection, gfx::MatrixOrthoLH(64, 48, 0, 10)), os::S_OK);
    ASSERT_EQ(device->SetTransform(gfx::TransformState::World, gfx::MatrixTranslation(-16, 0, 0)), os::S_OK);
    // The vertices carry no normals; with lighting off their diffuse colours reach the screen
    // unchanged.
    ASSERT_EQ(device->SetRenderState(gfx::RenderState::Lighting, 0), os::S_OK);
    ASSERT_EQ(device->SetFVF(gfx::kFvfXyz | gfx::kFvfDiffuse), os::S_OK);
    // Clockwise on screen: the front face the default culling keeps.
    const SceneVertex front[] = {{-8, 8, 1, 0xFFFFFF00}, {8, 8, 1, 0xFFFFFF00}, {-8, -8, 1, 0xFFFFFF00}};
    // Counter-clockwise on screen, with corners at pixels (40, 16), (40, 32) and (56, 16). Pixel
    // (42, 18) would be cyan if the triangle were kept.
    const SceneVertex back[] = {{24, 8, 1, 0xFF00FFFF}, {24, -8, 1, 0xFF00FFFF}, {40, 8, 1, 0xFF00FFFF}};
    ASSERT_EQ(device->DrawPrimitiveUP(gfx::PrimitiveType::TriangleList, 1, front, sizeof(SceneVertex)), os::S_OK);
    ASSERT_EQ(device->SetFVF(gfx::kFvfXyz | gfx::kFvfDiffuse), os::S_OK);
    ASSERT_EQ(device->DrawPrimitiveUP(gfx::PrimitiveType::TriangleList, 1, back, sizeof(SceneVertex)), os::S_OK);
    // The rule is turned round, so a clockwise triangle like the first one must now disappear. Its
    // corners fall at (8, 34), (24, 34) and (8, 44), around the probe at (10, 36).
    ASSERT_EQ(device->SetRenderState(gfx::RenderState::CullMode, gfx::kCullClockwise), os::S_OK);
    const SceneVertex low[] = {{-8, -10, 1, 0xFFFF00FF}, {8, -10, 1, 0xFFFF00FF}, {-8, -20, 1, 0xFFFF00FF}};
    ASSERT_EQ(device->SetFVF(gfx::kFvfXyz | gfx::kFvfDiffuse), os::S_OK);
    ASSERT_EQ(device->DrawPrimitiveUP(gfx::PrimitiveType::TriangleList, 1, low, sizeof(SceneVertex)), os::S_OK);
    const Picture picture = Finish();
    // Pixel x is world x + 32 after the world's move; world y 8 is row 16.
    EXPECT_TRUE(PixelNear(picture, 10, 18, 0xFFFFFF00, 0)) << "the front face";
    EXPECT_TRUE(PixelNear(picture, 7, 18, 0xFF000000, 0));
    EXPECT_TRUE(PixelNear(picture, 10, 15, 0xFF000000, 0));
    EXPECT_TRUE(PixelNear(picture, 42, 18, 0xFF000000, 0)) << "the back face was culled";
    EXPECT_TRUE(PixelNear(picture, 10, 36, 0xFF000000, 0)) << "culling the front faces";
}

TEST_F(GlPrimitives, VertexBuffersDrawFromTheirStartVertex) {
    gfx::VertexBuffer* buffer = nullptr;
    // A white quad over the whole view fills the first six vertices. If the start vertex were
    // ignored, it would turn pixel (30, 30) white.
    const auto skipped = Quad(0, 0, 64, 48, 0.5f, 0xFFFFFFFF);
    const auto drawn = Quad(8, 8, 16, 16, 0.5f, 0xFF00FF00);
    ASSERT_EQ(device->CreateVertexBuffer(12 * sizeof(ScreenVertex), gfx::kUsageWriteOnly, 0, gfx::Pool::Managed, &buffer),
              os::S_OK);
    void* data = nullptr;
    ASSERT_EQ(buffer->Lock(0, 0, &data, 0), os::S_OK);
    std::memcpy(data, skipped.data(), 6 * sizeof(ScreenVertex));
    std::memcpy(static_cast<uint8_t*>(data) + 6 * sizeof(ScreenVertex), drawn.data(), 6 * sizeof(ScreenVertex));
    buffer->Unlock();
    ASSERT_EQ(device->SetStreamSource(0, buffer, 0, sizeof(ScreenVertex)), os::S_OK);
    ASSERT_EQ(device->SetFVF(gfx::kFvfXyzRhw | gfx::kFvfDiffuse), os::S_OK);
    // Three triangles from vertex 6 need vertices up to 14, but the buffer ends at 11. Two
    // triangles use exactly the last six.
    EXPECT_EQ(device->DrawPrimitive(gfx::PrimitiveType::TriangleList, 6, 3), os::D3DERR_INVALIDCALL) << "past the end";
    ASSERT_EQ(device->DrawPrimitive(gfx::PrimitiveType::TriangleList, 6, 2), os::S_OK);
    device->SetStreamSource(0, nullptr, 0, 0);
    buffer->Release();
    const Picture picture = Finish();
    EXPECT_TRUE(PixelNear(picture, 8, 8, 0xFF00FF00, 0));
    EXPECT_TRUE(PixelNear(picture, 30, 30, 0xFF000000, 0));
}

TEST_F(GlPrimitives, DrawsOutsideASceneOrWithoutAFormatAreRefused) {
    const auto quad = Quad(0, 0, 4, 4, 0.5f, 0xFFFFFFFF);
    ASSERT_EQ(device->SetFVF(0), os::S_OK);
    EXPECT_EQ(device->DrawPrimitiveUP(gfx::PrimitiveType::TriangleList, 2, quad.data(), sizeof(ScreenVertex)),
              os::D3DERR_INVALIDCALL);
    // With a texture coordinate the format takes 28 bytes a vertex, 8 more than position and
    // colour alone, so the stride passed here is too small.
    ASSERT_EQ(device->SetFVF(gfx::kFvfXyzRhw | gfx::kFvfDiffuse | gfx::kFvfTex1), os::S_OK);
    EXPECT_EQ(device->DrawPrimitiveUP(gfx::PrimitiveType::TriangleList, 2, quad.data(), sizeof(ScreenVertex)),
              os::D3DERR_INVALIDCALL) << "a stride shorter than the format";
    ASSERT_EQ(device->EndScene(), os::S_OK);
    // Format and stride fit each other again, so the closed scene is the only reason left to
    // refuse the draw.
    ASSERT_EQ(device->SetFVF(gfx::kFvfXyzRhw | gfx::kFvfDiffuse), os::S_OK);
    EXPECT_EQ(device->DrawPrimitiveUP(gfx::PrimitiveType::TriangleList, 2, quad.data(), sizeof(ScreenVertex)),
              os::D3DERR_INVALIDCALL);
    ASSERT_EQ(device->BeginScene(), os::S_OK);
}

TEST_F(GlPrimitives, LinesAreDrawnAlongTheirPointsAtTheirWidth) {
    gfx::Line* line = nullptr;
    ASSERT_EQ(gfx::CreateLine(device.get(), &line), os::S_OK);
    line->SetWidth(3.0f);
    // Three points make two joined segments, one along row 10 and one down column 60; the last
    // probe checks the second.
    const gfx::Vec2 points[] = {{4, 10}, {60, 10}, {60, 40}};
    ASSERT_EQ(line->Draw(points, 3, 0xFF00FF80), os::S_OK);
    line->Release();
    const Picture picture = Finish();
    // A width of 3 is centred on the points, so rows 9 to 11 are filled and rows 8 and 12 stay
    // black.
    for (uint32_t y : {9u, 10u, 11u}) EXPECT_TRUE(PixelNear(picture, 30, y, 0xFF00FF80, 0)) << y;
    EXPECT_TRUE(PixelNear(picture, 30, 8, 0xFF000000, 0));
    EXPECT_TRUE(PixelNear(picture, 30, 12, 0xFF000000, 0));
    EXPECT_TRUE(PixelNear(picture, 60, 30, 0xFF00FF80, 0));
}

}  // namespace
