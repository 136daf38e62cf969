/*
 * Checks which pixels and colours the null sprite batch produces, in what order it draws, and how
 * long it holds its textures. Most tests go through DrawOnce and then read pixels; those on
 * sorting, references and batch state call Begin, Draw and End directly. Sorting is read from the
 * last batch, with the draw number passed as the colour to tell the draws apart. Fills may wait
 * until pixels are read, so several tests change textures, targets or clears in between to show
 * that the result does not depend on it.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/gfx/math/math_matrix.h"
#include "tests/platform/gfx/null/null_sprite_fixture.h"

namespace {

using zovk::test::NullSpriteFixture;

constexpr uint32_t kRed = 0xFFFF0000;
constexpr uint32_t kGreen = 0xFF00FF00;

using NullSprites = NullSpriteFixture;

TEST_F(NullSprites, FillsExactlyThePixelsOfTheRectangleAtItsPosition) {
    // Three by two texels at (4, 2) cover columns 4 to 6 and rows 2 and 3. The right and bottom
    // edges are exclusive, and all pixels of the target are checked so that a stray one cannot
    // pass.
    DrawOnce(SolidTexture(3, 2, kRed), {4.0f, 2.0f, 0.0f});
    for (uint32_t y = 0; y < kHeight; ++y) {
        for (uint32_t x = 0; x < kWidth; ++x) {
            const bool inside = x >= 4 && x < 7 && y >= 2 && y < 4;
            EXPECT_EQ(Pixel(x, y), inside ? kRed : 0u) << x << ", " << y;
        }
    }
    ASSERT_EQ(m_sprite->GetLastBatch().size(), 1u);
}

TEST_F(NullSprites, TakesTheNearestTexelOfTheSourceRectangleAndHonoursTheCentre) {
    // Texel (x, y) holds x + 16 y in its blue byte, opaque.
    gfx::Texture* texture = MakeTexture(8, 4, [](uint32_t x, uint32_t y) { return 0xFF000000u | (x + 16 * y); });
    // The rectangle is given as left, top, right and bottom with the last two exclusive, so it
    // selects columns 2 and 3 of rows 1 and 2.
    const gfx::Rect source{2, 1, 4, 3};
    // The centre is the point of the sprite that lands on the position: 5 - 1 = 4 puts its top
    // left corner at (4, 4). Texel (2, 1) then shows there, with 2 + 16 = 18 in its blue byte.
    const gfx::Vec3 centre{1.0f, 1.0f, 0.0f};
    DrawOnce(texture, {5.0f, 5.0f, 0.0f}, 0, 0xFFFFFFFF, &source, &centre);
    EXPECT_EQ(Pixel(4, 4), 0xFF000000u | (2 + 16 * 1));
    EXPECT_EQ(Pixel(5, 4), 0xFF000000u | (3 + 16 * 1));
    EXPECT_EQ(Pixel(4, 5), 0xFF000000u | (2 + 16 * 2));
    EXPECT_EQ(Pixel(5, 5), 0xFF000000u | (3 + 16 * 2));
    EXPECT_EQ(Pixel(6, 5), 0u);
    EXPECT_EQ(Pixel(3, 4), 0u);
}

TEST_F(NullSprites, ScalingByTheTransformStretchesAndANegativeScaleMirrors) {
    gfx::Texture* texture = MakeTexture(2, 1, [](uint32_t x, uint32_t) { return x == 0 ? kRed : kGreen; });
    // The transform scales the position as well as the size: x from 1 to 3 becomes 2 to 6, which
    // is columns 2 to 5 with two columns per texel.
    ASSERT_EQ(m_sprite->SetTransform(gfx::MatrixScaling(2.0f, 1.0f, 1.0f)), os::S_OK);
    DrawOnce(texture, {1.0f, 0.0f, 0.0f});
    EXPECT_EQ(CoveredRow(0), (std::vector<int>{0, 0, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(Pixel(2, 0), kRed);
    EXPECT_EQ(Pixel(5, 0), kGreen);

    // Mirrored about x = 8: the texels land on 6..7, green first.
    m_device.Clear(gfx::kClearTarget, 0, 1.0f, 0);
    // The matrices apply from left to right: move by -8, flip, move back by 8, so x becomes 16 -
    // x. The sprite from 8 to 10 lands on 8 down to 6, which puts its first texel, red, in column
    // 7.
    m_sprite->SetTransform(gfx::MatrixMultiply(gfx::MatrixTranslation(-8.0f, 0.0f, 0.0f),
                                               gfx::MatrixMultiply(gfx::MatrixScaling(-1.0f, 1.0f, 1.0f),
                                                                   gfx::MatrixTranslation(8.0f, 0.0f, 0.0f))));
    DrawOnce(texture, {8.0f, 0.0f, 0.0f});
    EXPECT_EQ(Pixel(7, 0), kRed);
    EXPECT_EQ(Pixel(6, 0), kGreen);
    EXPECT_EQ(Pixel(8, 0), 0u);
}

TEST_F(NullSprites, ColourMultipliesTheTexelsAndAlphaBlendingMixesWithWhatIsThere) {
    m_device.Clear(gfx::kClearTarget, 0xFF0000FF, 1.0f, 0);
    gfx::Texture* halfRed = SolidTexture(1, 1, 0x80FF0000);
    // With alpha 128, red gives 255 * 128 / 255 = 0x80 and the blue beneath keeps 127 of 255,
    // which is 0x7F. Alpha is blended in the same way: 128 * 128 / 255 plus 127 comes to about
    // 191, or 0xBF.
    DrawOnce(halfRed, {0.0f, 0.0f, 0.0f}, gfx::kSpriteAlphaBlend);
    // Red at alpha 128 over opaque blue.
    EXPECT_EQ(Pixel(0, 0), 0xBF80007Fu);
    DrawOnce(halfRed, {1.0f, 0.0f, 0.0f});
    EXPECT_EQ(Pixel(1, 0), 0x80FF0000u) << "without blending the texel replaces the pixel";
    // White texels leave the draw colour unchanged by the multiplication, so it can be read
    // straight from the pixel.
    DrawOnce(SolidTexture(1, 1, 0xFFFFFFFF), {2.0f, 0.0f, 0.0f}, 0, 0xFF008040);
    EXPECT_EQ(Pixel(2, 0), 0xFF008040u);
}

TEST_F(NullSprites, DepthSortingKeepsTheOrderOfDrawsAtEqualDepth) {
    // Draws are numbered from 1 by their colour. Draws 2 and 3 share depth 0, so front to back
    // gives 2, 3, 4, 1 and back to front gives 1, 4, 2, 3. The pair keeps its order both ways, so
    // one sort must not be the plain reverse of the other.
    struct Case {
        uint32_t flags;
        std::vector<float> depths;
        std::vector<uint32_t> drawnColours;
    } cases[] = {
        {gfx::kSpriteSortDepthFrontToBack, {0.5f, 0.0f, 0.0f, 0.2f}, {2, 3, 4, 1}},
        {gfx::kSpriteSortDepthBackToFront, {0.5f, 0.0f, 0.0f, 0.2f}, {1, 4, 2, 3}},
        {0, {0.5f, 0.0f, 0.0f, 0.2f}, {1, 2, 3, 4}},
    };
    gfx::Texture* texture = SolidTexture(1, 1, kRed);
    for (const Case& c : cases) {
        ASSERT_EQ(m_device.BeginScene(), os::S_OK);
        m_sprite->Begin(c.flags);
        uint32_t colour = 1;
        for (float depth : c.depths) {
            const gfx::Vec3 position{0.0f, 0.0f, depth};
            m_sprite->Draw(texture, nullptr, nullptr, &position, colour++);
        }
        m_sprite->End();
        m_device.EndScene();
        std::vector<uint32_t> drawn;
        // The batch can still be read after End, and it lists the draws in the sorted order.
        for (const auto& record : m_sprite->GetLastBatch()) drawn.push_back(record.colour);
        EXPECT_EQ(drawn, c.drawnColours) << "flags " << c.flags;
    }
}

TEST_F(NullSprites, ObjectSpaceDrawsGoThroughTheDevicesTransforms) {
    // Clip space spans the target: x -8..8 and y 4..-4 over 16 x 8 pixels.
    m_device.SetTransform(gfx::TransformState::Projection, gfx::MatrixScaling(1.0f / 8.0f, 1.0f / 4.0f, 1.0f));
    // The world moves x from 0..2 to 2..4, and the projection makes that 0.25 to 0.5 in clip
    // space. (0.25 + 1) * 8 = 10 and (0.5 + 1) * 8 = 12, hence columns 10 and 11. The view
    // transform is left as the device starts with it.
    m_device.SetTransform(gfx::TransformState::World, gfx::MatrixTranslation(2.0f, 0.0f, 0.0f));
    DrawOnce(SolidTexture(2, 2, kGreen), {0.0f, 0.0f, 0.5f}, gfx::kSpriteObjectSpace);
    // x 2..4 and y 0..2 (up) of the scene: columns 10, 11 and rows 2, 3.
    EXPECT_EQ(CoveredRow(2), (std::vector<int>{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0}));
    EXPECT_EQ(CoveredRow(3), CoveredRow(2));
    EXPECT_EQ(CoveredRow(4), std::vector<int>(kWidth, 0));
    EXPECT_EQ(CoveredRow(1), std::vector<int>(kWidth, 0));
}

TEST_F(NullSprites, AScreenDrawKeepsItsTransformAndAnObjectSpaceDrawTakesTheSceneAtEnd) {
    gfx::Texture* texture = SolidTexture(1, 1, kRed);
    const gfx::Vec3 origin{0.0f, 0.0f, 0.5f};
    ASSERT_EQ(m_device.BeginScene(), os::S_OK);
    m_sprite->Begin(0);
    m_sprite->SetTransform(gfx::MatrixTranslation(4.0f, 0.0f, 0.0f));
    m_sprite->Draw(texture, nullptr, nullptr, &origin, kRed);
    // Set after the draw but before End. If End took the current transform, the pixel would appear
    // at (6, 1) instead of (4, 0).
    m_sprite->SetTransform(gfx::MatrixTranslation(6.0f, 1.0f, 0.0f));
    m_sprite->End();
    // The sprite keeps its transform between batches, so it is put back to identity before the
    // object space part.
    m_sprite->SetTransform(gfx::MatrixIdentity());
    EXPECT_EQ(CoveredRow(0), (std::vector<int>{0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(CoveredRow(1), std::vector<int>(kWidth, 0));

    // Clip space spans the target: x -8..8 and y 4..-4 over 16 x 8 pixels.
    m_device.Clear(gfx::kClearTarget, 0, 1.0f, 0);
    m_device.SetTransform(gfx::TransformState::Projection, gfx::MatrixScaling(1.0f / 8.0f, 1.0f / 4.0f, 1.0f));
    m_device.SetTransform(gfx::TransformState::World, gfx::MatrixTranslation(2.0f, 0.0f, 0.0f));
    m_sprite->Begin(gfx::kSpriteObjectSpace);
    m_sprite->Draw(texture, nullptr, nullptr, &origin, kRed);
    // Changed between Draw and End, and this value counts: x from -4 to -3 is -0.5 to -0.375 in
    // clip space, which is column 4. The world set at the time of the draw would have given column
    // 10.
    m_device.SetTransform(gfx::TransformState::World, gfx::MatrixTranslation(-4.0f, 0.0f, 0.0f));
    m_sprite->End();
    m_device.EndScene();
    // x -4..-3 and y 0..1 (up) of the scene: column 4, row 3.
    EXPECT_EQ(CoveredRow(3), (std::vector<int>{0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(CoveredRow(2), std::vector<int>(kWidth, 0));
}

TEST_F(NullSprites, NothingIsFilledOutsideAScene) {
    const gfx::Vec3 origin{0.0f, 0.0f, 0.0f};
    gfx::Texture* texture = SolidTexture(2, 2, kRed);
    // Begin and Draw do not need a scene, but End does.
    ASSERT_EQ(m_sprite->Begin(0), os::S_OK);
    // Neither this refusal nor that of the null texture below ends the open batch, since the valid
    // draw after them is still accepted.
    EXPECT_EQ(m_sprite->Begin(0), os::D3DERR_INVALIDCALL);
    EXPECT_EQ(m_sprite->Draw(nullptr, nullptr, nullptr, &origin, kRed), os::D3DERR_INVALIDCALL);
    ASSERT_EQ(m_sprite->Draw(texture, nullptr, nullptr, &origin, kRed), os::S_OK);
    // The batch is closed even though End fails, so its draws are dropped and a new Begin is
    // needed before drawing again.
    EXPECT_EQ(m_sprite->End(), os::D3DERR_INVALIDCALL);
    EXPECT_EQ(Pixel(0, 0), 0u);
    EXPECT_EQ(m_sprite->End(), os::D3DERR_INVALIDCALL) << "the batch was closed";
    EXPECT_EQ(m_sprite->Draw(texture, nullptr, nullptr, &origin, kRed), os::D3DERR_INVALIDCALL);
}

TEST_F(NullSprites, TexturesAreHeldUntilTheBatchEndsUnlessAskedNotTo) {
    gfx::Texture* texture = SolidTexture(1, 1, kRed);
    const gfx::Vec3 origin{0.0f, 0.0f, 0.0f};
    ASSERT_EQ(m_device.BeginScene(), os::S_OK);
    m_sprite->Begin(0);
    m_sprite->Draw(texture, nullptr, nullptr, &origin, kRed);
    // AddRef is used to look at the count: one from the fixture's list, one from the batch and the
    // one just added. The Release below takes the last one back.
    EXPECT_EQ(texture->AddRef(), 3u) << "the batch holds one";
    texture->Release();
    m_sprite->End();
    EXPECT_EQ(texture->AddRef(), 2u);
    texture->Release();
    // With this flag the batch takes no reference, so the caller has to keep the texture alive
    // until End.
    m_sprite->Begin(gfx::kSpriteDoNotAddRefTexture);
    m_sprite->Draw(texture, nullptr, nullptr, &origin, kRed);
    EXPECT_EQ(texture->AddRef(), 2u);
    texture->Release();
    m_sprite->End();
    m_device.EndScene();
}

// Textures go in the order of their first draws; depth sorting, when asked too, comes first.
TEST_F(NullSprites, SortingByTextureGroupsEachTextureWhereItFirstAppears) {
    // The first and last textures have the same colour but are separate objects, so they must form
    // separate groups.
    gfx::Texture* textures[] = {SolidTexture(1, 1, kRed), SolidTexture(1, 1, kGreen), SolidTexture(1, 1, kRed)};
    // In the first row the textures appear in the order 1, 0, 2, so the draws are grouped as 1 and
    // 3, then 2 and 5, then 4. The second row is grouped already and must not change. In the
    // third, draw 2 leads because of its depth of 0.5, which splits it from draw 5 although both
    // use texture 0.
    struct Case {
        uint32_t flags;
        std::vector<int> drawnTextures;
        std::vector<float> depths;
        std::vector<uint32_t> drawnColours;
    } cases[] = {
        {gfx::kSpriteSortTexture, {1, 0, 1, 2, 0}, {0, 0, 0, 0, 0}, {1, 3, 2, 5, 4}},
        {gfx::kSpriteSortTexture, {2, 2, 0, 0, 1}, {0, 0, 0, 0, 0}, {1, 2, 3, 4, 5}},
        {gfx::kSpriteSortTexture | gfx::kSpriteSortDepthBackToFront, {1, 0, 1, 2, 0}, {0, 0.5f, 0, 0, 0}, {2, 1, 3, 4, 5}},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(m_device.BeginScene(), os::S_OK);
        m_sprite->Begin(c.flags);
        for (size_t i = 0; i < c.drawnTextures.size(); ++i) {
            const gfx::Vec3 position{0.0f, 0.0f, c.depths[i]};
            m_sprite->Draw(textures[c.drawnTextures[i]], nullptr, nullptr, &position, static_cast<uint32_t>(i + 1));
        }
        m_sprite->End();
        m_device.EndScene();
        std::vector<uint32_t> drawn;
        for (const auto& record : m_sprite->GetLastBatch()) drawn.push_back(record.colour);
        EXPECT_EQ(drawn, c.drawnColours) << "flags " << c.flags;
    }
}

// Filling waits until the pixels are looked at, yet shows the textures as they were at End.
TEST_F(NullSprites, FillsWaitForAReadAndShowTheBatchAsItWasAtEnd) {
    gfx::Texture* texture = SolidTexture(2, 2, kRed);
    DrawOnce(texture, {1.0f, 1.0f, 0.0f});
    gfx::Surface* surface = nullptr;
    ASSERT_EQ(m_device.GetRenderTarget(0, &surface), os::S_OK);
    gfx::PixelStore& pixels = dynamic_cast<gfx::NullSurface*>(surface)->Pixels();
    // Has to come before any call to Pixel, which would carry out the fill.
    EXPECT_TRUE(pixels.HasPending()) << "nothing filled before a read";
    gfx::LockedRect locked;
    ASSERT_EQ(texture->LockRect(0, &locked, 0), os::S_OK);
    // Four bytes clear just texel (0, 0), the one that shows at pixel (1, 1). That pixel must
    // still come out red, because the fill has to use the texels as they were at End.
    std::memset(locked.bits, 0, 4);
    texture->UnlockRect(0);
    EXPECT_EQ(Pixel(1, 1), kRed);
    EXPECT_EQ(Pixel(2, 2), kRed);
    EXPECT_EQ(Pixel(3, 3), 0u);
    EXPECT_FALSE(pixels.HasPending());
    surface->Release();
}

TEST_F(NullSprites, ClearsAfterADrawCoverItWhereTheyReach) {
    gfx::Texture* texture = SolidTexture(4, 4, kRed);
    // The first viewport covers the whole target, so the clear hides the sprite. The second starts
    // at column 2, so pixel (0, 0) stays red while (3, 3) turns green.
    const struct {
        gfx::Viewport viewport;
        uint32_t leftPixel;
        uint32_t rightPixel;
    } cases[] = {
        {{0, 0, kWidth, kHeight, 0.0f, 1.0f}, kGreen, kGreen},
        {{2, 0, kWidth - 2, kHeight, 0.0f, 1.0f}, kRed, kGreen},
    };
    for (const auto& c : cases) {
        m_device.Clear(gfx::kClearTarget, 0, 1.0f, 0);
        DrawOnce(texture, {0.0f, 0.0f, 0.0f});
        // Set after the draw, so that it limits the clear and not the sprite.
        ASSERT_EQ(m_device.SetViewport(c.viewport), os::S_OK);
        ASSERT_EQ(m_device.Clear(gfx::kClearTarget, kGreen, 1.0f, 0), os::S_OK);
        EXPECT_EQ(Pixel(0, 0), c.leftPixel);
        EXPECT_EQ(Pixel(3, 3), c.rightPixel);
        EXPECT_EQ(Pixel(8, 0), kGreen);
        // Restored for the next round, whose first clear has to reach the whole target.
        ASSERT_EQ(m_device.SetViewport({0, 0, kWidth, kHeight, 0.0f, 1.0f}), os::S_OK);
    }
}

// A target texture drawn from as a sprite shows what was drawn into it, filled or not yet.
TEST_F(NullSprites, ASpriteOfATargetTextureShowsTheSpritesDrawnIntoIt) {
    gfx::Texture* target = nullptr;
    ASSERT_EQ(m_device.CreateTexture(4, 4, 1, gfx::kUsageRenderTarget, gfx::Format::A8R8G8B8, gfx::Pool::Default,
                                     &target),
              os::S_OK);
    // The list takes over this reference, so TearDown releases the target along with the other
    // textures.
    m_textures.push_back(target);
    gfx::Surface* level = nullptr;
    gfx::Surface* backBuffer = nullptr;
    ASSERT_EQ(target->GetSurfaceLevel(0, &level), os::S_OK);
    ASSERT_EQ(m_device.GetRenderTarget(0, &backBuffer), os::S_OK);
    ASSERT_EQ(m_device.SetRenderTarget(0, level), os::S_OK);
    m_device.Clear(gfx::kClearTarget, 0, 1.0f, 0);
    DrawOnce(SolidTexture(2, 2, kRed), {0.0f, 0.0f, 0.0f});
    // The target is unbound before it is drawn from. No pixel has been read yet, so its red square
    // may still be waiting to be filled when the next draw uses it.
    ASSERT_EQ(m_device.SetRenderTarget(0, backBuffer), os::S_OK);
    DrawOnce(target, {8.0f, 0.0f, 0.0f});
    EXPECT_EQ(Pixel(8, 0), kRed);
    EXPECT_EQ(Pixel(9, 1), kRed);
    // This is texel (2, 2) of the target, which was cleared to zero and lies outside the red
    // square.
    EXPECT_EQ(Pixel(10, 2), 0u);
    // The device no longer has this surface bound, so once it is released the fixture's list holds
    // the last reference to the texture.
    level->Release();
    backBuffer->Release();
}

}  // namespace
