#include "tools/sample-project/sample_game.h"

#include "tools/sample-project/sample_art.h"
#include "tools/sample-project/sample_data_files.h"
#include "tools/sample-project/sample_models.h"
#include "tools/sample-project/sample_sounds.h"

namespace sample {

void WriteSampleGame(const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    WriteProjectFile(folder);
    // SEAM: the game definitions (".zvd") are written here once their writer lands.
    // SEAM: the entity library (".zve") is written here once its writer lands.
    WriteSpriteSheets(folder);
    WriteSoundBank(folder);
    WriteParticleDefinitions(folder);
    // SEAM: the level map (".zvm") with its three levels is written here once its writer lands.
    WriteBehaviours(folder);
    // SEAM: the HUD (".zvh") and the front end (".zvf") are written here once their writers land.
    WriteTextures(folder);
    WriteSounds(folder);
    WriteModels(folder);
}

void InstallPlayer(const std::filesystem::path& folder, const std::filesystem::path& player,
                   const std::filesystem::path& effects) {
    using std::filesystem::copy_options;
    std::filesystem::copy_file(player, folder / kGameName, copy_options::overwrite_existing);
    std::filesystem::copy(effects, folder / "fx", copy_options::recursive | copy_options::overwrite_existing);
}

}  // namespace sample
