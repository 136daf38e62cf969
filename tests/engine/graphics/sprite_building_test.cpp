/*
 * Checks how the sprite manager builds sprites from the records of a library group loaded from a
 * sheet. Live sprites are counted by the manager and deleted through DeleteSprite; standalone ones
 * are not counted, have their own delete call and treat missing textures and flags differently.
 * Both kinds borrow the group's textures, so reference counts and pointers are compared with the
 * group's lists. The sheet written in SetUp is arranged so that those rules give different
 * results.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/graphics/sprite.h"
#include "engine/graphics/sprite_frame.h"
#include "engine/graphics/texture.h"
#include "tests/engine/graphics/sprite_fixture.h"

namespace {

using testsupport::SheetFrameRecord;
using testsupport::SpriteSheet;

SheetFrameRecord Frame(int32_t spriteId, int32_t frameNumber, int32_t textureIndex, uint8_t flags = 0) {
    SheetFrameRecord record;
    record.spriteId = spriteId;
    record.frameNumber = frameNumber;
    record.textureIndex = textureIndex;
    record.maskIndex = 0;
    // Gives each frame number a rectangle of its own: frame 2 runs from x 20 to 28.
    record.x = 10 * frameNumber;
    record.width = 8;
    record.height = 4;
    record.flags = flags;
    return record;
}

// Group 1: textures "a.png" and "b.png", mask "m.png"; sprite 5's second record has no
// texture and a record after it does.
class SpriteBuilding : public zovk::test::SpriteFixture {
protected:
    void SetUp() override {
        SpriteFixture::SetUp();
        for (const char* name : {"a.png", "b.png", "m.png"}) WriteSolidTexture(name, 64, 8, {255, 255, 255, 255});
        SpriteSheet sheet;
        sheet.textures = {{u"a.png"}, {u"b.png"}};
        sheet.masks = {{u"m.png"}};
        // Sprite 9 stands first so that its flags differ from those of the sprites built. Sprite 6
        // starts with a texture index beyond the two textures, and its looping flag sits on frame
        // 2, where it must not count.
        sheet.records = {Frame(9, 1, 1, kSpriteFlagFlipY),  Frame(5, 1, 0, kSpriteFlagLooping | kSpriteFlagFlipX),
                         Frame(5, 2, -1), Frame(5, 3, 1), Frame(6, 1, 7), Frame(6, 2, 0, kSpriteFlagLooping)};
        WriteSheet("project", "game.pas", sheet);
        ASSERT_TRUE(manager->LoadSprites(u"game.pas", 1, false));
    }

    static std::vector<CTexture*> Textures(const CSprite& sprite) {
        std::vector<CTexture*> textures;
        // Frame numbers start at one and a null frame ends the loop; a frame whose texture is null
        // does not, and is listed as null.
        for (int32_t n = 1; sprite.GetAnimationFrame(n); ++n) textures.push_back(sprite.GetAnimationFrame(n)->GetTexture());
        return textures;
    }

    const CSpriteLibraryGroup& Group() const { return *manager->GetLibraryGroup(1); }
};

TEST_F(SpriteBuilding, ARecordWithoutTextureEndsALiveSpriteButNotAStandaloneOne) {
    CSprite* live = manager->CreateSprite(1, 5);
    ASSERT_NE(live, nullptr);
    // Index -1 in the second record stops the build, so the third record's texture is never
    // reached.
    EXPECT_EQ(Textures(*live), (std::vector<CTexture*>{Group().textures[0]}));
    EXPECT_TRUE(live->IsLooping());
    EXPECT_TRUE(live->GetFlipX());
    EXPECT_FALSE(live->GetFlipY());
    EXPECT_EQ(live->GetLibraryGroup(), 1);
    EXPECT_EQ(live->GetSpriteId(), 5);
    EXPECT_EQ(manager->GetLiveSpriteCount(), 1u);

    CSprite* standalone = manager->CreateStandaloneSprite(1, 5);
    ASSERT_NE(standalone, nullptr);
    EXPECT_EQ(Textures(*standalone), (std::vector<CTexture*>{Group().textures[0], nullptr, Group().textures[1]}));
    // The flags of the group's first record, which is sprite 9's.
    EXPECT_FALSE(standalone->IsLooping());
    EXPECT_FALSE(standalone->GetFlipX());
    EXPECT_TRUE(standalone->GetFlipY());
    EXPECT_EQ(manager->GetLiveSpriteCount(), 1u);
    // The refusal leaves the sprite intact, so it can still be deleted by the right call below.
    EXPECT_FALSE(manager->DeleteSprite(standalone)) << "not live";
    EXPECT_TRUE(manager->DeleteStandaloneSprite(standalone));
    EXPECT_TRUE(manager->DeleteSprite(live));
    EXPECT_EQ(manager->GetLiveSpriteCount(), 0u);
    EXPECT_FALSE(manager->DeleteStandaloneSprite(nullptr));
}

TEST_F(SpriteBuilding, FramesCutTheirRectanglesAndIndicesOutsideTheListsGiveNoTexture) {
    CSprite* sprite = manager->CreateSprite(1, 6);
    ASSERT_EQ(sprite->GetFrameCount(), 2);
    // Unlike -1, the out-of-range index 7 does not end a live sprite: the frame is made without a
    // texture and the next one follows.
    EXPECT_EQ(Textures(*sprite), (std::vector<CTexture*>{nullptr, Group().textures[0]}));
    const CSpriteFrame* second = sprite->GetFrame(2);
    EXPECT_EQ(second->GetMaskTexture(), Group().maskTextures[0]);
    EXPECT_EQ(second->GetSourceRect().left, 20);
    EXPECT_EQ(second->GetSourceRect().right, 28);
    EXPECT_EQ(second->GetSourceRect().bottom, 4);
    EXPECT_FALSE(sprite->IsLooping()) << "flags come from frame 1 only";
    EXPECT_EQ(sprite->GetFrameWidth(), 8);
    EXPECT_EQ(sprite->GetFrameHeight(), 4);
    sprite->SetScale(3.0f, 4.0f);
    // The radius is half the diagonal of the scaled frame: 8 x 4 times 3 and 4 is 24 x 16, which
    // gives about 14.42.
    EXPECT_FLOAT_EQ(sprite->GetRadius(), 0.5f * std::sqrt(24.0f * 24.0f + 16.0f * 16.0f));
    // The single reference is the group's own.
    EXPECT_EQ(Group().textures[0]->GetRefCount(), 1) << "library frames take no reference";

    // An unknown sprite id still gives a sprite, only an empty one, whereas a bad group below
    // gives null.
    CSprite* nothing = manager->CreateSprite(1, 99);
    ASSERT_NE(nothing, nullptr);
    EXPECT_EQ(nothing->GetFrameCount(), 0);
    EXPECT_EQ(nothing->GetFrameWidth(), 0);
    EXPECT_EQ(nothing->GetRadius(), 0.0f);
    for (int32_t group : {-1, 3}) {
        EXPECT_EQ(manager->CreateSprite(group, 5), nullptr);
        EXPECT_EQ(manager->CreateStandaloneSprite(group, 5), nullptr);
        EXPECT_FALSE(manager->BuildSpriteFromLibrary(nothing, group, 5));
        EXPECT_EQ(manager->FindFrameRecord(group, 5, 1), nullptr);
    }
}

TEST_F(SpriteBuilding, RebuildingEmptiesTheSpriteAndStartsItsTimeAgain) {
    CSprite* sprite = manager->CreateSprite(1, 6);
    sprite->SetAnimationTime(0.7f);
    // Goes from sprite 6 with two frames to sprite 5 with one, so frames left over would show in
    // both counts.
    ASSERT_TRUE(manager->BuildSpriteFromLibrary(sprite, 1, 5));
    EXPECT_EQ(sprite->GetFrameCount(), 1);
    EXPECT_EQ(sprite->GetOwnedFrameCount(), 1u);
    EXPECT_EQ(sprite->GetAnimationTime(), 0.0f);
    EXPECT_EQ(sprite->GetSpriteId(), 5);
    // A failed rebuild still empties the sprite; the earlier frame is not kept.
    EXPECT_FALSE(manager->BuildSpriteFromLibrary(sprite, 1, 99));
    EXPECT_EQ(sprite->GetFrameCount(), 0);
    EXPECT_FALSE(manager->BuildSpriteFromLibrary(nullptr, 1, 5));
}

TEST_F(SpriteBuilding, RecordsAreFoundBySpriteAndFrameNumber) {
    const SpriteFrameRecord* record = manager->FindFrameRecord(1, 5, 3);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->textureIndex, 1);
    EXPECT_EQ(manager->FindFrameRecord(1, 5, 4), nullptr);
    // Nothing was loaded into group 2 in this test.
    EXPECT_EQ(manager->FindFrameRecord(2, 5, 1), nullptr);
}

TEST_F(SpriteBuilding, RecordValuesAreCutTo16Bits) {
    SpriteFrameRecord record;
    record.x = 70000;
    record.width = 10;
    record.y = -2;
    record.height = 40000;
    CSprite sprite;
    sprite.AddFrame(record, nullptr, nullptr);
    const gfx::Rect& rect = sprite.GetFrame(1)->GetSourceRect();
    // The low 16 bits are read as a signed number: 70000 becomes 4464 and the right edge 4474, so
    // the width of 10 survives.
    EXPECT_EQ(rect.left, 70000 - 65536);
    EXPECT_EQ(rect.right, 70010 - 65536);
    EXPECT_EQ(rect.top, -2);
    // The sum -2 + 40000 = 39998 is above 32767, the largest signed 16-bit value, and wraps to
    // -25538.
    EXPECT_EQ(rect.bottom, 39998 - 65536);
}

TEST_F(SpriteBuilding, UnloadingAGroupGivesItsTexturesBack) {
    // Taken before the unload, which empties the list; the record can still be read afterwards.
    CTexture* texture = Group().textures[0];
    ASSERT_EQ(texture->GetRefCount(), 1);
    manager->UnloadLibraryGroup(1);
    EXPECT_EQ(texture->GetRefCount(), 0);
    EXPECT_TRUE(Group().textures.empty());
    EXPECT_TRUE(Group().maskTextures.empty());
    EXPECT_TRUE(Group().records.empty());
}

}  // namespace
