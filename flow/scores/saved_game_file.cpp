/*
 * Turns a saved game into bytes and back. Both directions go through the same five integers in the
 * same order, then the variables' table, so a change to one loop needs the same change in the
 * other. Reading fills a local list and hands it over only at the end.
 */
#include "flow/scores/saved_game_file.h"

#include <utility>

#include "basics/data/binary_reader.h"
#include "basics/data/binary_writer.h"
#include "game/definitions/variable_list.h"
#include "platform/os/text.h"

std::vector<uint8_t> SavedGameFileBytes(const SavedGame& game, const CVariableList& variables) {
    CBinaryWriter out;
    for (int32_t field : {game.level, game.score, game.lives, game.unused, game.health}) out.WriteInt32(field);
    variables.Save(out);
    return out.Data();
}

std::optional<SavedGame> ReadSavedGameFile(std::span<const uint8_t> bytes, CVariableList& variables) {
    CBinaryReader in(bytes);
    SavedGame game;
    for (int32_t* field : {&game.level, &game.score, &game.lives, &game.unused, &game.health}) in.ReadInt32(*field);
    CVariableList loaded;
    loaded.Load(in);
    // This one test covers the reads above, so it has to stay ahead of the move into the caller's
    // list.
    if (in.IsShort() || in.RefusedCounts() > 0) return std::nullopt;
    variables = std::move(loaded);
    return game;
}

std::u16string SavedGameFilePath(const char16_t* projectFolder, const char16_t* projectName) {
    return os::FormatWide(u"%s\\%s.sav", projectFolder, projectName);
}
