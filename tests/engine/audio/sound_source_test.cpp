/*
 * Checks how a sound source is taken from the manager, filled from a wave file and released again.
 * A test writes a file into one of the fixture's folders, asks the manager for a source and calls
 * LoadWav, then reads the source's public fields or searches the system log. Loading is what puts
 * a source in use, so a later allocation hands out a different one, and Unload makes it available
 * again. The log is read as one growing text, which is why the counts of its messages rise through
 * a test.
 */
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "engine/audio/audio_manager.h"
#include "platform/os/text.h"
#include "tests/engine/audio/audio_fixture.h"
#include "tests/support/wave_writer.h"

namespace {

using testsupport::Pcm16Bytes;
using testsupport::WaveWriter;

class SoundSource : public zovk::test::AudioFixture {
protected:
    // Rewrites the same sound.wav and loads it into a newly allocated source, so one test can call
    // this several times with different contents. A source has to be free at the call. The source
    // is returned even after a refused load, so that the fields it was left with can be examined.
    CSoundSource& Load(const std::vector<uint8_t>& file, bool streamed, bool expected) {
        WriteSound("project", "sound.wav", file);
        CSoundSource* source = manager->AllocateSoundSource();
        EXPECT_EQ(source->LoadWav(u"sound.wav", streamed), expected);
        return *source;
    }

    static size_t Count(const std::string& text, const std::string& line) {
        size_t count = 0;
        for (size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + 1)) ++count;
        return count;
    }

    const std::vector<int16_t> samples = testsupport::CountingStereo(300);
};

TEST_F(SoundSource, LoadsTheFormatAndTheWholeDataOfASourceThatIsNotStreamed) {
    CSoundSource& source = Load(testsupport::Pcm16Wave(2, 22050, samples), false, true);
    EXPECT_EQ(std::u16string(source.fileName), u"sound.wav");
    EXPECT_EQ(source.format.formatTag, audio::kFormatPcm);
    EXPECT_EQ(source.format.channels, 2);
    EXPECT_EQ(source.format.samplesPerSecond, 22050u);
    EXPECT_EQ(source.format.bitsPerSample, 16);
    // The offset is that of the data chunk's header, not of its samples: 12 bytes of RIFF header,
    // 8 of format chunk header and 16 of format make 36.
    EXPECT_EQ(source.dataOffset, 36);
    EXPECT_EQ(source.data, Pcm16Bytes(samples));
    // The buffer points at the source's own bytes rather than at a copy, so the vector must not be
    // resized while the buffer is in use.
    EXPECT_EQ(source.buffer.audioBytes, source.data.size());
    EXPECT_EQ(source.buffer.audioData, source.data.data());
    EXPECT_EQ(source.buffer.flags, audio::kEndOfStream);
    EXPECT_TRUE(source.IsInUse());
}

TEST_F(SoundSource, WalksOddChunksAndLongFormatsAndTakesWhatThereIsOfShortData) {
    const std::vector<uint8_t> bytes = Pcm16Bytes(samples);
    // RIFF pads a chunk of odd length to an even one, so the walk has to step over 8 + 3 + 1 = 12
    // bytes here; without the pad byte it would miss the format chunk.
    const std::vector<uint8_t> odd = {1, 2, 3};
    // A format longer than the room for it: the first 40 bytes are taken.
    CSoundSource& longFormat =
        Load(WaveWriter().Chunk("LIST", odd).Format(1, 2, 44100, 16, 50).Data(bytes).Bytes(), false, true);
    EXPECT_EQ(longFormat.format.channels, 2);
    // RIFF header, padded LIST chunk, format header and format body give 82. The walk goes by the
    // length the file states, 50, not by the 40 bytes that were kept.
    EXPECT_EQ(longFormat.dataOffset, 12 + 12 + 8 + 50);
    EXPECT_EQ(longFormat.data, bytes);

    // An odd 101 bytes is no whole number of 4-byte stereo frames, and the load is expected to
    // keep them without rounding down.
    const std::vector<uint8_t> part(bytes.begin(), bytes.begin() + 101);
    CSoundSource& shortData =
        Load(WaveWriter().Format(1, 2, 44100, 16).CutChunk("data", 1u << 30, part).Bytes(), false, true);
    EXPECT_EQ(shortData.data, part);
}

TEST_F(SoundSource, RefusesWhatIsNotAWaveFileButKeepsItsNameForStreaming) {
    const struct {
        const char* name;
        std::vector<uint8_t> file;
    } cases[] = {
        {"other form", WaveWriter("WAVX").Format(1, 2, 44100, 16).Data(Pcm16Bytes(samples)).Bytes()},
        {"no format", WaveWriter().Data(Pcm16Bytes(samples)).Bytes()},
        {"no data", WaveWriter().Format(1, 2, 44100, 16).Bytes()},
        {"not a RIFF file", {'O', 'g', 'g', 'S', 0, 2, 0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        // A refused load still leaves the source in use, with its name and streamed flag set, so
        // it goes on occupying a place among the sources.
        CSoundSource& source = Load(c.file, true, false);
        EXPECT_EQ(std::u16string(source.fileName), u"sound.wav") << c.name;
        EXPECT_TRUE(source.streamed) << c.name;
        EXPECT_TRUE(source.data.empty()) << c.name;
        EXPECT_TRUE(source.IsInUse()) << c.name;
    }
}

// The sound plays nothing then; the system log names the file so that its author can mend it.
TEST_F(SoundSource, AWaveFileThatCannotBeReadOrIsCutIsNamedButAnOggFileIsNot) {
    const std::string named = "Error: Damaged file " + os::Utf16ToUtf8(folder.Wide(u"project")) + "\\audio\\";
    Load({}, false, false);
    EXPECT_NE(SystemLog().find(named + "sound.wav, byte 0: no \"fmt \" chunk of a wave file.\n"), std::string::npos)
        << SystemLog();
    Load(WaveWriter().Format(1, 2, 44100, 16).Bytes(), false, false);
    EXPECT_NE(SystemLog().find(named + "sound.wav, byte 0: no \"data\" chunk of a wave file.\n"), std::string::npos)
        << SystemLog();
    const std::vector<uint8_t> part(101, 7);
    CSoundSource& cut = Load(WaveWriter().Format(1, 2, 44100, 16).CutChunk("data", 1000, part).Bytes(), false, true);
    EXPECT_EQ(cut.data, part) << "what there is plays";
    EXPECT_NE(SystemLog().find(named + "sound.wav, byte 0: its \"data\" chunk claims 1000 bytes, of which the file holds "
                                       "101.\n"),
              std::string::npos)
        << SystemLog();
    // The contents are no Ogg stream either, so the silence cannot come from a signature in the
    // file. The file does exist in the project folder, so no report of a missing file names it.
    WriteSound("project", "music.OGG", std::vector<uint8_t>(40, 'x'));
    EXPECT_FALSE(manager->AllocateSoundSource()->LoadWav(u"music.OGG", true));
    EXPECT_EQ(SystemLog().find("music.OGG"), std::string::npos) << SystemLog();
}

TEST_F(SoundSource, AStreamedSourceKeepsWhereItsDataLiesButNotTheData) {
    // The LIST chunk behind the data makes the end of the data differ from the end of the file.
    // dataEnd is the chunk's offset 36, plus its 8-byte header, plus two bytes a sample.
    CSoundSource& source =
        Load(WaveWriter().Format(1, 2, 44100, 16).Data(Pcm16Bytes(samples)).Chunk("LIST", std::vector<uint8_t>(9, 0)).Bytes(),
             true, true);
    EXPECT_TRUE(source.data.empty());
    EXPECT_EQ(source.dataOffset, 36);
    EXPECT_EQ(source.dataEnd, 44 + static_cast<int64_t>(samples.size() * 2));
}

TEST_F(SoundSource, LooksInTheProjectThenTheDataThenTheProgramFolder) {
    const std::vector<uint8_t> file = testsupport::Pcm16Wave(1, 8000, samples);
    WriteSound("program", "only-program.wav", file);
    WriteSound("data", "in-data.wav", file);
    // The same name lies in two folders, so the number of misses tells which copy was reached
    // first.
    WriteSound("program", "in-data.wav", file);
    CSoundSource* source = manager->AllocateSoundSource();
    ASSERT_TRUE(source->LoadWav(u"only-program.wav", false));
    // One miss in the project and one in the data folder come before the hit in the program
    // folder.
    EXPECT_EQ(Count(SystemLog(), "File not found ("), 2u) << SystemLog();
    EXPECT_NE(SystemLog().find("project\\audio\\only-program.wav"), std::string::npos) << SystemLog();
    EXPECT_NE(SystemLog().find("data\\audio\\only-program.wav"), std::string::npos) << SystemLog();

    ASSERT_TRUE(manager->AllocateSoundSource() != source);
    EXPECT_TRUE(manager->AllocateSoundSource()->LoadWav(u"in-data.wav", false));
    // A single further miss, in the project, takes the count from 2 to 3; passing over the data
    // folder as well would have made it 4.
    EXPECT_EQ(Count(SystemLog(), "File not found ("), 3u) << SystemLog();

    // Missing everywhere: the program folder's path is tried without a report of its own.
    EXPECT_FALSE(manager->AllocateSoundSource()->LoadWav(u"nowhere.wav", false));
    EXPECT_EQ(Count(SystemLog(), "File not found ("), 5u) << SystemLog();
}

TEST_F(SoundSource, LoadsNothingWhileTheManagerIsNotInitialised) {
    CAudioManager idle;
    // The file is in place, so the load can fail only because this manager was never initialised.
    WriteSound("project", "sound.wav", testsupport::Pcm16Wave(1, 8000, samples));
    CSoundSource* source = idle.AllocateSoundSource();
    ASSERT_NE(source, nullptr);
    EXPECT_FALSE(source->LoadWav(u"sound.wav", false));
    EXPECT_FALSE(source->IsInUse());
    EXPECT_EQ(idle.PlaySound(source, kPlayOneShot, 1.0f, 0), kNoVoice);
}

TEST_F(SoundSource, OfferedOnlyWhileOneIsFree) {
    WriteSound("project", "sound.wav", testsupport::Pcm16Wave(1, 8000, samples));
    std::vector<CSoundSource*> taken;
    for (int i = 0; i < kSoundSourceCount; ++i) {
        CSoundSource* source = manager->AllocateSoundSource();
        ASSERT_NE(source, nullptr) << i;
        source->LoadWav(u"sound.wav", false);
        taken.push_back(source);
    }
    EXPECT_EQ(manager->AllocateSoundSource(), nullptr);
    EXPECT_NE(SystemLog().find("Error: No Free SoundSource instances.\n"), std::string::npos) << SystemLog();
    // With the pool used up, the source just unloaded is the one free entry, so the next
    // allocation must return that very pointer.
    taken[17]->Unload();
    EXPECT_EQ(manager->AllocateSoundSource(), taken[17]);
}

TEST_F(SoundSource, UnloadingReleasesEveryVoiceThatPlaysIt) {
    CSoundSource* tone = LoadTone();
    CSoundSource* other = LoadTone(u"other.wav");
    const int32_t first = manager->PlaySound(tone, 0, 0.5f, 0);
    const int32_t second = manager->PlaySound(tone, kPlayLooping, 0.5f, 0);
    const int32_t third = manager->PlaySound(other, 0, 0.5f, 0);
    for (int32_t handle : {first, second, third}) manager->StartVoice(handle);
    tone->Unload();
    EXPECT_FALSE(tone->IsInUse());
    EXPECT_FALSE(manager->IsVoicePlaying(first));
    EXPECT_FALSE(manager->IsVoicePlaying(second));
    // The handle outlives the unloading: the voice has stopped but stays valid, so a caller still
    // holding it can go on asking about it.
    EXPECT_TRUE(manager->IsVoiceValid(first));
    EXPECT_TRUE(manager->IsVoicePlaying(third));
}

}  // namespace
