/*
 * Plays clips encoded on the spot and checks the frames, their timing and their pictures. Time
 * moves only through manager.Update, so each test decides which frame is due: frame n falls due at
 * n / 16 of a second. The usual cycle is to wait for a frame, check it, pop it and then update by
 * one frame time. Seeking and restarting move the timer as well as the frame, so the tests check
 * both.
 */
#include <gtest/gtest.h>

#include "platform/video/manager.h"
#include "tests/platform/video/video_fixture.h"

namespace {

using zovk::test::FrameColour;
using zovk::test::PixelNear;
using zovk::test::QuadrantColour;

// A sixteenth is exact in binary, so adding it up over a clip brings no rounding: 12 frames make
// exactly 0.75.
constexpr float kFrameTime = 1.0f / 16.0f;

class VideoClipPlayback : public zovk::test::VideoFixture {
protected:
    // Samples each quadrant's middle, away from the edges the codec blurs, and the
    // picture's first pixel, next to the coded border.
    static void ExpectPicture(const video::Frame& frame, int number) {
        const int width = frame.GetWidth();
        const int height = frame.GetHeight();
        // Rows are packed without padding, three bytes to a pixel. In a picture 35 wide, the pixel
        // (26, 14) starts at byte (14 * 35 + 26) * 3 = 1548.
        const auto at = [&](int x, int y) { return frame.GetBuffer() + (static_cast<size_t>(y) * width + x) * 3; };
        for (const auto& [x, y] : {std::pair{width / 4, height / 4}, {3 * width / 4, height / 4},
                                   {width / 4, 3 * height / 4}, {3 * width / 4, 3 * height / 4}, {0, 0}}) {
            EXPECT_TRUE(PixelNear(at(x, y), QuadrantColour(number, x, y, width, height)))
                << "frame " << number << " at (" << x << ", " << y << ")";
        }
    }

    video::Manager manager{1};
};

TEST_F(VideoClipPlayback, OpensWithThePictureSizeFrameCountAndDuration) {
    video::Clip* clip = manager.CreateClip(WriteClip(zovk::test::QuadrantClip(12)));
    ASSERT_NE(clip, nullptr);
    // Neither side is a multiple of 16, so Theora codes a larger picture, 48 x 32. The clip must
    // report the visible size.
    EXPECT_EQ(clip->GetWidth(), 35);
    EXPECT_EQ(clip->GetHeight(), 19);
    EXPECT_EQ(clip->GetFrameCount(), 12);
    EXPECT_EQ(clip->GetFps(), 16.0);
    EXPECT_FLOAT_EQ(clip->GetDuration(), 0.75f);
    EXPECT_EQ(clip->GetAudioInterface(), nullptr);
    EXPECT_FALSE(clip->IsDone());
    manager.DestroyClip(clip);
}

TEST_F(VideoClipPlayback, FramesComeInOrderEachOnceItsTimeHasCome) {
    video::Clip* clip = manager.CreateClip(WriteClip(zovk::test::QuadrantClip(12)));
    for (int number = 0; number < 12; ++number) {
        video::Frame* frame = NextFrame(*clip);
        ASSERT_NE(frame, nullptr) << "frame " << number;
        EXPECT_TRUE(frame->IsReady());
        EXPECT_EQ(frame->GetFrameNumber(), number);
        EXPECT_EQ(frame->GetWidth(), 35);
        EXPECT_EQ(frame->GetHeight(), 19);
        ExpectPicture(*frame, number);
        clip->PopFrame();
        // The timer has not moved since the pop, so the next frame has to be held back even if it
        // is already decoded.
        EXPECT_EQ(clip->GetNextFrame(), nullptr) << "frame " << number + 1 << " is not due yet";
        // After the last pop the clip may already be done, so this is checked only while frames
        // remain.
        if (number < 11) {
            EXPECT_FALSE(clip->IsDone());
        }
        manager.Update(kFrameTime);
    }
    EXPECT_TRUE(Done(*clip));
    EXPECT_EQ(clip->GetNextFrame(), nullptr);
}

TEST_F(VideoClipPlayback, FramesLeftBehindByTheTimerAreDropped) {
    video::Clip* clip = manager.CreateClip(WriteClip(zovk::test::QuadrantClip(12)));
    // The timer stands at 3/16 before any frame is asked for, so frame 3 is due and frames 0 to 2
    // are late.
    manager.Update(3 * kFrameTime);
    int last = -1;
    // Earlier frames may still be handed out while decoding catches up, so they are accepted as
    // long as the numbers never fall or pass 3. Nothing is popped here: the late frames must give
    // way by themselves.
    video::Frame* frame = zovk::test::WaitFor([&]() -> video::Frame* {
        video::Frame* next = clip->GetNextFrame();
        if (next == nullptr) return nullptr;
        EXPECT_GE(next->GetFrameNumber(), last);
        EXPECT_LE(next->GetFrameNumber(), 3);
        last = next->GetFrameNumber();
        return last == 3 ? next : nullptr;
    });
    ASSERT_NE(frame, nullptr);
    ExpectPicture(*frame, 3);
    clip->PopFrame();
    manager.Update(kFrameTime);
    frame = NextFrame(*clip);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->GetFrameNumber(), 4);
}

TEST_F(VideoClipPlayback, RestartGoesBackToTheFirstFrameAndTheStartOfTheTimer) {
    video::Clip* clip = manager.CreateClip(WriteClip(zovk::test::QuadrantClip(12)));
    for (int number = 0; number < 5; ++number) {
        ASSERT_NE(NextFrame(*clip), nullptr);
        clip->PopFrame();
        manager.Update(kFrameTime);
    }
    clip->Restart();
    EXPECT_EQ(clip->GetTimer()->GetTime(), 0.0f);
    video::Frame* frame = NextFrame(*clip);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->GetFrameNumber(), 0);
    ExpectPicture(*frame, 0);
}

TEST_F(VideoClipPlayback, ASeekDecodesFromTheKeyframeBeforeTheFrameSoThePictureIsWhole) {
    testsupport::TheoraClip spec = zovk::test::QuadrantClip(12);
    spec.keyframeInterval = 4;
    video::Clip* clip = manager.CreateClip(WriteClip(spec));
    // Keyframes fall at 0, 4 and 8, so frame 6 needs 4 and 5 decoded first, while 4 stands alone.
    // The order mixes jumps forwards and backwards. A frame decoded without its keyframe would
    // show up in the picture check.
    for (int target : {6, 4, 11, 0, 3, 7}) {
        clip->SeekToFrame(target);
        EXPECT_FLOAT_EQ(clip->GetTimer()->GetTime(), target * kFrameTime);
        video::Frame* frame = NextFrame(*clip);
        ASSERT_NE(frame, nullptr) << "seek to " << target;
        EXPECT_EQ(frame->GetFrameNumber(), target);
        ExpectPicture(*frame, target);
        // The frames after it follow.
        clip->PopFrame();
        manager.Update(kFrameTime);
        // Frame 11 is the last, so nothing follows it.
        if (target + 1 < 12) {
            frame = NextFrame(*clip);
            ASSERT_NE(frame, nullptr);
            EXPECT_EQ(frame->GetFrameNumber(), target + 1);
        }
    }
}

TEST_F(VideoClipPlayback, SeeksAreKeptWithinTheClip) {
    video::Clip* clip = manager.CreateClip(WriteClip(zovk::test::QuadrantClip(12)));
    // Frame 12 is one past the last, so this seek goes to the end of the clip.
    clip->SeekToFrame(12);
    EXPECT_TRUE(Done(*clip));
    EXPECT_EQ(clip->GetNextFrame(), nullptr);
    clip->SeekToFrame(40);
    // 40 is brought back to 12, and 12 / 16 = 0.75, the full duration.
    EXPECT_FLOAT_EQ(clip->GetTimer()->GetTime(), 0.75f);
    EXPECT_TRUE(Done(*clip));
    // Seeking back must also clear the done state left by the seeks past the end.
    clip->SeekToFrame(-5);
    EXPECT_EQ(clip->GetTimer()->GetTime(), 0.0f);
    video::Frame* frame = NextFrame(*clip);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->GetFrameNumber(), 0);
    EXPECT_FALSE(clip->IsDone());
}

TEST_F(VideoClipPlayback, IsDoneOnlyOnceTheLastFrameIsPoppedAndARestartPlaysItAgain) {
    video::Clip* clip = manager.CreateClip(WriteClip(zovk::test::QuadrantClip(3)));
    for (int round = 0; round < 2; ++round) {
        for (int number = 0; number < 3; ++number) {
            video::Frame* frame = NextFrame(*clip);
            ASSERT_NE(frame, nullptr);
            EXPECT_EQ(frame->GetFrameNumber(), number);
            // Holds for the last frame too: while it waits to be popped, the clip is not done.
            EXPECT_FALSE(clip->IsDone());
            clip->PopFrame();
            manager.Update(kFrameTime);
        }
        EXPECT_TRUE(Done(*clip)) << "round " << round;
        clip->Restart();
        EXPECT_FALSE(clip->IsDone());
    }
}

TEST_F(VideoClipPlayback, ColoursOfWholeFramesSurviveTheCodec) {
    for (int frame = 0; frame < 8; ++frame) {
        testsupport::TheoraClip spec;
        spec.frames = 1;
        // The colour ignores the position, so there are no edges for the codec to blur and every
        // pixel can be checked, not just a few samples.
        spec.pixel = [frame](int, int, int) { return FrameColour(frame); };
        video::Clip* clip = manager.CreateClip(WriteClip(spec, "solid" + std::to_string(frame) + ".ogv"));
        video::Frame* decoded = NextFrame(*clip);
        ASSERT_NE(decoded, nullptr);
        // The size is left at the spec's default, which must give at least these 512 pixels or the
        // loop would read past the buffer.
        for (int i = 0; i < 32 * 16; ++i) {
            ASSERT_TRUE(PixelNear(decoded->GetBuffer() + i * 3, FrameColour(frame), 6)) << "colour " << frame << " pixel " << i;
        }
        manager.DestroyClip(clip);
    }
}

}  // namespace
