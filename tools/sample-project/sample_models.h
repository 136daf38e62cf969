#pragma once
// The sample game's models, built from their vertices in code: the ship as OBJ and the enemy
// as an X file, into the folder's "models" folder.
#include <filesystem>

namespace sample {

void WriteModels(const std::filesystem::path& folder);

}  // namespace sample
