// Draws that follow each other with different targets, viewports, vertex layouts and program
// variants: what one draw bound must never leak into the next.
#include <gtest/gtest.h>

#include <vector>

#include "platform/gfx/draw2d/sprite.h"
#include "tests/platform/gfx/gl/gl_fixture.h"

namespace {

using zovk::test::Picture;
using zovk::test::PixelNear;

// The fields follow the order of kFvfXyzRhw | kFvfDiffuse, position then colour. The struct's size
// is passed as the stride, so a field added here would shift what the device reads.
struct ColouredVertex {
    float x, y, z, rhw;
    uint32_t colour;
};

// Holds texture coordinates where ColouredVertex has its colour, so changing between the two
// changes both the stride and the attributes in use.
struct TexturedVertex {
    float x, y, z, rhw;
    float u, v;
};

constexpr uint32_t kRed = 0xFFFF0000;
constexpr uint32_t kGreen = 0xFF00FF00;
constexpr uint32_t kBlue = 0xFF0000FF;
// The background: no draw uses it, so a grey pixel proves that nothing was drawn there.
constexpr uint32_t kGrey = 0xFF202020;

class GlDrawState : public zovk::test::GlDeviceTest {
protected:
    // A rectangle of pixels [left, right) x [top, bottom) in one colour.
    void DrawColoured(float left, float top, float right, float bottom, uint32_t colour) {
        // Pixel centres lie at whole coordinates for these vertices, hence the half pixel taken
        // off: left 8 and right 16 give edges at 7.5 and 15.5, which cover exactly the columns 8
        // to 15.
        const ColouredVertex quad[] = {{left - 0.5f, top - 0.5f, 0, 1, colour},
                                       {right - 0.5f, top - 0.5f, 0, 1, colour},
                                       {left - 0.5f, bottom - 0.5f, 0, 1, colour},
                                       {right - 0.5f, bottom - 0.5f, 0, 1, colour}};
        // Set for every draw, because a textured draw before this one leaves its own format
        // behind.
        ASSERT_EQ(device->SetFVF(gfx::kFvfXyzRhw | gfx::kFvfDiffuse), os::S_OK);
        ASSERT_EQ(device->DrawPrimitiveUP(gfx::PrimitiveType::TriangleStrip, 2, quad, sizeof(ColouredVertex)),
                  os::S_OK);
    }

    // The same rectangle showing the whole texture, without vertex colours.
    void DrawTextured(gfx::Texture* texture, float left, float top, float right, float bottom) {
        const TexturedVertex quad[] = {{left - 0.5f, top - 0.5f, 0, 1, 0, 0},
                                       {right - 0.5f, top - 0.5f, 0, 1, 1, 0},
                                       {left - 0.5f, bottom - 0.5f, 0, 1, 0, 1},
                                       {right - 0.5f, bottom - 0.5f, 0, 1, 1, 1}};
        ASSERT_EQ(device->SetTexture(0, texture), os::S_OK);
        ASSERT_EQ(device->SetFVF(gfx::kFvfXyzRhw | gfx::kFvfTex1), os::S_OK);
        ASSERT_EQ(device->DrawPrimitiveUP(gfx::PrimitiveType::TriangleStrip, 2, quad, sizeof(TexturedVertex)),
                  os::S_OK);
        // Stage 0 is emptied again, so that a coloured draw after this one starts without a
        // texture.
        device->SetTexture(0, nullptr);
    }

    // A texture of one level that can be drawn to. The caller owns it and must release it. The
    // check is an EXPECT because a fatal assertion cannot be used in a function that returns a
    // value.
    gfx::Texture* TargetTexture(uint32_t width, uint32_t height) {
        gfx::Texture* target = nullptr;
        EXPECT_EQ(device->CreateTexture(width, height, 1, gfx::kUsageRenderTarget, gfx::Format::A8R8G8B8,
                                        gfx::Pool::Default, &target),
                  os::S_OK);
        return target;
    }

    // The surface comes with a reference of its own, which the caller releases besides the
    // texture's.
    static gfx::Surface* Level(gfx::Texture* texture) {
        gfx::Surface* surface = nullptr;
        EXPECT_EQ(texture->GetSurfaceLevel(0, &surface), os::S_OK);
        return surface;
    }
};

// GL may hand a released texture's name to the next one made; the device must not take the
// new target for the old, already attached.
TEST_F(GlDrawState, ATargetMadeAfterAnotherWasReleasedTakesTheDraws) {
    gfx::Surface* backBuffer = nullptr;
    ASSERT_EQ(device->GetRenderTarget(0, &backBuffer), os::S_OK);
    gfx::Texture* first = TargetTexture(16, 8);
    gfx::Surface* firstLevel = Level(first);
    ASSERT_EQ(device->SetRenderTarget(0, firstLevel), os::S_OK);
    ASSERT_EQ(device->Clear(gfx::kClearTarget, kGreen, 1.0f, 0), os::S_OK);
    // The first target is unset before its two references are dropped, and the second is made with
    // the same size and format, so that GL has every chance to hand out the same name again.
    ASSERT_EQ(device->SetRenderTarget(0, backBuffer), os::S_OK);
    firstLevel->Release();
    first->Release();

    gfx::Texture* second = TargetTexture(16, 8);
    gfx::Surface* secondLevel = Level(second);
    ASSERT_EQ(device->SetRenderTarget(0, secondLevel), os::S_OK);
    ASSERT_EQ(device->Clear(gfx::kClearTarget, kBlue, 1.0f, 0), os::S_OK);
    ASSERT_EQ(device->BeginScene(), os::S_OK);
    DrawColoured(0, 0, 4, 4, kRed);
    ASSERT_EQ(device->EndScene(), os::S_OK);
    // Read from the second texture itself: draws that still went to the old attachment would leave
    // both the red square and the blue clear missing here.
    const Picture drawn = ReadBack(*device, secondLevel);
    EXPECT_TRUE(PixelNear(drawn, 1, 1, kRed, 0));
    EXPECT_TRUE(PixelNear(drawn, 10, 5, kBlue, 0));
    ASSERT_EQ(device->SetRenderTarget(0, backBuffer), os::S_OK);
    secondLevel->Release();
    second->Release();
    backBuffer->Release();
}

TEST_F(GlDrawState, EachDrawTakesTheViewportSetBeforeIt) {
    ASSERT_EQ(device->Clear(gfx::kClearTarget, kGrey, 1.0f, 0), os::S_OK);
    ASSERT_EQ(device->BeginScene(), os::S_OK);
    // Two viewports on opposite quarters of the picture. Each rectangle fills its own viewport, so
    // a draw made with the other one's viewport could not fill the right pixels.
    ASSERT_EQ(device->SetViewport(gfx::Viewport{0, 0, 32, 24, 0.0f, 1.0f}), os::S_OK);
    DrawColoured(0, 0, 32, 24, kRed);
    ASSERT_EQ(device->SetViewport(gfx::Viewport{32, 24, 32, 24, 0.0f, 1.0f}), os::S_OK);
    DrawColoured(32, 24, 64, 48, kGreen);
    ASSERT_EQ(device->EndScene(), os::S_OK);
    const Picture screen = ReadTarget(*device);
    // The first four points are opposite corners of the two rectangles, the last two lie in the
    // quarters no draw touches.
    const struct {
        uint32_t x, y, colour;
    } cases[] = {{0, 0, kRed}, {31, 23, kRed}, {32, 24, kGreen}, {63, 47, kGreen}, {40, 5, kGrey}, {5, 40, kGrey}};
    for (const auto& c : cases) EXPECT_TRUE(PixelNear(screen, c.x, c.y, c.colour, 0));
}

// Coloured, textured and sprite draws differ in vertex layout and in program variant.
TEST_F(GlDrawState, DrawsOfDifferentLayoutsAndProgramsInTurnEachDrawTheirOwn) {
    gfx::Texture* texture = SolidTexture(2, 2, kBlue);
    gfx::Sprite* sprite = nullptr;
    ASSERT_EQ(device->CreateSprite(&sprite), os::S_OK);
    ASSERT_EQ(device->Clear(gfx::kClearTarget, kGrey, 1.0f, 0), os::S_OK);
    ASSERT_EQ(device->BeginScene(), os::S_OK);
    // Five draws side by side along the top, each next to one of another kind: coloured, textured,
    // sprite, coloured, textured. The two after the sprite show that its states do not stay
    // behind.
    DrawColoured(0, 0, 8, 8, kRed);
    DrawTextured(texture, 8, 0, 16, 8);
    sprite->Begin(0);
    const gfx::Vec3 at{16.0f, 0.0f, 0.0f};
    // The sprite is as large as its 2 by 2 texture, so it covers columns 16 and 17 only. Its green
    // tint multiplied with the blue texel leaves no channel, hence the black expected there and
    // the grey at 18.
    sprite->Draw(texture, nullptr, nullptr, &at, 0xFF00FF00);
    sprite->End();
    DrawColoured(24, 0, 32, 8, kGreen);
    DrawTextured(texture, 32, 0, 40, 8);
    ASSERT_EQ(device->EndScene(), os::S_OK);
    const Picture screen = ReadTarget(*device);
    const struct {
        uint32_t x, colour;
    } cases[] = {{1, kRed}, {9, kBlue}, {16, 0xFF000000}, {17, 0xFF000000}, {18, kGrey}, {25, kGreen}, {33, kBlue}};
    for (const auto& c : cases) EXPECT_TRUE(PixelNear(screen, c.x, 1, c.colour, 0)) << "at " << c.x;
    sprite->Release();
    texture->Release();
}

// The filters of stage 0 are the sampler's at each draw, changed between draws of one frame.
TEST_F(GlDrawState, EachDrawSamplesWithTheFiltersSetBeforeIt) {
    // One black and one white texel stretched over 16 pixels. Column 7 has its centre at 7.5 / 16
    // of the width, which is 0.94 texels: the nearest is the black one, while a linear filter
    // takes about 44 percent of the white, near 0x70.
    gfx::Texture* texture = MakeTexture(2, 1, {0xFF000000, 0xFFFFFFFF});
    ASSERT_EQ(device->Clear(gfx::kClearTarget, kGrey, 1.0f, 0), os::S_OK);
    ASSERT_EQ(device->BeginScene(), os::S_OK);
    // Point comes back after linear, so that a filter which sticks after its first change is
    // caught as well.
    const uint32_t filters[] = {gfx::kFilterPoint, gfx::kFilterLinear, gfx::kFilterPoint};
    for (uint32_t i = 0; i < 3; ++i) {
        ASSERT_EQ(device->SetSamplerState(0, gfx::SamplerState::MagFilter, filters[i]), os::S_OK);
        // Each filter gets its own band of eight rows, so one picture holds all three results.
        DrawTextured(texture, 0, static_cast<float>(i * 8), 16, static_cast<float>(i * 8 + 8));
    }
    ASSERT_EQ(device->EndScene(), os::S_OK);
    const Picture screen = ReadTarget(*device);
    for (uint32_t i = 0; i < 3; ++i) {
        // The texels are black and white, so one channel is enough; here it is blue, from the
        // second row of the band.
        const uint32_t middle = screen.At(7, i * 8 + 1) & 0xFF;
        if (filters[i] == gfx::kFilterLinear) {
            EXPECT_TRUE(middle > 0x20 && middle < 0xE0) << "band " << i << " blends, " << middle;
        } else {
            EXPECT_EQ(middle, 0u) << "band " << i << " takes the nearest texel";
        }
    }
    texture->Release();
}

}  // namespace

namespace {

// The texture coordinates come after the colour, the order that a format with both kFvfDiffuse and
// kFvfTex1 asks for.
struct TintedTexturedVertex {
    float x, y, z, rhw;
    uint32_t colour;
    float u, v;
};

// Stage 0 modulates the texture with the vertex colour, or takes the texture's colour alone.
TEST_F(GlDrawState, StageZeroSelectingTheTextureLeavesTheVertexColourOut) {
    gfx::Texture* texture = SolidTexture(2, 2, kBlue);
    ASSERT_EQ(device->Clear(gfx::kClearTarget, kGrey, 1.0f, 0), os::S_OK);
    ASSERT_EQ(device->BeginScene(), os::S_OK);
    ASSERT_EQ(device->SetTexture(0, texture), os::S_OK);
    ASSERT_EQ(device->SetFVF(gfx::kFvfXyzRhw | gfx::kFvfDiffuse | gfx::kFvfTex1), os::S_OK);
    // An 8 by 8 square from column left on, every corner in the same dim grey. Texture and format
    // stay bound across the three draws, so only the stage's operation differs between them.
    auto draw = [&](float left) {
        const uint32_t dim = 0xFF404040;
        const TintedTexturedVertex quad[] = {{left - 0.5f, -0.5f, 0, 1, dim, 0, 0},
                                             {left + 7.5f, -0.5f, 0, 1, dim, 1, 0},
                                             {left - 0.5f, 7.5f, 0, 1, dim, 0, 1},
                                             {left + 7.5f, 7.5f, 0, 1, dim, 1, 1}};
        ASSERT_EQ(device->DrawPrimitiveUP(gfx::PrimitiveType::TriangleStrip, 2, quad, sizeof(TintedTexturedVertex)),
                  os::S_OK);
    };
    // No operation has been set by this test yet: the draw relies on the stage modulating by
    // default. Blue 0xFF times 0x40 / 0xFF gives the 0x40 expected at column 1.
    draw(0);
    ASSERT_EQ(device->SetTextureStageState(0, gfx::TextureStageState::ColourOperation, gfx::kTextureOpSelectArg1),
              os::S_OK);
    draw(8);
    ASSERT_EQ(device->SetTextureStageState(0, gfx::TextureStageState::ColourOperation, gfx::kTextureOpModulate),
              os::S_OK);
    // Modulating again must bring the dimmed blue back, which fails if the choice of program is
    // not renewed when the operation changes back.
    draw(16);
    device->SetTexture(0, nullptr);
    ASSERT_EQ(device->EndScene(), os::S_OK);
    const Picture screen = ReadTarget(*device);
    EXPECT_TRUE(PixelNear(screen, 1, 1, 0xFF000040, 1));
    EXPECT_TRUE(PixelNear(screen, 9, 1, kBlue, 0));
    EXPECT_TRUE(PixelNear(screen, 17, 1, 0xFF000040, 1));
    texture->Release();
}

}  // namespace
