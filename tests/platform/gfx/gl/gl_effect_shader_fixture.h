#pragma once
// An OpenGL device that draws effects from text or from our own effect files, with the
// post-processing chain's screen quad.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/gfx/effect/effect.h"
#include "platform/os/text.h"
#include "tests/platform/gfx/gl/gl_fixture.h"

namespace zovk::test {

class GlEffectShaderTest : public GlDeviceTest {
protected:
    struct QuadVertex {
        float x, y, z, rhw;
        float u0, v0, u1, v1;
    };

    std::unique_ptr<gfx::Effect> FromText(const std::string& text, std::string* messages = nullptr) {
        std::unique_ptr<gfx::Effect> effect;
        std::string said;
        EXPECT_EQ(gfx::CreateEffectFromText(device.get(), text, "test.fx", effect, &said), os::S_OK) << said;
        if (messages) *messages = said;
        return effect;
    }

    std::unique_ptr<gfx::Effect> FromFile(const std::string& relative) {
        const std::filesystem::path path = std::filesystem::path(ZOVK_SOURCE_FX) / relative;
        std::unique_ptr<gfx::Effect> effect;
        std::string said;
        EXPECT_EQ(gfx::CreateEffectFromFile(device.get(), os::Utf8ToUtf16(path.string()), effect, &said), os::S_OK);
        EXPECT_EQ(said, "") << "our own effect compiles";
        return effect;
    }

    // Clears the target and the depth buffer, then draws a strip of two triangles in every
    // pass of the effect, with the vertex format that layout sets.
    template <typename Vertex>
    void DrawStrip(gfx::Effect& effect, const std::function<os::Result()>& layout, const Vertex (&strip)[4],
                   uint32_t clearColour) {
        ASSERT_EQ(device->Clear(gfx::kClearTarget | gfx::kClearZBuffer, clearColour, 1.0f, 0), os::S_OK);
        ASSERT_EQ(device->BeginScene(), os::S_OK);
        ASSERT_EQ(layout(), os::S_OK);
        EXPECT_EQ(gfx::DrawEffectPasses(effect, [&] {
                      return device->DrawPrimitiveUP(gfx::PrimitiveType::TriangleStrip, 2, strip, sizeof(Vertex));
                  }),
                  os::S_OK);
        ASSERT_EQ(device->EndScene(), os::S_OK);
    }

    // The whole target as one quad, both texture coordinates from 0 to 1.
    void DrawScreenQuad(gfx::Effect& effect, uint32_t clearColour = 0xFF000000) {
        const float r = kWidth - 0.5f, b = kHeight - 0.5f;
        const QuadVertex quad[] = {{-0.5f, -0.5f, 1, 1, 0, 0, 0, 0}, {r, -0.5f, 1, 1, 1, 0, 1, 0},
                                   {-0.5f, b, 1, 1, 0, 1, 0, 1}, {r, b, 1, 1, 1, 1, 1, 1}};
        DrawStrip(effect, [&] { return device->SetFVF(gfx::kFvfXyzRhw | gfx::kFvfTex2); }, quad, clearColour);
    }
};

}  // namespace zovk::test
