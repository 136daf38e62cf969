#pragma once
// Clips encoded into a fresh temporary folder, a manager over them, and waiting on its
// decoding worker without depending on how fast it runs.
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "platform/video/manager.h"
#include "tests/support/temp_folder.h"
#include "tests/support/theora_writer.h"

namespace zovk::test {

// Asks again until poll gives something; the bound only stops a worker that hangs.
template <typename Poll>
auto WaitFor(Poll poll) -> decltype(poll()) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (true) {
        if (auto result = poll()) return result;
        if (std::chrono::steady_clock::now() > deadline) return {};
        std::this_thread::yield();
    }
}

// Eight colours far apart, one for each frame in turn.
inline testsupport::Rgb FrameColour(int frame) {
    static constexpr std::array<testsupport::Rgb, 8> kColours{{{220, 30, 30},
                                                               {30, 200, 40},
                                                               {40, 50, 220},
                                                               {230, 220, 40},
                                                               {30, 210, 220},
                                                               {210, 40, 200},
                                                               {235, 235, 235},
                                                               {20, 20, 20}}};
    return kColours[static_cast<size_t>(frame) % kColours.size()];
}

// The colour of frame f in its picture's top-left quadrant; the other three are white,
// black and orange, so that a picture turned over or shifted shows.
inline testsupport::Rgb QuadrantColour(int frame, int x, int y, int width, int height) {
    const bool right = x >= width / 2;
    const bool bottom = y >= height / 2;
    if (!right && !bottom) return FrameColour(frame);
    if (right && !bottom) return {240, 240, 240};
    if (!right) return {16, 16, 16};
    return {240, 140, 20};
}

inline testsupport::TheoraClip QuadrantClip(int frames = 12) {
    testsupport::TheoraClip clip;
    clip.width = 35;
    clip.height = 19;
    clip.pictureX = 4;
    clip.pictureY = 2;
    clip.frames = frames;
    clip.pixel = [](int frame, int x, int y) { return QuadrantColour(frame, x, y, 35, 19); };
    return clip;
}

// A sine of the frequency on every channel.
inline std::vector<float> Sine(double frequency, int rate, size_t frames, int channels) {
    std::vector<float> samples;
    for (size_t i = 0; i < frames; ++i) {
        const float value = static_cast<float>(0.5 * std::sin(6.283185307179586 * frequency * i / rate));
        samples.insert(samples.end(), static_cast<size_t>(channels), value);
    }
    return samples;
}

inline ::testing::AssertionResult PixelNear(const uint8_t* pixel, const testsupport::Rgb& expected, int tolerance = 12) {
    const int red = pixel[0];
    const int green = pixel[1];
    const int blue = pixel[2];
    if (std::abs(red - expected.r) <= tolerance && std::abs(green - expected.g) <= tolerance &&
        std::abs(blue - expected.b) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "(" << red << ", " << green << ", " << blue << ") instead of ("
                                         << int(expected.r) << ", " << int(expected.g) << ", " << int(expected.b)
                                         << ")";
}

class VideoFixture : public ::testing::Test {
protected:
    // The clip as a file of the folder; its UTF-8 path.
    std::string WriteClip(const testsupport::TheoraClip& clip, const std::string& name = "clip.ogv") const {
        return WriteBytes(testsupport::EncodeTheoraClip(clip), name);
    }
    std::string WriteBytes(const std::vector<uint8_t>& bytes, const std::string& name) const {
        folder.Write(name, std::string(bytes.begin(), bytes.end()));
        return (folder.Path() / name).string();
    }

    // The clip's next frame once the worker has it, or null after the bound.
    static video::Frame* NextFrame(video::Clip& clip) {
        return WaitFor([&] { return clip.GetNextFrame(); });
    }
    static bool Done(video::Clip& clip) {
        return WaitFor([&] { return clip.IsDone(); });
    }
    // Every frame popped as soon as it is due, the manager moved on by frameTime after
    // each, until the clip is done; then one update more, for the last of the sound.
    static void PlayThrough(video::Manager& manager, video::Clip& clip, float frameTime) {
        enum { kStalled, kFrame, kDone };
        while (true) {
            const int next = WaitFor([&] { return clip.GetNextFrame() ? kFrame : clip.IsDone() ? kDone : kStalled; });
            ASSERT_NE(next, kStalled) << "no frame came and the clip is not done";
            if (next == kDone) break;
            clip.PopFrame();
            manager.Update(frameTime);
        }
        manager.Update(frameTime);
    }

    testsupport::TempFolder folder;
};

}  // namespace zovk::test
