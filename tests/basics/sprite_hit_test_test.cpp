/*
 * Probes PointInSpriteFrame with single points around one fixed frame, changing only its scale and
 * rotation between cases. Frame holds those two settings and passes them on with the fixed size
 * and corner, so each expectation needs just a screen point.
 */
#include <gtest/gtest.h>

#include <numbers>

#include "basics/frame_hit_test.h"

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// A 100 x 50 frame at (200, 100): unrotated it covers x 200..300 and y 100..150, centre (250, 125).
struct Frame {
    CVector2 scale{1, 1};
    float rotation = 0;

    bool Hit(float x, float y) const {
        return PointInSpriteFrame(100, 50, scale, rotation, {200, 100}, {x, y});
    }
};

TEST(PointInSpriteFrame, InsideTheDrawnRectangle) {
    const Frame f;
    EXPECT_TRUE(f.Hit(250, 125));
    EXPECT_TRUE(f.Hit(201, 101));
    EXPECT_TRUE(f.Hit(299, 149));
    EXPECT_FALSE(f.Hit(301, 125));
    EXPECT_FALSE(f.Hit(199, 125));
    EXPECT_FALSE(f.Hit(250, 99));
    EXPECT_FALSE(f.Hit(250, 151));
}

TEST(PointInSpriteFrame, RotatesAndScalesAboutTheCentre) {
    Frame turned;
    turned.rotation = kPi / 2;  // now 50 wide and 100 high about (250, 125)
    EXPECT_TRUE(turned.Hit(250, 170));
    EXPECT_TRUE(turned.Hit(270, 80));
    EXPECT_FALSE(turned.Hit(290, 125));
    EXPECT_FALSE(turned.Hit(250, 180));

    Frame wide;
    wide.scale = {2, 1};  // x 150..350
    EXPECT_TRUE(wide.Hit(340, 125));
    EXPECT_TRUE(wide.Hit(160, 125));
    EXPECT_FALSE(wide.Hit(360, 125));

    // At 45 degrees (299, 149) lies 51.6 from the centre along the frame's width, past the half
    // width of 50. The two hits, at offsets (20, 20) and (-20, -20), also fix the turning
    // direction: turned the other way, they would lie 28.3 across a half height of 25.
    Frame tilted;
    tilted.rotation = kPi / 4;
    EXPECT_FALSE(tilted.Hit(299, 149));  // inside the unrotated frame, outside the tilted one
    EXPECT_TRUE(tilted.Hit(270, 145));
    EXPECT_TRUE(tilted.Hit(230, 105));
}

TEST(PointInSpriteFrame, MirroredFramesAreHitLikeUnmirroredOnes) {
    Frame flipped;
    flipped.scale = {-1, 1};
    EXPECT_TRUE(flipped.Hit(250, 125));
    EXPECT_TRUE(flipped.Hit(290, 140));
    EXPECT_FALSE(flipped.Hit(310, 125));
    // The signs only mirror; the magnitude 2 still widens the frame to x 150..350.
    flipped.scale = {-2, -1};
    EXPECT_TRUE(flipped.Hit(340, 125));
    EXPECT_FALSE(flipped.Hit(250, 155));
}

}  // namespace
