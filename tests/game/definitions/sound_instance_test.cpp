/*
 * Follows a sound's instance from creation to release, and with it the audio source it takes and
 * the voices it plays. LoadSounds fills the bank, CreateInstances gives each sound an instance
 * with a source from the audio manager, and Play returns the handle of a voice. The checks look at
 * the voice through that handle and at the number of sources in use, since a source kept after a
 * release would be lost to later sounds.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/definitions/sound_bank.h"
#include "tests/game/definitions/sound_fixture.h"

namespace {

using testsupport::SoundOf;
using testsupport::SoundRecord;

class SoundInstances : public zovk::test::SoundFixture {
protected:
    void SetUp() override {
        SoundFixture::SetUp();
        WriteTones({"a.wav", "b.wav"});
    }

    void LoadSounds(const std::vector<SoundRecord>& sounds) {
        ASSERT_TRUE(LoadBank(testsupport::SoundBankFile(sounds, {})));
    }

    // Counts the sources in use by taking every free one until the manager has none left, then
    // subtracting these from the total.
    static int UsedSources(CAudioManager& audio) {
        std::vector<CSoundSource*> free;
        while (CSoundSource* source = audio.AllocateSoundSource()) {
            free.push_back(source);
            // The file name marks the source as taken; without it the manager could hand out the
            // same one again and the loop would not end.
            source->fileName[0] = u'x';
        }
        // Clears the marks, so that counting leaves the manager as it was.
        for (CSoundSource* source : free) source->fileName[0] = u'\0';
        return kSoundSourceCount - static_cast<int>(free.size());
    }
};

TEST_F(SoundInstances, PlayWithTheSoundsFlagsRangeAndARaisedPitch) {
    // The positional flag works the other way round from the rest: a sound that is not positional
    // adds kPlayNotPositional.
    const struct {
        bool streamed;
        bool positional;
        bool looping;
        int32_t flags;
    } cases[] = {
        {false, true, false, kPlayOneShot},
        {true, true, false, kPlayOneShot | kPlayStreamed},
        {false, false, false, kPlayOneShot | kPlayNotPositional},
        {false, true, true, kPlayOneShot | kPlayLooping},
        {true, false, true, kPlayOneShot | kPlayStreamed | kPlayNotPositional | kPlayLooping},
    };
    for (const auto& c : cases) {
        SoundRecord record = SoundOf(1, u"a", u"a.wav");
        record.streamed = c.streamed;
        record.positional = c.positional;
        record.looping = c.looping;
        record.minimumDistance = 30.0f;
        record.maximumDistance = 600.0f;
        record.pitchVariation = 10.0f;
        LoadSounds({record});
        bank.CreateInstances();
        // Draw 16384 is about half the range, so a variation of 10 percent raises the pitch by
        // about 0.05.
        os::SeedRandom(zovk::test::SeedForDraw(16384));
        const int32_t handle = bank.FindSound(1)->Play(0.25f);
        ASSERT_GE(handle, 3) << c.flags;
        const CAudioVoice& voice = *manager->FindVoice(handle);
        EXPECT_EQ(voice.playFlags, c.flags);
        EXPECT_EQ(voice.priority, 0.25f);
        EXPECT_TRUE(manager->IsVoicePlaying(handle)) << c.flags;
        if (!c.streamed) {
            EXPECT_NEAR(voice.pitch, 16384.0f / 32767.0f * 10.0f / 100.0f, 1e-6) << c.flags;
        }
        if (c.positional && !c.streamed) {
            EXPECT_EQ(voice.innerRadius, 30.0f);
            EXPECT_EQ(voice.curveDistanceScaler, 600.0f);
        }
        // Stops this case's voice and frees its source before the next case loads its own sound 1.
        bank.ReleaseInstances();
    }
}

TEST_F(SoundInstances, WithoutAnInitialisedManagerNothingLoadsOrPlays) {
    LoadSounds({SoundOf(1, u"a", u"a.wav")});
    // Shut down after the load, so the instances are still created but get no source.
    manager->Shutdown();
    bank.CreateInstances();
    const SoundDef& sound = *bank.FindSound(1);
    ASSERT_NE(sound.instance, nullptr);
    EXPECT_EQ(sound.instance->GetSource(), nullptr);
    EXPECT_EQ(bank.FindSound(1)->Play(1.0f), kNoVoice);

    // This sound belongs to no bank and was never given an instance.
    SoundDef alone;
    EXPECT_EQ(alone.Play(1.0f), kNoVoice);
}

TEST_F(SoundInstances, CreatingThemAgainReleasesTheOldOnesAndTheirSources) {
    std::vector<SoundRecord> sounds;
    for (int32_t id = 0; id < 200; ++id) sounds.push_back(SoundOf(id, u"a", id % 2 ? u"a.wav" : u"b.wav"));
    LoadSounds(sounds);
    bank.CreateInstances();
    const int32_t handle = bank.FindSound(3)->Play(0.5f);
    bank.CreateInstances();
    EXPECT_EQ(SystemLog().find("No Free SoundSource instances."), std::string::npos);
    // One source for each sound, although they share two files. Had the second call kept the old
    // instances, 400 would be taken or the manager would have run out.
    EXPECT_EQ(UsedSources(*manager), 200);
    // The voice belonged to an old instance and was stopped with it.
    EXPECT_FALSE(manager->IsVoicePlaying(handle));
    EXPECT_NE(bank.FindSound(199)->instance->GetSource(), nullptr);
}

TEST_F(SoundInstances, AReleasedInstanceNeverUnloadsASourceThatAnotherTookSince) {
    LoadSounds({SoundOf(1, u"a", u"a.wav"), SoundOf(2, u"b", u"b.wav")});
    bank.CreateInstances();
    SoundDef& first = *bank.FindSound(1);
    SoundDef& second = *bank.FindSound(2);
    CSoundSource* source = first.instance->GetSource();
    // Frees the source while the instance object lives on, so the second sound can take it on the
    // next line.
    first.instance->Release();
    second.instance->LoadSource();
    ASSERT_EQ(second.instance->GetSource(), source);
    // Destroying the instance releases it a second time, now that the source it once had belongs
    // to the other sound.
    first.instance.reset();
    EXPECT_TRUE(source->IsInUse());
    EXPECT_GE(second.Play(0.5f), 3);
}

TEST_F(SoundInstances, ReleasingThemStopsEveryVoiceAndFreesEverySource) {
    SoundRecord looping = SoundOf(1, u"a", u"a.wav");
    // A looping voice does not end by itself, so its stop below must come from the release.
    looping.looping = true;
    LoadSounds({looping});
    bank.CreateInstances();
    const int32_t handle = bank.FindSound(1)->Play(1.0f);
    ASSERT_TRUE(manager->IsVoicePlaying(handle));
    bank.ReleaseInstances();
    EXPECT_EQ(bank.FindSound(1)->instance, nullptr);
    EXPECT_FALSE(manager->IsVoicePlaying(handle));
    EXPECT_EQ(UsedSources(*manager), 0);
}

TEST_F(SoundInstances, ForgetHandlesThatNoLongerNameAVoice) {
    LoadSounds({SoundOf(1, u"a", u"a.wav")});
    bank.CreateInstances();
    SoundDef& sound = *bank.FindSound(1);
    const int32_t first = sound.Play(1.0f);
    manager->StopAllVoices();
    // The first handle's slot goes to the other play, so the handle names nothing now.
    const int32_t second = sound.Play(1.0f);
    EXPECT_FALSE(manager->IsVoiceValid(first));
    // Old handles are dropped before the new voice is found. At the second play the first handle
    // was still valid, and it lost its slot only afterwards, so it stays until the third play.
    EXPECT_EQ(sound.instance->GetHandles(), std::deque<int32_t>({first, second}));
    const int32_t third = sound.Play(1.0f);
    EXPECT_EQ(sound.instance->GetHandles(), std::deque<int32_t>({second, third}));
}

TEST_F(SoundInstances, ASoundWhoseFileDidNotLoadGetsAVoiceThatIsReleasedAtOnce) {
    LoadSounds({SoundOf(1, u"missing", u"missing.wav")});
    bank.CreateInstances();
    const int32_t handle = bank.FindSound(1)->Play(1.0f);
    // Play still took a voice slot for the sound, but nothing could be started on it.
    EXPECT_FALSE(manager->IsVoicePlaying(handle));
    EXPECT_NE(SystemLog().find("Unable to create source voice."), std::string::npos) << SystemLog();
    // The update gives the slot back; the handle still finds it, no longer in use.
    manager->Update(10);
    EXPECT_FALSE(manager->FindVoice(handle)->inUse);
}

TEST_F(SoundInstances, TheBankRemovesOnlyItsOwnCuesAndClearsEverything) {
    ASSERT_TRUE(LoadBank(testsupport::SoundBankFile({SoundOf(1, u"a", u"a.wav")}, {{5, u"x", {}, 0, 0.0f}, {6, u"y", {}, 0, 0.0f}})));
    SoundCue stranger;
    // A cue that the bank does not hold is ignored, so the count stays at 2.
    bank.RemoveCue(&stranger);
    EXPECT_EQ(bank.GetCueCount(), 2);
    bank.RemoveCue(bank.FindCue(5));
    EXPECT_EQ(bank.GetCueCount(), 1);
    EXPECT_EQ(bank.FindCue(5), nullptr);
    EXPECT_NE(bank.FindCue(6), nullptr);
    // Gives Clear a source to release, which the last check counts.
    bank.CreateInstances();
    bank.Clear();
    EXPECT_TRUE(bank.GetSounds().empty());
    EXPECT_TRUE(bank.GetCues().empty());
    EXPECT_EQ(bank.GetSoundCount(), 0);
    EXPECT_EQ(bank.GetCueCount(), 0);
    EXPECT_EQ(UsedSources(*manager), 0);
}

}  // namespace
