/*
 * Makes thumbnails of real model and video files through the toolkit's asset link and checks both
 * the texture and the record written to thumb.raw. The fixture points the engine's globals at its
 * own link and player, the tests write small assets into a temporary folder, and the makers or a
 * folder scan turn them into pictures. A second fixture swaps in a wide screen to show that a
 * model's projection follows the picture's shape and not the screen's.
 */
#include "engine/toolkit_links/toolkit_assets.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include <string>
#include <vector>

#include "engine/graphics/camera_look_at.h"
#include "engine/gui/gui_globals.h"
#include "engine/gui/thumb_raw_file.h"
#include "engine/gui/thumbnail_folders.h"
#include "engine/gui/thumbnail_makers.h"
#include "engine/gui/thumbnails.h"
#include "engine/models/models_globals.h"
#include "engine/video/video_globals.h"
#include "engine/video/video_texture.h"
#include "tests/engine/gui/thumbnail_fixture.h"
#include "tests/platform/video/video_fixture.h"
#include "tests/support/scoped_environment.h"
#include "tests/support/theora_writer.h"
#include "tests/support/x_file_writer.h"

namespace {

using Names = std::vector<std::u16string>;
using zovk::test::kTransparent;

// Opaque, with 0x40 in red, green and blue; a model picture still has this colour where nothing
// was drawn.
constexpr uint32_t kDarkGrey = 0xFF404040;

// The toolkit's makers with the engine's models and videos, over the null device.
class EngineThumbnails : public zovk::test::ThumbnailFixture {
protected:
    void SetUp() override {
        ThumbnailFixture::SetUp();
        g_pToolkitAssetLink = &assets;
        g_pVideoTexture = &player;
    }

    // The player goes first, so that it gives back its clip and texture while the base fixture
    // still stands.
    void TearDown() override {
        player.Shutdown();
        ThumbnailFixture::TearDown();
    }

    // The player's sound device opens but plays into nothing (the clips are silent).
    const testsupport::ScopedEnvironment silentSound{"ALSOFT_DRIVERS", "null"};
    CToolkitAssets assets;
    CVideoTexture player;
    // The makers fill in frame and texture, and a test hands both to Release before it makes the
    // next picture.
    CSpriteFrame* frame = nullptr;
    CTexture* texture = nullptr;
};

// The clip has 8 frames, so half way through is frame 4. Its 32 by 16 picture is not stretched
// over the 64 by 64 thumbnail: (16, 8) is the middle of the clip, and (40, 8) lies beyond its
// right edge.
TEST_F(EngineThumbnails, AVideoShowsItsFrameHalfWayThroughTheClipAsThePlayerPlacesIt) {
    testsupport::TheoraClip clip;
    clip.width = 32;
    clip.height = 16;
    clip.frames = 8;
    clip.pixel = [](int frame, int, int) { return zovk::test::FrameColour(frame); };
    WriteAsset("project/videos/clip.ogg", testsupport::EncodeTheoraClip(clip));

    CThumbRawFile cache;
    ASSERT_TRUE(cache.Open(folder.Wide(u"thumb.raw"), os::File::Mode::Append));
    const ThumbnailRecordTarget record{&cache, 42};
    ASSERT_TRUE(MakeVideoThumbnail(3, u"clip.ogg", 64, 64, frame, texture, &record));
    // The cache is closed before the record is read back from the file by name.
    cache.Close();
    EXPECT_EQ(std::u16string(texture->GetName()), u"ThumbM23");
    const uint32_t shown = TexturePixel(texture, 16, 8);
    // The pixel is one number with alpha in the top byte, then red, green and blue; the shifts
    // take out the last three in that order.
    const uint8_t rgb[3] = {static_cast<uint8_t>(shown >> 16), static_cast<uint8_t>(shown >> 8),
                            static_cast<uint8_t>(shown)};
    EXPECT_TRUE(zovk::test::PixelNear(rgb, zovk::test::FrameColour(4)));
    // At its own size in the top-left corner.
    EXPECT_EQ(TexturePixel(texture, 40, 8), kTransparent);
    EXPECT_EQ(RecordNames("thumb.raw"), (Names{u"clip.ogg"}));
    EXPECT_EQ(RecordTime("thumb.raw", 0), 42u);
    EXPECT_EQ(RecordPixel("thumb.raw", 0, 16, 8), shown);
    EXPECT_EQ(player.GetClip(), nullptr) << "the player is closed again";
    Release(frame, texture);
}

// An unreadable file must still leave a record, here with the colour its kind of picture is
// cleared to: transparent for a video, dark grey for a model.
TEST_F(EngineThumbnails, ModelsAndVideosTheLoadersCannotReadStillGetARecordOfTheClearedPicture) {
    WriteAsset("project/Videos/clip.mp4", {0, 0, 0, 24, 'f', 't', 'y', 'p'});
    WriteAsset("project/Models/broken.X", {'x', 'o', 'f', ' '});
    WriteAsset("project/Models/empty.obj", {});
    ScanThumbnailFolder(kThumbnailVideos, kThumbnailProjectFolder);
    ScanThumbnailFolder(kThumbnailModels, kThumbnailProjectFolder);
    EXPECT_EQ(RecordNames("project/Videos/thumb.raw"), (Names{u"clip.mp4"}));
    EXPECT_EQ(RecordPixel("project/Videos/thumb.raw", 0, 0, 0), kTransparent);
    EXPECT_EQ(RecordNames("project/Models/thumb.raw"), (Names{u"broken.X", u"empty.obj"}));
    EXPECT_EQ(RecordPixel("project/Models/thumb.raw", 0, 32, 32), kDarkGrey);
    EXPECT_EQ(RecordPixel("project/Models/thumb.raw", 1, 32, 32), kDarkGrey);
}

// A screen twice as wide as it is high, unlike the pictures.
class WideScreenThumbnails : public EngineThumbnails {
protected:
    void MakeDevice() override { ASSERT_EQ(framework::CreateDevice(0, true, 128, 64, {}, {}), os::S_OK); }

    void WriteModel(const std::string& name, const std::vector<std::array<float, 3>>& corners) const {
        testsupport::XMesh mesh;
        mesh.name = "Body";
        mesh.positions = corners;
        // Three corners in a row make one triangle, and one or two left over stay out of the
        // faces. Adding 2 to first, instead of taking 2 from the unsigned size, keeps the
        // condition right for an empty list.
        for (uint32_t first = 0; first + 2 < corners.size(); first += 3) mesh.faces.push_back({first, first + 1, first + 2});
        testsupport::XFrame frame;
        frame.name = "Root";
        frame.meshes = {mesh};
        folder.Write("project/models/" + name, testsupport::XText({{frame}, {}, 0}));
    }

    // A view direction worked out from a model of zero size can divide by zero, which would show
    // up here as an infinity or a NaN.
    static bool Finite(const gfx::Matrix& matrix) {
        for (const auto& row : matrix.m) {
            for (float value : row) {
                if (!std::isfinite(value)) return false;
            }
        }
        return true;
    }
};

TEST_F(WideScreenThumbnails, AModelIsFramedForThePicturesShapeAndAModelWithoutSizeStillGetsAValidView) {
    WriteModel("bar.x", {{-2, 0, 0}, {2, 0, 0}, {2, 1, 0}});
    // Three equal corners give a model with no extent at all.
    WriteModel("point.x", {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}});
    for (const char16_t* name : {u"bar.x", u"point.x"}) {
        // The identity has 1 at [2][2] and 0 at [3][2], so the depth checks below fail if the
        // maker leaves the projection untouched or a result from the model before were needed to
        // pass them.
        g_ModelRenderState.projection = gfx::MatrixIdentity();
        ASSERT_TRUE(MakeModelThumbnail(0, name, 64, 64, frame, texture, nullptr));
        Release(frame, texture);
        const gfx::Matrix& projection = g_ModelRenderState.projection;
        // Square pixels in a square picture, whatever the screen's shape.
        EXPECT_FLOAT_EQ(projection.m[0][0], projection.m[1][1]);
        // The far plane lies beyond the near one.
        EXPECT_GT(projection.m[2][2], 1.0f);
        // With near n and far f these two entries are f / (f - n) and -n * f / (f - n), so they
        // are above 1 and below 0 just when f > n > 0.
        EXPECT_LT(projection.m[3][2], 0.0f);
        EXPECT_TRUE(Finite(GetCameraLookAtView()));
        gfx::Matrix onDevice{};
        framework::GetDevice()->GetTransform(gfx::TransformState::Projection, &onDevice);
        // The device must have been given the same projection as the global state holds.
        EXPECT_EQ(onDevice.m[2][2], projection.m[2][2]);
    }
}

}  // namespace
