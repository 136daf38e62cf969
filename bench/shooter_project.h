#pragma once
// A shooter's project written by the test-side writers: rows of NPCs looping across the field
// on their paths, from generators that send new ones as others die, with a formation and a wave
// of placed NPCs in every block of rows; all of them fire streams down at the player's ship,
// which fires back up. The ship's shots and some of the wave's trail sparks, and a body that
// dies bursts.
#include <cstdint>
#include <filesystem>
#include <string>

namespace bench {

// The level grows by blocks of two rows and 50 NPCs; four blocks make the 200 NPCs of the
// level the targets name.
constexpr int32_t kNPCsPerBlock = 50;
constexpr int32_t kShooterBlocks = 4;

// The sprites' picture: the ship's frame at the left, the raider's beside it, then the shot's.
inline constexpr char kShooterSpriteTexture[] = "sprites.png";
constexpr int32_t kShooterRaiderFrameX = 8, kShooterShotFrameX = 14;

// What a person playing the level wants beyond what the benchmark needs.
struct ShooterProjectOptions {
    bool showFrameStats = false;
};

// Writes the project's files into folder under the project name given.
void WriteShooterProject(const std::filesystem::path& folder, const std::string& name, int32_t blocks,
                         const ShooterProjectOptions& options = {});

}  // namespace bench
