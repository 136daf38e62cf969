/*
 * Checks who owns frames and texture references after copying. A frame copied by CloneFrame or
 * CopyFrom takes a reference of its own on its textures, while a frame set up by SetTexture or
 * built from the library only borrows them. Copying a whole sprite duplicates the frames it owns,
 * shares those added by pointer and takes no texture references. The group loaded in SetUp holds
 * one reference to each texture, so a count of 1 means that no copy holds any.
 */
#include <gtest/gtest.h>

#include "engine/graphics/sprite.h"
#include "engine/graphics/sprite_frame.h"
#include "engine/graphics/texture.h"
#include "engine/graphics/texture_manager.h"
#include "tests/engine/graphics/sprite_fixture.h"

namespace {

using testsupport::SheetFrameRecord;
using testsupport::SpriteSheet;

// Sprite 1 of group 1 has two frames over "a.png" with mask "m.png".
class SpriteCopying : public zovk::test::SpriteFixture {
protected:
    void SetUp() override {
        SpriteFixture::SetUp();
        WriteSolidTexture("a.png", 4, 4, {255, 0, 0, 255});
        WriteSolidTexture("m.png", 4, 4, {255, 255, 255, 255});
        SpriteSheet sheet;
        sheet.textures = {{u"a.png"}};
        sheet.masks = {{u"m.png"}};
        SheetFrameRecord first;
        first.spriteId = 1;
        first.maskIndex = 0;
        first.duration = 0.2f;
        // The second record differs from the first only in number and duration; together they last
        // 0.5 s.
        SheetFrameRecord second = first;
        second.frameNumber = 2;
        second.duration = 0.3f;
        sheet.records = {first, second};
        WriteSheet("project", "game.pas", sheet);
        ASSERT_TRUE(manager->LoadSprites(u"game.pas", 1, false));
        m_texture = manager->GetLibraryGroup(1)->textures[0];
        m_mask = manager->GetLibraryGroup(1)->maskTextures[0];
    }

    CTexture* m_texture = nullptr;
    CTexture* m_mask = nullptr;
};

TEST_F(SpriteCopying, ClonedFramesHoldAReferenceOfEachTextureUntilTheyGiveThemBack) {
    CSprite* sprite = manager->CreateSprite(1, 1);
    CSpriteFrame* clone = manager->CloneFrame(sprite->GetFrame(1));
    ASSERT_NE(clone, nullptr);
    EXPECT_TRUE(clone->HoldsTextureReferences());
    EXPECT_EQ(clone->GetTexture(), m_texture);
    // One reference is the group's and one the clone's.
    EXPECT_EQ(m_texture->GetRefCount(), 2);
    EXPECT_EQ(m_mask->GetRefCount(), 2);
    clone->ReleaseTextures();
    EXPECT_EQ(m_texture->GetRefCount(), 1);
    clone->ReleaseTextures();
    EXPECT_EQ(m_texture->GetRefCount(), 1) << "given back once only";
    // The caller owns a cloned frame. Its references were given back above, so deleting it does
    // not lower the counts again.
    delete clone;

    // A library frame gives nothing back: its textures are the group's.
    sprite->GetFrame(1)->ReleaseTextures();
    EXPECT_EQ(m_texture->GetRefCount(), 1);
    EXPECT_EQ(manager->CloneFrame(nullptr), nullptr);
}

TEST_F(SpriteCopying, CopyingAFrameOverAnotherGivesBackWhatItHeldFirst) {
    CSpriteFrame holder;
    CSpriteFrame library;
    // Setting a texture takes no reference, so the 2 expected after the copy is the group plus the
    // holder.
    library.SetTexture(m_texture);
    ASSERT_TRUE(holder.CopyFrom(&library));
    EXPECT_EQ(m_texture->GetRefCount(), 2);
    CSpriteFrame other;
    other.SetTexture(m_mask);
    // The holder must give back the old texture before it takes the mask, or the texture's count
    // would stay at 2.
    ASSERT_TRUE(holder.CopyFrom(&other));
    EXPECT_EQ(m_texture->GetRefCount(), 1);
    EXPECT_EQ(m_mask->GetRefCount(), 2);
    EXPECT_FALSE(holder.CopyFrom(nullptr));
    {
        CSpriteFrame scoped;
        scoped.CopyFrom(&other);
        // Group, holder and scoped frame; the last goes at the end of this block.
        EXPECT_EQ(m_mask->GetRefCount(), 3);
    }
    EXPECT_EQ(m_mask->GetRefCount(), 2) << "a frame that goes gives back what it holds";
}

TEST_F(SpriteCopying, ASpriteCopyOwnsCopiesOfOwnedFramesAndSharesTheOthers) {
    CSprite* source = manager->CreateSprite(1, 1);
    CSpriteFrame borrowed;
    borrowed.SetTexture(m_texture);
    // Added by pointer, so the sprite now has three frames but owns two.
    source->AddFrame(&borrowed, 0.5f);
    source->SetPosition(1.0f, 2.0f, 3.0f, kSpriteSpaceScreen);
    source->SetOwnerValue(4.5f);
    source->SetLooping(true);
    source->SetAnimationTime(0.25f);
    // Set through the first frame alone, yet the copy must show it on all three, including the
    // third, which is the same object in both sprites.
    source->GetAnimationFrame(1)->SetBillboard(true);

    CSprite* copy = manager->CloneSprite(source);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(manager->GetLiveSpriteCount(), 2u);
    EXPECT_EQ(copy->GetFrameCount(), 3);
    EXPECT_EQ(copy->GetOwnedFrameCount(), 2u);
    EXPECT_NE(copy->GetFrame(1), source->GetFrame(1));
    EXPECT_EQ(copy->GetFrame(1)->GetTexture(), m_texture);
    // Here a sprite's copied frame differs from a cloned one: it borrows the group's texture, so
    // the count stays at 1.
    EXPECT_FALSE(copy->GetFrame(1)->HoldsTextureReferences());
    EXPECT_EQ(m_texture->GetRefCount(), 1);
    EXPECT_EQ(copy->GetAnimationFrame(3), &borrowed);
    // 0.2 + 0.3 from the library and 0.5 from the borrowed frame.
    EXPECT_NEAR(copy->GetTotalDuration(), 1.0f, 1e-6f);
    EXPECT_EQ(copy->GetOwnerValue(), 4.5f);
    EXPECT_TRUE(copy->IsLooping());
    EXPECT_EQ(copy->GetAnimationTime(), 0.25f);
    EXPECT_EQ(copy->GetSpace(), kSpriteSpaceScreen);
    EXPECT_EQ(copy->GetSpriteId(), 1);
    for (int32_t n = 1; n <= 3; ++n) EXPECT_TRUE(copy->GetAnimationFrame(n)->IsBillboard()) << n;
    EXPECT_EQ(manager->CloneSprite(nullptr), nullptr);
    EXPECT_FALSE(manager->CopySprite(copy, nullptr));
    EXPECT_FALSE(manager->CopySprite(nullptr, source));
}

TEST_F(SpriteCopying, CopyingIntoASpriteWithFramesReplacesThemAll) {
    CSprite* source = manager->CreateSprite(1, 1);
    // Starts with two frames of its own, so adding instead of replacing would give four frames and
    // 1.0 s.
    CSprite* destination = manager->CreateSprite(1, 1);
    ASSERT_TRUE(manager->CopySprite(destination, source));
    EXPECT_EQ(destination->GetFrameCount(), 2);
    EXPECT_EQ(destination->GetOwnedFrameCount(), 2u);
    EXPECT_NEAR(destination->GetTotalDuration(), 0.5f, 1e-6f);
    // The list that is played and the list of owned frames must point to the same objects, with
    // none left from before the copy.
    for (int32_t n = 1; n <= 2; ++n) EXPECT_EQ(destination->GetAnimationFrame(n), destination->GetFrame(n));
    // Each sprite owns its own frames, so deleting the source first does not harm the destination.
    EXPECT_TRUE(manager->DeleteSprite(source));
    EXPECT_TRUE(manager->DeleteSprite(destination));
}

}  // namespace
