#pragma once
// The sprite fixture with a group of solid 16 x 16 sprites loaded from the project folder:
// 1 opaque red, 2 opaque green, 3 clear, 4 red with a black mask. The camera looks along +z
// from 10 away through a perspective of 0.8 radians, and a 64 x 64 render target is ready.
#include <gtest/gtest.h>

#include <cstdint>
#include <span>

#include "engine/graphics/render_target.h"
#include "engine/graphics/sprite.h"
#include "engine/graphics/sprite_frame.h"
#include "engine/graphics/sprite_pixel_collision.h"
#include "platform/framework/device_creation.h"
#include "platform/gfx/device/device.h"
#include "tests/engine/graphics/sprite_fixture.h"

namespace zovk::test {

// Square a at the origin and square b at (bx, 0, 0), at scale 0.1, and whether they overlap.
struct SquareOverlap {
    int32_t a, b;
    float bx;
    bool useMaskA;
    bool hit;
};

inline constexpr SquareOverlap kSquareOverlaps[] = {
    {1, 2, 1.0f, false, true},   // red over green: no colour byte in common, a hit all the same
    {1, 1, 1.0f, false, true},
    {1, 2, 3.0f, false, false},  // side by side in view
    {1, 3, 0.0f, false, false},  // a clear sprite covers nothing
    {4, 1, 0.0f, false, true},
    {4, 1, 0.0f, true, false},   // drawn with its black mask
};

class SquareSpritesFixture : public SpriteFixture {
protected:
    void SetUp() override {
        SpriteFixture::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        WriteSolidTexture("red.png", 16, 16, {255, 0, 0, 255});
        WriteSolidTexture("green.png", 16, 16, {0, 255, 0, 255});
        WriteSolidTexture("clear.png", 16, 16, {0, 0, 0, 0});
        WriteSolidTexture("black.png", 16, 16, {0, 0, 0, 255});
        testsupport::SpriteSheet sheet;
        sheet.textures = {{u"red.png"}, {u"green.png"}, {u"clear.png"}};
        sheet.masks = {{u"black.png"}};
        sheet.records = {Square(1, 0), Square(2, 1), Square(3, 2), Square(4, 0, 0)};
        WriteSheet("project", "game.pas", sheet);
        ASSERT_TRUE(manager->LoadSprites(u"game.pas", 1, false));
        framework::GetDevice()->SetTransform(gfx::TransformState::Projection,
                                             gfx::MatrixPerspectiveFovLH(0.8f, 1.0f, 0.1f, 100.0f));
        ASSERT_TRUE(m_target.Begin(64, 64, false, false, 0, 0, 0, 0));
        m_target.End();
    }

    void TearDown() override {
        m_target.Release();
        SpriteFixture::TearDown();
    }

    // A sprite of the group at (x, 0, 0) in the scene; its frames take the place when it is
    // rendered, here outside any pass.
    CSprite* Place(int32_t spriteId, float x, float scale = 0.1f) {
        CSprite* sprite = manager->CreateSprite(1, spriteId);
        sprite->SetPosition(x, 0.0f, 0.0f, kSpriteSpaceWorld);
        sprite->SetScale(scale, scale);
        CurrentSpriteLayer = -1;
        sprite->Render();
        return sprite;
    }

    // Each pair collides on the render target as the case says, whichever comes first.
    void ExpectOverlaps(std::span<const SquareOverlap> cases) {
        for (const SquareOverlap& c : cases) {
            SCOPED_TRACE(testing::Message() << c.a << " and " << c.b << " at " << c.bx);
            CSprite* a = Place(c.a, 0.0f);
            CSprite* b = Place(c.b, c.bx);
            EXPECT_EQ(CheckSpritePixelCollision(&m_target, a, b, c.useMaskA, false), c.hit);
            EXPECT_EQ(CheckSpritePixelCollision(&m_target, b, a, false, c.useMaskA), c.hit);
            manager->DeleteSprite(a);
            manager->DeleteSprite(b);
        }
    }

    // At scale 1 without a target: each reaches 2.5 x 11.3 units, so the pictures are 28
    // pixels wide; b 4 units off overlaps, 40 units off does not.
    void ExpectOverlapsWithoutTarget() {
        CSprite* a = Place(1, 0.0f, 1.0f);
        CSprite* close = Place(2, 4.0f, 1.0f);
        CSprite* distant = Place(2, 40.0f, 1.0f);
        EXPECT_TRUE(CheckSpritePixelCollision(nullptr, a, close, false, false));
        EXPECT_FALSE(CheckSpritePixelCollision(nullptr, a, distant, false, false));
    }

    CRenderTarget m_target;

private:
    static testsupport::SheetFrameRecord Square(int32_t spriteId, int32_t textureIndex, int32_t maskIndex = -1) {
        testsupport::SheetFrameRecord record;
        record.spriteId = spriteId;
        record.textureIndex = textureIndex;
        record.maskIndex = maskIndex;
        record.width = 16;
        record.height = 16;
        record.maskWidth = 16;
        record.maskHeight = 16;
        return record;
    }
};

}  // namespace zovk::test
