#pragma once
// The sample game's sounds, synthesised: effects as WAV and the music and pick-up as Ogg
// Vorbis, into the folder's "audio" folder.
#include <filesystem>

namespace sample {

void WriteSounds(const std::filesystem::path& folder);

}  // namespace sample
