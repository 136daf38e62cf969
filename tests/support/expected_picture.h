#pragma once
// Pictures that tests draw, checked against expected pictures kept beside the tests: the
// picture drawn is always written under the build folder for a person to look at, and it
// matches when no more than a small share of its pixels differ by more than a tolerance in
// some colour channel (drivers may round a little differently). Header only, so that stb's
// library is linked by the test programs that use it.
#include <gtest/gtest.h>
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace testsupport {

// Row by row, each pixel 0xAARRGGBB.
struct ArgbPicture {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;
};

// Opaque: the expected pictures compare colours only.
inline bool SavePicture(const ArgbPicture& picture, const std::filesystem::path& path) {
    std::filesystem::create_directories(path.parent_path());
    std::vector<uint8_t> rgba;
    rgba.reserve(picture.pixels.size() * 4);
    for (uint32_t pixel : picture.pixels) {
        rgba.insert(rgba.end(), {static_cast<uint8_t>(pixel >> 16), static_cast<uint8_t>(pixel >> 8),
                                 static_cast<uint8_t>(pixel), 255});
    }
    return stbi_write_png(path.string().c_str(), picture.width, picture.height, 4, rgba.data(), picture.width * 4) != 0;
}

inline std::optional<ArgbPicture> LoadPicture(const std::filesystem::path& path) {
    int width = 0;
    int height = 0;
    int channels = 0;
    stbi_uc* rgba = stbi_load(path.string().c_str(), &width, &height, &channels, 4);
    if (!rgba) return std::nullopt;
    ArgbPicture picture{width, height, {}};
    picture.pixels.reserve(static_cast<size_t>(width) * static_cast<size_t>(height));
    for (size_t i = 0; i < static_cast<size_t>(width) * static_cast<size_t>(height); ++i) {
        picture.pixels.push_back(0xFF000000u | static_cast<uint32_t>(rgba[4 * i]) << 16 |
                                 static_cast<uint32_t>(rgba[4 * i + 1]) << 8 | rgba[4 * i + 2]);
    }
    stbi_image_free(rgba);
    return picture;
}

// The largest difference of the red, green and blue channels of two pixels.
inline int ColourDistance(uint32_t a, uint32_t b) {
    int largest = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        largest = std::max(largest, std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)));
    }
    return largest;
}

struct PictureCheck {
    std::filesystem::path expected;  // the picture kept with the tests
    std::filesystem::path output;    // the folder the drawn picture goes to
    int tolerance = 24;
    double mostDiffering = 0.002;    // the share of pixels that may differ more
};

// name.png is written to the output folder; on a mismatch a picture of the differing pixels
// (white) goes beside it as name-difference.png.
inline ::testing::AssertionResult MatchesExpectedPicture(const ArgbPicture& drawn, const std::string& name,
                                                         const PictureCheck& check) {
    const std::filesystem::path written = check.output / (name + ".png");
    if (!SavePicture(drawn, written)) return ::testing::AssertionFailure() << "cannot write " << written;
    const std::filesystem::path expectedPath = check.expected / (name + ".png");
    const std::optional<ArgbPicture> expected = LoadPicture(expectedPath);
    if (!expected) {
        return ::testing::AssertionFailure() << "no expected picture " << expectedPath << "; look at " << written
                                             << " and keep it there when it is right";
    }
    if (expected->width != drawn.width || expected->height != drawn.height) {
        return ::testing::AssertionFailure() << written << " is " << drawn.width << " x " << drawn.height
                                             << ", the expected picture " << expected->width << " x "
                                             << expected->height;
    }
    ArgbPicture difference{drawn.width, drawn.height, std::vector<uint32_t>(drawn.pixels.size(), 0xFF000000u)};
    size_t differing = 0;
    for (size_t i = 0; i < drawn.pixels.size(); ++i) {
        if (ColourDistance(drawn.pixels[i], expected->pixels[i]) <= check.tolerance) continue;
        ++differing;
        difference.pixels[i] = 0xFFFFFFFFu;
    }
    const double share = static_cast<double>(differing) / static_cast<double>(std::max<size_t>(1, drawn.pixels.size()));
    if (share <= check.mostDiffering) return ::testing::AssertionSuccess();
    SavePicture(difference, check.output / (name + "-difference.png"));
    return ::testing::AssertionFailure() << differing << " pixels of " << written << " differ from " << expectedPath
                                         << " by more than " << check.tolerance;
}

}  // namespace testsupport
