// Thumbnails of the sample game's textures and models, made on the OpenGL backend and read back
// out of their caches, set side by side in a picture under the build folder.
#include <stb/stb_image.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/gui/gui_globals.h"
#include "engine/gui/thumbnail_folders.h"
#include "engine/gui/thumbnails.h"
#include "engine/toolkit_links/toolkit_assets.h"
#include "platform/framework/device_creation.h"
#include "platform/gfx/gl/gl_graphics_system.h"
#include "tests/engine/gui/picture_output.h"
#include "tests/engine/gui/thumbnail_fixture.h"
#include "tests/platform/gfx/gl/gl_fixture.h"
#include "tests/platform/gfx/gl/opengl_required.h"

namespace {

// The background of a model's thumbnail, against which the model's outline is found.
constexpr uint32_t kDarkGrey = 0xFF404040;
const std::filesystem::path kSample = ZOVK_SAMPLE_DIR;

struct Thumbnail {
    std::string name;
    // Stays empty when no texture was handed out, which the checks below then report as a failure.
    std::vector<uint32_t> pixels;  // 64 x 64, 0xAARRGGBB
};

class SampleThumbnails : public zovk::test::ThumbnailFixture {
protected:
    void SetUp() override {
        ThumbnailFixture::SetUp();
        // Set after the base's SetUp. It points at a member, so the link is good only as long as
        // this fixture.
        g_pToolkitAssetLink = &assets;
    }

    void MakeDevice() override {
        auto graphics = gfx::CreateGraphicsSystem(gfx::Backend::OpenGL);
        // Taken before the move below. The framework then owns the system, and this plain pointer
        // serves only to read the error text if no context can be made.
        const auto* gl = dynamic_cast<const gfx::GlGraphicsSystem*>(graphics.get());
        ASSERT_TRUE(framework::SetGraphicsSystem(std::move(graphics)));
        const os::Result made = framework::CreateDevice(0, true, 320, 200, {}, {});
        // A machine without OpenGL is handed to WithoutOpenGl, separately from other failures,
        // which the assertion after it reports.
        if (made == os::D3DERR_NOTAVAILABLE && gl) {
            zovk::test::WithoutOpenGl("no OpenGL context: " + gl->GetLastError());
            return;
        }
        ASSERT_EQ(made, os::S_OK);
    }

    // The sample's files of a folder, copied into the project folder.
    std::vector<std::string> CopySample(const std::string& from, const std::string& to) const {
        std::vector<std::string> names;
        std::filesystem::create_directories(folder.Path() / "project" / to);
        for (const auto& entry : std::filesystem::directory_iterator(kSample / from)) {
            std::filesystem::copy_file(entry.path(), folder.Path() / "project" / to / entry.path().filename());
            names.push_back(entry.path().filename().string());
        }
        // A directory is listed in no fixed order; sorting keeps the sheet's order the same from
        // run to run.
        std::sort(names.begin(), names.end());
        return names;
    }

    Thumbnail Look(int32_t type, const std::string& name) const {
        CSpriteFrame* frame = nullptr;
        CTexture* texture = nullptr;
        Thumbnail thumbnail{name, {}};
        EXPECT_TRUE(GetThumbnail(type, os::Utf8ToUtf16(name).c_str(), frame, texture)) << name;
        // The pixels are copied out before Release gives the frame and the texture back, so the
        // result does not depend on the cache.
        for (int y = 0; y < 64 && texture; ++y) {
            for (int x = 0; x < 64; ++x) thumbnail.pixels.push_back(TexturePixel(texture, x, y));
        }
        Release(frame, texture);
        return thumbnail;
    }

    // The texture file shrunk as the maker shrinks it, sampled at the nearest texel.
    std::vector<uint32_t> Expected(const std::string& name) const {
        const std::string bytes = folder.Read("project/textures/" + name);
        int width = 0, height = 0, channels = 0;
        // The final 4 makes the decoder deliver RGBA whatever the file holds, so a texel is always
        // 4 bytes.
        stbi_uc* rgba = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                                              static_cast<int>(bytes.size()), &width, &height, &channels, 4);
        std::vector<uint32_t> expected(64 * 64, zovk::test::kTransparent);
        if (rgba == nullptr) return expected;
        // The 1.0 keeps small pictures at their size. A 256 x 128 texture gets min(1, 0.25, 0.5) =
        // 0.25 and fills 64 x 32; the rows below stay transparent.
        const float scale = std::min({1.0f, 64.0f / static_cast<float>(width), 64.0f / static_cast<float>(height)});
        for (int y = 0; y < static_cast<int>(height * scale); ++y) {
            for (int x = 0; x < static_cast<int>(width * scale); ++x) {
                // Samples at the centre of the target pixel: at scale 0.25, x = 0 gives 0.5 / 0.25
                // = 2 and x = 63 gives 254. The min guards against rounding past the last column.
                const int u = std::min(width - 1, static_cast<int>((x + 0.5f) / scale));
                const int v = std::min(height - 1, static_cast<int>((y + 0.5f) / scale));
                const stbi_uc* p = rgba + (static_cast<size_t>(v) * width + u) * 4;
                // Reorders RGBA bytes into 0xAARRGGBB. Alpha is widened to unsigned first, because
                // 255 shifted by 24 does not fit a signed int.
                expected[static_cast<size_t>(y) * 64 + x] = static_cast<uint32_t>(p[3]) << 24 | p[0] << 16 | p[1] << 8 | p[2];
            }
        }
        stbi_image_free(rgba);
        return expected;
    }

    CToolkitAssets assets;

    static void WriteSheet(const std::string& name, const std::vector<Thumbnail>& thumbnails) {
        // Each thumbnail takes 64 pixels and a gap of 4, with 4 more at the left edge, so three
        // make 208. The height of 72 is 64 with 4 above and below.
        const uint32_t width = 68 * static_cast<uint32_t>(thumbnails.size()) + 4;
        std::vector<uint32_t> sheet(static_cast<size_t>(width) * 72, 0xFF202020);
        for (size_t i = 0; i < thumbnails.size(); ++i) {
            for (size_t p = 0; p < thumbnails[i].pixels.size(); ++p) {
                const uint32_t argb = thumbnails[i].pixels[p];
                // Over the sheet's grey, as a pane draws it.
                const uint32_t alpha = argb >> 24;
                uint32_t out = 0xFF000000;
                for (int shift = 0; shift < 24; shift += 8) {
                    const uint32_t front = (argb >> shift) & 0xFF;
                    // Has to equal the channels of the sheet's fill, or transparent parts would
                    // show as squares.
                    const uint32_t back = 0x20;
                    // Front 255 at alpha 128 gives (255 x 128 + 32 x 127) / 255 = 143.
                    out |= ((front * alpha + back * (255 - alpha)) / 255) << shift;
                }
                // Pixel 65 of the second thumbnail is its row 1, column 1, and lands in sheet row
                // 5, column 4 + 68 + 1 = 73.
                sheet[(4 + p / 64) * width + 4 + 68 * i + p % 64] = out;
            }
        }
        zovk::test::WritePicture(name, width, 72, sheet);
    }
};

TEST_F(SampleThumbnails, TheSampleGamesTexturesAndModelsAreCachedAsPicturesOfThemselves) {
    const std::vector<std::string> textures = CopySample("textures", "textures");
    const std::vector<std::string> models = CopySample("models", "models");
    // The files have to be in the project folder before the scan, which fills the caches that the
    // counts and Look read.
    ScanThumbnailFolder(kThumbnailTextures, kThumbnailProjectFolder);
    ScanThumbnailFolder(kThumbnailModels, kThumbnailProjectFolder);
    EXPECT_EQ(GetThumbnailCount(kThumbnailTextures, 64, 64, kThumbnailProjectFolder), static_cast<int32_t>(textures.size()));
    EXPECT_EQ(GetThumbnailCount(kThumbnailModels, 64, 64, kThumbnailProjectFolder), static_cast<int32_t>(models.size()));

    std::vector<Thumbnail> shown;
    for (const std::string& name : textures) {
        shown.push_back(Look(kThumbnailTextures, name));
        // stb_image does not decode DDS, so there is nothing to compare with; the thumbnail still
        // goes on the sheet.
        if (name.ends_with(".dds")) continue;
        const std::vector<uint32_t> expected = Expected(name);
        size_t near = 0;
        // Stops at the shorter of the two, so an empty thumbnail counts no near pixels and fails
        // the check below, which asks for 3686 of 4096.
        for (size_t p = 0; p < expected.size() && p < shown.back().pixels.size(); ++p) {
            near += zovk::test::Near(shown.back().pixels[p], expected[p], 24) ? 1 : 0;
        }
        // The backend filters what it shrinks; the nearest texel stands for it but at edges.
        EXPECT_GE(near, expected.size() * 90 / 100) << name << ": " << near << " pixels near the texture's";
    }
    for (const std::string& name : models) {
        shown.push_back(Look(kThumbnailModels, name));
        const std::vector<uint32_t>& pixels = shown.back().pixels;
        ASSERT_EQ(pixels.size(), 64u * 64u);
        // Dark grey around the model, which fills the middle and is framed by its bounds.
        int left = 64, right = -1, top = 64, bottom = -1;
        // Finds the box around all pixels that differ from the background. The limits start
        // crossed, so a picture without a model leaves right - left at -65 and fails the size
        // check.
        for (int y = 0; y < 64; ++y) {
            for (int x = 0; x < 64; ++x) {
                if (zovk::test::Near(pixels[static_cast<size_t>(y) * 64 + x], kDarkGrey, 3)) continue;
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
        EXPECT_TRUE(zovk::test::Near(pixels[0], kDarkGrey, 3)) << name;
        EXPECT_TRUE(zovk::test::Near(pixels[64 * 64 - 1], kDarkGrey, 3)) << name;
        EXPECT_FALSE(zovk::test::Near(pixels[32 * 64 + 32], kDarkGrey, 3)) << name << " covers the middle";
        EXPECT_GT(right - left, 20) << name;
        EXPECT_GT(bottom - top, 8) << name;
        // A model from column 12 to 55 has its middle at 33, well within 10 of 32.
        EXPECT_LE(std::abs((left + right) / 2 - 32), 10) << name << " is centred across";
        EXPECT_LE(std::abs((top + bottom) / 2 - 32), 10) << name << " is centred down";
    }
    // Failed expectations above do not stop the test, so the sheet is still written for a look at
    // what went wrong.
    WriteSheet("thumbnails/sample_textures_and_models", shown);
}

}  // namespace
