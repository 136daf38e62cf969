/*
 * Drives the audio engine by hand and checks the samples it mixes. Each fixture test gets an
 * engine with the manual output and a mastering voice, and playback moves on by the frames Render
 * asks for, so a test decides exactly how far it has gone. Data runs from a vector of numbered
 * frames through BufferOf into a source voice's queue and comes out as interleaved stereo floats,
 * which ExpectFrames matches to source frame numbers. The frame counts depend on each other:
 * changing one Render shifts what the later checks expect.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/audio/engine.h"
#include "platform/audio/wave_format.h"

namespace {

// Stereo frames of 16-bit samples that differ frame to frame, so a stretch of output
// shows which frames played.
std::vector<int16_t> Counting(int frames, int start = 0) {
    // Frame 1000 becomes 3000 on the left and -2000 on the right. Frame numbers must stay below
    // 10923, since three times that no longer fits a 16-bit sample.
    std::vector<int16_t> samples;
    for (int i = 0; i < frames; ++i) {
        samples.push_back(static_cast<int16_t>((start + i) * 3));
        samples.push_back(static_cast<int16_t>(-(start + i) * 2));
    }
    return samples;
}

// The buffer only points into the vector, which must stay alive until the buffer is submitted. The
// size is in bytes: 1000 stereo frames are 2000 samples, so 4000 bytes.
audio::Buffer BufferOf(const std::vector<int16_t>& samples, uint32_t loopCount = 0) {
    audio::Buffer buffer;
    buffer.audioBytes = static_cast<uint32_t>(samples.size() * sizeof(int16_t));
    buffer.audioData = reinterpret_cast<const uint8_t*>(samples.data());
    buffer.loopCount = loopCount;
    return buffer;
}

class AudioEngine : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(audio::Engine::Create(audio::Output::Manual, engine), os::S_OK);
        ASSERT_EQ(engine->CreateMasteringVoice(master), os::S_OK);
    }

    std::unique_ptr<audio::SourceVoice> Voice(uint16_t channels = 2) {
        std::unique_ptr<audio::SourceVoice> voice;
        // A function that returns a value cannot use ASSERT_EQ, so a failure here is recorded and
        // the test goes on. The 2.0f is the highest frequency ratio the voice will take.
        EXPECT_EQ(engine->CreateSourceVoice(voice, audio::Pcm16Format(channels, 44100), 0, 2.0f), os::S_OK);
        return voice;
    }

    // Stereo floats, left and right interleaved.
    std::vector<float> Render(uint32_t frames) {
        std::vector<float> out(frames * 2);
        EXPECT_EQ(engine->Render(out.data(), frames), os::S_OK);
        return out;
    }

    // Here first is a position in the output and start the number of the source frame expected
    // there. Samples are scaled by 1/32768, so source frame 100 must read 300/32768 and
    // -200/32768. A failed ASSERT leaves only this helper, not the test that called it.
    static void ExpectFrames(const std::vector<float>& out, int first, int count, int start) {
        for (int i = 0; i < count; ++i) {
            const int frame = start + i;
            ASSERT_NEAR(out[(first + i) * 2], frame * 3 / 32768.0f, 1e-6) << "frame " << first + i;
            ASSERT_NEAR(out[(first + i) * 2 + 1], -frame * 2 / 32768.0f, 1e-6) << "frame " << first + i;
        }
    }

    // Changes of level glide in over a few frames; these let them settle.
    void Settle() { Render(256); }

    // Absolute values are taken, so a signal turned upside down by a negative gain still counts as
    // sound.
    static float Peak(const std::vector<float>& out, int channel) {
        float peak = 0.0f;
        for (size_t i = channel; i < out.size(); i += 2) peak = std::max(peak, std::fabs(out[i]));
        return peak;
    }

    // Members are destroyed in reverse order, so the mastering voice goes before the engine that
    // made it.
    std::unique_ptr<audio::Engine> engine;
    std::unique_ptr<audio::MasteringVoice> master;
};

TEST_F(AudioEngine, ReportsOneStereoDevice) {
    audio::DeviceDetails details;
    ASSERT_EQ(engine->GetDeviceDetails(0, details), os::S_OK);
    EXPECT_EQ(details.outputChannels, 2u);
    EXPECT_EQ(details.channelMask, audio::kSpeakerFrontLeft | audio::kSpeakerFrontRight);
    EXPECT_EQ(details.samplesPerSecond, 44100u);
    EXPECT_EQ(engine->GetDeviceDetails(1, details), os::E_INVALIDARG);
    EXPECT_FALSE(engine->IsSilent());
}

TEST_F(AudioEngine, PlaysItsBuffersInTurnAndCountsThoseNotYetPlayed) {
    const std::vector<int16_t> first = Counting(1000);
    const std::vector<int16_t> second = Counting(500, 1000);
    auto voice = Voice();
    ASSERT_EQ(voice->SubmitSourceBuffer(BufferOf(first)), os::S_OK);
    ASSERT_EQ(voice->SubmitSourceBuffer(BufferOf(second)), os::S_OK);
    // The data was copied: the caller may reuse its memory at once.
    std::vector<int16_t> reused = first;
    ASSERT_EQ(voice->SubmitSourceBuffer(BufferOf(reused)), os::S_OK);
    std::fill(reused.begin(), reused.end(), int16_t{0});
    EXPECT_EQ(voice->GetState().buffersQueued, 3u);

    // Nothing plays before the start.
    EXPECT_EQ(Peak(Render(200), 0), 0.0f);
    ASSERT_EQ(voice->Start(), os::S_OK);
    // The 1200 frames take all 1000 of the first buffer and 200 of the second, which leaves the
    // second and third counted as queued.
    const std::vector<float> out = Render(1200);
    ExpectFrames(out, 0, 1000, 0);
    ExpectFrames(out, 1000, 200, 1000);
    EXPECT_EQ(voice->GetState().buffersQueued, 2u);
    // The second buffer still has 300 frames, so the third starts at output frame 300. It holds
    // the counting frames although its source was zeroed after submission, and 100 frames of the
    // 1400 are left over.
    const std::vector<float> rest = Render(1400);
    ExpectFrames(rest, 300, 1000, 0);
    EXPECT_EQ(voice->GetState().buffersQueued, 0u);
}

TEST_F(AudioEngine, AStoppedVoiceKeepsItsPlaceAndAStartedOneThatRanDryPlaysWhatComesNext) {
    const std::vector<int16_t> samples = Counting(1000);
    auto voice = Voice();
    voice->SubmitSourceBuffer(BufferOf(samples));
    voice->Start();
    Render(400);
    ASSERT_EQ(voice->Stop(audio::kPlayTails), os::S_OK);
    EXPECT_EQ(Peak(Render(300), 0), 0.0f);
    EXPECT_EQ(voice->GetState().buffersQueued, 1u);
    // Playback resumes at frame 400, as the 300 frames rendered while stopped used up none of the
    // buffer. The 600 frames then finish it exactly.
    voice->Start();
    ExpectFrames(Render(600), 0, 600, 400);
    EXPECT_EQ(voice->GetState().buffersQueued, 0u);

    // The queue is empty here but the voice is still started, so the next buffer must be heard at
    // once without another Start.
    Render(100);
    const std::vector<int16_t> more = Counting(300, 2000);
    voice->SubmitSourceBuffer(BufferOf(more));
    ExpectFrames(Render(300), 0, 300, 2000);
}

TEST_F(AudioEngine, AnInfinitelyLoopingBufferNeverFinishes) {
    const std::vector<int16_t> samples = Counting(256);
    auto voice = Voice();
    ASSERT_EQ(voice->SubmitSourceBuffer(BufferOf(samples, audio::kLoopInfinite)), os::S_OK);
    voice->Start();
    const std::vector<float> out = Render(1000);
    ExpectFrames(out, 0, 256, 0);
    // Output frame 512 is where the third pass of the 256 frames begins, so both joins so far must
    // have fallen on the exact frame.
    ExpectFrames(out, 512, 256, 0);
    EXPECT_EQ(voice->GetState().buffersQueued, 1u);
}

TEST_F(AudioEngine, ALoopingVoiceGoesWithoutALeftoverErrorForTheNextOne) {
    const std::vector<int16_t> samples = Counting(256);
    auto looping = Voice();
    looping->SubmitSourceBuffer(BufferOf(samples, audio::kLoopInfinite));
    looping->Start();
    Render(300);
    // The voice is destroyed in the middle of its endless loop. The submission to the next voice
    // must still report success, not an error left behind by that ending.
    looping.reset();
    auto next = Voice();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->SubmitSourceBuffer(BufferOf(samples)), os::S_OK);
}

TEST_F(AudioEngine, CutsBuffersToWholeFramesAndRejectsWhatItCannotPlay) {
    const std::vector<int16_t> samples = Counting(10);
    auto voice = Voice();
    audio::Buffer buffer = BufferOf(samples);
    // A stereo 16-bit frame takes 4 bytes, so 3 bytes hold no whole frame. The 23 bytes tried next
    // hold five frames, and the odd 3 bytes are dropped.
    buffer.audioBytes = 3;
    EXPECT_EQ(voice->SubmitSourceBuffer(buffer), os::E_INVALIDARG);
    buffer.audioBytes = 4 * 5 + 3;
    EXPECT_EQ(voice->SubmitSourceBuffer(buffer), os::S_OK);
    // A finite loop count is refused, while 0 and kLoopInfinite are accepted elsewhere in these
    // tests.
    buffer = BufferOf(samples, 3);
    EXPECT_EQ(voice->SubmitSourceBuffer(buffer), os::E_INVALIDARG);
    voice->Start();
    const std::vector<float> out = Render(10);
    ExpectFrames(out, 0, 5, 0);
    // Frame 5 is silent, so neither the cut bytes nor the refused buffers got into the queue.
    EXPECT_EQ(out[5 * 2], 0.0f);

    std::unique_ptr<audio::SourceVoice> other;
    audio::WaveFormat format = audio::Pcm16Format(2, 44100);
    format.bitsPerSample = 24;
    // Six bytes is the right alignment for two 24-bit channels, so the format is consistent and it
    // is the sample width that gets it refused.
    format.blockAlign = 6;
    EXPECT_EQ(engine->CreateSourceVoice(other, format, 0, 2.0f), os::E_INVALIDARG);
    format = audio::Pcm16Format(3, 44100);
    EXPECT_EQ(engine->CreateSourceVoice(other, format, 0, 2.0f), os::E_INVALIDARG);
    EXPECT_EQ(other, nullptr);
}

TEST_F(AudioEngine, VolumeAndMasterVolumeNeverGoBelowSilence) {
    const std::vector<int16_t> samples = Counting(1000);
    auto voice = Voice();
    voice->SubmitSourceBuffer(BufferOf(samples));
    voice->Start();
    ASSERT_EQ(voice->SetVolume(0.5f), os::S_OK);
    std::vector<float> out = Render(100);
    EXPECT_NEAR(out[50 * 2], 0.5f * 50 * 3 / 32768.0f, 1e-5);
    // The renders in this test add up to 812 of the 1000 frames, so silence comes from the volume
    // and not from a voice that ran dry.
    voice->SetVolume(-1.0f);
    Settle();
    EXPECT_EQ(Peak(Render(100), 0), 0.0f);
    voice->SetVolume(1.0f);
    master->SetVolume(-0.5f);
    Settle();
    EXPECT_EQ(Peak(Render(100), 0), 0.0f);
}

TEST_F(AudioEngine, OutputLevelsPanAMonoVoiceAndAreRefusedForStereo) {
    // The steady level keeps the peaks comparable from one render to the next, and 8000 frames
    // outlast the 3268 rendered below.
    std::vector<int16_t> mono(8000, 10000);
    auto voice = Voice(1);
    voice->SubmitSourceBuffer(BufferOf(mono));
    voice->Start();
    const float leftOnly[] = {1.0f, 0.0f};
    ASSERT_EQ(voice->SetOutputMatrix(1, 2, leftOnly), os::S_OK);
    Settle();
    std::vector<float> out = Render(1000);
    // The check is a ratio, so a little sound on the quiet side is allowed.
    EXPECT_GT(Peak(out, 0), 4.0f * Peak(out, 1));
    const float rightOnly[] = {0.0f, 1.0f};
    voice->SetOutputMatrix(1, 2, rightOnly);
    Settle();
    out = Render(1000);
    EXPECT_GT(Peak(out, 1), 4.0f * Peak(out, 0));
    const float silent[] = {0.0f, 0.0f};
    voice->SetOutputMatrix(1, 2, silent);
    Settle();
    EXPECT_EQ(Peak(Render(500), 0), 0.0f);
    // The array holds just two levels, so the call must be turned down before six are read from
    // it.
    EXPECT_EQ(voice->SetOutputMatrix(1, 6, leftOnly), os::E_INVALIDARG);

    auto stereo = Voice(2);
    EXPECT_EQ(stereo->SetOutputMatrix(1, 2, leftOnly), os::E_INVALIDARG);
}

TEST_F(AudioEngine, ThePitchFollowsTheFrequencyRatioWithinItsLimits) {
    const std::vector<int16_t> samples = Counting(1000);
    auto voice = Voice();
    voice->SubmitSourceBuffer(BufferOf(samples));
    ASSERT_EQ(voice->SetFrequencyRatio(5.0f), os::S_OK);
    voice->Start();
    // At the limit of 2, 450 output frames use 900 source frames and 60 more pass the end at 1000.
    // An unlimited ratio of 5 would have emptied the queue after 200, and a ratio of 1 would leave
    // it occupied at 510.
    Render(450);
    // Twice as fast at most: the 1000 frames are gone after 500 frames of output.
    EXPECT_EQ(voice->GetState().buffersQueued, 1u);
    Render(60);
    EXPECT_EQ(voice->GetState().buffersQueued, 0u);
}

TEST_F(AudioEngine, AStoppedEngineMixesNothingAndMovesNothingOn) {
    const std::vector<int16_t> samples = Counting(1000);
    auto voice = Voice();
    voice->SubmitSourceBuffer(BufferOf(samples));
    voice->Start();
    Render(100);
    engine->StopEngine();
    // Rendering still succeeds on a stopped engine. The 2000 frames are more than the 900 left in
    // the buffer, so a voice that moved on would have finished.
    EXPECT_EQ(Peak(Render(2000), 0), 0.0f);
    EXPECT_EQ(voice->GetState().buffersQueued, 1u);
    ASSERT_EQ(engine->StartEngine(), os::S_OK);
    ExpectFrames(Render(100), 0, 100, 100);
}

TEST(AudioEngineVoices, OutliveTheirEngine) {
    std::unique_ptr<audio::Engine> engine;
    ASSERT_EQ(audio::Engine::Create(audio::Output::Manual, engine), os::S_OK);
    std::unique_ptr<audio::SourceVoice> voice;
    ASSERT_EQ(engine->CreateSourceVoice(voice, audio::Pcm16Format(1, 22050), 0, 2.0f), os::S_OK);
    // The voice is asked for its state, and later destroyed, when the engine object is already
    // gone.
    engine.reset();
    EXPECT_EQ(voice->GetState().buffersQueued, 0u);
}

}  // namespace
