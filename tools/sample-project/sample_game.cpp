/*
 * Fills one folder with a runnable game: the generated data files and assets first, then copies of
 * the player program and its effects, which need that folder to exist.
 */
#include "tools/sample-project/sample_game.h"

#include "tools/sample-project/sample_art.h"
#include "tools/sample-project/sample_data_files.h"
#include "tools/sample-project/sample_definitions.h"
#include "tools/sample-project/sample_level_map.h"
#include "tools/sample-project/sample_models.h"
#include "tools/sample-project/sample_scores.h"
#include "tools/sample-project/sample_screens.h"
#include "tools/sample-project/sample_sounds.h"

namespace sample {

void WriteSampleGame(const std::filesystem::path& folder) {
    // An existing folder is no error, so a rerun writes into it again.
    std::filesystem::create_directories(folder);
    WriteProjectFile(folder);
    WriteGameDefinitions(folder);
    WriteEntityLibrary(folder);
    WriteSpriteSheets(folder);
    WriteSoundBank(folder);
    WriteParticleDefinitions(folder);
    WriteLevelMap(folder);
    WriteBehaviours(folder);
    WriteHud(folder);
    WriteFrontEnd(folder);
    WriteTextures(folder);
    WriteSounds(folder);
    WriteModels(folder);
    // A table a player has played into is theirs.
    if (!std::filesystem::exists(folder / (std::string(kGameName) + ".hst"))) WriteStartingScores(folder);
}

void InstallPlayer(const std::filesystem::path& folder, const std::filesystem::path& player,
                   const std::filesystem::path& effects) {
    using std::filesystem::copy_options;
    // copy_file makes no parent folders; a player left by an earlier run is replaced.
    std::filesystem::copy_file(player, folder / kGameName, copy_options::overwrite_existing);
    // Merges into "fx": files of the same name are replaced, while others, such as the model
    // effect from WriteModels, stay.
    std::filesystem::copy(effects, folder / "fx", copy_options::recursive | copy_options::overwrite_existing);
}

}  // namespace sample
