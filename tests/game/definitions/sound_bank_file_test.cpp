/*
 * Loads sound bank files written for each test and checks what the bank holds afterwards and what
 * the user and the log are told. Most tests build a file, either from whole records or value by
 * value when it has to be malformed, and pass it to LoadBank, which writes it to disk and loads it
 * into the fixture's bank. The checks then read the bank by id, the captured message boxes and the
 * system log. A refused header leaves the previous bank in place, while a file that ends too early
 * has already replaced it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/definitions/sound_bank.h"
#include "platform/os/text.h"
#include "tests/game/definitions/sound_fixture.h"

namespace {

using testsupport::BinaryWriter;
using testsupport::CueRecord;
using testsupport::SoundOf;
using testsupport::SoundRecord;


class SoundBankFile : public zovk::test::SoundFixture {
protected:
    // A bank of two sounds and one cue, to see that a failed load leaves it alone.
    void LoadFirstBank() {
        // Later checks tell the old bank from a new one by these ids: sounds 1 and 2 and cue 5 are
        // found only while this bank is held.
        ASSERT_TRUE(LoadBank(testsupport::SoundBankFile(
            {SoundOf(1, u"first", u"a.wav"), SoundOf(2, u"second", u"b.wav")}, {{5, u"cue", {{1, 1.0f, 0.0f}}, 0, 0.5f}})));
    }

    // The format's message, with the file after it.
    bool LoggedUnexpectedEnd() const {
        // The message carries the path given to Load, so this has to be the same name that
        // LoadBank writes.
        const std::string line =
            "Error: Unexpected end of Sound file. (" + os::Utf16ToUtf8(folder.Wide(u"bank.zvs")) + ")\n";
        return SystemLog().find(line) != std::string::npos;
    }
};

// More records than a few blocks hold, a load over a bank and cues removed between the others:
// every record keeps its own values where it was read.
TEST_F(SoundBankFile, ManyRecordsKeepTheirValuesThroughRemovalsAndALoadAgain) {
    // The id is repeated in the name's digit, the entry's sound and the stored value, so a record
    // that took another's values shows up. Sound 1007, for example, is named "s7".
    const auto file = [](int32_t first) {
        std::vector<SoundRecord> sounds;
        std::vector<CueRecord> cues;
        for (int32_t id = first; id < first + 100; ++id) {
            sounds.push_back(SoundOf(id, u"s" + std::u16string(1, static_cast<char16_t>(u'0' + id % 10)), u"a.wav"));
            cues.push_back(CueRecord{id, u"c", {{id, 1.0f, 0.0f}}, id, 0.5f});
        }
        return testsupport::SoundBankFile(sounds, cues);
    };
    ASSERT_TRUE(LoadBank(file(0)));
    ASSERT_TRUE(LoadBank(file(1000)));
    EXPECT_EQ(bank.FindSound(5), nullptr) << "a load replaces what the bank held";
    // This takes out 1000, 1003 and so on up to 1099, which is 34 cues, and leaves 66 of the 100.
    for (int32_t id = 1000; id < 1100; id += 3) bank.RemoveCue(bank.FindCue(id));
    EXPECT_EQ(bank.GetCueCount(), 66);
    for (int32_t id = 1000; id < 1100; ++id) {
        const SoundDef* sound = bank.FindSound(id);
        ASSERT_NE(sound, nullptr) << id;
        EXPECT_EQ(sound->name[1], static_cast<char16_t>(u'0' + id % 10)) << id;
        const SoundCue* cue = bank.FindCue(id);
        // 1000 % 3 is 1, so the ids with remainder 1 are the removed ones.
        if (id % 3 == 1000 % 3) {
            EXPECT_EQ(cue, nullptr) << id;
            continue;
        }
        ASSERT_NE(cue, nullptr) << id;
        EXPECT_EQ(cue->entries[0].soundId, id);
        EXPECT_EQ(cue->storedValue, id);
    }
}

TEST_F(SoundBankFile, ReadsEverySoundAndCueField) {
    SoundRecord sound{42, u"Laser", u"laser.ogg", 0.8f, 0.25f, 12.0f, 340.0f, false, true, true, 7.5f, u"note"};
    CueRecord cue{9, u"Fire", {{42, 2.0f, 0.5f}, {-1, 0.25f, 3.0f}}, 77, 0.6f};
    ASSERT_TRUE(LoadBank(testsupport::SoundBankFile({sound}, {cue}, 123)));
    EXPECT_EQ(bank.GetSoundCount(), 1);
    EXPECT_EQ(bank.GetCueCount(), 1);
    EXPECT_EQ(bank.GetStoredValue(), 123);
    const SoundDef* read = bank.FindSound(42);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(std::u16string(read->name), u"Laser");
    EXPECT_EQ(std::u16string(read->fileName), u"laser.ogg");
    // Exact comparison is right for these floats: they are written and read back without
    // arithmetic in between.
    EXPECT_EQ(read->volume, 0.8f);
    EXPECT_EQ(read->flatValue, 0.25f);
    EXPECT_EQ(read->minimumDistance, 12.0f);
    EXPECT_EQ(read->maximumDistance, 340.0f);
    EXPECT_FALSE(read->positional);
    EXPECT_TRUE(read->looping);
    EXPECT_TRUE(read->streamed);
    EXPECT_EQ(read->pitchVariation, 7.5f);
    EXPECT_EQ(std::u16string(read->text), u"note");
    // Loading reads the records only; an instance exists after CreateInstances.
    EXPECT_EQ(read->instance, nullptr);
    const SoundCue* readCue = bank.FindCue(9);
    ASSERT_NE(readCue, nullptr);
    EXPECT_EQ(std::u16string(readCue->name), u"Fire");
    EXPECT_EQ(readCue->entryCount, 2);
    EXPECT_EQ(readCue->entries[0].soundId, 42);
    EXPECT_EQ(readCue->entries[0].weight, 2.0f);
    EXPECT_EQ(readCue->entries[0].minimumInterval, 0.5f);
    // The second entry's sound id is -1, the same as an unused entry has, so its interval is what
    // proves that it was read.
    EXPECT_EQ(readCue->entries[1].minimumInterval, 3.0f);
    EXPECT_EQ(readCue->entries[2].soundId, -1);
    EXPECT_EQ(readCue->storedValue, 77);
    EXPECT_EQ(readCue->priority, 0.6f);
    EXPECT_FALSE(LoggedUnexpectedEnd());
    EXPECT_TRUE(boxes.empty());
}

TEST_F(SoundBankFile, AMissingFileOrABadHeaderChangesNothing) {
    LoadFirstBank();
    // A file that cannot be found fails without a message box, unlike the two bad headers below.
    EXPECT_FALSE(bank.Load(folder.Wide(u"missing.zvs")));
    EXPECT_TRUE(boxes.empty());

    BinaryWriter wrongDigit;
    // After the header come zero sounds, zero cues, one more number and the trailer, so only the
    // header can be the reason for the refusal.
    wrongDigit.Bytes("ZelvoraSound000.001.002").Int32(0).Int32(0).Int32(10).SoundBankTrailer();
    EXPECT_FALSE(LoadBank(wrongDigit));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].text.find(u"bank.zvs is not a valid Quillmoor file, or could not be read.\nPlease check you "
                                 u"have selected the correct file."),
              std::u16string::npos);
    // The file ends inside the header, which counts as a bad header too and brings the second box.
    BinaryWriter tooShort;
    tooShort.Bytes("ZelvoraSound");
    EXPECT_FALSE(LoadBank(tooShort));
    EXPECT_EQ(boxes.size(), 2u);

    EXPECT_EQ(bank.GetSounds().size(), 2u);
    EXPECT_EQ(bank.GetCueCount(), 1);
    EXPECT_NE(bank.FindCue(5), nullptr);
    EXPECT_FALSE(LoggedUnexpectedEnd());
}

TEST_F(SoundBankFile, AMissingTrailerIsLoggedAndKeepsWhatWasRead) {
    LoadFirstBank();
    BinaryWriter file;
    file.SoundBankHeader().Int32(1);
    WriteSoundRecord(file, SoundOf(3, u"third", u"c.wav"));
    file.Int32(1);
    WriteCueRecord(file, {6, u"other", {{3, 1.0f, 0.0f}}, 0, 1.0f});
    // This is the last number before the trailer; the file stops here, with its records complete.
    file.Int32(10);
    EXPECT_FALSE(LoadBank(file));
    EXPECT_TRUE(LoggedUnexpectedEnd());
    EXPECT_TRUE(boxes.empty());
    // One sound, not three: the first bank was dropped before the new records were read, and the
    // failure does not bring it back.
    EXPECT_EQ(bank.GetSounds().size(), 1u);
    EXPECT_NE(bank.FindSound(3), nullptr);
    EXPECT_EQ(bank.FindSound(1), nullptr);
    EXPECT_NE(bank.FindCue(6), nullptr);
}

TEST_F(SoundBankFile, ALengthOutOfRangeReadsNothingAndTheRestComesOutOfStep) {
    BinaryWriter file;
    // Sound 4 has an empty name and then a file name length of 300. The length is refused without
    // skipping the 300 characters, so every later field is read from the wrong place.
    file.SoundBankHeader().Int32(1).Int32(4).Int32(0).Int32(300).Units(std::u16string(300, u'x'));
    file.Float(1.0f).Float(0.0f).Float(100.0f).Float(1000.0f).Byte(1).Byte(0).Byte(0).Float(5.0f).Int32(0);
    file.Int32(0).Int32(10).SoundBankTrailer();
    EXPECT_FALSE(LoadBank(file));
    EXPECT_TRUE(LoggedUnexpectedEnd());
    ASSERT_GE(bank.GetSounds().size(), 1u);
    const SoundDef& sound = *bank.GetSounds().front();
    EXPECT_EQ(sound.id, 4);
    EXPECT_EQ(sound.name[0], u'\0');
    EXPECT_EQ(sound.fileName[0], u'\0');
    // The characters were read as the volume and what follows it.
    EXPECT_NE(sound.volume, 1.0f);
}

TEST_F(SoundBankFile, CountsOutsideTheirRangeReadNoRecords) {
    BinaryWriter file;
    // A sound count of -5 reads no sounds; a cue of 16 entries reads none of them.
    file.SoundBankHeader().Int32(-5).Int32(1);
    // The order is id, name, entry count, stored value and priority, with no entry data written. A
    // reader that took the 16 entries would swallow the last two values, which are checked below.
    file.Int32(8).CountedString(u"big").Int32(16).Int32(3).Float(0.9f);
    file.Int32(10).SoundBankTrailer();
    EXPECT_TRUE(LoadBank(file));
    EXPECT_TRUE(bank.GetSounds().empty());
    // The count is kept as the file gave it, so it can differ from the size of the list.
    EXPECT_EQ(bank.GetSoundCount(), -5);
    const SoundCue* cue = bank.FindCue(8);
    ASSERT_NE(cue, nullptr);
    EXPECT_EQ(cue->entryCount, 16);
    for (const CueEntry& entry : cue->entries) EXPECT_EQ(entry.soundId, -1);
    EXPECT_EQ(cue->storedValue, 3);
    EXPECT_EQ(cue->priority, 0.9f);
    ClockTo(2.0);
    // The cue still claims 16 entries, but none names a sound, so playing it has to end without a
    // voice.
    EXPECT_EQ(bank.FindCue(8)->Play(), kNoVoice);
}

// Both counts promise about two billion records; the load has to end with the data and keep the
// complete records before that point.
TEST_F(SoundBankFile, AbsurdCountsStopAtTheEndOfTheFile) {
    const struct {
        const char* name;
        int32_t sounds;
        bool cueCountAbsurd;
    } cases[] = {{"sound count", 0x7FFFFFFF, false}, {"cue count", 2, true}};
    for (const auto& c : cases) {
        BinaryWriter file;
        file.SoundBankHeader().Int32(c.sounds);
        WriteSoundRecord(file, SoundOf(1, u"one", u"a.wav"));
        WriteSoundRecord(file, SoundOf(2, u"two", u"b.wav"));
        if (c.cueCountAbsurd) {
            file.Int32(0x7FFFFFFF);
            WriteCueRecord(file, {4, u"cue", {{1, 1.0f, 0.0f}}, 0, 1.0f});
            // The next cue is cut short in its name.
            file.Int32(5).Int32(60).Units(u"cu");
        }
        EXPECT_FALSE(LoadBank(file)) << c.name;
        EXPECT_EQ(bank.GetSounds().size(), 2u) << c.name;
        EXPECT_EQ(bank.FindSound(2)->id, 2) << c.name;
        // Whether the cue that was cut short stays in the list is left open; the complete one has
        // to be found.
        EXPECT_LE(bank.GetCues().size(), 2u) << c.name;
        if (c.cueCountAbsurd) {
            EXPECT_NE(bank.FindCue(4), nullptr);
        }
    }
    EXPECT_TRUE(LoggedUnexpectedEnd());
}

TEST_F(SoundBankFile, ANewLoadStartsFromNothing) {
    LoadFirstBank();
    // A mark that no file holds, so it would survive only if the second load reused the old cue.
    bank.FindCue(5)->entries[0].lastPlayed = 40.0;
    LoadFirstBank();
    // The same file was loaded twice; records added to the old ones would give 4 sounds and 2
    // cues.
    EXPECT_EQ(bank.GetSounds().size(), 2u);
    EXPECT_EQ(bank.GetCues().size(), 1u);
    EXPECT_EQ(bank.FindCue(5)->entries[0].lastPlayed, 0.0);
}

TEST(SoundBankPaths, AreFormedAsTheProjectLoaderAsksForThem) {
    // The project's path gets a separator and the extension, while the default path below expects
    // a folder that already ends in a backslash.
    EXPECT_EQ(SoundBankPath(u".", u"Game"), u".\\Game.zvs");
    EXPECT_EQ(DefaultSoundBankPath(u"C:\\Program\\"), u"C:\\Program\\zovk.zvs");
}

}  // namespace
