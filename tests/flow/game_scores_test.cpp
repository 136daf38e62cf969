/*
 * Checks the high score table and the saved game as they pass between memory and the files
 * game.hst and game.sav. The score tests prepare a file, read it into the game, add a score by
 * GameOver or directly, and compare the table in memory with the one on disk. The save tests write
 * the state of player 1, change it, and load it back, or offer files that must be refused. Players
 * are told apart by their Player Number property.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/data/binary_reader.h"
#include "flow/high_score_file.h"
#include "game/variable.h"
#include "tests/flow/game_world.h"
#include "tests/support/score_file_writer.h"

namespace {

using gameworld::Mode;

class GameScores : public gameworld::GameWorld {
protected:
    // Reads the file anew at each call, so the result shows what was written and not what the game
    // holds in memory.
    HighScoreTable StoredTable() const {
        HighScoreTable table;
        const std::string bytes = folder.Read("game.hst");
        ReadHighScoreFile(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), table);
        return table;
    }
};

TEST_F(GameScores, GameOverPutsPlayerOnesScoreIntoTheWrittenTable) {
    testsupport::HighScoreFile({{{900, u"ANN"}, {500, u"BOB"}, {300, u"CY"}}}).WriteToFile(folder.Path(), "game.hst");
    game.ReadHighScores();
    // Player 2 is made first and has the higher score, so neither order nor score can stand in for
    // the player number.
    AddPlayer(2, 5000);
    AddPlayer(1, 500);
    game.SetMode(Mode(GameMode::GameOver));
    game.Advance(false);
    EXPECT_EQ(game.GetMode(), Mode(GameMode::HighScores));
    // The new 500 goes behind the equal score already there: BOB keeps index 1, the new entry
    // takes 2 with an empty name, and 300 moves to 3.
    EXPECT_EQ(game.highScores.nameEntryIndex, 2);
    const HighScoreTable stored = StoredTable();
    EXPECT_EQ(stored.scores[1], 500);
    EXPECT_EQ(stored.scores[2], 500);
    EXPECT_EQ(stored.scores[3], 300);
    EXPECT_EQ(std::u16string(stored.names[1]), u"BOB");
    EXPECT_EQ(std::u16string(stored.names[2]), u"");
}

TEST_F(GameScores, WithoutPlayerOneGameOverInsertsNothing) {
    AddPlayer(2, 5000);
    game.SetMode(Mode(GameMode::GameOver));
    game.Advance(false);
    EXPECT_EQ(game.GetMode(), Mode(GameMode::HighScores));
    EXPECT_EQ(game.highScores.scores[0], 0);
    EXPECT_FALSE(folder.Exists("game.hst"));
}

TEST_F(GameScores, FinishingTheNameEntryCutsTheWrittenNamesOnlyWhenTheFileIsWritten) {
    testsupport::HighScoreFile({{{900, u"ANNABEL"}, {500, u"BOBBY"}}}).WriteToFile(folder.Path(), "game.hst");
    game.ReadHighScores();
    game.AddHighScore(700, u"CHRISTOPHER");
    game.FinishNameEntry();
    EXPECT_EQ(game.highScores.nameEntryIndex, -1);
    // Writing cuts names to three characters, in the file and in memory alike.
    EXPECT_EQ(std::u16string(StoredTable().names[0]), u"ANN");
    EXPECT_EQ(std::u16string(StoredTable().names[1]), u"CHR");
    EXPECT_EQ(std::u16string(game.highScores.names[2]), u"BOB");

    game.AddHighScore(800, u"DOROTHEA");
    // The folder does not exist, so the write fails: name entry still ends, but DOROTHEA keeps its
    // full length.
    g_pBaseGame->SetProjectFolder(folder.Wide(u"\\missing").c_str());
    game.FinishNameEntry();
    EXPECT_EQ(game.highScores.nameEntryIndex, -1);
    EXPECT_EQ(std::u16string(game.highScores.names[1]), u"DOROTHEA");
}

TEST_F(GameScores, ASavedGameLoadsBackIntoPlayerOneWithoutPreparingALevel) {
    Player& player = AddPlayer(1, 900, 2);
    *IntProperty(player, u"Unused") = 4;
    player.SetHealth(60, false);
    const testsupport::BinaryWriter table = testsupport::VariableTable(21, {testsupport::VariableRecordFields{}});
    CBinaryReader in(table.Data());
    g_pVariableList->Load(in);
    game.level = 1;
    game.SaveGame();

    *IntProperty(player, u"Score") = 1;
    *IntProperty(player, u"Lives") = 1;
    *IntProperty(player, u"Unused") = 1;
    // The saved values are all changed before loading, so what the checks find can only come from
    // the file.
    player.SetHealth(1, false);
    g_pVariableList->Clear();
    game.level = 2;
    levels.calls.clear();
    game.LoadGame();
    EXPECT_EQ(game.level, 1);
    EXPECT_EQ(player.GetScore(), 900);
    EXPECT_EQ(player.GetLives(), 2);
    EXPECT_EQ(*IntProperty(player, u"Unused"), 4);
    EXPECT_EQ(player.GetHealth(), 60);
    EXPECT_EQ(g_pVariableList->GetCount(), 1);
    EXPECT_EQ(g_pVariableList->GetNextId(), 21);
    // Loading sets the game's level number to 1 but leaves the container at level 0, without a
    // single call to it.
    EXPECT_TRUE(levels.calls.empty());
    EXPECT_EQ(levels.current, 0);
}

TEST_F(GameScores, SavingWithoutPlayerOneKeepsTheSave) {
    folder.Write("game.sav", "an earlier save");
    AddPlayer(2, 900);
    game.SaveGame();
    EXPECT_EQ(folder.Read("game.sav"), "an earlier save");
}

TEST_F(GameScores, ABrokenSaveOrOneOfALevelTheMapLacksLoadsNothing) {
    Player& player = AddPlayer(1, 10, 1);
    testsupport::SavedGameFields farLevel;
    // The map has levels 0 to 2, so 3 and -1 lie just outside on either side.
    farLevel.level = 3;
    farLevel.score = 999;
    testsupport::SavedGameFields negativeLevel = farLevel;
    negativeLevel.level = -1;
    testsupport::BinaryWriter damaged;
    damaged.Int32(1).Int32(999).Int32(9).Int32(0).Int32(50).Int32(500).Int32(0);
    for (const testsupport::BinaryWriter& file :
         {testsupport::SavedGameFile(farLevel), testsupport::SavedGameFile(negativeLevel), damaged}) {
        file.WriteToFile(folder.Path(), "game.sav");
        // Set again for each file, so that a level taken from a refused save would show.
        game.level = 2;
        game.LoadGame();
        EXPECT_EQ(game.level, 2);
        EXPECT_EQ(player.GetScore(), 10);
    }
}

}  // namespace
