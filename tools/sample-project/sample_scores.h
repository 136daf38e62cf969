#pragma once
// The high-score table a new copy of the game starts with, so that no row of it is empty.
#include <filesystem>

namespace sample {

// Writes the starting table over whatever table the folder holds.
void WriteStartingScores(const std::filesystem::path& folder);

}  // namespace sample
