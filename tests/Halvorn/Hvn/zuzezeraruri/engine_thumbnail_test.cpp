/*
 * Tests thumbnails made from files written for the purpose: a small encoded video coloured by
 * frame number, then files the loaders cannot read. The globals for the asset link and the video
 * player are pointed at members of the fixture, and the results are checked in the texture and in
 * the raw record file.
 */
#include "app/toolkit_assets.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Halvorn/Hvn/zuzezeraruri/thumb_raw_file.h"
#include "Halvorn/Hvn/zuzezeraruri/thumbnail_folders.h"
#include "Halvorn/Hvn/zuzezeraruri/thumbnail_makers.h"
#include "Halvorn/Hvn/zuzezeraruri/thumbnails.h"
#include "Halvorn/Hvn/zuzezeraruri/zuzezeraruri_globals.h"
#include "app/app_globals.h"
#include "app/video_texture.h"
#include "tests/Halvorn/Hvn/zuzezeraruri/thumbnail_fixture.h"
#include "tests/platform/video/video_fixture.h"
#include "tests/support/scoped_environment.h"
#include "tests/support/theora_writer.h"

namespace {

using Names = std::vector<std::u16string>;
using zovk::test::kTransparent;

constexpr uint32_t kDarkGrey = 0xFF404040;

// The toolkit's makers with the engine's models and videos, over the null device.
class EngineThumbnails : public zovk::test::ThumbnailFixture {
protected:
    void SetUp() override {
        ThumbnailFixture::SetUp();
        // Each test gets a new fixture object, so the globals have to be pointed at its members
        // again.
        g_pToolkitAssetLink = &assets;
        g_pVideoTexture = &player;
    }

    void TearDown() override {
        // The player shuts down first, while what the base fixture set up still stands.
        player.Shutdown();
        ThumbnailFixture::TearDown();
    }

    // The player's sound device opens but plays into nothing (the clips are silent).
    const testsupport::ScopedEnvironment silentSound{"ALSOFT_DRIVERS", "null"};
    CToolkitAssets assets;
    // Declared after silentSound, so it is built later and destroyed earlier, and the driver
    // setting is there for its whole life.
    CVideoTexture player;
    CSpriteFrame* frame = nullptr;
    CTexture* texture = nullptr;
};

TEST_F(EngineThumbnails, AVideoShowsItsFrameHalfWayThroughTheClipAsThePlayerPlacesIt) {
    testsupport::TheoraClip clip;
    clip.width = 32;
    clip.height = 16;
    clip.frames = 8;
    // The colour depends on the frame number alone, so a single pixel tells which frame was taken.
    clip.pixel = [](int frame, int, int) { return zovk::test::FrameColour(frame); };
    WriteAsset("project/videos/clip.ogg", testsupport::EncodeTheoraClip(clip));

    CThumbRawFile cache;
    ASSERT_TRUE(cache.Open(folder.Wide(u"thumb.raw"), os::File::Mode::Append));
    const ThumbnailRecordTarget record{&cache, 42};
    ASSERT_TRUE(MakeVideoThumbnail(3, u"clip.ogg", 64, 64, frame, texture, &record));
    cache.Close();
    EXPECT_EQ(std::u16string(texture->GetName()), u"ThumbM23");
    const uint32_t shown = TexturePixel(texture, 16, 8);
    const uint8_t rgb[3] = {static_cast<uint8_t>(shown >> 16), static_cast<uint8_t>(shown >> 8),
                            static_cast<uint8_t>(shown)};
    // Frame 4 of 8 is the half-way one. The comparison leaves some room because Theora is lossy.
    EXPECT_TRUE(zovk::test::PixelNear(rgb, zovk::test::FrameColour(4)));
    // At its own size in the top-left corner.
    EXPECT_EQ(TexturePixel(texture, 40, 8), kTransparent);
    EXPECT_EQ(RecordNames("thumb.raw"), (Names{u"clip.ogg"}));
    EXPECT_EQ(RecordTime("thumb.raw", 0), 42u);
    // The record must hold the very pixel the texture shows, so this comparison is exact.
    EXPECT_EQ(RecordPixel("thumb.raw", 0, 16, 8), shown);
    EXPECT_EQ(player.GetClip(), nullptr) << "the player is closed again";
    Release(frame, texture);
}

TEST_F(EngineThumbnails, ModelsAndVideosTheLoadersCannotReadStillGetARecordOfTheClearedPicture) {
    WriteAsset("project/Videos/clip.mp4", {0, 0, 0, 24, 'f', 't', 'y', 'p'});
    WriteAsset("project/Models/broken.X", {'x', 'o', 'f', ' '});
    WriteAsset("project/Models/empty.obj", {});
    ScanThumbnailFolder(kThumbnailVideos, kThumbnailProjectFolder);
    ScanThumbnailFolder(kThumbnailModels, kThumbnailProjectFolder);
    EXPECT_EQ(RecordNames("project/Videos/thumb.raw"), (Names{u"clip.mp4"}));
    EXPECT_EQ(RecordPixel("project/Videos/thumb.raw", 0, 0, 0), kTransparent);
    EXPECT_EQ(RecordNames("project/Models/thumb.raw"), (Names{u"broken.X", u"empty.obj"}));
    // Models clear to an opaque grey where videos clear to transparent; records 0 and 1 follow the
    // order of the names above.
    EXPECT_EQ(RecordPixel("project/Models/thumb.raw", 0, 32, 32), kDarkGrey);
    EXPECT_EQ(RecordPixel("project/Models/thumb.raw", 1, 32, 32), kDarkGrey);
}

}  // namespace
