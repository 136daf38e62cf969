/*
 * Plays short encoded clips and checks that their sound reaches an audio output whole, on the
 * updating thread and from the right time after a seek. The factory is set on the manager before a
 * clip is created, the outputs it makes write into a log shared with the test, and a test reads
 * that log after playing the clip. As the sound is a known sine, the number of samples tells how
 * much arrived and the zero crossings tell whether it is the right sound. A recording timer shows
 * in the same way how updates and seeks move the clip's clock.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "platform/video/manager.h"
#include "tests/platform/video/video_fixture.h"

namespace {

constexpr float kFrameTime = 1.0f / 16.0f;
constexpr int kRate = 22050;
// One second of sound under 12 frames of 1/16 s: the sound goes on after the pictures.
constexpr size_t kSoundFrames = kRate;

struct SoundLog {
    int created = 0;
    int destroyed = 0;
    int channels = 0;
    int rate = 0;
    std::vector<std::thread::id> threads;
    std::vector<float> samples;
};

class RecordingOutput : public video::AudioInterface {
public:
    RecordingOutput(video::Clip* clip, int channels, int rate, SoundLog& log)
        : AudioInterface(clip, channels, rate), m_log(log) {}
    ~RecordingOutput() override { ++m_log.destroyed; }
    // count is in single floats over all channels, not in frames, so one stereo frame counts as
    // two.
    void InsertData(const float* samples, int count) override {
        m_log.threads.push_back(std::this_thread::get_id());
        m_log.samples.insert(m_log.samples.end(), samples, samples + count);
    }

private:
    SoundLog& m_log;
};

class RecordingFactory : public video::AudioInterfaceFactory {
public:
    explicit RecordingFactory(SoundLog& log) : m_log(log) {}
    video::AudioInterface* CreateInstance(video::Clip* clip, int channels, int rate) override {
        ++m_log.created;
        m_log.channels = channels;
        m_log.rate = rate;
        return new RecordingOutput(clip, channels, rate, m_log);
    }

private:
    SoundLog& m_log;
};

// Remembers what the clip asked of it.
class RecordingTimer : public video::Timer {
public:
    // The base is still called after the note is taken, so the time moves on as with an ordinary
    // timer.
    void Update(float timeIncrease) override {
        increases.push_back(timeIncrease);
        Timer::Update(timeIncrease);
    }
    void Seek(float time) override {
        seeks.push_back(time);
        Timer::Seek(time);
    }
    std::vector<float> increases;
    std::vector<float> seeks;
};

class VideoClipSound : public zovk::test::VideoFixture {
protected:
    VideoClipSound() { manager.SetAudioInterfaceFactory(&factory); }

    std::string WriteSoundClip(int channels = 2, size_t soundFrames = kSoundFrames) const {
        testsupport::TheoraClip spec = zovk::test::QuadrantClip(12);
        spec.audioChannels = channels;
        spec.audioRate = kRate;
        spec.audio = zovk::test::Sine(441.0, kRate, soundFrames, channels);
        return WriteClip(spec);
    }

    // This name hides the base's version with three arguments, so the call has to be qualified.
    void PlayThrough(video::Clip& clip) { VideoFixture::PlayThrough(manager, clip, kFrameTime); }

    // Steps a whole frame at a time and looks at the first channel only, which is enough because
    // Sine puts the same value on every channel. Zero counts as not negative: -0.1, 0.0, 0.2 is
    // one crossing. An empty vector gives 0.
    static int Crossings(const std::vector<float>& samples, int channels) {
        int crossings = 0;
        for (size_t i = static_cast<size_t>(channels); i < samples.size(); i += static_cast<size_t>(channels)) {
            crossings += (samples[i - static_cast<size_t>(channels)] < 0.0f) != (samples[i] < 0.0f);
        }
        return crossings;
    }

    // The order of these three matters: the factory takes a reference to the log, and the manager,
    // declared last, is destroyed first, so outputs that go with it can still write to the log.
    SoundLog log;
    RecordingFactory factory{log};
    video::Manager manager{1};
};

TEST_F(VideoClipSound, AClipWithSoundGetsAnOutputForItsStreamAndAClipWithoutNone) {
    video::Clip* clip = manager.CreateClip(WriteSoundClip(2));
    EXPECT_EQ(log.created, 1);
    EXPECT_EQ(log.channels, 2);
    EXPECT_EQ(log.rate, kRate);
    ASSERT_NE(clip->GetAudioInterface(), nullptr);
    EXPECT_EQ(clip->GetAudioInterface()->GetClip(), clip);

    // A name of its own keeps this clip from being written over clip.ogv, which the first clip was
    // opened from.
    video::Clip* silent = manager.CreateClip(WriteClip(zovk::test::QuadrantClip(2), "silent.ogv"));
    EXPECT_EQ(log.created, 1);
    EXPECT_EQ(silent->GetAudioInterface(), nullptr);

    manager.DestroyClip(clip);
    EXPECT_EQ(log.destroyed, 1);
}

TEST_F(VideoClipSound, TheWholeSoundReachesTheOutputOnTheUpdatingThreadOnly) {
    video::Clip* clip = manager.CreateClip(WriteSoundClip(2));
    // Waiting for a decoded frame first means that the log is not empty merely because the worker
    // has yet to start.
    ASSERT_NE(NextFrame(*clip), nullptr);
    EXPECT_TRUE(log.samples.empty()) << "nothing is handed out before an update";
    PlayThrough(*clip);

    // 22050 stereo frames make 44100 floats. The 12 pictures cover only 0.75 s, so the last
    // quarter of a second must have come by the update that PlayThrough makes after the clip is
    // done.
    EXPECT_EQ(log.samples.size(), kSoundFrames * 2);
    ASSERT_FALSE(log.threads.empty());
    for (const std::thread::id& thread : log.threads) EXPECT_EQ(thread, std::this_thread::get_id());
    // 441 Hz for a second crosses zero 882 times.
    EXPECT_NEAR(Crossings(log.samples, 2), 882, 4);
}

TEST_F(VideoClipSound, SixChannelsArriveAsTheStreamHasThem) {
    video::Clip* clip = manager.CreateClip(WriteSoundClip(6, kRate / 2));
    EXPECT_EQ(log.channels, 6);
    PlayThrough(*clip);
    // Half a second is 11025 frames, and six channels make that 66150 floats; a mix down to stereo
    // would give 22050.
    EXPECT_EQ(log.samples.size(), kSoundFrames / 2 * 6);
}

TEST_F(VideoClipSound, AfterASeekTheSoundStartsAtTheFramesTime) {
    video::Clip* clip = manager.CreateClip(WriteSoundClip(2));
    RecordingTimer timer;
    clip->SetTimer(&timer);
    // Frame 8 is half a second in.
    clip->SeekToFrame(8);
    // 8 / 16 is exactly 0.5 in binary, so the floats can be compared for equality.
    ASSERT_EQ(timer.seeks, std::vector<float>{0.5f});
    PlayThrough(*clip);
    // The half second before the frame is left out: 22050 - 11025 frames remain, 22050 floats in
    // stereo, and 441 Hz crosses zero 441 times in that time.
    EXPECT_EQ(log.samples.size(), (kSoundFrames - kRate / 2) * 2);
    EXPECT_NEAR(Crossings(log.samples, 2), 441, 4);
    // The timer is a local and dies before the fixture's manager, so the clip has to let go of it
    // first.
    clip->SetTimer(nullptr);
}

TEST_F(VideoClipSound, TheTimerMovesOnByEachUpdateUnlessPaused) {
    video::Clip* clip = manager.CreateClip(WriteSoundClip(2));
    RecordingTimer timer;
    clip->SetTimer(&timer);
    manager.Update(0.25f);
    timer.Pause();
    manager.Update(0.5f);
    timer.Play();
    manager.Update(0.125f);
    // A paused timer is still updated, but by 0: the 0.5 s is lost and the time ends at 0.25 +
    // 0.125 = 0.375.
    EXPECT_EQ(timer.increases, (std::vector<float>{0.25f, 0.0f, 0.125f}));
    EXPECT_EQ(timer.GetTime(), 0.375f);
    clip->SetTimer(nullptr);
    EXPECT_NE(clip->GetTimer(), &timer);
}

TEST_F(VideoClipSound, AFactoryThatGivesNoOutputLeavesTheClipSilentButPlaying) {
    class NoOutput : public video::AudioInterfaceFactory {
    public:
        video::AudioInterface* CreateInstance(video::Clip*, int, int) override { return nullptr; }
    } none;
    // Has to come before CreateClip, which is where the factory is asked for an output.
    manager.SetAudioInterfaceFactory(&none);
    video::Clip* clip = manager.CreateClip(WriteSoundClip(2));
    EXPECT_EQ(clip->GetAudioInterface(), nullptr);
    PlayThrough(*clip);
    EXPECT_TRUE(clip->IsDone());
}

}  // namespace
