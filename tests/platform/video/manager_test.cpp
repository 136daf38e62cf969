/*
 * Checks how a manager looks after several clips and its workers: clips left open when it goes,
 * clips destroyed soon after they are created, and clips played side by side. The first two tests
 * count the audio outputs alive, raised and lowered by the outputs themselves, so a leaked output
 * leaves the count above zero. The last one tells two clips apart by the colours of their frames.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/video/manager.h"
#include "tests/platform/video/video_fixture.h"

namespace {

constexpr float kFrameTime = 1.0f / 16.0f;

class CountedOutput : public video::AudioInterface {
public:
    CountedOutput(video::Clip* clip, int channels, int rate, int& live) : AudioInterface(clip, channels, rate), m_live(live) {
        ++m_live;
    }
    ~CountedOutput() override { --m_live; }
    void InsertData(const float*, int) override {}

private:
    // Refers to the factory's own count, so the factory has to outlive every output it made.
    int& m_live;
};

class CountingFactory : public video::AudioInterfaceFactory {
public:
    video::AudioInterface* CreateInstance(video::Clip* clip, int channels, int rate) override {
        return new CountedOutput(clip, channels, rate, live);
    }
    int live = 0;
};

class VideoManager : public zovk::test::VideoFixture {
protected:
    std::string WriteSoundClip(const std::string& name) const {
        // The sine is made at the rate the spec already holds, so the two agree whatever that
        // default is.
        testsupport::TheoraClip spec = zovk::test::QuadrantClip(12);
        spec.audioChannels = 1;
        spec.audio = zovk::test::Sine(300.0, spec.audioRate, 8000, 1);
        return WriteClip(spec, name);
    }
};

TEST_F(VideoManager, GoingWithClipsStillOpenStopsItsWorkerAndDestroysThemWithTheirSound) {
    // Declared outside the inner block so that the count is still there when the manager's end
    // destroys the outputs.
    CountingFactory factory;
    {
        video::Manager manager(1);
        manager.SetAudioInterfaceFactory(&factory);
        manager.CreateClip(WriteSoundClip("a.ogv"));
        video::Clip* b = manager.CreateClip(WriteSoundClip("b.ogv"));
        EXPECT_EQ(factory.live, 2);
        // A frame from the second clip proves that decoding is under way before the manager goes.
        ASSERT_NE(NextFrame(*b), nullptr);
        // The worker is busy filling both queues as the manager goes.
    }
    EXPECT_EQ(factory.live, 0);
}

TEST_F(VideoManager, AClipDestroyedWhileItIsBeingDecodedGoesOnceTheWorkerIsDone) {
    CountingFactory factory;
    video::Manager manager(1);
    manager.SetAudioInterfaceFactory(&factory);
    const std::string path = WriteSoundClip("clip.ogv");
    // Repeated so that the destruction can meet the worker at different points of its work. Odd
    // rounds seek first, to frames 1, 3, 5 and so on; round 13 is back at frame 1, so the target
    // stays within the 12 frames.
    for (int i = 0; i < 20; ++i) {
        video::Clip* clip = manager.CreateClip(path);
        if (i % 2 == 1) clip->SeekToFrame(i % 12);
        manager.DestroyClip(clip);
    }
    // Nothing waits before this check, so the outputs must be gone by the time the calls have
    // returned.
    EXPECT_EQ(factory.live, 0);
    manager.DestroyClip(nullptr);
}

TEST_F(VideoManager, ClipsOpenSideBySideEachPlayTheirOwnFramesInOrder) {
    for (int workers : {0, 1, 3}) {
        video::Manager manager(workers);
        testsupport::TheoraClip first = zovk::test::QuadrantClip(6);
        testsupport::TheoraClip second = first;
        // Colours run three ahead of the first clip's: at frame 0 they are 0 and 3, at frame 5
        // they are 5 and 0, as the eight colours wrap. The two clips never share a colour at the
        // same number, so a mixed-up frame shows.
        second.pixel = [](int frame, int x, int y) { return zovk::test::QuadrantColour(frame + 3, x, y, 35, 19); };
        video::Clip* clips[] = {manager.CreateClip(WriteClip(first, "first.ogv")),
                                manager.CreateClip(WriteClip(second, "second.ogv"))};
        for (int number = 0; number < 6; ++number) {
            for (int which = 0; which < 2; ++which) {
                video::Frame* frame = NextFrame(*clips[which]);
                ASSERT_NE(frame, nullptr) << workers << " workers, clip " << which << ", frame " << number;
                EXPECT_EQ(frame->GetFrameNumber(), number);
                // The pixel at x 8, y 4 of a picture 35 wide with three bytes a pixel, at byte
                // 444. It lies well inside the top-left quadrant, the only one whose colour
                // changes with the frame.
                EXPECT_TRUE(zovk::test::PixelNear(frame->GetBuffer() + (4 * 35 + 8) * 3,
                                                  zovk::test::FrameColour(number + 3 * which)))
                    << workers << " workers, clip " << which << ", frame " << number;
                clips[which]->PopFrame();
            }
            // One update serves both clips, so it comes only after each has given up its frame of
            // this round.
            manager.Update(kFrameTime);
        }
        for (video::Clip* clip : clips) EXPECT_TRUE(Done(*clip));
    }
}

}  // namespace
