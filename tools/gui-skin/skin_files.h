#pragma once
// The toolkit's skin as files of a program folder: the sprite sheet "sprites/zovkex.pas" and
// its texture "textures/gui_skin.png", where the sheet loader and the texture manager look.
#include <filesystem>

namespace guiskin {

inline constexpr char kSkinTextureName[] = "gui_skin.png";

void WriteGuiSkin(const std::filesystem::path& programFolder);

}  // namespace guiskin
