#pragma once
// The sample game's level map (".zvm"): three levels, each with the player's ship and its shield
// and blaster, enemies that fly along splines as one wave, a formation, an enemy generator and
// the scrolling backdrop.
#include <filesystem>

namespace sample {

void WriteLevelMap(const std::filesystem::path& folder);

}  // namespace sample
