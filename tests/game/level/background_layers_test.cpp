/*
 * Checks the arithmetic that moves and scales background layers, and the order in which a level
 * lists them. The motion functions work on plain numbers, here with a screen of 1280 x 720; the
 * order tests fill the settings of a level and call SortBackgroundLayers.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/level/background_layer_motion.h"
#include "game/level/level_map.h"

namespace {

// Each axis is scaled by screen over frame but never below 1: 2560 x 100 gives 0.5, raised to 1,
// and 720/100 = 7.2. A turning layer needs the diagonal on both axes, or its corners would show
// gaps.
TEST(BackgroundLayerMotion, CoverScaleFillsTheScreenAndItsDiagonalWhenTurning) {
    const struct {
        int32_t movement;
        float fw, fh, sx, sy;
    } cases[] = {
        {5, 512, 512, 2.868f, 2.868f},  // the diagonal 1468.6 over 512
        {6, 2000, 2000, 1.0f, 1.0f},   {0, 640, 360, 2.0f, 2.0f},
        {1, 1280, 720, 1.0f, 1.0f},    {2, 2560, 100, 1.0f, 7.2f},
    };
    for (const auto& c : cases) {
        const LayerCover cover = CoverScale(c.movement, c.fw, c.fh, 1280.0f, 720.0f);
        EXPECT_NEAR(cover.x, c.sx, 1e-3f) << c.movement;
        EXPECT_NEAR(cover.y, c.sy, 1e-3f) << c.movement;
    }
}

TEST(BackgroundLayerMotion, AScrollingLayerJumpsBackByOneSpanAfterAFullSpan) {
    float offset = -1279.0f;
    EXPECT_FLOAT_EQ(ScrollAlong(10.0f, -1.0f, 1280.0f, offset), 10.0f - 1279.0f);
    // The offset is passed by reference and is itself put back, here from -1280 to 0, so it cannot
    // grow without end. Likewise 1300 becomes 20. With direction 0 the offset is ignored.
    offset = -1280.0f;
    EXPECT_FLOAT_EQ(ScrollAlong(10.0f, -1.0f, 1280.0f, offset), 10.0f);
    EXPECT_FLOAT_EQ(offset, 0.0f);
    offset = 1300.0f;
    EXPECT_FLOAT_EQ(ScrollAlong(0.0f, 1.0f, 1280.0f, offset), 20.0f);
    offset = 500.0f;
    EXPECT_FLOAT_EQ(ScrollAlong(7.0f, 0.0f, 1280.0f, offset), 7.0f);
}

TEST(BackgroundLayerMotion, GeneratedCopiesWrapAcrossTwiceTheScreen) {
    // The range runs from -640 to 1920, half a screen beyond either side, and both ends still
    // belong to it.
    EXPECT_FLOAT_EQ(WrapAcross(1921.0f, 1280.0f), 1921.0f - 2560.0f);
    EXPECT_FLOAT_EQ(WrapAcross(-641.0f, 1280.0f), -641.0f + 2560.0f);
    EXPECT_FLOAT_EQ(WrapAcross(1920.0f, 1280.0f), 1920.0f);
    EXPECT_FLOAT_EQ(WrapAcross(-640.0f, 1280.0f), -640.0f);
}

TEST(BackgroundLayerMotion, DirectionsOfTheMovementCodes) {
    const LayerDirection up{0.25f, -0.75f};
    const struct {
        // Codes 1 to 4 are the axis directions, 8 takes the direction passed in, and the others
        // listed do not move.
        int32_t movement;
        float x, y;
    } cases[] = {{0, 0, 0}, {1, -1, 0}, {2, 1, 0}, {3, 0, -1}, {4, 0, 1}, {5, 0, 0}, {7, 0, 0}, {8, 0.25f, -0.75f}};
    for (const auto& c : cases) {
        const LayerDirection d = MovementDirection(c.movement, up);
        EXPECT_EQ(d.x, c.x) << c.movement;
        EXPECT_EQ(d.y, c.y) << c.movement;
    }
}

TEST(BackgroundLayerOrder, LayersSortFarthestFirstAndEqualDepthsKeepIndexOrder) {
    CLevelMap level;
    level.m_settings.spriteLayerCount = 3;
    level.m_settings.spriteLayerDepth = {0.2f, 0.9f, 0.5f, 0, 0, 0, 0, 0};
    level.m_settings.generatedLayerCount = 4;
    level.m_settings.generatedLayerDepth = {0.5f, 0.7f, 0.5f, 0.7f, 0, 0, 0, 0};
    // Slots 5 and 7 lie beyond both layer counts, yet sorting resets them as well.
    level.m_layerOffsetX[2] = level.m_layerOffsetY[5] = level.m_layerAngle[7] = 3.0f;
    level.SortBackgroundLayers();
    EXPECT_EQ(level.m_spriteLayerOrder, (std::vector<int32_t>{1, 2, 0}));
    EXPECT_EQ(level.m_generatedLayerOrder, (std::vector<int32_t>{1, 3, 0, 2}));
    EXPECT_EQ(level.m_layerOffsetX[2], 0.0f);
    EXPECT_EQ(level.m_layerOffsetY[5], 0.0f);
    EXPECT_EQ(level.m_layerAngle[7], 0.0f);
}

TEST(BackgroundLayerOrder, StoredCountsOutsideTheSlotsAreBounded) {
    CLevelMap level;
    level.m_settings.spriteLayerCount = 40;
    level.m_settings.generatedLayerCount = -3;
    level.SortBackgroundLayers();
    EXPECT_EQ(level.m_spriteLayerOrder.size(), static_cast<size_t>(kBackgroundLayerCount));
    EXPECT_TRUE(level.m_generatedLayerOrder.empty());
}

}  // namespace
