#pragma once
// The sample game's models, built from their vertices in code, into the folder's "models"
// folder: the derelict ship of the scenery as OBJ, with its normals and places on its picture, and
// the cruiser, an enemy that spins, as an X file with its animation; and the effect that lights
// them with the picture each body stores, into its "fx" folder.
#include <filesystem>

namespace sample {

void WriteModels(const std::filesystem::path& folder);

}  // namespace sample
