/*
 * Checks how a clip's decoded sound is converted, queued on an OpenAL source and turned into the
 * time the clip follows. Samples go in through InsertData, wait as 16-bit values until a tenth of
 * a second is full, and then move to the source as one buffer; Update takes played buffers back
 * and works out the time. The fixture makes the loopback context current and sets the video sound
 * globals before an output is made, and Render moves the playback on by an exact number of frames.
 * The macro must stand before alext.h, which declares the loopback functions only when it is
 * defined.
 */
#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/engine_globals_reset.h"
#include "engine/video/video_audio_output.h"
#include "engine/video/video_globals.h"
#include "tests/platform/video/video_fixture.h"

// The outputs play into a loopback device that mixes only when the test renders, made the
// video sound's device for the test, so what reaches OpenAL can be looked at without a
// sound card or a clock.
namespace {

constexpr ALCint kMixRate = 44100;
constexpr int kClipFrames = 64;
// 64 frames of 1/16 s make 4 s, the limit that the times below are cut to.
constexpr float kClipDuration = 4.0f;

// OpenAL leaves the value alone when a query fails, so -1 comes back for a bad source and matches
// none of the expected numbers.
ALint SourceValue(ALuint source, ALenum what) {
    ALint value = -1;
    alGetSourcei(source, what, &value);
    return value;
}

ALint BufferValue(ALuint buffer, ALenum what) {
    ALint value = -1;
    alGetBufferi(buffer, what, &value);
    return value;
}

class VideoAudioOutput : public zovk::test::VideoFixture {
protected:
    void SetUp() override {
        ASSERT_TRUE(alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback"));
        m_device = alcLoopbackOpenDeviceSOFT(nullptr);
        ASSERT_NE(m_device, nullptr);
        // Two float channels, which is the layout Render makes room for.
        const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
                                     ALC_FREQUENCY, kMixRate, 0};
        m_context = alcCreateContext(m_device, attributes);
        ASSERT_NE(m_context, nullptr);
        ASSERT_TRUE(alcMakeContextCurrent(m_context));
        // An output looks for the context when it is made, so the globals have to be set before
        // the first Make.
        g_pVideoAudioDevice = m_device;
        g_pVideoAudioContext = m_context;
        clip = manager.CreateClip(WriteClip(zovk::test::QuadrantClip(kClipFrames)));
        ASSERT_FLOAT_EQ(clip->GetDuration(), kClipDuration);
    }
    // The order matters: the output needs its clip and a current context to give back its source
    // and buffers, and a context must not be current when it is destroyed. The null checks cover a
    // SetUp that stopped half way.
    void TearDown() override {
        output.reset();
        if (clip != nullptr) manager.DestroyClip(clip);
        ResetEngineGlobals();
        alcMakeContextCurrent(nullptr);
        if (m_context != nullptr) alcDestroyContext(m_context);
        if (m_device != nullptr) alcCloseDevice(m_device);
    }

    // The new output is built before the old one is destroyed, and a reference from an earlier
    // call must not be used afterwards.
    CVideoAudioOutput& Make(int32_t channels, int32_t rate) {
        output = std::make_unique<CVideoAudioOutput>(clip, channels, rate);
        return *output;
    }
    // Mixes this many frames at 44100 Hz, so 4410 frames play 0.1 s of sound. The mix itself is
    // thrown away; what counts is that the source moves on.
    void Render(ALCsizei frames) {
        std::vector<float> mix(static_cast<size_t>(frames) * 2);
        alcRenderSamplesSOFT(m_device, mix.data(), frames);
    }
    // count sample frames of the stream, every channel at value.
    static void Insert(CVideoAudioOutput& out, int frames, float value = 0.25f) {
        // InsertData counts single samples and not frames, hence the product with the stream's own
        // channel count.
        const std::vector<float> samples(static_cast<size_t>(frames) * out.GetStreamChannels(), value);
        out.InsertData(samples.data(), static_cast<int>(samples.size()));
    }

    video::Manager manager{1};
    video::Clip* clip = nullptr;
    std::unique_ptr<CVideoAudioOutput> output;

private:
    ALCdevice* m_device = nullptr;
    ALCcontext* m_context = nullptr;
};

TEST_F(VideoAudioOutput, BecomesTheClipsTimerWithOneSourceAndAtMostTwoChannels) {
    CVideoAudioOutput& out = Make(6, 48000);
    EXPECT_EQ(clip->GetTimer(), static_cast<video::Timer*>(&out));
    EXPECT_EQ(out.GetClip(), clip);
    EXPECT_EQ(out.GetStreamChannels(), 6);
    EXPECT_EQ(out.GetChannels(), 2);
    EXPECT_EQ(out.GetRate(), 48000);
    EXPECT_EQ(out.GetCapacity(), 48000 * 2 * 2);
    EXPECT_TRUE(alIsSource(out.GetSource()));
    EXPECT_EQ(out.GetTime(), 0.0f);
    EXPECT_EQ(Make(1, 22050).GetChannels(), 1);
}

// Samples are cut to the range -1 to 1, multiplied by 32767 and rounded towards zero: 0.5 gives
// 16383.5 and so 16383, and 0.00002 gives 0.66 and so 0. Eight samples are far less than a buffer,
// so they can still be read as pending.
TEST_F(VideoAudioOutput, SamplesBecomeSixteenBitsCutAtFullScale) {
    CVideoAudioOutput& out = Make(1, 44100);
    const std::vector<float> samples{1.5f, -2.0f, 0.5f, -0.5f, 1.0f, -1.0f, 0.0f, 0.00002f};
    out.InsertData(samples.data(), static_cast<int>(samples.size()));
    const std::vector<int16_t> expected{32767, -32767, 16383, -16383, 32767, -32767, 0, 0};
    EXPECT_EQ(std::vector<int16_t>(out.GetPendingSamples().begin(), out.GetPendingSamples().end()), expected);
}

TEST_F(VideoAudioOutput, SixChannelsKeepTheFirstTwoOfEachFrame) {
    CVideoAudioOutput& out = Make(6, 48000);
    // Two whole frames of six and one sample over. The odd sample starts no frame of its own in
    // the output.
    const std::vector<float> samples{0.5f, -0.5f, 0.9f, 0.9f, 0.9f, 0.9f, 0.25f, -0.25f, 0.9f, 0.9f, 0.9f, 0.9f, 0.9f};
    out.InsertData(samples.data(), static_cast<int>(samples.size()));
    const std::vector<int16_t> expected{16383, -16383, 8191, -8191};
    EXPECT_EQ(std::vector<int16_t>(out.GetPendingSamples().begin(), out.GetPendingSamples().end()), expected);
}

TEST_F(VideoAudioOutput, SoundGoesToOpenAlInBuffersOfATenthOfASecondInWholeFrames) {
    const struct {
        int32_t channels;
        int32_t rate;
        int32_t outputChannels;
        int32_t bufferFrames;
    } cases[] = {
        {2, 44100, 2, 4410},
        {6, 48000, 2, 4800},
        {1, 22050, 1, 2205},
        // A tenth of a second is 2205 stereo samples here: the buffer keeps whole frames.
        {2, 11025, 2, 1102},
    };
    for (const auto& c : cases) {
        CVideoAudioOutput& out = Make(c.channels, c.rate);
        // One frame short of a buffer: everything waits and the source has nothing queued. The
        // next single frame tips it over and starts the source.
        Insert(out, c.bufferFrames - 1);
        EXPECT_EQ(out.GetPendingSamples().size(), static_cast<size_t>((c.bufferFrames - 1) * c.outputChannels));
        EXPECT_EQ(SourceValue(out.GetSource(), AL_BUFFERS_QUEUED), 0);
        Insert(out, 1);
        EXPECT_TRUE(out.GetPendingSamples().empty()) << c.channels << " channels at " << c.rate;
        EXPECT_EQ(out.GetQueuedBuffers().size(), 1u);
        EXPECT_EQ(out.GetProcessedFrames(), c.bufferFrames);
        EXPECT_EQ(SourceValue(out.GetSource(), AL_BUFFERS_QUEUED), 1);
        EXPECT_EQ(SourceValue(out.GetSource(), AL_SOURCE_STATE), AL_PLAYING);
        const ALuint buffer = out.GetQueuedBuffers().front().buffer;
        EXPECT_EQ(out.GetQueuedBuffers().front().frames, c.bufferFrames);
        // The size is in bytes, two for a sample: 4410 stereo frames take 17640.
        EXPECT_EQ(BufferValue(buffer, AL_SIZE), c.bufferFrames * c.outputChannels * 2);
        EXPECT_EQ(BufferValue(buffer, AL_CHANNELS), c.outputChannels);
        EXPECT_EQ(BufferValue(buffer, AL_FREQUENCY), c.rate);
        // Fills two more buffers in one call and leaves three frames waiting, so a single insert
        // must be able to queue several buffers.
        Insert(out, c.bufferFrames * 2 + 3);
        EXPECT_EQ(out.GetQueuedBuffers().size(), 3u);
        EXPECT_EQ(out.GetPendingSamples().size(), static_cast<size_t>(3 * c.outputChannels));
    }
}

TEST_F(VideoAudioOutput, TheTimeIsTheSoundPlayedAndNeverPassesTheClip) {
    CVideoAudioOutput& out = Make(1, kMixRate);
    Insert(out, 3 * 4410);
    ASSERT_EQ(out.GetQueuedBuffers().size(), 3u);
    // Nothing has played yet: the updates alone move the time on.
    out.Update(0.02f);
    EXPECT_FLOAT_EQ(out.GetTime(), 0.02f);
    // 4851 frames are 0.11 s: one whole buffer and a tenth of the next. Played frames count the
    // finished buffer alone, while the time also takes in the position inside the one that is
    // playing.
    Render(4410 + 441);
    out.Update(0.0f);
    EXPECT_EQ(out.GetPlayedFrames(), 4410);
    EXPECT_EQ(out.GetQueuedBuffers().size(), 2u);
    EXPECT_EQ(SourceValue(out.GetSource(), AL_BUFFERS_QUEUED), 2);
    EXPECT_NEAR(out.GetTime(), 0.11f, 0.002f);
    const float before = out.GetTime();
    // Nothing was rendered since the last update, so the source stands still and the time passed
    // in carries the clock on.
    out.Update(0.005f);
    EXPECT_FLOAT_EQ(out.GetTime(), before + 0.005f);
    out.Update(100.0f);
    EXPECT_EQ(out.GetTime(), kClipDuration);
    // More than the 8379 frames still queued, so the source runs dry and the next update takes
    // back both buffers.
    Render(3 * 4410);
    out.Update(50.0f);
    EXPECT_EQ(out.GetPlayedFrames(), 3 * 4410);
    EXPECT_EQ(out.GetQueuedBuffers().size(), 0u);
    EXPECT_EQ(out.GetTime(), kClipDuration);
}

TEST_F(VideoAudioOutput, ASeekEmptiesTheQueueAndCountsTheFramesUpToTheTime) {
    CVideoAudioOutput& out = Make(2, 22050);
    Insert(out, 2 * 2205 + 100);
    ASSERT_EQ(out.GetQueuedBuffers().size(), 2u);
    // 1000 frames at the mixing rate are 500 of the stream's, so the seek comes in the middle of
    // the first buffer.
    Render(1000);
    out.Seek(2.5f);
    EXPECT_EQ(out.GetTime(), 2.5f);
    // 2.5 s at 22050 Hz are 55125 frames. Both counters start from there, so the time worked out
    // by the next update stays at 2.5 and does not fall back to 0.
    EXPECT_EQ(out.GetPlayedFrames(), 55125);
    EXPECT_EQ(out.GetProcessedFrames(), 55125);
    EXPECT_EQ(out.GetQueuedBuffers().size(), 0u);
    EXPECT_TRUE(out.GetPendingSamples().empty());
    EXPECT_EQ(SourceValue(out.GetSource(), AL_BUFFERS_QUEUED), 0);
    EXPECT_EQ(SourceValue(out.GetSource(), AL_SOURCE_STATE), AL_STOPPED);
    out.Update(0.0f);
    EXPECT_FLOAT_EQ(out.GetTime(), 2.5f);
    // Sound after the seek plays again.
    Insert(out, 2205);
    EXPECT_EQ(SourceValue(out.GetSource(), AL_SOURCE_STATE), AL_PLAYING);
    EXPECT_EQ(out.GetProcessedFrames(), 55125 + 2205);
}

TEST_F(VideoAudioOutput, PauseAndPlayHoldTheSourceAndTheTimersFlag) {
    CVideoAudioOutput& out = Make(2, 44100);
    Insert(out, 4410);
    out.Pause();
    EXPECT_TRUE(out.IsPaused());
    EXPECT_EQ(SourceValue(out.GetSource(), AL_SOURCE_STATE), AL_PAUSED);
    out.Play();
    EXPECT_FALSE(out.IsPaused());
    EXPECT_EQ(SourceValue(out.GetSource(), AL_SOURCE_STATE), AL_PLAYING);
}

TEST_F(VideoAudioOutput, GoingGivesBackItsSourceAndBuffers) {
    CVideoAudioOutput& out = Make(2, 44100);
    Insert(out, 3 * 4410);
    const ALuint source = out.GetSource();
    // The names are copied out first, because the output that lists them is gone when they are
    // checked. OpenAL refuses to delete a buffer still queued on a source, so the buffers have to
    // come off the source first.
    std::vector<ALuint> buffers;
    for (const CVideoAudioOutput::QueuedBuffer& queued : out.GetQueuedBuffers()) buffers.push_back(queued.buffer);
    ASSERT_EQ(buffers.size(), 3u);
    output.reset();
    EXPECT_FALSE(alIsSource(source));
    for (ALuint buffer : buffers) EXPECT_FALSE(alIsBuffer(buffer));
}

TEST_F(VideoAudioOutput, WithoutTheVideoSoundContextItIsATimerOnly) {
    // Must happen before Make. TearDown still destroys the context, as it goes by the fixture's
    // own pointer.
    g_pVideoAudioContext = nullptr;
    CVideoAudioOutput& out = Make(2, 44100);
    EXPECT_EQ(out.GetSource(), 0u);
    // Without a source the samples are counted as processed but never queued, and the time is the
    // sum of the updates from the last seek on.
    Insert(out, 2 * 4410);
    EXPECT_EQ(out.GetQueuedBuffers().size(), 0u);
    EXPECT_EQ(out.GetProcessedFrames(), 2 * 4410);
    out.Update(0.25f);
    out.Update(0.25f);
    EXPECT_FLOAT_EQ(out.GetTime(), 0.5f);
    out.Seek(1.0f);
    out.Update(0.5f);
    EXPECT_FLOAT_EQ(out.GetTime(), 1.5f);
    out.Update(10.0f);
    EXPECT_EQ(out.GetTime(), kClipDuration);
}

// The kit hands a clip's sound to the output made by the factory, and the clip's frames
// follow the output's time.
TEST_F(VideoAudioOutput, AClipsSoundReachesOpenAlThroughItsOutput) {
    class Factory : public video::AudioInterfaceFactory {
    public:
        video::AudioInterface* CreateInstance(video::Clip* owner, int channels, int rate) override {
            return new CVideoAudioOutput(owner, channels, rate);
        }
    } factory;
    // Has to be set before the clip with sound is created, since that is when the kit asks for an
    // output.
    manager.SetAudioInterfaceFactory(&factory);
    testsupport::TheoraClip spec = zovk::test::QuadrantClip(kClipFrames);
    spec.audioChannels = 2;
    spec.audio = zovk::test::Sine(441.0, spec.audioRate, static_cast<size_t>(spec.audioRate), 2);
    video::Clip* withSound = manager.CreateClip(WriteClip(spec, "sound.ogv"));
    auto* out = dynamic_cast<CVideoAudioOutput*>(withSound->GetAudioInterface());
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(withSound->GetTimer(), static_cast<video::Timer*>(out));
    // Steps of one frame's length. Nothing renders the loopback device meanwhile, so the updates
    // alone carry the time to the end of the clip.
    PlayThrough(manager, *withSound, 1.0f / 16.0f);
    // One second at 22050 Hz is ten buffers, none of which has played.
    EXPECT_EQ(out->GetProcessedFrames(), 22050);
    EXPECT_EQ(SourceValue(out->GetSource(), AL_BUFFERS_QUEUED), 10);
    EXPECT_EQ(out->GetTime(), kClipDuration);
    // Destroyed here, while the context is still current and the factory is still in scope.
    manager.DestroyClip(withSound);
}

}  // namespace
