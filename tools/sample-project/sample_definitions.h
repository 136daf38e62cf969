#pragma once
// The sample game's definitions (".zvd": the ship, two enemies, the blaster and its laser, an
// upgrade and a shield) and its entity library (".zve": sprite templates from the game's sheet).
#include <filesystem>

namespace sample {

void WriteGameDefinitions(const std::filesystem::path& folder);
void WriteEntityLibrary(const std::filesystem::path& folder);

}  // namespace sample
