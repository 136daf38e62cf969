/*
 * Keeps the high scores and the saved game on disk, with both paths built from the project's
 * folder and name; without a base game there is no path and no file is touched. Scores are written
 * when the table accepts one and again when name entry ends. A saved game holds the level, player
 * one's carried values and the variable list, and loading checks the level before changing the
 * running game.
 */
#include <optional>
#include <vector>

#include "flow/base_game.h"
#include "flow/carried_player.h"
#include "flow/flow_globals.h"
#include "flow/game.h"
#include "flow/high_score_file.h"
#include "flow/level_play.h"
#include "flow/saved_game_file.h"
#include "game/player.h"
#include "game/variable_list.h"
#include "platform/os/file.h"
#include "platform/os/replace_file.h"

namespace {

std::optional<std::u16string> HighScorePath() {
    if (!g_pBaseGame) return std::nullopt;
    return HighScoreFilePath(g_pBaseGame->ProjectFolder, g_pBaseGame->ProjectName);
}

std::optional<std::u16string> SavePath() {
    if (!g_pBaseGame) return std::nullopt;
    return SavedGameFilePath(g_pBaseGame->ProjectFolder, g_pBaseGame->ProjectName);
}

}  // namespace

void CGame::AddHighScore(int32_t score, const char16_t* name) {
    if (!highScores.Insert(score, name)) return;
    if (const std::optional<std::u16string> path = HighScorePath()) SaveHighScoreFile(*path, highScores);
}

void CGame::FinishNameEntry() {
    // Names are cut on a copy, so the table in memory takes the cut names only if the file was
    // written.
    HighScoreTable entered = highScores;
    entered.CutNamesForEntry();
    const std::optional<std::u16string> path = HighScorePath();
    if (path && SaveHighScoreFile(*path, entered)) highScores = entered;
    // Set after the assignment above, which would otherwise bring back the copy's index.
    highScores.nameEntryIndex = -1;
}

void CGame::ReadHighScores() {
    if (const std::optional<std::u16string> path = HighScorePath()) LoadHighScoreFile(*path, highScores);
}

void CGame::SaveGame() {
    const Player* player = FindPlayerOne();
    const std::optional<std::u16string> path = SavePath();
    if (!player || !path) return;
    const CarriedPlayer carried = CarriedPlayer::Take(*player);
    const SavedGame game{level, carried.score, carried.lives, carried.unused, carried.health};
    const CVariableList none;
    os::ReplaceFile(*path, SavedGameFileBytes(game, g_pVariableList ? *g_pVariableList : none));
}

void CGame::LoadGame() {
    const std::optional<std::u16string> path = SavePath();
    const std::optional<std::vector<uint8_t>> bytes = path ? os::ReadWholeFile(*path) : std::nullopt;
    Player* player = FindPlayerOne();
    if (!bytes || !player) return;
    // Read into a local list, so a rejected save leaves the game's variables untouched.
    CVariableList variables;
    const std::optional<SavedGame> game = ReadSavedGameFile(*bytes, variables);
    // A save of a level the map no longer has would send the next level change nowhere.
    const int32_t levels = g_pLevelPlay ? g_pLevelPlay->GetLevelCount() : 0;
    // With 5 levels, 0 to 4 pass; with no level play the count is 0 and every save is refused.
    if (!game || game->level < 0 || game->level >= levels) return;
    level = game->level;
    CarriedPlayer{game->score, game->lives, game->unused, game->health}.GiveTo(*player, true);
    if (g_pVariableList) *g_pVariableList = std::move(variables);
}
