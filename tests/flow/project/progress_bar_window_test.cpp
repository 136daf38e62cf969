/*
 * Draws a loading bar on a device's target and reads the pixels back to see how far it has filled.
 * The bar is drawn on construction and again as steps are taken, so each check takes a new
 * picture. Without a graphics device the drawing tests return early; counting steps needs none.
 */
#include "flow/project/progress_bar_window.h"

#include <gtest/gtest.h>

#include "tests/platform/gfx/gl/gl_fixture.h"

namespace {

using zovk::test::PixelNear;

constexpr uint32_t kBlack = 0xFF000000;

class LoadProgressBar : public zovk::test::GlDeviceTest {
protected:
    // Rows count from the top, so this is the bar's first row and kHeight - 1 its last.
    static constexpr uint32_t kBarTop = kHeight - ProgressBarWindow::kBarHeight;

    void SetUp() override {
        GlDeviceTest::SetUp();
        if (!device) return;
        // A black background differs from both bar colours, so a pixel drawn outside the bar shows
        // up.
        ASSERT_EQ(device->Clear(gfx::kClearTarget, kBlack, 1.0f, 0), os::S_OK);
    }
    // The position stops rising at kSteps, so a target beyond that would loop forever.
    static void StepTo(ProgressBarWindow& progress, int32_t position) {
        while (progress.GetPosition() < position) progress.Step();
    }
};

TEST_F(LoadProgressBar, FillsTheBottomOfTheWindowAsTheStepsGoByAndLeavesTheRestAlone) {
    if (!device) return;
    ProgressBarWindow progress(device.get());
    zovk::test::Picture picture = ReadTarget(*device);
    EXPECT_TRUE(PixelNear(picture, 0, kHeight - 1, ProgressBarWindow::kTrackColour, 0)) << "the empty bar is shown at once";
    EXPECT_TRUE(PixelNear(picture, kWidth - 1, kBarTop, ProgressBarWindow::kTrackColour, 0));
    EXPECT_TRUE(PixelNear(picture, 0, kBarTop - 1, kBlack, 0)) << "as high as a scroll bar, no more";

    // The filled part is the position's share of 45 steps, rounded down to whole columns. For a
    // width of 64, position 9 gives 9 * 64 / 45 = 12.8, so 12 columns.
    const struct {
        int32_t position;
        uint32_t filledColumns;
    } cases[] = {{1, 1}, {9, 12}, {30, 42}, {45, kWidth}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.position);
        StepTo(progress, c.position);
        picture = ReadTarget(*device);
        // The last filled column and the first one after it are both checked, which pins the edge
        // to the exact column.
        EXPECT_TRUE(PixelNear(picture, c.filledColumns - 1, kHeight - 1, ProgressBarWindow::kFillColour, 0));
        EXPECT_TRUE(PixelNear(picture, 0, kBarTop, ProgressBarWindow::kFillColour, 0));
        if (c.filledColumns < kWidth) {
            EXPECT_TRUE(PixelNear(picture, c.filledColumns, kBarTop, ProgressBarWindow::kTrackColour, 0));
        }
        EXPECT_TRUE(PixelNear(picture, kWidth / 2, kBarTop - 1, kBlack, 0));
    }
    progress.Step();
    EXPECT_EQ(progress.GetPosition(), ProgressBarWindow::kSteps) << "a step past the end stays at the end";
}

TEST_F(LoadProgressBar, PutsBackTheViewportTheFrameRendererSet) {
    if (!device) return;
    // An offset viewport smaller than the bar's own area, so one left behind by the drawing would
    // differ from it.
    const gfx::Viewport set{8, 4, 16, 10, 0.0f, 1.0f};
    ASSERT_EQ(device->SetViewport(set), os::S_OK);
    ProgressBarWindow progress(device.get());
    progress.Step();
    gfx::Viewport now{};
    ASSERT_EQ(device->GetViewport(&now), os::S_OK);
    EXPECT_EQ(now.x, set.x);
    EXPECT_EQ(now.y, set.y);
    EXPECT_EQ(now.width, set.width);
    EXPECT_EQ(now.height, set.height);
}

TEST(LoadProgressWithoutADevice, StillCountsItsSteps) {
    // With no device there is nothing to draw on, but the position still advances.
    ProgressBarWindow progress(nullptr);
    progress.Step();
    progress.Step();
    EXPECT_EQ(progress.GetPosition(), 2);
}

}  // namespace
