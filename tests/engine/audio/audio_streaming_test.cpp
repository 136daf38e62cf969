/*
 * Plays streamed WAV and Ogg Vorbis files from the project folder and compares the rendered output
 * with the samples that were written. WAV output is checked frame by frame, because 16-bit samples
 * over 32768 are exact as floats; Vorbis is lossy, so there only peaks and zero crossings are
 * checked. PlayFrames alternates mixing with manager updates, and the tests render past the end of
 * the data so that the release of a finished voice shows too.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/audio_manager.h"
#include "tests/engine/audio/audio_fixture.h"
#include "tests/engine/ogg_fixture.h"
#include "tests/support/wave_writer.h"

namespace {

using testsupport::Pcm16Bytes;
using testsupport::WaveWriter;

// A streamed WAV starts this many frames into its 16-bit stereo samples.
constexpr size_t kSkippedFrames = 6392 / 4;

class AudioStreaming : public zovk::test::AudioFixture {
protected:
    // The result of LoadWav is not checked, because Ogg files and missing files go through here as
    // well; the tests judge by what the voice then does.
    CSoundSource* Streamed(const std::string& name, const std::vector<uint8_t>& file) {
        WriteSound("project", name, file);
        CSoundSource* source = manager->AllocateSoundSource();
        source->LoadWav(os::Utf8ToUtf16(name).c_str(), true);
        return source;
    }

    // Every voice here is streamed and not positional, so a stereo frame reaches the output
    // unchanged and can be compared exactly. The flags passed in add only one-shot or looping.
    int32_t Start(CSoundSource* source, int32_t flags) {
        const int32_t handle = manager->PlaySound(source, flags | kPlayStreamed | kPlayNotPositional, 1.0f, 0);
        manager->StartVoice(handle);
        return handle;
    }

    // Whether a frame of output is the frame of CountingStereo.
    static bool IsCountingFrame(const std::vector<float>& out, size_t at, size_t frame) {
        const std::vector<int16_t> expected = testsupport::CountingStereo(frame + 1);
        return out[at * 2] == expected[frame * 2] / 32768.0f && out[at * 2 + 1] == expected[frame * 2 + 1] / 32768.0f;
    }

    // The first frame of out that is not the expected one, or out's length.
    static size_t FirstMismatch(const std::vector<float>& out, const std::vector<int16_t>& samples, size_t firstFrame,
                                size_t loopFrames) {
        const size_t frames = out.size() / 2;
        for (size_t i = 0; i < frames; ++i) {
            // With loopFrames set, output wraps back to firstFrame and not to the start of the
            // file: with 1598 and 3000, output frame 3000 is expected to be sample frame 1598
            // again. Zero means no loop.
            const size_t frame = firstFrame + (loopFrames ? i % loopFrames : i);
            // Running out of expected samples counts as a mismatch, so for a stream without a loop
            // the result is the number of frames played correctly.
            if (frame >= samples.size() / 2) return i;
            if (out[i * 2] != samples[frame * 2] / 32768.0f || out[i * 2 + 1] != samples[frame * 2 + 1] / 32768.0f) {
                return i;
            }
        }
        return frames;
    }
};

TEST_F(AudioStreaming, PlaysTheDataFromItsFirstBufferToTheEndOfTheDataChunkAndIsReleased) {
    const std::vector<int16_t> samples = testsupport::CountingStereo(40000);
    // If these bytes were played as samples, each would be 0x7F7F, close to full scale, so reading
    // past the data chunk could not pass for silence.
    const std::vector<uint8_t> trailing(4000, 0x7F);
    CSoundSource* source = Streamed(
        "music.wav", WaveWriter().Format(1, 2, 44100, 16).Data(Pcm16Bytes(samples)).Chunk("LIST", trailing).Bytes());
    const int32_t handle = Start(source, kPlayOneShot);
    ASSERT_TRUE(manager->IsVoicePlaying(handle));

    // 120 frames of 441 make 52920, well past the 38402 (40000 - 1598) that the stream has to
    // play.
    const std::vector<float> out = PlayFrames(120);
    const size_t played = 40000 - kSkippedFrames;
    EXPECT_EQ(FirstMismatch(out, samples, kSkippedFrames, 0), played);
    // After the data the rest of the last buffer is silence, not the chunk that follows.
    const std::vector<float> after(out.begin() + played * 2, out.end());
    EXPECT_EQ(Peak(after), 0.0f);
    EXPECT_FALSE(manager->IsVoicePlaying(handle));
    EXPECT_FALSE(manager->FindVoice(handle)->inUse);
    EXPECT_TRUE(manager->IsVoiceValid(handle));
}

TEST_F(AudioStreaming, ALoopingStreamStartsAgainAfterItsData) {
    const size_t loopFrames = 3000;
    const std::vector<int16_t> samples = testsupport::CountingStereo(kSkippedFrames + loopFrames);
    CSoundSource* source = Streamed("loop.wav", testsupport::Pcm16Wave(2, 44100, samples));
    const int32_t handle = Start(source, kPlayOneShot | kPlayLooping);
    // This renders 66150 frames, a little over 22 passes through the 3000-frame loop, and every
    // one of them has to match without a gap at the joins.
    const std::vector<float> out = PlayFrames(150);
    EXPECT_EQ(FirstMismatch(out, samples, kSkippedFrames, loopFrames), out.size() / 2);
    EXPECT_TRUE(manager->IsVoicePlaying(handle));
}

TEST_F(AudioStreaming, AStreamWithNothingToLoopEnds) {
    // 799 frames are fewer than the 1598 that a streamed WAV skips, so there is no data to play or
    // to go back to. The looping flag must not keep such a voice alive.
    const std::vector<int16_t> samples = testsupport::CountingStereo(kSkippedFrames / 2);
    CSoundSource* source = Streamed("empty.wav", testsupport::Pcm16Wave(2, 44100, samples));
    const int32_t handle = Start(source, kPlayOneShot | kPlayLooping);
    EXPECT_EQ(Peak(PlayFrames(40)), 0.0f);
    EXPECT_FALSE(manager->IsVoiceValid(handle) && manager->FindVoice(handle)->inUse);
}

TEST_F(AudioStreaming, PlaysAndLoopsOggVorbis) {
    const std::vector<int16_t> tone = testsupport::SineTone(440.0, 44100, 22050, 1, 0.5);
    const std::vector<uint8_t> ogg = zovk::test::EncodeOggVorbis(tone, 1, 44100);
    ASSERT_FALSE(ogg.empty());
    // An Ogg Vorbis file is no wave file, but its name stays for streaming.
    CSoundSource* once = Streamed("tone.ogg", ogg);
    EXPECT_TRUE(once->IsInUse());
    const int32_t handle = Start(once, kPlayOneShot);
    ASSERT_TRUE(manager->IsVoicePlaying(handle));
    EXPECT_EQ(manager->FindVoice(handle)->ogg, 1);

    // 22050 frames of tone, then silence to the end of the 64 KiB buffer: 32768 frames.
    const std::vector<float> out = PlayFrames(80);
    // Both ranges keep about 1000 frames away from the start and end of the tone, where the
    // encoded signal need not be clean.
    const std::vector<float> sounding(out.begin() + 1000 * 2, out.begin() + 21000 * 2);
    const std::vector<float> silent(out.begin() + 23000 * 2, out.begin() + 32000 * 2);
    EXPECT_GT(Peak(sounding), 0.2f);
    EXPECT_LT(Peak(silent), 0.01f);
    int crossings = 0;
    // Stepping by two looks at the left channel alone. A sine crosses zero twice per period, which
    // gives 399 crossings in 20000 frames at 440 Hz.
    for (size_t i = 2; i < sounding.size(); i += 2) crossings += (sounding[i - 2] < 0.0f) != (sounding[i] < 0.0f);
    EXPECT_NEAR(crossings, 2 * 440 * 20000 / 44100, 8);
    EXPECT_FALSE(manager->IsVoicePlaying(handle));
    EXPECT_FALSE(manager->FindVoice(handle)->inUse);

    // The upper-case extension has to be taken as Ogg too.
    CSoundSource* looped = Streamed("loop.OGG", ogg);
    const int32_t loop = Start(looped, kPlayOneShot | kPlayLooping);
    const std::vector<float> longer = PlayFrames(200);
    // The tone is 22050 frames long, so sound this late can only come from a repeat.
    EXPECT_GT(Peak(std::vector<float>(longer.begin() + 60000 * 2, longer.begin() + 80000 * 2)), 0.2f);
    EXPECT_TRUE(manager->IsVoicePlaying(loop));
}

TEST_F(AudioStreaming, AStreamThatCannotBeOpenedIsLoggedAndItsOneShotVoiceReleased) {
    // This file exists but holds no Ogg data, so it gets past opening the file and fails at the
    // decoder, with a different message from the missing one.
    WriteSound("project", "broken.ogg", std::vector<uint8_t>(5000, 'x'));
    const struct {
        const char16_t* name;
        const char* logged;
    } cases[] = {
        {u"missing.wav", nullptr},
        {u"missing.ogg", "Error: Unable to open Ogg audio file "},
        {u"broken.ogg", "Error: Unable to open Ogg callbacks. ("},
    };
    for (const auto& c : cases) {
        CSoundSource* source = manager->AllocateSoundSource();
        source->LoadWav(c.name, true);
        const int32_t handle = Start(source, kPlayOneShot);
        EXPECT_FALSE(manager->IsVoicePlaying(handle));
        if (c.logged != nullptr) {
            EXPECT_NE(SystemLog().find(c.logged), std::string::npos) << SystemLog();
        }
        // A voice whose stream failed is not playing, but its slot is given back by the next
        // update, as with a voice that has played to its end.
        manager->Update(10);
        EXPECT_FALSE(manager->FindVoice(handle)->inUse);
    }
}

}  // namespace
