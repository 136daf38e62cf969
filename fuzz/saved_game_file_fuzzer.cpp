// The saved-game file as loading a game reads it, then written back as saving does.
#include <cstdint>
#include <optional>

#include "flow/scores/saved_game_file.h"
#include "fuzz/fuzz_support.h"
#include "game/definitions/variable_list.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CVariableList variables;
    const std::optional<SavedGame> game = ReadSavedGameFile(fuzz::Input(data, size), variables);
    if (!game) return 0;
    variables.ResetValues();
    SavedGameFileBytes(*game, variables);
    return 0;
}
