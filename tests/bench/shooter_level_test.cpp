#include <gtest/gtest.h>

#include "bench/shooter_game.h"
#include "bench/shooter_project.h"

namespace {

// The frames the frame benchmark plays before it times any, and then times.
constexpr int kWarmUpFrames = 600;
constexpr int kTimedFrames = 400;

struct Played {
    bench::ShooterCounts least{1 << 30, 1 << 30, 1 << 30}, most;
    int destroyed = 0;
};

Played PlayTheTimedFrames() {
    bench::ShooterGame game(bench::kShooterBlocks);
    for (int frame = 0; frame < kWarmUpFrames; ++frame) {
        game.Update();
        bench::ShooterGame::EndFrame();
    }
    game.Count();
    Played played;
    for (int frame = 0; frame < kTimedFrames; ++frame) {
        game.Update();
        bench::ShooterGame::EndFrame();
        const bench::ShooterCounts counts = game.Count();
        played.least = {std::min(played.least.npcs, counts.npcs), std::min(played.least.bullets, counts.bullets),
                        std::min(played.least.emitters, counts.emitters)};
        played.most = {std::max(played.most.npcs, counts.npcs), std::max(played.most.bullets, counts.bullets),
                       std::max(played.most.emitters, counts.emitters)};
        played.destroyed += counts.npcsDestroyed;
    }
    return played;
}

// The level the benchmark times plays as a shooter throughout its timed frames: NPCs keep
// coming as others are destroyed, thousands of shots fly, and the pooled emitters are busy.
TEST(ShooterLevel, PlaysAsAShooterThroughTheTimedFrames) {
    const Played played = PlayTheTimedFrames();
    struct Range {
        const char* what;
        int least, most, low, high;
    };
    for (const Range& range : {Range{"NPCs", played.least.npcs, played.most.npcs, 120, 220},
                               Range{"bullets", played.least.bullets, played.most.bullets, 3000, 6000},
                               Range{"emitters in use", played.least.emitters, played.most.emitters, 40, 256}}) {
        EXPECT_GE(range.least, range.low) << range.what;
        EXPECT_LE(range.most, range.high) << range.what;
    }
    EXPECT_GT(played.destroyed, 0);
}

}  // namespace
