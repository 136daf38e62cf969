#pragma once
// Pictures that tests draw, checked against expected pictures kept beside the tests: the
// picture drawn is always written under the build folder for a person to look at, and it
// matches when no more than a few of its pixels differ by more than a tolerance in some colour
// channel (drivers may round a little differently). Header only, so that stb's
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
    // Pixels that may differ more: a driver's rounding moves an edge pixel or two, while a
    // control of 20 x 10 appearing or vanishing changes far more than this.
    size_t mostDiffering = 24;
};

// A patch of differing pixels that touch one another (diagonals too), and its bounding box.
struct DifferingRegion {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    size_t pixels = 0;
};

// The patches of the set pixels of mask (width x height), largest first.
inline std::vector<DifferingRegion> DifferingRegions(std::vector<bool> mask, int width, int height) {
    std::vector<DifferingRegion> regions;
    std::vector<size_t> open;
    for (size_t start = 0; start < mask.size(); ++start) {
        if (!mask[start]) continue;
        const int x0 = static_cast<int>(start % static_cast<size_t>(width));
        const int y0 = static_cast<int>(start / static_cast<size_t>(width));
        DifferingRegion region{x0, y0, x0, y0, 0};
        mask[start] = false;
        open.assign(1, start);
        while (!open.empty()) {
            const size_t at = open.back();
            open.pop_back();
            const int x = static_cast<int>(at % static_cast<size_t>(width));
            const int y = static_cast<int>(at / static_cast<size_t>(width));
            ++region.pixels;
            region.left = std::min(region.left, x);
            region.right = std::max(region.right, x);
            region.top = std::min(region.top, y);
            region.bottom = std::max(region.bottom, y);
            for (int ny = std::max(0, y - 1); ny <= std::min(height - 1, y + 1); ++ny) {
                for (int nx = std::max(0, x - 1); nx <= std::min(width - 1, x + 1); ++nx) {
                    const size_t next = static_cast<size_t>(ny) * static_cast<size_t>(width) + static_cast<size_t>(nx);
                    if (!mask[next]) continue;
                    mask[next] = false;
                    open.push_back(next);
                }
            }
        }
        regions.push_back(region);
    }
    std::stable_sort(regions.begin(), regions.end(),
                     [](const DifferingRegion& a, const DifferingRegion& b) { return a.pixels > b.pixels; });
    return regions;
}

// name.png is written to the output folder; on a mismatch a picture of the differing pixels
// (white) goes beside it as name-difference.png, and the failure names the largest patches
// by their boxes (left, top to right, bottom, inclusive).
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
    std::vector<bool> differs(drawn.pixels.size(), false);
    size_t differing = 0;
    for (size_t i = 0; i < drawn.pixels.size(); ++i) {
        if (ColourDistance(drawn.pixels[i], expected->pixels[i]) <= check.tolerance) continue;
        ++differing;
        differs[i] = true;
        difference.pixels[i] = 0xFFFFFFFFu;
    }
    if (differing <= check.mostDiffering) return ::testing::AssertionSuccess();
    SavePicture(difference, check.output / (name + "-difference.png"));
    const std::vector<DifferingRegion> regions = DifferingRegions(std::move(differs), drawn.width, drawn.height);
    ::testing::AssertionResult failure = ::testing::AssertionFailure();
    failure << differing << " pixels of " << written << " differ from " << expectedPath << " by more than "
            << check.tolerance << " in " << regions.size() << " patches; the largest:";
    for (size_t i = 0; i < std::min<size_t>(regions.size(), 4); ++i) {
        const DifferingRegion& region = regions[i];
        failure << " (" << region.left << ", " << region.top << ") to (" << region.right << ", " << region.bottom
                << "), " << region.pixels << " pixels;";
    }
    return failure;
}

}  // namespace testsupport
