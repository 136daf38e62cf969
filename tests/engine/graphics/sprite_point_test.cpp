/*
 * Tests a point against a sprite of two frames, where only the first frame's rectangle counts and
 * a null sprite, a null point or a sprite without frames gives a miss.
 */
#include <gtest/gtest.h>

#include "engine/graphics/sprite.h"
#include "engine/graphics/sprite_frame.h"
#include "engine/graphics/sprite_hit_test.h"

namespace {

TEST(SpritePoints, APointIsTestedAgainstTheSpritesFirstFrameAsLastPlaced) {
    CSpriteFrame first;
    first.SetSourceRect(0, 20, 0, 10);
    first.SetPosition(100.0f, 50.0f, 0.0f, kSpriteSpaceScreen);
    CSpriteFrame second;
    second.SetSourceRect(0, 200, 0, 100);
    CSprite sprite;
    sprite.AddFrame(&first, 0.1f);
    sprite.AddFrame(&second, 0.1f);
    const CVector2 inside(110.0f, 55.0f);
    const CVector2 outside(125.0f, 55.0f);
    EXPECT_TRUE(PointInSprite(&sprite, &inside));
    EXPECT_FALSE(PointInSprite(&sprite, &outside));
    // The frame is scaled after it was added, so a hit at x 125 needs the sprite to read the
    // caller's frame, not an earlier copy.
    first.SetScale(2.0f, 1.0f);
    EXPECT_TRUE(PointInSprite(&sprite, &outside)) << "20 wide at scale 2 reaches x 120..";
    EXPECT_FALSE(PointInSprite(nullptr, &inside));
    EXPECT_FALSE(PointInSprite(&sprite, nullptr));
    const CSprite empty;
    EXPECT_FALSE(PointInSprite(&empty, &inside));
}

}  // namespace
