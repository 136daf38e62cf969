/*
 * Plays small Theora clips through the video player and checks the texture, the sprite frame and
 * the state it reports. A test calls Initialise, then Open and Play, in that order; after that
 * each step moves the game clock by 1/16 s, one clip frame, and lets the player copy the due
 * picture into its texture. Decoding runs on a worker, so the tests wait for a frame to be ready
 * before they step instead of counting on its speed. The other tests cover what stays and what
 * goes when a clip is closed, replaced, sought in or fails to open.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/graphics/sprite_frame.h"
#include "engine/graphics/texture_manager.h"
#include "platform/video/clip.h"
#include "tests/engine/video/video_texture_fixture.h"

namespace {

using zovk::test::FrameColour;
using zovk::test::PixelNear;
using zovk::test::QuadrantClip;
using zovk::test::QuadrantColour;

class VideoTexture : public zovk::test::VideoTextureFixture {
protected:
    // The player's sound device opens but plays into nothing (these clips are silent).
    zovk::test::ScopedEnvironment silentSound{"ALSOFT_DRIVERS", "null"};

    // Every quadrant's middle of the texture shows frame number's picture, opaque.
    void ExpectTextureShows(int number) const {
        // The clip is 35 by 19, so its quadrants meet near (17, 9) and these points lie well
        // inside them, away from edges blurred by the lossy coding.
        for (const auto& [x, y] : {std::pair{8, 4}, {26, 4}, {8, 14}, {26, 14}}) {
            const std::array<uint8_t, 4> pixel = TexturePixel(x, y);
            EXPECT_TRUE(PixelNear(pixel.data(), QuadrantColour(number, x, y, 35, 19)))
                << "frame " << number << " at (" << x << ", " << y << ")";
            EXPECT_EQ(pixel[3], 255);
        }
    }
};

// Runs once before Initialise and once after it. Without a clip the player counts as finished, so
// a loop that waits for the end does not hang, and the looping flag does not stick.
TEST_F(VideoTexture, WithoutAClipEveryQuestionIsAnsweredWithNothing) {
    for (bool initialised : {false, true}) {
        if (initialised) player.Initialise();
        player.SetLooping(true);
        player.SeekToFrame(3);
        player.Restart();
        player.Play();
        player.Update();
        player.Draw();
        player.Close();
        EXPECT_FALSE(player.IsLooping());
        EXPECT_EQ(player.GetWidth(), 0);
        EXPECT_EQ(player.GetHeight(), 0);
        EXPECT_EQ(player.GetFrameCount(), 0);
        EXPECT_FALSE(player.IsFrameReady());
        EXPECT_TRUE(player.IsFinished());
        EXPECT_EQ(player.GetTexture(), nullptr);
    }
    EXPECT_NE(player.GetFrame(), nullptr);
}

TEST_F(VideoTexture, OpensNothingBeforeItIsInitialised) {
    // The video does exist, so the missing Initialise is the one reason for Open to do nothing.
    WriteVideo("project", "clip.ogv", QuadrantClip());
    player.Open(u"clip.ogv", false);
    EXPECT_EQ(player.GetClip(), nullptr);
    EXPECT_EQ(std::u16string(player.GetFileName()), u"");
}

TEST_F(VideoTexture, InitialisePutsThePlacementFlagsAndNameBackButKeepsTheClip) {
    WriteVideo("project", "clip.ogv", QuadrantClip());
    player.Initialise();
    EXPECT_EQ(player.Position.z, 0.99f);
    player.Open(u"clip.ogv", false);
    player.Play();
    player.SetLooping(true);
    player.Position = CVector3(5.0f, 6.0f, 0.5f);
    player.Scale = CVector2(2.0f, 3.0f);
    player.Rotation = 1.0f;
    // Kept to show that a second Initialise goes on using the same sprite frame instead of making
    // a new one.
    CSpriteFrame* frame = player.GetFrame();

    player.Initialise();
    EXPECT_EQ(player.Position.x, 0.0f);
    EXPECT_EQ(player.Position.y, 0.0f);
    EXPECT_EQ(player.Position.z, 0.99f);
    EXPECT_EQ(player.Scale.x, 1.0f);
    EXPECT_EQ(player.Scale.y, 1.0f);
    EXPECT_EQ(player.Rotation, 0.0f);
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_FALSE(player.IsLooping());
    EXPECT_EQ(player.GetFrameNumber(), 0);
    EXPECT_EQ(std::u16string(player.GetFileName()), u"");
    EXPECT_EQ(player.GetFrame(), frame);
    // The width still comes from the open clip, although its name has been cleared.
    EXPECT_EQ(player.GetWidth(), 35);
}

// The two videos differ in width and frame count, which tells which file was opened: 48 and 4 from
// data, 35 and 2 from program. The project folder has neither, and the search logs that miss
// before it goes on to data.
TEST_F(VideoTexture, OpensFromTheFirstAssetFolderThatHasTheVideoOrFromTheNameAsAPath) {
    player.Initialise();
    testsupport::TheoraClip data = QuadrantClip(4);
    data.width = 48;
    WriteVideo("data", "intro.ogv", data);
    WriteVideo("program", "intro.ogv", QuadrantClip(2));
    // The lookup ignores case, but the player keeps the name as it was passed in.
    player.Open(u"Intro.OGV", false);
    EXPECT_EQ(player.GetWidth(), 48);
    EXPECT_EQ(player.GetFrameCount(), 4);
    EXPECT_EQ(std::u16string(player.GetFileName()), u"Intro.OGV");
    EXPECT_NE(SystemLog().find("File not found (" + os::Utf16ToUtf8(folder.Wide(u"project")) + "\\videos\\Intro.OGV)."),
              std::string::npos)
        << SystemLog();

    const std::u16string path = folder.Wide(u"program\\videos\\intro.ogv");
    // With true the name is taken as a path and the asset folders are not searched, so the copy in
    // data does not win this time.
    player.Open(path.c_str(), true);
    EXPECT_EQ(player.GetWidth(), 35);
    EXPECT_EQ(player.GetFrameCount(), 2);
    EXPECT_EQ(std::u16string(player.GetFileName()), path);
}

TEST_F(VideoTexture, AnOpenClipGetsATextureOfItsSizeAndAFrameShowingItButDoesNotPlay) {
    player.Initialise();
    WriteVideo("project", "clip.ogv", QuadrantClip());
    player.Open(u"clip.ogv", false);
    ASSERT_NE(player.GetClip(), nullptr);
    EXPECT_EQ(player.GetHeight(), 19);
    EXPECT_EQ(player.GetFrameCount(), 12);
    EXPECT_FALSE(player.IsPlaying());
    CTexture* texture = player.GetTexture();
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(std::u16string(texture->GetName()), u"__VidLibTex");
    EXPECT_EQ(texture->GetWidth(), 35u);
    EXPECT_EQ(texture->GetHeight(), 19u);
    EXPECT_EQ(texture->GetRefCount(), 1);
    const CSpriteFrame* frame = player.GetFrame();
    EXPECT_EQ(frame->GetTexture(), texture);
    EXPECT_EQ(frame->GetSourceRect().left, 0);
    EXPECT_EQ(frame->GetSourceRect().top, 0);
    EXPECT_EQ(frame->GetSourceRect().right, 35);
    EXPECT_EQ(frame->GetSourceRect().bottom, 19);
    EXPECT_EQ(frame->GetLayer(), 1);

    // Without Play no frame is taken and the clip's clock stands still.
    ASSERT_NE(zovk::test::WaitFor([&] { return player.GetClip()->GetNextFrame(); }), nullptr);
    // The clip already has a decoded frame waiting, yet the player does not call it ready, because
    // it is not playing.
    EXPECT_FALSE(player.IsFrameReady());
    Step();
    Step();
    EXPECT_EQ(player.GetClip()->GetTimer()->GetTime(), 0.0f);
    // The tolerance is 0: the texture must still be plain black, with no picture copied into it.
    EXPECT_TRUE(PixelNear(TexturePixel(8, 4).data(), {0, 0, 0}, 0));
}

TEST_F(VideoTexture, PlayingCopiesEachFrameInOrderIntoTheTextureAsOpaquePixels) {
    player.Initialise();
    WriteVideo("project", "clip.ogv", QuadrantClip());
    player.Open(u"clip.ogv", false);
    player.Play();
    for (int number = 0; number < 12; ++number) {
        // Waiting before each step keeps a slow worker from making the clock run past a frame, so
        // all 12 turn up in order.
        ASSERT_TRUE(StepWhenReady()) << "frame " << number;
        EXPECT_EQ(player.GetFrameNumber(), number);
        ExpectTextureShows(number);
    }
    EXPECT_TRUE(zovk::test::WaitFor([&] { return player.IsFinished(); }));
    Step();
    EXPECT_TRUE(player.IsFinished());
    EXPECT_EQ(player.GetFrameNumber(), 11);
    // Reaching the end does not clear the playing flag; a caller has to ask IsFinished.
    EXPECT_TRUE(player.IsPlaying());
}

TEST_F(VideoTexture, ALoopingClipStartsAgainOnceFinished) {
    player.Initialise();
    WriteVideo("project", "clip.ogv", QuadrantClip(3));
    player.Open(u"clip.ogv", false);
    player.SetLooping(true);
    player.Play();
    std::vector<int> shown;
    // Several steps may show the same frame, so only changes are noted. The limit of 100 steps
    // ends the loop if the clip does not start again.
    for (int step = 0; step < 100 && shown.size() < 12; ++step) {
        ASSERT_TRUE(StepWhenReady());
        if (shown.empty() || shown.back() != player.GetFrameNumber()) shown.push_back(player.GetFrameNumber());
    }
    ASSERT_EQ(shown.size(), 12u);
    // The update that restarts the clip also moves its clock on, so a round after the first
    // may leave out its first frame; every round ends with the last one.
    ASSERT_EQ(std::vector<int>(shown.begin(), shown.begin() + 3), (std::vector<int>{0, 1, 2}));
    for (size_t i = 3; i < shown.size(); ++i) {
        // After the last frame, 2, comes 0 or 1; inside a round the numbers must rise.
        if (shown[i - 1] == 2) {
            EXPECT_LE(shown[i], 1) << i;
        } else {
            EXPECT_GT(shown[i], shown[i - 1]) << i;
        }
    }
}

TEST_F(VideoTexture, SeeksAreClampedToTheClip) {
    player.Initialise();
    WriteVideo("project", "clip.ogv", QuadrantClip(12));
    player.Open(u"clip.ogv", false);
    player.Play();
    player.SeekToFrame(6);
    ASSERT_TRUE(StepWhenReady());
    EXPECT_EQ(player.GetFrameNumber(), 6);
    ExpectTextureShows(6);
    player.SeekToFrame(-5);
    ASSERT_TRUE(StepWhenReady());
    EXPECT_EQ(player.GetFrameNumber(), 0);
    player.SeekToFrame(1000);
    // A seek past the end goes to the end of the clip, 12 frames of 1/16 s or 0.75 s, and not to
    // the start of the last frame at 0.6875 s. No frame is left to show there, so the clip
    // finishes.
    EXPECT_FLOAT_EQ(player.GetClip()->GetTimer()->GetTime(), 0.75f);
    EXPECT_TRUE(zovk::test::WaitFor([&] { return player.IsFinished(); }));
}

TEST_F(VideoTexture, AFailedOpenLeavesNoClipNotPlayingAndTheNewName) {
    player.Initialise();
    WriteVideo("project", "clip.ogv", QuadrantClip());
    // The file is found but cannot be decoded, so Open fails at a later point than for the missing
    // one. Both must leave the same state.
    folder.Write("project/videos/broken.ogv", "not a video at all");
    player.Open(u"clip.ogv", false);
    player.Play();
    ASSERT_TRUE(StepWhenReady());
    CTexture* texture = player.GetTexture();
    for (const char16_t* name : {u"missing.ogv", u"broken.ogv"}) {
        player.Open(name, false);
        EXPECT_EQ(player.GetClip(), nullptr) << os::Utf16ToUtf8(name);
        EXPECT_FALSE(player.IsPlaying());
        EXPECT_TRUE(player.IsFinished());
        EXPECT_EQ(std::u16string(player.GetFileName()), name);
        // The texture of the clip before stays in place, so the sprite frame still has something
        // to show.
        EXPECT_EQ(player.GetTexture(), texture);
    }
}

TEST_F(VideoTexture, OpeningAgainReplacesTheClipAndTheTextureAndStartsNotPlaying) {
    player.Initialise();
    WriteVideo("project", "clip.ogv", QuadrantClip());
    testsupport::TheoraClip wide = QuadrantClip();
    wide.width = 40;
    WriteVideo("project", "wide.ogv", wide);
    player.Open(u"clip.ogv", false);
    player.Play();
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(StepWhenReady());
    // Taken before the clip is opened again: an equal count afterwards shows that no extra texture
    // record was left behind.
    const size_t records = g_pTextureManager->GetRecordCount();

    player.Open(u"clip.ogv", false);
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_EQ(player.GetTexture()->GetRefCount(), 1);
    EXPECT_EQ(g_pTextureManager->GetRecordCount(), records);
    player.Play();
    ASSERT_TRUE(StepWhenReady());
    // Three frames were shown before, so this also proves that the position went back to the
    // start.
    EXPECT_EQ(player.GetFrameNumber(), 0);

    player.Open(u"wide.ogv", false);
    EXPECT_EQ(player.GetTexture()->GetWidth(), 40u);
    EXPECT_EQ(player.GetFrame()->GetSourceRect().right, 40);
}

// The manager hands out the texture that already has the name, here 16 by 8, although the clip is
// 35 by 19. The copy has to stop at the smaller size, or it would write past the locked pixels.
// Both points checked lie in the clip's top left quadrant.
TEST_F(VideoTexture, AnOlderTextureOfTheSameNameIsFilledOnlyAsFarAsItReaches) {
    CTexture* older = g_pTextureManager->CreateTexture(u"__VidLibTex", 16, 8, false, 32);
    ASSERT_NE(older, nullptr);
    player.Initialise();
    WriteVideo("project", "clip.ogv", QuadrantClip());
    player.Open(u"clip.ogv", false);
    ASSERT_EQ(player.GetTexture(), older);
    player.Play();
    ASSERT_TRUE(StepWhenReady());
    EXPECT_TRUE(PixelNear(TexturePixel(4, 2).data(), FrameColour(0)));
    EXPECT_TRUE(PixelNear(TexturePixel(12, 6).data(), FrameColour(0)));
    // Gives back the reference this test took itself; the player holds its own.
    g_pTextureManager->ReleaseTexture(older);
}

TEST_F(VideoTexture, CloseForgetsTheClipAndShutdownGivesTheTextureBack) {
    player.Initialise();
    WriteVideo("project", "clip.ogv", QuadrantClip());
    player.Open(u"clip.ogv", false);
    player.Play();
    ASSERT_TRUE(StepWhenReady());
    player.Close();
    EXPECT_EQ(player.GetClip(), nullptr);
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_EQ(player.GetFrameNumber(), 0);
    EXPECT_EQ(std::u16string(player.GetFileName()), u"");
    // Close lets go of the clip but keeps the texture and its one reference until Shutdown.
    CTexture* texture = player.GetTexture();
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->GetRefCount(), 1);

    player.Shutdown();
    // Reads the texture after its last reference has gone, which relies on the manager keeping the
    // object at a count of 0.
    EXPECT_EQ(texture->GetRefCount(), 0);
    EXPECT_EQ(player.GetTexture(), nullptr);
    EXPECT_EQ(player.GetFrame(), nullptr);
    // After Shutdown the player is back to not being initialised, and Open does nothing.
    player.Open(u"clip.ogv", false);
    EXPECT_EQ(player.GetClip(), nullptr);
}

TEST_F(VideoTexture, DrawPlacesTheFrameInScreenSpaceOnLayerOne) {
    player.Initialise();
    WriteVideo("project", "clip.ogv", QuadrantClip());
    player.Open(u"clip.ogv", false);
    // Position, Scale and Rotation are plain fields; Draw is what passes them on to the sprite
    // frame.
    player.Position = CVector3(10.0f, 20.0f, 0.7f);
    player.Scale = CVector2(2.0f, 0.5f);
    player.Rotation = 0.25f;
    player.Draw();
    const CSpriteFrame* frame = player.GetFrame();
    EXPECT_EQ(frame->GetX(), 10.0f);
    EXPECT_EQ(frame->GetY(), 20.0f);
    EXPECT_EQ(frame->GetZ(), 0.7f);
    EXPECT_EQ(frame->GetSpace(), kSpriteSpaceScreen);
    EXPECT_EQ(frame->GetLayer(), 1);
    EXPECT_EQ(frame->GetScaleX(), 2.0f);
    EXPECT_EQ(frame->GetScaleY(), 0.5f);
    EXPECT_EQ(frame->GetRotation(), 0.25f);
}

}  // namespace
