#pragma once
// The shooter level as a project a person plays: the benchmark's project under a name of its own,
// with what the player needs beside it that the benchmark's null device does without.
#include <cstdint>
#include <filesystem>

namespace bench {

// The name the player is linked under to play the project.
inline constexpr char kPlayedShooterName[] = "shooter";

// Writes the level of the blocks into folder with a copy of the effects folder; false, with a line
// on standard error, when it cannot.
bool WritePlayableShooterProject(const std::filesystem::path& folder, int32_t blocks,
                                 const std::filesystem::path& effects);

}  // namespace bench
