#pragma once
// The sample game's data files, one function each, written with the test-side writers.
#include <filesystem>

namespace sample {

void WriteProjectFile(const std::filesystem::path& folder);
// The game's sheet ("skyreach.pas", group 1) and the extras sheet ("skyreachex.pas", group 2).
void WriteSpriteSheets(const std::filesystem::path& folder);
void WriteSoundBank(const std::filesystem::path& folder);
void WriteParticleDefinitions(const std::filesystem::path& folder);
void WriteBehaviours(const std::filesystem::path& folder);

}  // namespace sample
