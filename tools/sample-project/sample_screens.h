#pragma once
// The sample game's screens: the HUD (".zvh": score and lives) and the front end (".zvf": the
// title with its "start" element, the play pages, game over and the high-score table with its
// name entry).
#include <filesystem>

namespace sample {

void WriteHud(const std::filesystem::path& folder);
void WriteFrontEnd(const std::filesystem::path& folder);

}  // namespace sample
