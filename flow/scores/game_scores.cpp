/*
 * Reads and writes the high scores and the saved game of the current project, and holds on to what
 * the disk refused. Each write replaces a whole file; after a failure m_highScoresUnwritten or
 * m_unsavedGame records that something is still owed. Later saves and the two AtClose methods try
 * again, and the latter are the last chance before the data is lost. Both paths come from the base
 * game's folder and name, so without a base game nothing is read or written.
 */
#include <optional>
#include <string>
#include <vector>

#include "basics/logging.h"
#include "flow/base_game.h"
#include "flow/flow_globals.h"
#include "flow/game.h"
#include "flow/level/carried_player.h"
#include "flow/level/level_play.h"
#include "flow/scores/high_score_file.h"
#include "flow/scores/saved_game_file.h"
#include "game/definitions/variable_list.h"
#include "game/kinds/player.h"
#include "platform/os/file.h"
#include "platform/os/message_box.h"
#include "platform/os/printable_name.h"
#include "platform/os/replace_file.h"
#include "platform/os/text.h"

namespace {

std::optional<std::u16string> HighScorePath() {
    if (!g_pBaseGame) return std::nullopt;
    return HighScoreFilePath(g_pBaseGame->ProjectFolder, g_pBaseGame->ProjectName);
}

std::optional<std::u16string> SavePath() {
    if (!g_pBaseGame) return std::nullopt;
    return SavedGameFilePath(g_pBaseGame->ProjectFolder, g_pBaseGame->ProjectName);
}

std::string Printable(const std::u16string& path) { return os::Utf16ToUtf8(os::PrintableName(path)); }

// The last try at the close failed: the log and a message box say what is lost.
void SayLostAtClose(const std::string& failure, const char* lost) {
    LogSystemMessage("Error: %s. %s\n", failure.c_str(), lost);
    os::ShowMessageBox(os::MainWindowTitle(), os::Utf8ToUtf16(failure + ".\n\n" + lost), os::MessageBoxIcon::Error);
}

}  // namespace

// Nothing is returned when there is no path, in which case no write was tried and the unwritten
// flag keeps its value. Otherwise the result tests true on success, and the flag is its opposite.
std::optional<os::Replacement> CGame::StoreHighScores() {
    const std::optional<std::u16string> path = HighScorePath();
    if (!path) return std::nullopt;
    const os::Replacement written = SaveHighScoreFile(*path, highScores);
    m_highScoresUnwritten = !written;
    return written;
}

// A table the disk refused stays as the game holds it, the whole of it is written at the next
// save of any kind or at the close, and nothing typed is lost meanwhile.
void CGame::WriteHighScores() {
    const std::optional<os::Replacement> written = StoreHighScores();
    // Past this line a write was tried and failed, so a path existed and HighScorePath can be
    // dereferenced below.
    if (!written || *written) return;
    LogSystemMessage("Error: The high scores could not be written to %s: %s. The game keeps them and tries again at "
                     "the next save and when it closes.\n",
                     Printable(*HighScorePath()).c_str(), written->Reason().c_str());
}

void CGame::WriteHighScoresAtClose() {
    // Without an earlier failure the file already matches the last write, and the close does
    // nothing.
    if (!m_highScoresUnwritten) return;
    const std::optional<os::Replacement> written = StoreHighScores();
    if (!written || *written) return;
    SayLostAtClose("The high scores could not be written to " + Printable(*HighScorePath()) + ": " + written->Reason(),
                   "The new scores are lost.");
}

void CGame::WriteSavedGameAtClose() {
    const std::optional<std::u16string> path = SavePath();
    if (!m_unsavedGame || !path) return;
    const os::Replacement saved = os::ReplaceFile(*path, *m_unsavedGame);
    // Dropped whether or not the write worked, since there is no later try; a second call finds
    // nothing to do.
    m_unsavedGame.reset();
    if (saved) return;
    SayLostAtClose("The game could not be saved to " + Printable(*path) + ": " + saved.Reason(),
                   "The latest progress is lost.");
}

void CGame::AddHighScore(int32_t score, const char16_t* name) {
    // A score that enters no place still causes a write when an earlier one is owed. With 50, 40,
    // 30, 20, 10 in the table, a 5 changes nothing, but a pending table is tried again.
    if (!highScores.Insert(score, name) && !m_highScoresUnwritten) return;
    WriteHighScores();
}

void CGame::FinishNameEntry() {
    // Cut before the write, so the file holds the short names.
    highScores.CutNamesForEntry();
    WriteHighScores();
}

void CGame::ReadHighScores() {
    const std::optional<std::u16string> path = HighScorePath();
    if (!path) return;
    // The start of a run: what a save killed before its rename left beside the files goes.
    os::RemoveUnfinishedReplacements(*path);
    // The saved game's leftovers are cleared here too, although its contents are not read until
    // LoadGame.
    if (const std::optional<std::u16string> save = SavePath()) os::RemoveUnfinishedReplacements(*save);
    LoadHighScoreFile(*path, highScores);
}

void CGame::SaveGame() {
    // Owed scores are tried first, so they get their chance even when there is no player or path
    // to save a game with.
    if (m_highScoresUnwritten) WriteHighScores();
    const Player* player = FindPlayerOne();
    const std::optional<std::u16string> path = SavePath();
    if (!player || !path) return;
    const CarriedPlayer carried = CarriedPlayer::Take(*player);
    const SavedGame game{level, carried.score, carried.lives, carried.unused, carried.health};
    // Stands in when there is no variable list, so the file is written with an empty one.
    const CVariableList none;
    std::vector<uint8_t> bytes = SavedGameFileBytes(game, g_pVariableList ? *g_pVariableList : none);
    const os::Replacement saved = os::ReplaceFile(*path, bytes);
    if (saved) {
        m_unsavedGame.reset();
        return;
    }
    // The bytes are those of this moment: the close writes this state, not the one the game has
    // reached by then. A later save that succeeds discards them, and one that fails puts newer
    // bytes in their place.
    m_unsavedGame = std::move(bytes);
    LogSystemMessage("Error: The game could not be saved to %s: %s. The game tries again when it closes.\n",
                     Printable(*path).c_str(), saved.Reason().c_str());
}

void CGame::LoadGame() {
    const std::optional<std::u16string> path = SavePath();
    const std::optional<std::vector<uint8_t>> bytes = path ? os::ReadWholeFile(*path) : std::nullopt;
    Player* player = FindPlayerOne();
    if (!bytes || !player) return;
    // Read into a local list first, so a file that is refused below leaves the game's own
    // variables untouched.
    CVariableList variables;
    const std::optional<SavedGame> game = ReadSavedGameFile(*bytes, variables);
    // A save of a level the map no longer has would send the next level change nowhere.
    const int32_t levels = g_pLevelPlay ? g_pLevelPlay->GetLevelCount() : 0;
    // With 5 levels, 0 to 4 are accepted. Without a level play the count is 0 and any save is
    // refused. Level, player and variables change just after this check.
    if (!game || game->level < 0 || game->level >= levels) return;
    level = game->level;
    CarriedPlayer{game->score, game->lives, game->unused, game->health}.GiveTo(*player, true);
    if (g_pVariableList) *g_pVariableList = std::move(variables);
}
