/*
 * Builds the playable project in three steps: the benchmark's own files, the picture its sprite
 * sheet refers to, and a copy of the effect files under "fx". The block count and the effects
 * folder are checked before anything is written, so a bad argument leaves the target folder as it
 * was. A failed copy returns false after the other files have been written.
 */
#include "bench/shooter_player_files.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <system_error>
#include <vector>

#include "bench/shooter_project.h"
#include "tests/support/binary_writer.h"
#include "tests/support/image_writer.h"

namespace bench {

namespace {

// A diamond of the colour filling a frame of the size at x; the rest of the picture clear.
void PaintDiamond(std::vector<uint8_t>& pixels, int width, int x0, int size, const std::array<uint8_t, 3>& colour) {
    const float centre = (static_cast<float>(size) - 1.0f) / 2.0f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // For a size of 8 the centre is 3.5 and the limit 4: row 0 fills x 3 and 4, row 3 the
            // whole width. A size of 1 fills its one pixel.
            if (std::fabs(static_cast<float>(x) - centre) + std::fabs(static_cast<float>(y) - centre) > centre + 0.5f) continue;
            uint8_t* pixel = &pixels[static_cast<size_t>(y * width + x0 + x) * 4];
            std::copy(colour.begin(), colour.end(), pixel);
            pixel[3] = 255;
        }
    }
}

// The benchmark's null device draws nothing, so its project leaves the sprites' picture out.
void WriteSpriteTexture(const std::filesystem::path& folder) {
    // These sizes are twice the body radii in the project writer (4, 3 and 0.5), from which the
    // sheet's frames are cut, so both must change together. The shot's frame is the rightmost and
    // the ship's the tallest.
    constexpr int kShipSize = 8, kRaiderSize = 6, kShotSize = 1, kWidth = kShooterShotFrameX + kShotSize,
                  kHeight = kShipSize;
    std::vector<uint8_t> pixels(static_cast<size_t>(kWidth * kHeight) * 4, 0);
    PaintDiamond(pixels, kWidth, 0, kShipSize, {90, 220, 255});
    PaintDiamond(pixels, kWidth, kShooterRaiderFrameX, kRaiderSize, {255, 140, 40});
    PaintDiamond(pixels, kWidth, kShooterShotFrameX, kShotSize, {255, 250, 160});
    testsupport::BinaryWriter file;
    file.Bytes(testsupport::EncodeImage(testsupport::ImageKind::Png, kWidth, kHeight, 4, pixels));
    std::filesystem::create_directories(folder / "textures");
    file.WriteToFile(folder / "textures", kShooterSpriteTexture);
}

}  // namespace

bool WritePlayableShooterProject(const std::filesystem::path& folder, int32_t blocks,
                                 const std::filesystem::path& effects) {
    if (blocks < 1) {
        std::fprintf(stderr, "--blocks wants a whole number of 1 or more\n");
        return false;
    }
    if (!std::filesystem::is_directory(effects)) {
        std::fprintf(stderr, "no effect files in %s\n", effects.c_str());
        return false;
    }
    std::error_code error;
    WriteShooterProject(folder, kPlayedShooterName, blocks, {.showFrameStats = true});
    WriteSpriteTexture(folder);
    // Overwriting lets the project be written again into the same folder.
    std::filesystem::copy(effects, folder / "fx",
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing,
                          error);
    if (error) {
        std::fprintf(stderr, "the effect files of %s could not be copied: %s\n", effects.c_str(),
                     error.message().c_str());
        return false;
    }
    return true;
}

}  // namespace bench
