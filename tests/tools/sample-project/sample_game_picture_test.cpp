// The sample game's menu and HUD at two shapes of window, against the pictures kept beside the
// tests: the squarest (5:4) and the widest (16:9), where the letters, which grow with the width,
// and the rows, placed by shares of the height, come nearest each other.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>

#include "tests/support/expected_picture.h"
#include "tests/tools/sample-project/sample_game_run.h"

namespace {

using sampletest::SampleGameRun;

// The menu's frame, and a frame of the first level in play after "start".
constexpr uint32_t kMenuFrame = 140;
constexpr uint32_t kStartFrame = 150;
constexpr uint32_t kPlayFrame = 240;

// A part of a screenshot, in percent of its width and height.
struct Share {
    uint32_t left, top, right, bottom;
};
// The menu's title and its three rows; the HUD's line across the top.
constexpr Share kMenu{25, 15, 75, 68};
constexpr Share kHud{0, 0, 100, 9};

testsupport::ArgbPicture Cut(const testsupport::BmpPicture& shot, Share share) {
    const uint32_t left = shot.width * share.left / 100, right = shot.width * share.right / 100;
    const uint32_t top = shot.height * share.top / 100, bottom = shot.height * share.bottom / 100;
    testsupport::ArgbPicture cut{static_cast<int>(right - left), static_cast<int>(bottom - top), {}};
    for (uint32_t y = top; y < bottom; ++y) {
        for (uint32_t x = left; x < right; ++x) cut.pixels.push_back(0xFF000000u | shot.At(x, y));
    }
    return cut;
}

TEST(SampleGamePictures, TheMenuAndTheHudKeepTheirLayoutAtEitherShape) {
    const testsupport::PictureCheck check{ZOVK_SAMPLE_PICTURES, ZOVK_PICTURE_OUTPUT};
    for (const auto& [width, height] : {std::pair{1280, 1024}, std::pair{1920, 1080}}) {
        const std::string shape = std::to_string(width) + "x" + std::to_string(height);
        SCOPED_TRACE(shape);
        const SampleGameRun run;
        const testsupport::ChildResult result =
            run.Play(testsupport::InputScriptWriter()
                         .Screenshot(kMenuFrame, "menu.bmp")
                         .KeyDown(kStartFrame, "Space")
                         .KeyUp(kStartFrame + 2, "Space")
                         .Screenshot(kPlayFrame, "play.bmp")
                         .Quit(kPlayFrame + 5),
                     {}, {"-width:" + std::to_string(width), "-height:" + std::to_string(height)});
        ASSERT_TRUE(result.finished && result.exited && result.exitCode == 0) << SampleGameRun::Describe(result);
        const auto menu = run.Screenshot("menu.bmp");
        const auto play = run.Screenshot("play.bmp");
        ASSERT_TRUE(menu && play) << run.SystemLog();
        ASSERT_EQ(menu->width, static_cast<uint32_t>(width));
        ASSERT_EQ(menu->height, static_cast<uint32_t>(height));
        EXPECT_TRUE(testsupport::MatchesExpectedPicture(Cut(*menu, kMenu), "menu-" + shape, check));
        EXPECT_TRUE(testsupport::MatchesExpectedPicture(Cut(*play, kHud), "hud-" + shape, check));
    }
}

}  // namespace
