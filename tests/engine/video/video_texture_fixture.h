#pragma once
// A video player over the null device's textures, with the base game's asset folders in a
// fresh temporary folder and a frame clock that moves by 1/16 s a frame.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "engine/graphics/texture.h"
#include "engine/video/video_texture.h"
#include "platform/framework/render_step.h"
#include "platform/framework/timing.h"
#include "tests/engine/graphics/graphics_fixture.h"
#include "tests/platform/video/video_fixture.h"

namespace zovk::test {

class VideoTextureFixture : public GraphicsFixture {
protected:
    static constexpr float kFrameTime = 1.0f / 16.0f;

    void SetUp() override {
        GraphicsFixture::SetUp();
        framework::SetConstantFrameTime(true, kFrameTime);
    }
    void TearDown() override {
        player.Shutdown();
        framework::SetConstantFrameTime(false);
        GraphicsFixture::TearDown();
    }

    // Into "<place>/videos/<name>"; place is "project", "data" or "program".
    void WriteVideo(const std::string& place, const std::string& name, const testsupport::TheoraClip& clip) const {
        const std::vector<uint8_t> bytes = testsupport::EncodeTheoraClip(clip);
        folder.Write(place + "/videos/" + name, std::string(bytes.begin(), bytes.end()));
    }

    // One game frame: the clock moves on by kFrameTime and the player updates.
    void Step() {
        framework::Render3DEnvironment();
        player.Update();
    }
    // Waits for the worker to have the due frame (or the end of the clip), then steps.
    bool StepWhenReady() {
        const bool ready = WaitFor([&] { return player.IsFrameReady() || player.IsFinished(); });
        Step();
        return ready;
    }

    // Pixel (x, y) of the player's texture as red, green, blue, alpha, read from its
    // blue, green, red, alpha bytes.
    std::array<uint8_t, 4> TexturePixel(int x, int y) const {
        CTexture* texture = player.GetTexture();
        uint8_t* bits = nullptr;
        int32_t pitch = 0;
        if (texture == nullptr || !texture->Lock(bits, pitch)) return {};
        const uint8_t* pixel = bits + static_cast<ptrdiff_t>(y) * pitch + x * 4;
        const std::array<uint8_t, 4> rgba{pixel[2], pixel[1], pixel[0], pixel[3]};
        texture->Unlock();
        return rgba;
    }

    CVideoTexture player;
};

}  // namespace zovk::test
