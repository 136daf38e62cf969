#pragma once
// An OpenGL device on a hidden window of SDL's offscreen driver (Mesa's software renderer
// where there is no graphics card), with helpers that make textures of given pixels and read
// render targets back as ARGB words. A machine where no OpenGL 3.3 core context can be made
// at all skips the test and says why (fails it in CI).
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/gfx/gl/gl_device.h"
#include "platform/gfx/gl/gl_graphics_system.h"
#include "tests/platform/framework/framework_fixture.h"
#include "tests/platform/gfx/gl/opengl_required.h"
#include "tests/support/temp_folder.h"

namespace zovk::test {

// Pixels of a picture row by row, each 0xAARRGGBB.
struct Picture {
    uint32_t width = 0;
    uint32_t height = 0;
    std::vector<uint32_t> pixels;

    uint32_t At(uint32_t x, uint32_t y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

// Whether two colours differ by at most tolerance in every channel (alpha too unless ignored).
inline bool Near(uint32_t a, uint32_t b, int tolerance, bool withAlpha = true) {
    for (int shift = 0; shift < (withAlpha ? 32 : 24); shift += 8) {
        const int difference = static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
        if (std::abs(difference) > tolerance) return false;
    }
    return true;
}

inline ::testing::AssertionResult PixelNear(const Picture& picture, uint32_t x, uint32_t y, uint32_t expected,
                                            int tolerance = 2) {
    const uint32_t actual = picture.At(x, y);
    if (Near(actual, expected, tolerance, false)) return ::testing::AssertionSuccess();
    char text[96];
    std::snprintf(text, sizeof(text), "pixel (%u, %u) is 0x%08X, expected 0x%08X", x, y, actual, expected);
    return ::testing::AssertionFailure() << text;
}

class GlDeviceTest : public ::testing::Test {
protected:
    static constexpr uint32_t kWidth = 64;
    static constexpr uint32_t kHeight = 48;

    // Compiled effect shaders are kept in a folder of the test's own.
    GlDeviceTest()
        : m_driver("SDL_VIDEODRIVER", "offscreen"), m_cache("XDG_CACHE_HOME", m_cacheHome.Path().c_str()) {}

    void SetUp() override {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        gfx::GlContext::RequestWindowBuffers();
        m_window = SDL_CreateWindow("gl test", 0, 0, kWidth, kHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (m_window == nullptr) {
            WithoutOpenGl(std::string("no OpenGL window can be made: ") + SDL_GetError());
            return;
        }
        std::unique_ptr<gfx::Device> made;
        const os::Result result = m_graphics.CreateDevice(0, gfx::DeviceType::Hal, m_window,
                                                          gfx::kCreateHardwareVertexProcessing, Parameters(), &made);
        if (result == os::D3DERR_NOTAVAILABLE) {
            WithoutOpenGl("no OpenGL context: " + m_graphics.GetLastError());
            return;
        }
        ASSERT_EQ(result, os::S_OK);
        device.reset(static_cast<gfx::GlDevice*>(made.release()));
    }

    void TearDown() override {
        if (device) {
            EXPECT_EQ(device->GetLiveResources().live, 0u) << "every resource was released";
        }
        device.reset();
        if (m_window) SDL_DestroyWindow(m_window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    static gfx::PresentParameters Parameters(uint32_t width = kWidth, uint32_t height = kHeight) {
        gfx::PresentParameters parameters;
        parameters.backBufferWidth = width;
        parameters.backBufferHeight = height;
        parameters.backBufferFormat = gfx::Format::X8R8G8B8;
        return parameters;
    }

    // A managed A8R8G8B8 texture of the pixels, row by row.
    gfx::Texture* MakeTexture(uint32_t width, uint32_t height, const std::vector<uint32_t>& pixels) const {
        gfx::Texture* texture = nullptr;
        EXPECT_EQ(device->CreateTexture(width, height, 1, 0, gfx::Format::A8R8G8B8, gfx::Pool::Managed, &texture), os::S_OK);
        gfx::LockedRect locked;
        EXPECT_EQ(texture->LockRect(0, &locked, 0), os::S_OK);
        for (uint32_t y = 0; y < height; ++y) {
            auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(locked.bits) + static_cast<size_t>(y) * locked.pitch);
            for (uint32_t x = 0; x < width; ++x) row[x] = pixels[static_cast<size_t>(y) * width + x];
        }
        texture->UnlockRect(0);
        return texture;
    }

    gfx::Texture* SolidTexture(uint32_t width, uint32_t height, uint32_t argb) const {
        return MakeTexture(width, height, std::vector<uint32_t>(static_cast<size_t>(width) * height, argb));
    }

    // The pixels of an A8R8G8B8 or X8R8G8B8 render target, through a system-memory copy.
    static Picture ReadBack(gfx::Device& on, gfx::Surface* target) {
        const gfx::SurfaceDesc desc = target->GetDesc();
        Picture picture{desc.width, desc.height, {}};
        gfx::Texture* copy = nullptr;
        EXPECT_EQ(on.CreateTexture(desc.width, desc.height, 1, 0, desc.format, gfx::Pool::SystemMem, &copy), os::S_OK);
        gfx::Surface* level = nullptr;
        copy->GetSurfaceLevel(0, &level);
        EXPECT_EQ(on.GetRenderTargetData(target, level), os::S_OK);
        gfx::LockedRect locked;
        EXPECT_EQ(copy->LockRect(0, &locked, gfx::kLockReadOnly), os::S_OK);
        for (uint32_t y = 0; y < desc.height; ++y) {
            const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(locked.bits) +
                                                                static_cast<size_t>(y) * locked.pitch);
            picture.pixels.insert(picture.pixels.end(), row, row + desc.width);
        }
        copy->UnlockRect(0);
        level->Release();
        copy->Release();
        return picture;
    }

    static Picture ReadTarget(gfx::Device& on, uint32_t index = 0) {
        gfx::Surface* target = nullptr;
        EXPECT_EQ(on.GetRenderTarget(index, &target), os::S_OK);
        Picture picture = ReadBack(on, target);
        target->Release();
        return picture;
    }

    std::unique_ptr<gfx::GlDevice> device;

private:
    ScopedEnvironment m_driver;
    testsupport::TempFolder m_cacheHome;
    ScopedEnvironment m_cache;
    gfx::GlGraphicsSystem m_graphics;
    SDL_Window* m_window = nullptr;
};

}  // namespace zovk::test
