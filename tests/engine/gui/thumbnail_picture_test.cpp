/*
 * Draws thumbnails through the maker functions and checks the result pixel by pixel. Small
 * pictures of known colour are written to the project folder, a maker is asked for a thumbnail of
 * 64 by 64, and the returned texture is probed on both sides of the edge where the picture must
 * stop. The makers draw into a render target, so the bound target is compared before and after.
 * The last test blocks the result textures by locking them first, and looks for leftovers such as
 * a cache record, a reference or a bound target.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/gui/thumb_raw_file.h"
#include "engine/gui/thumbnail_makers.h"
#include "platform/framework/device_creation.h"
#include "platform/gfx/device/device.h"
#include "tests/engine/gui/thumbnail_fixture.h"
#include "tests/support/sprite_sheet_writer.h"

namespace {

using zovk::test::kTransparent;

// Opaque ARGB, the order TexturePixel is compared in; the PNG helpers take red first and alpha
// last, so {255, 0, 0, 255} reads back as this.
constexpr uint32_t kRed = 0xFFFF0000;
constexpr uint32_t kBlue = 0xFF0000FF;

class ThumbnailPictures : public zovk::test::ThumbnailFixture {
protected:
    // The bound render target: the back buffer unless a maker left its own.
    gfx::Surface* BoundTarget() const {
        // GetRenderTarget adds a reference, which is given back at once. The pointer is therefore
        // good for comparing only, and the caller must not release it.
        gfx::Surface* surface = nullptr;
        framework::GetDevice()->GetRenderTarget(0, &surface);
        if (surface) surface->Release();
        return surface;
    }

    // The makers fill these two by reference, so a finished pair has to go through Release before
    // the next successful call overwrites it.
    CSpriteFrame* frame = nullptr;
    CTexture* texture = nullptr;
};

TEST_F(ThumbnailPictures, ATextureIsDrawnInTheTopLeftCornerAtItsOwnSizeOrShrunkToFitButNeverEnlarged) {
    WritePng("project/textures/small.png", 32, 16, {255, 0, 0, 255});
    WritePng("project/textures/wide.png", 256, 128, {0, 0, 255, 255});
    gfx::Surface* backBuffer = BoundTarget();

    // 32 by 16 fits inside 64 by 64 and is not scaled: the last red pixel is (31, 15), and column
    // 32 and row 16 are still empty.
    ASSERT_TRUE(MakeTextureThumbnail(7, u"small.png", 64, 64, frame, texture, nullptr));
    // The index passed in ends the name: 7 gives ThumbM27, and 0 gives the ThumbM20 used further
    // down.
    EXPECT_EQ(std::u16string(texture->GetName()), u"ThumbM27");
    EXPECT_EQ(texture->GetWidth(), 64u);
    EXPECT_EQ(TexturePixel(texture, 0, 0), kRed);
    EXPECT_EQ(TexturePixel(texture, 31, 15), kRed);
    EXPECT_EQ(TexturePixel(texture, 32, 0), kTransparent);
    EXPECT_EQ(TexturePixel(texture, 0, 16), kTransparent);
    EXPECT_EQ(frame->GetTexture(), texture);
    EXPECT_EQ(frame->GetLayer(), 1);
    EXPECT_EQ(frame->GetSpace(), kSpriteSpaceScreen);
    EXPECT_EQ(frame->GetSourceRect().right, 64);
    EXPECT_EQ(frame->GetSourceRect().bottom, 64);
    Release(frame, texture);

    // 256 by 128 is shrunk by 4 to 64 by 32, keeping its proportions, so row 31 is the last blue
    // one and row 32 stays transparent.
    ASSERT_TRUE(MakeTextureThumbnail(8, u"wide.png", 64, 64, frame, texture, nullptr));
    EXPECT_EQ(TexturePixel(texture, 0, 0), kBlue);
    EXPECT_EQ(TexturePixel(texture, 63, 31), kBlue);
    EXPECT_EQ(TexturePixel(texture, 63, 32), kTransparent);
    Release(frame, texture);

    EXPECT_EQ(BoundTarget(), backBuffer);
    EXPECT_EQ(CurrentSpriteLayer, 0) << "the sprite pass is put back";
}

TEST_F(ThumbnailPictures, ASpriteShowsTheRectangleOfItsFirstFrameAndAMissingSpriteGivesNothing) {
    std::vector<uint8_t> sheetPixels;
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 64; ++x) {
            // Left half red, right half blue, so the colour of the thumbnail tells which frame's
            // rectangle was copied.
            const std::vector<uint8_t> pixel = x < 32 ? std::vector<uint8_t>{255, 0, 0, 255} : std::vector<uint8_t>{0, 0, 255, 255};
            sheetPixels.insert(sheetPixels.end(), pixel.begin(), pixel.end());
        }
    }
    WriteAsset("project/textures/sheet.png", testsupport::EncodeImage(testsupport::ImageKind::Png, 64, 32, 4, sheetPixels));
    testsupport::SpriteSheet sheet;
    sheet.textures = {{u"sheet.png"}};
    testsupport::SheetFrameRecord first;
    first.spriteId = 5;
    first.frameNumber = 1;
    first.x = 32;
    first.width = 16;
    first.height = 8;
    testsupport::SheetFrameRecord second = first;
    second.frameNumber = 2;
    second.x = 0;
    testsupport::SheetFrameRecord noTexture = first;
    noTexture.spriteId = 6;
    // The sheet lists a single texture, so index 3 points at none.
    noTexture.textureIndex = 3;
    // Frame 2 is stored ahead of frame 1, so taking simply the first record would show red instead
    // of blue.
    sheet.records = {second, first, noTexture};
    WriteSheet("project", "gui.pas", sheet);
    ASSERT_TRUE(manager->LoadSprites(u"gui.pas", 2, false));

    ASSERT_TRUE(MakeSpriteThumbnail(2, 5, 64, 64, frame, texture));
    // Built from both numbers: sprite 5, then B, then the 2 under which the sheet was loaded.
    EXPECT_EQ(std::u16string(texture->GetName()), u"ThumbM45B2");
    EXPECT_EQ(TexturePixel(texture, 0, 0), kBlue);
    EXPECT_EQ(TexturePixel(texture, 15, 7), kBlue);
    EXPECT_EQ(TexturePixel(texture, 16, 0), kTransparent);
    EXPECT_EQ(TexturePixel(texture, 0, 8), kTransparent);
    Release(frame, texture);

    // Sprite 6 has no texture, sprite 9 has no record, and nothing was loaded here under 1 or 7.
    // Each refusal must leave both outputs null.
    EXPECT_FALSE(MakeSpriteThumbnail(2, 6, 64, 64, frame, texture));
    EXPECT_FALSE(MakeSpriteThumbnail(2, 9, 64, 64, frame, texture));
    EXPECT_FALSE(MakeSpriteThumbnail(1, 5, 64, 64, frame, texture));
    EXPECT_FALSE(MakeSpriteThumbnail(7, 5, 64, 64, frame, texture));
    EXPECT_EQ(frame, nullptr);
    EXPECT_EQ(texture, nullptr);
}

TEST_F(ThumbnailPictures, AResultTextureThatCannotBeLockedWritesNoRecordAndLeavesNothingBoundOrHeld) {
    WritePng("project/textures/a.png", 4, 4);
    // Textures of the makers' names that someone holds locked.
    std::vector<CTexture*> held;
    for (const char16_t* name : {u"ThumbM20", u"ThumbM30"}) {
        held.push_back(g_pTextureManager->CreateTexture(name, 64, 64, false, 32));
        ASSERT_NE(held.back(), nullptr);
        uint8_t* bits = nullptr;
        int32_t pitch = 0;
        // The lock is kept on purpose: a maker asking for this name gets this same texture and
        // cannot lock it again.
        ASSERT_TRUE(held.back()->Lock(bits, pitch));
    }
    gfx::Surface* backBuffer = BoundTarget();

    CThumbRawFile cache;
    ASSERT_TRUE(cache.Open(folder.Wide(u"thumb.raw"), os::File::Mode::Append));
    const ThumbnailRecordTarget record{&cache, 1};
    EXPECT_FALSE(MakeTextureThumbnail(0, u"a.png", 64, 64, frame, texture, &record));
    EXPECT_FALSE(MakeModelThumbnail(0, u"a.x", 64, 64, frame, texture, &record));
    EXPECT_FALSE(MakeVideoThumbnail(0, u"a.ogg", 64, 64, frame, texture, &record));
    cache.Close();
    EXPECT_EQ(frame, nullptr);
    EXPECT_EQ(texture, nullptr);
    // Read after Close, so that the size is that of the finished file.
    EXPECT_EQ(Cache("thumb.raw").size(), 0u);
    EXPECT_EQ(BoundTarget(), backBuffer);
    // One reference is the test's own; a higher count would mean that a failed maker kept the
    // texture it had fetched.
    for (CTexture* each : held) EXPECT_EQ(each->GetRefCount(), 1);

    held[0]->Unlock();
    // The same call now succeeds, which shows that the lock alone caused the refusal, and it hands
    // out the very texture held here.
    ASSERT_TRUE(MakeTextureThumbnail(0, u"a.png", 64, 64, frame, texture, &record));
    EXPECT_EQ(texture, held[0]);
    Release(frame, texture);
    held[1]->Unlock();
    for (CTexture* each : held) g_pTextureManager->ReleaseTexture(each);
}

}  // namespace
