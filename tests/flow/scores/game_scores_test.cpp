/*
 * Runs high scores and saved games through real files in a temporary folder and reads them back. A
 * score enters the table through AddHighScore or the end of a game, is written at once, and is
 * written again when FinishNameEntry has cut the names. SaveGame and LoadGame carry player one's
 * state, and WriteSavedGameAtClose retries a save that failed. Failures are produced by putting a
 * folder where the file belongs. ReadHighScores also clears away the temporary files of
 * interrupted saves, unless another process holds the folder's lock.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "basics/data/binary_reader.h"
#include "flow/scores/high_score_file.h"
#include "game/definitions/variable.h"
#include "platform/os/folder_lock.h"
#include "platform/os/message_box.h"
#include "platform/os/replace_file.h"
#include "platform/os/text.h"
#include "tests/flow/game_world.h"
#include "tests/support/score_file_writer.h"

namespace {

using gameworld::Mode;

class GameScores : public gameworld::GameWorld {
protected:
    // Parses the file on disk, not the table in memory, so it shows what was really written.
    HighScoreTable StoredTable() const {
        HighScoreTable table;
        const std::string bytes = folder.Read("game.hst");
        ReadHighScoreFile(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), table);
        return table;
    }
    std::string SystemLog() const { return folder.Read("SystemLog.txt"); }
};

TEST_F(GameScores, GameOverPutsPlayerOnesScoreIntoTheWrittenTable) {
    testsupport::HighScoreFile({{{900, u"ANN"}, {500, u"BOB"}, {300, u"CY"}}}).WriteToFile(folder.Path(), "game.hst");
    game.ReadHighScores();
    // Player two's far higher score must not reach the table, since only player one's is entered.
    AddPlayer(2, 5000);
    AddPlayer(1, 500);
    game.SetMode(Mode(GameMode::GameOver));
    // The score is entered when the game over mode is advanced, not when it is set; the same step
    // moves on to the high scores.
    game.Advance(false);
    EXPECT_EQ(game.GetMode(), Mode(GameMode::HighScores));
    // A tie goes below the entry already there: 500 lands under BOB's 500 at index 2 and pushes
    // CY's 300 down to index 3.
    EXPECT_EQ(game.highScores.nameEntryIndex, 2);
    const HighScoreTable stored = StoredTable();
    EXPECT_EQ(stored.scores[1], 500);
    EXPECT_EQ(stored.scores[2], 500);
    EXPECT_EQ(stored.scores[3], 300);
    EXPECT_EQ(std::u16string(stored.names[1]), u"BOB");
    // The table is written before the name is typed, so the new entry is stored with an empty
    // name.
    EXPECT_EQ(std::u16string(stored.names[2]), u"");
}

TEST_F(GameScores, WithoutPlayerOneGameOverInsertsNothing) {
    AddPlayer(2, 5000);
    game.SetMode(Mode(GameMode::GameOver));
    game.Advance(false);
    // The mode moves on even when there is no score to enter.
    EXPECT_EQ(game.GetMode(), Mode(GameMode::HighScores));
    EXPECT_EQ(game.highScores.scores[0], 0);
    EXPECT_FALSE(folder.Exists("game.hst"));
}

TEST_F(GameScores, FinishingTheNameEntryCutsEveryNameToThreeUnitsAndWritesThem) {
    testsupport::HighScoreFile({{{900, u"ANNABEL"}, {500, u"BOBBY"}}}).WriteToFile(folder.Path(), "game.hst");
    game.ReadHighScores();
    game.AddHighScore(700, u"CHRISTOPHER");
    // All the names are cut, not just the new one. 700 falls between 900 and 500, so the table
    // ends as ANN, CHR and BOB, the last moved from index 1 to 2.
    game.FinishNameEntry();
    EXPECT_EQ(game.highScores.nameEntryIndex, -1);
    EXPECT_EQ(std::u16string(StoredTable().names[0]), u"ANN");
    EXPECT_EQ(std::u16string(StoredTable().names[1]), u"CHR");
    EXPECT_EQ(std::u16string(game.highScores.names[2]), u"BOB");
}

// The rename of a save fails (here over a folder that stands in the file's place, as a rename
// across devices or an error at the sync would): the typed name stays in the table, the system
// log says so, and the next save of any kind writes it.
TEST_F(GameScores, AHighScoreSaveThatFailsKeepsTheTableAndIsWrittenAtTheNextSave) {
    testsupport::HighScoreFile({{{900, u"ANN"}}}).WriteToFile(folder.Path(), "game.hst");
    game.ReadHighScores();
    // The file has to go first, as a folder cannot take its name while it exists. Renaming a file
    // onto a folder then fails with the reason quoted in the log text below.
    std::filesystem::remove(folder.Path() / "game.hst");
    folder.Write("game.hst/in the way", "");
    game.AddHighScore(700, u"");
    // The letters are put straight into the entry, as typing would. There are four, so DOT shows
    // that the cut to three happens although the write fails.
    game.highScores.names[1][0] = u'D';
    game.highScores.names[1][1] = u'O';
    game.highScores.names[1][2] = u'T';
    game.highScores.names[1][3] = u'S';
    game.FinishNameEntry();
    EXPECT_EQ(game.highScores.nameEntryIndex, -1);
    EXPECT_EQ(std::u16string(game.highScores.names[1]), u"DOT");
    EXPECT_EQ(game.highScores.scores[1], 700);
    const std::string failed = "Error: The high scores could not be written to " +
                               os::Utf16ToUtf8(os::FormatWide(u"%s\\game.hst", g_pBaseGame->ProjectFolder)) +
                               ": Is a directory. The game keeps them and tries again at the next save and when it "
                               "closes.\n";
    const std::string log = SystemLog();
    EXPECT_NE(log.find(failed), std::string::npos) << log;
    // The second search starts behind the first hit, so two lines are needed: one for the write
    // when the score is entered and one for the write when the name is finished.
    EXPECT_NE(log.find(failed, log.find(failed) + 1), std::string::npos) << "each failed write is told: " << log;

    std::filesystem::remove_all(folder.Path() / "game.hst");
    // Without player one SaveGame would write nothing.
    AddPlayer(1, 50);
    game.SaveGame();
    // Saving the game also wrote the waiting table, with the name typed before the failure.
    const HighScoreTable stored = StoredTable();
    EXPECT_EQ(stored.scores[1], 700);
    EXPECT_EQ(std::u16string(stored.names[1]), u"DOT");
    EXPECT_TRUE(folder.Exists("game.sav"));

    // Written, the table waits no more: a score that beats no entry writes nothing.
    std::filesystem::remove(folder.Path() / "game.hst");
    game.AddHighScore(0, u"");
    EXPECT_FALSE(folder.Exists("game.hst"));
}

// A save the disk refused is told and kept; the close tries it once more unless a later save was
// written, and refused again, a message box names the file and the reason.
TEST_F(GameScores, ASavedGameTheDiskRefusedIsTriedAgainAtTheCloseAndALastFailureIsShown) {
    std::vector<std::u16string> boxes;
    os::SetMessageBoxSink([&](std::u16string_view, std::u16string_view text, os::MessageBoxIcon icon) {
        EXPECT_EQ(icon, os::MessageBoxIcon::Error);
        boxes.emplace_back(text);
    });
    AddPlayer(1, 900);
    const std::string file = os::Utf16ToUtf8(os::FormatWide(u"%s\\game.sav", g_pBaseGame->ProjectFolder));
    // Reads the 32-bit score 4 bytes into the file. A missing or short file gives -1, which cannot
    // be mistaken for the expected 900.
    const auto savedScore = [&] {
        const std::string bytes = folder.Read("game.sav");
        int32_t score = -1;
        if (bytes.size() >= 8) std::memcpy(&score, bytes.data() + 4, sizeof(score));
        return score;
    };
    // What happens between the refused save and the close: the folder stays in the way, it is
    // removed, or it is removed and another save succeeds.
    enum class BeforeClose { StillRefused, Freed, SavedAgain };
    for (const BeforeClose before : {BeforeClose::StillRefused, BeforeClose::Freed, BeforeClose::SavedAgain}) {
        SCOPED_TRACE(static_cast<int>(before));
        std::filesystem::remove_all(folder.Path() / "game.sav");
        folder.Write("game.sav/in the way", "");
        boxes.clear();
        game.SaveGame();
        EXPECT_TRUE(folder.Exists("game.sav/in the way"));
        EXPECT_NE(SystemLog().find("Error: The game could not be saved to " + file +
                                   ": Is a directory. The game tries again when it closes.\n"),
                  std::string::npos)
            << SystemLog();
        if (before != BeforeClose::StillRefused) std::filesystem::remove_all(folder.Path() / "game.sav");
        if (before == BeforeClose::SavedAgain) {
            game.SaveGame();
            // The good save is deleted again, so that a needless write at the close would show as
            // a new file.
            std::filesystem::remove(folder.Path() / "game.sav");
        }
        game.WriteSavedGameAtClose();
        switch (before) {
            case BeforeClose::StillRefused:
                ASSERT_EQ(boxes.size(), 1u);
                EXPECT_EQ(os::Utf16ToUtf8(boxes[0]),
                          "The game could not be saved to " + file + ": Is a directory.\n\nThe latest progress is lost.");
                EXPECT_NE(SystemLog().find("Error: The game could not be saved to " + file +
                                           ": Is a directory. The latest progress is lost.\n"),
                          std::string::npos)
                    << SystemLog();
                break;
            case BeforeClose::Freed:
                // The save kept from the refused attempt is written once the way is free, without
                // a word to the player.
                EXPECT_EQ(savedScore(), 900);
                EXPECT_TRUE(boxes.empty());
                break;
            case BeforeClose::SavedAgain:
                EXPECT_FALSE(folder.Exists("game.sav")) << "the written save needs no second try";
                EXPECT_TRUE(boxes.empty());
                break;
        }
    }
    // The sink refers to the local list of boxes, so it is removed before the list goes out of
    // scope.
    os::SetMessageBoxSink({});
}

// A kill between a save's temporary file and its rename leaves the temporary file; the next
// start removes it, and only files of that pattern beside the game's own: a person's copies
// stay, even one named like a temporary file of six letters or digits.
TEST_F(GameScores, TheNextStartRemovesWhatAKilledSaveLeftBesideItsFiles) {
    const std::string hst = os::UnfinishedReplacementPrefix("game.hst");
    const std::string sav = os::UnfinishedReplacementPrefix("game.sav");
    // Both names are the prefix followed by exactly six letters or digits, one for each of the two
    // files.
    const std::string left[] = {hst + "a8Zq0c", sav + "000000"};
    // Near misses of the pattern: names without the prefix, endings of five and of seven
    // characters, one with a dash, another game's file, and a full match with an extension behind
    // it.
    const std::string kept[] = {"game.hst.backup", "game.sav.before", "game.sav.saved1", "game.hst.a8Zq0c",
                                "game.sav.000000", "game.hst.bak", hst + "a8Zq0", hst + "a8Zq0cc", hst + "a8-q0c",
                                os::UnfinishedReplacementPrefix("other.hst") + "a8Zq0c", hst + "a8Zq0c.txt"};
    for (const std::string& name : left) folder.Write(name, "partial");
    for (const std::string& name : kept) folder.Write(name, "someone else's");
    // The folder's name fits the pattern exactly, but only files are removed, so it stays with its
    // contents.
    folder.Write(sav + "ABCDEF/inner", "a folder");
    // Reading the high scores is the step that cleans up, for the saved game's leftovers as well
    // as its own.
    game.ReadHighScores();
    for (const std::string& name : left) EXPECT_FALSE(folder.Exists(name)) << name;
    for (const std::string& name : kept) EXPECT_TRUE(folder.Exists(name)) << name;
    EXPECT_TRUE(folder.Exists(sav + "ABCDEF/inner"));
}

// A second player started in the folder while the first is saving (it holds the folder's lock)
// leaves the first one's temporary file, which its rename needs.
TEST_F(GameScores, AStartDuringAnotherPlayersSaveLeavesItsFileInFlight) {
    const std::string inFlight = os::UnfinishedReplacementPrefix("game.sav") + "Qx81bZ";
    folder.Write(inFlight, "being written");
    {
        // Plays the part of the other process. The lock lasts until the end of this block, and
        // while it is held ReadHighScores must read without cleaning.
        const os::FolderLock saving(folder.Path().string(), os::FolderLock::Wait::Never);
        ASSERT_TRUE(saving.Held());
        game.ReadHighScores();
        EXPECT_TRUE(folder.Exists(inFlight));
    }
    // With the lock released nobody can still be writing the file, so the same name now counts as
    // a leftover.
    game.ReadHighScores();
    EXPECT_FALSE(folder.Exists(inFlight));
}

TEST_F(GameScores, ASavedGameLoadsBackIntoPlayerOneWithoutPreparingALevel) {
    Player& player = AddPlayer(1, 900, 2);
    *IntProperty(player, u"Unused") = 4;
    player.SetHealth(60, false);
    // A table with one variable and a next id of 21, so that both the count and the numbering can
    // be checked after the load.
    const testsupport::BinaryWriter table = testsupport::VariableTable(21, {testsupport::VariableRecordFields{}});
    CBinaryReader in(table.Data());
    g_pVariableList->Load(in);
    game.level = 1;
    game.SaveGame();

    *IntProperty(player, u"Score") = 1;
    *IntProperty(player, u"Lives") = 1;
    *IntProperty(player, u"Unused") = 1;
    // Health is changed after the save, like the properties above and the variables and level
    // below, so each match after LoadGame must come from the file.
    player.SetHealth(1, false);
    g_pVariableList->Clear();
    game.level = 2;
    // Forgets the calls made so far, so that the list checked at the end holds only what LoadGame
    // causes.
    levels.calls.clear();
    game.LoadGame();
    EXPECT_EQ(game.level, 1);
    EXPECT_EQ(player.GetScore(), 900);
    EXPECT_EQ(player.GetLives(), 2);
    EXPECT_EQ(*IntProperty(player, u"Unused"), 4);
    EXPECT_EQ(player.GetHealth(), 60);
    EXPECT_EQ(g_pVariableList->GetCount(), 1);
    EXPECT_EQ(g_pVariableList->GetNextId(), 21);
    // Loading sets the level number but starts no level; that is left to a later step.
    EXPECT_TRUE(levels.calls.empty());
    EXPECT_EQ(levels.current, 0);
}

TEST_F(GameScores, SavingWithoutPlayerOneKeepsTheSave) {
    folder.Write("game.sav", "an earlier save");
    AddPlayer(2, 900);
    // There is no player one to save, so the file is left untouched rather than overwritten with
    // an empty state.
    game.SaveGame();
    EXPECT_EQ(folder.Read("game.sav"), "an earlier save");
}

TEST_F(GameScores, ABrokenSaveOrOneOfALevelTheMapLacksLoadsNothing) {
    Player& player = AddPlayer(1, 10, 1);
    testsupport::SavedGameFields farLevel;
    farLevel.level = 3;
    // Each of the three files carries 999 where the player has 10, so even a partly applied load
    // would show in the score.
    farLevel.score = 999;
    testsupport::SavedGameFields negativeLevel = farLevel;
    negativeLevel.level = -1;
    testsupport::BinaryWriter damaged;
    damaged.Int32(1).Int32(999).Int32(9).Int32(0).Int32(50).Int32(500).Int32(0);
    for (const testsupport::BinaryWriter& file :
         {testsupport::SavedGameFile(farLevel), testsupport::SavedGameFile(negativeLevel), damaged}) {
        file.WriteToFile(folder.Path(), "game.sav");
        // Unlike the level in any of the files, so finding 2 again proves that none was taken
        // over.
        game.level = 2;
        game.LoadGame();
        EXPECT_EQ(game.level, 2);
        EXPECT_EQ(player.GetScore(), 10);
    }
}

}  // namespace
