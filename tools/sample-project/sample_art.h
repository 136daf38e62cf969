#pragma once
// The sample game's pictures, drawn in code: the sprite sheets' textures (PNG) and the
// backdrop (DDS), into the folder's "textures" folder. The sheets name them by these files.
#include <filesystem>

namespace sample {

inline constexpr int kSpriteCell = 32;      // one sprite frame, square
inline constexpr int kExplosionFrames = 4;  // side by side in "explosion.png"

void WriteTextures(const std::filesystem::path& folder);

}  // namespace sample
