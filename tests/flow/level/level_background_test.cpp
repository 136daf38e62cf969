/*
 * Builds a level's background from its settings and checks both the parts created and the pixels
 * drawn. Three fixtures build on each other: the first loads two small sprites and checks the
 * created objects, the second draws through the OpenGL backend and reads the target back, and the
 * third adds an encoded video clip as the background. CreateLevelBackground fills the level and
 * RenderBackgroundLayers draws it according to the current sprite space and layer, which are
 * globals the tests set first. Frame time, random seed and editor mode are fixed so that results
 * repeat.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <utility>

#include "basics/frame_time.h"
#include "engine/graphics/graphics_globals.h"
#include "engine/graphics/sprite.h"
#include "engine/graphics/sprite_frame.h"
#include "engine/render/render_globals.h"
#include "engine/video/video_globals.h"
#include "engine/video/video_texture.h"
#include "flow/level/level_background.h"
#include "game/game_globals.h"
#include "game/level/level_map.h"
#include "platform/gfx/backend/backend_choice.h"
#include "platform/gfx/draw2d/sprite.h"
#include "platform/gfx/gl/gl_graphics_system.h"
#include "tests/engine/graphics/sprite_fixture.h"
#include "tests/platform/gfx/gl/gl_fixture.h"
#include "tests/platform/gfx/gl/opengl_required.h"
#include "tests/platform/video/video_fixture.h"
#include "tests/support/theora_writer.h"

namespace {

using namespace zovk::test;

constexpr uint32_t kWidth = 320;
constexpr uint32_t kHeight = 192;
constexpr int32_t kSky = 1;   // 32 x 32, blue
constexpr int32_t kStar = 2;  // 4 x 4, white
// Colours are written as alpha, red, green, blue, matching the pixels read back.
constexpr uint32_t kBlue = 0xFF0000FF;
constexpr uint32_t kWhite = 0xFFFFFFFF;

// The using declaration makes ReadTarget public, so the picture fixture can call it without
// deriving from GlDeviceTest.
struct TargetReader : GlDeviceTest {
    using GlDeviceTest::ReadTarget;
};

// The texture index counts into the sheet's texture list, so it must follow the order in which the
// textures are added there.
testsupport::SheetFrameRecord Frame(int32_t spriteId, int32_t texture, int32_t size) {
    testsupport::SheetFrameRecord record;
    record.spriteId = spriteId;
    record.textureIndex = texture;
    record.width = record.height = size;
    return record;
}

// A level's background made from its settings, with a sprite library of a sky frame and a
// star frame in group 1, over the null device.
class LevelBackground : public SpriteFixture {
protected:
    void SetUp() override {
        SpriteFixture::SetUp();
        // A failure or skip in the base SetUp returns only from that function, so it is checked
        // here before anything uses the device or the sprite manager. A derived fixture may also
        // have left no device.
        if (HasFatalFailure() || IsSkipped() || !framework::GetDevice()) return;
        WriteSolidTexture("sky.png", 32, 32, {0, 0, 255, 255});
        WriteSolidTexture("star.png", 4, 4, {255, 255, 255, 255});
        testsupport::SpriteSheet sheet;
        sheet.textures = {{u"sky.png"}, {u"star.png"}};
        sheet.records = {Frame(kSky, 0, 32), Frame(kStar, 1, 4)};
        WriteSheet("project", "game.pas", sheet);
        ASSERT_TRUE(manager->LoadSprites(u"game.pas", 1, false));
        g_pSpriteManager = manager.get();
        // No time passes between frames, so layers that move stay where they were placed.
        SetFrameTimeSource([] { return 0.0f; });
        EditorModeFlag = false;
        // Star positions are random; the fixed seed scatters them alike on every run.
        std::srand(7);
    }

    void TearDown() override {
        // The background is released while the sprite manager and device it was made with still
        // exist. The base class takes those down last.
        level.ReleaseBackground();
        g_pSpriteManager = nullptr;
        EditorModeFlag = true;
        // The clear colour is a global that creating a background overwrites, so the starting
        // value is put back for other tests.
        std::copy(std::begin(kStartBackgroundColour), std::end(kStartBackgroundColour), BackgroundColour);
        SpriteFixture::TearDown();
    }

    CLevelMap level;
};

TEST_F(LevelBackground, MakesItsPartsFromTheSettings) {
    LevelSettings& s = level.m_settings;
    // Five units copy the four letters and the terminator. This name means that no cube map is
    // made.
    std::copy_n(u"none", 5, s.cubeMapName);
    s.backgroundColour[0] = 0.25f;
    s.spriteLayerCount = 2;
    s.spriteLayerSprite = {kSky, kSky, -1, -1, -1, -1, -1, -1};
    s.spriteLayerMovement = {1, 5, 0, 0, 0, 0, 0, 0};
    s.generatedLayerCount = 5;
    // 99 is not in the sprite library, yet that layer still has to get its positions.
    s.generatedLayerSprite = {kStar, 99, kStar, kStar, kStar, -1, -1, -1};
    // Density counts sprites for one screen, and the scatter area is two screens wide and two
    // high, so the count is four times the density with the fraction dropped. 2.6 gives 10.4 and
    // thus 10, 1.0 gives 4, and 0.2 gives 0.8 and thus none. A negative density gives none, and a
    // huge one stops at 4096.
    s.generatedLayerDensity = {2.6f, 1.0f, 0.2f, -3.0f, 1e9f, 0, 0, 0};
    s.generatedLayerScale[0] = CVector3(2.0f, 3.0f, 1.0f);
    s.generatedLayerScale[2] = CVector3(5.0f, 5.0f, 1.0f);
    CreateLevelBackground(&level);
    EXPECT_EQ(level.m_cubeMap, nullptr);
    EXPECT_EQ(BackgroundColour[0], 0.25f);
    for (CSprite* sprite : {level.m_spriteLayerSprites[0], level.m_spriteLayerSprites[1]}) {
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->GetSpace(), kSpriteSpaceScreen);
        EXPECT_EQ(sprite->GetX(), 0.0f);
        EXPECT_EQ(sprite->GetZ(), 1.0f);
    }
    // A layer still gets its positions; density 0.2 gives none.
    EXPECT_EQ(level.m_generatedLayerPositions[0].size(), 10u);
    EXPECT_EQ(level.m_generatedLayerPositions[1].size(), 4u);
    EXPECT_TRUE(level.m_generatedLayerPositions[2].empty());
    EXPECT_TRUE(level.m_generatedLayerPositions[3].empty());
    EXPECT_EQ(level.m_generatedLayerPositions[4].size(), 4096u) << "a huge density from the file is bounded";
    ASSERT_NE(level.m_generatedLayerSprites[2], nullptr);
    EXPECT_EQ(level.m_generatedLayerSprites[2]->GetScaleX(), 2.0f);
    EXPECT_EQ(level.m_generatedLayerSprites[2]->GetScaleY(), 3.0f);
    const gfx::SurfaceDesc buffer = framework::GetBackBufferSurfaceDesc();
    // Positions reach half a screen beyond each edge, which is what makes the area four screens
    // large.
    for (const CVector3& p : level.m_generatedLayerPositions[0]) {
        EXPECT_GE(p.x, -0.5f * buffer.width);
        EXPECT_LE(p.x, 1.5f * buffer.width);
        EXPECT_GE(p.y, -0.5f * buffer.height);
        EXPECT_LE(p.y, 1.5f * buffer.height);
    }
}

// The second call must drop the sprites of the first, or the level would go on showing a
// background its settings no longer name.
TEST_F(LevelBackground, ALevelWithoutBackgroundOnlySetsTheClearColourAndASecondCallReplacesTheFirst) {
    level.m_settings.spriteLayerSprite[0] = kSky;
    CreateLevelBackground(&level);
    ASSERT_NE(level.m_spriteLayerSprites[0], nullptr);
    level.m_settings = LevelSettings{};
    // -1 in a layer's sprite entry means that the layer has no sprite.
    level.m_settings.spriteLayerSprite[0] = -1;
    level.m_settings.generatedLayerSprite[0] = -1;
    level.m_settings.backgroundColour[2] = 0.5f;
    CreateLevelBackground(&level);
    EXPECT_EQ(level.m_spriteLayerSprites[0], nullptr);
    EXPECT_EQ(level.m_generatedLayerSprites[0], nullptr);
    EXPECT_EQ(level.m_modelBackgroundSprite, nullptr);
    EXPECT_EQ(level.m_modelBackground, nullptr);
    EXPECT_EQ(BackgroundColour[2], 0.5f);
    // A null level is accepted. There is nothing to compare afterwards; returning normally is the
    // check.
    CreateLevelBackground(nullptr);
}

// The same drawn by the sprite pass on the OpenGL backend: a sky layer of one small frame and
// a generated layer of scattered stars.
class LevelBackgroundPicture : public LevelBackground {
protected:
    void MakeDevice() override {
        auto graphics = gfx::CreateGraphicsSystem(gfx::Backend::OpenGL);
        // Taken before the move below, because the error text is needed after the framework has
        // become the owner of the graphics system.
        const auto* gl = dynamic_cast<const gfx::GlGraphicsSystem*>(graphics.get());
        ASSERT_TRUE(framework::SetGraphicsSystem(std::move(graphics)));
        const os::Result made = framework::CreateDevice(0, true, kWidth, kHeight, {}, {});
        // Without an OpenGL context the fixture ends up with no device, which is why each picture
        // test starts by asking for one.
        if (made == os::D3DERR_NOTAVAILABLE && gl) {
            WithoutOpenGl("no OpenGL context: " + gl->GetLastError());
            return;
        }
        ASSERT_EQ(made, os::S_OK);
    }

    // The sprite pass of the screen: layer 0 (the first sprite layer), then layer 1.
    Picture Draw() {
        gfx::Device& device = *framework::GetDevice();
        // Opaque black marks every pixel that the background did not cover.
        device.Clear(gfx::kClearTarget | gfx::kClearZBuffer, 0xFF000000, 1.0f, 0);
        device.BeginScene();
        CurrentSpriteSpace = kSpriteSpaceScreen;
        for (int32_t layer : {0, 1}) {
            CurrentSpriteLayer = layer;
            // Sorting by depth works within one Begin and End pair. A pair for each layer keeps
            // layer 1 drawn after layer 0, whatever their depths.
            g_pSharedSprite->Begin(gfx::kSpriteDoNotAddRefTexture | gfx::kSpriteSortDepthFrontToBack |
                                   gfx::kSpriteAlphaBlend);
            level.RenderBackgroundLayers();
            g_pSharedSprite->End();
        }
        device.EndScene();
        return TargetReader::ReadTarget(device);
    }
};

// The sky frame is 32 x 32 and has to fill 320 x 192, sixty times its area. The generated layer is
// drawn in the second pass, so its stars must show white on top of the sky.
TEST_F(LevelBackgroundPicture, TheSkyCoversTheScreenAndTheStarsLieWhereTheyWereScattered) {
    if (!framework::GetDevice()) return;
    level.m_settings.spriteLayerCount = 1;
    level.m_settings.spriteLayerSprite[0] = kSky;
    level.m_settings.generatedLayerCount = 1;
    level.m_settings.generatedLayerSprite[0] = kStar;
    level.m_settings.generatedLayerDensity[0] = 10.0f;
    CreateLevelBackground(&level);
    ASSERT_NE(level.m_spriteLayerSprites[0], nullptr);
    // Density 10 over four screens gives 40 stars.
    ASSERT_EQ(level.m_generatedLayerPositions[0].size(), 40u);

    const Picture picture = Draw();
    int32_t starsOnScreen = 0;
    for (const CVector3& p : level.m_generatedLayerPositions[0]) {
        // Adding 2 moves from the star's corner to the middle of its 4 x 4 pixels, away from edges
        // that rounding could shift.
        const int32_t x = static_cast<int32_t>(p.x) + 2, y = static_cast<int32_t>(p.y) + 2;
        // Most of the scatter area lies outside the screen, so stars whose middle is off it are
        // passed over.
        if (x < 0 || y < 0 || x >= static_cast<int32_t>(kWidth) || y >= static_cast<int32_t>(kHeight)) continue;
        ++starsOnScreen;
        EXPECT_TRUE(PixelNear(picture, x, y, kWhite, 8)) << p.x << ", " << p.y;
    }
    EXPECT_GT(starsOnScreen, 0) << "the seed scatters some stars over the screen";
    int32_t blue = 0;
    for (uint32_t pixel : picture.pixels) blue += Near(pixel, kBlue, 8, false) ? 1 : 0;
    // Each star hides at most 16 pixels, so even 40 separate stars leave 61440 - 640 = 60800
    // pixels of sky.
    EXPECT_GT(blue, static_cast<int32_t>(kWidth * kHeight) - 40 * 16) << "the sky covers the rest";
    // Drawing puts the layer back where the next pass starts it from.
    EXPECT_EQ(level.m_spriteLayerSprites[0]->GetX(), 0.0f);
    EXPECT_EQ(level.m_spriteLayerSprites[0]->GetZ(), 1.0f);
}

TEST_F(LevelBackgroundPicture, InEditorModeWithoutTheBackgroundFlagNothingOfItIsDrawn) {
    if (!framework::GetDevice()) return;
    level.m_settings.spriteLayerCount = 1;
    level.m_settings.spriteLayerSprite[0] = kSky;
    CreateLevelBackground(&level);
    // Switched on only after the background was made, so the black pixel shows that drawing was
    // held back and not that there was nothing to draw.
    EditorModeFlag = true;
    const Picture picture = Draw();
    EXPECT_TRUE(PixelNear(picture, kWidth / 2, kHeight / 2, 0xFF000000));
}

// A level whose background is a clip of one colour, played by the game's one video player
// in the layer pass.
class LevelVideoPicture : public LevelBackgroundPicture {
protected:
    static constexpr testsupport::Rgb kClipColour{200, 60, 40};
    // The clip colour in the target's format: 200, 60 and 40 are C8, 3C and 28 in hexadecimal.
    // Comparisons allow a difference of 10 because the video encoding is lossy.
    static constexpr uint32_t kClipArgb = 0xFFC83C28;

    void SetUp() override {
        LevelBackgroundPicture::SetUp();
        if (HasFatalFailure() || IsSkipped() || !framework::GetDevice()) return;
        testsupport::TheoraClip clip;
        clip.frames = 64;
        clip.pixel = [](int, int, int) { return kClipColour; };
        const std::vector<uint8_t> bytes = testsupport::EncodeTheoraClip(clip);
        // The file goes into the project's video folder, while the level's settings hold only its
        // name.
        folder.Write("project/videos/sky.ogv", std::string(bytes.begin(), bytes.end()));
        video.Initialise();
        g_pVideoTexture = &video;
        // The clip advances only once a scene has been cleared, so the tests start as if that had
        // happened.
        SceneCleared = true;
        // One frame of the clip a game frame.
        SetFrameTimeSource([] { return 1.0f / 16.0f; });
        level.m_settings.spriteLayerCount = 0;
        level.m_settings.generatedLayerCount = 0;
        // Eight units are the seven characters of the name and the terminator.
        std::copy_n(u"sky.ogv", 8, level.m_settings.videoName);
    }

    void TearDown() override {
        // The background lets go of the clip before the player shuts down. The base TearDown
        // releases the background again, so releasing it twice has to be harmless.
        level.ReleaseBackground();
        g_pVideoTexture = nullptr;
        video.Shutdown();
        SceneCleared = false;
        LevelTargetPass = false;
        LevelBackgroundPicture::TearDown();
    }

    // The background made, and the clip's middle frame decoded and due.
    void MakeBackgroundWithItsFrame() {
        CreateLevelBackground(&level);
        ASSERT_NE(video.GetClip(), nullptr);
        // The frame is not ready as soon as the background is made, so the helper waits for it
        // instead of drawing at once.
        ASSERT_TRUE(WaitFor([&] { return video.IsFrameReady(); }));
    }

    // Whether every pixel of the rectangle shows the clip.
    static bool ShowsClip(const Picture& picture, uint32_t width, uint32_t height) {
        // Samples every third pixel in both directions, which is enough for a clip of one colour
        // and keeps the check quick.
        for (uint32_t y = 0; y < height; y += 3) {
            for (uint32_t x = 0; x < width; x += 3) {
                if (!Near(picture.At(x, y), kClipArgb, 10, false)) return false;
            }
        }
        return true;
    }

    CVideoTexture video;
};

// Drawing may place the clip to suit the screen, but the position has to read afterwards as the
// background set it, so that the next frame starts from the same place.
TEST_F(LevelVideoPicture, TheClipCoversTheScreenAndIsPutBackWhereItWasPlaced) {
    if (!framework::GetDevice()) return;
    MakeBackgroundWithItsFrame();
    const Picture picture = Draw();
    EXPECT_TRUE(ShowsClip(picture, kWidth, kHeight));
    EXPECT_EQ(video.Position.x, 0.0f);
    EXPECT_EQ(video.Position.y, 0.0f);
    EXPECT_EQ(video.Position.z, 0.999f) << "the background's own placement";
}

// The level target is 160 x 96, a quarter of the back buffer's area. The clip has to fill it, and
// the points to the right at (240, 48) and below at (80, 144) must keep the black of the clear.
TEST_F(LevelVideoPicture, IntoTheLevelTargetTheClipCoversOnlyTheTargetsSize) {
    if (!framework::GetDevice()) return;
    MakeBackgroundWithItsFrame();
    LevelTargetPass = true;
    LevelTargetWidth = kWidth / 2;
    LevelTargetHeight = kHeight / 2;
    const Picture picture = Draw();
    // Stops two pixels short of the target's edge, so the border itself is not judged.
    EXPECT_TRUE(ShowsClip(picture, kWidth / 2 - 2, kHeight / 2 - 2));
    EXPECT_TRUE(PixelNear(picture, kWidth * 3 / 4, kHeight / 4, 0xFF000000));
    EXPECT_TRUE(PixelNear(picture, kWidth / 4, kHeight * 3 / 4, 0xFF000000));
}

// Three situations are tried in turn: before a scene was cleared the frame number stays, in passes
// of world space it stays as well, and in the screen pass it goes up.
TEST_F(LevelVideoPicture, TheClipMovesOnOnceAFrameAndOnlyFromTheFirstClearedScene) {
    if (!framework::GetDevice()) return;
    MakeBackgroundWithItsFrame();
    const int32_t shown = video.GetFrameNumber();
    SceneCleared = false;
    Draw();
    EXPECT_EQ(video.GetFrameNumber(), shown);
    EXPECT_TRUE(video.IsFrameReady()) << "the due frame waits";

    SceneCleared = true;
    // Every sprite pass of a frame runs the layers; only one of them moves the clip on.
    CurrentSpriteSpace = kSpriteSpaceWorld;
    for (int32_t layer : {0, 1}) {
        CurrentSpriteLayer = layer;
        level.RenderBackgroundLayers();
    }
    EXPECT_EQ(video.GetFrameNumber(), shown);
    Draw();
    // Draw runs the layers twice, for layer 0 and layer 1, yet the clip moves on by exactly one
    // frame.
    EXPECT_EQ(video.GetFrameNumber(), shown + 1);
}

}  // namespace
