#pragma once
// The sample game: every data file and asset the player loads, written into one folder.
#include <filesystem>
#include <string>

namespace sample {

// The project's name: its file is "skyreach.qdp" and the player beside it is "skyreach".
inline constexpr char kGameName[] = "skyreach";
inline constexpr char16_t kGameNameWide[] = u"skyreach";

// The data files and the generated assets.
void WriteSampleGame(const std::filesystem::path& folder);

// The player copied under the game's name, and the effects it loads from its own folder.
void InstallPlayer(const std::filesystem::path& folder, const std::filesystem::path& player,
                   const std::filesystem::path& effects);

}  // namespace sample
