#pragma once
// The post-processing effects read from a fresh program folder, over a null device of
// 64 x 48 with the logs captured. Every effect of the table is written plain unless a test
// gives its own text.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "basics/asset_folders.h"
#include "engine/render/post_process.h"
#include "engine/render/post_process_effect.h"
#include "engine/render/post_process_run.h"
#include "engine/render/post_process_state.h"
#include "engine/render/render_globals.h"
#include "platform/framework/device_creation.h"
#include "platform/gfx/null/null_device.h"
#include "tests/basics/log_fixture.h"

namespace zovk::test {

// One pass into the colour chain, reading the three sources and the three scene targets.
inline constexpr const char* kPlainPostEffect = R"(
texture g_txSrcColor;
texture g_txSrcNormal;
texture g_txSrcPosition;
texture g_txSceneColor;
texture g_txSceneNormal;
texture g_txScenePosition;
technique PostProcess < int nRenderTarget = 0; > { pass P0 {} }
)";

inline constexpr const char* kSceneEffect = R"(
texture g_txScene;
technique RenderNoLight { pass P0 {} }
)";

// A post effect that writes the given chain in passes with the given annotations.
inline std::string PostEffect(int chain, const std::vector<std::string>& passAnnotations = {""},
                              const std::string& declarations = "", const std::string& techniqueAnnotations = "") {
    std::string text = std::string(kPlainPostEffect).substr(0, std::string(kPlainPostEffect).find("technique"));
    text += declarations + "\ntechnique PostProcess < int nRenderTarget = " + std::to_string(chain) + "; " +
            techniqueAnnotations + " > {\n";
    for (const std::string& annotations : passAnnotations) {
        text += "  pass " + (annotations.empty() ? std::string() : "< " + annotations + " > ") + "{}\n";
    }
    return text + "}\n";
}

inline constexpr uint32_t kWidth = 64;
inline constexpr uint32_t kHeight = 48;

class PostProcessFixture : public LogFixture {
protected:

    void SetUp() override {
        LogFixture::SetUp();
        SetAssetFolders(nullptr, nullptr, folder.Wide(u"program\\").c_str());
        ClearPostProcessChain();
    }

    void TearDown() override {
        // Tests that run the chain alone leave its last target bound.
        if (m_device) m_device->SetRenderTarget(0, m_backBuffer);
        PostProcessLost();
        PostProcessDestroy();
        ClearPostProcessChain();
        if (m_device) {
            EXPECT_EQ(m_device->GetLiveResources().live, 0u) << "every resource was released";
        }
        m_device.reset();
        framework::SetGraphicsSystem(nullptr);
        LogFixture::TearDown();
    }

    // Where the table's effect lies, as a path below the temporary folder.
    static std::string EffectFile(int32_t index) {
        std::string name = os::Utf16ToUtf8(PostProcessEffectNames[index]);
        for (char& c : name) {
            if (c == '\\') c = '/';
        }
        return "program/fx/Post/" + name;
    }

    // "scene.fx" and every effect of the table; the texts given replace the plain effect.
    void WriteEffects(const std::map<int32_t, std::string>& texts = {}) const {
        folder.Write("program/fx/scene.fx", kSceneEffect);
        for (int32_t i = 0; i < kPostProcessEffectCount; ++i) {
            if (PostProcessEffectNames[i][0] == u'\0') continue;
            const auto given = texts.find(i);
            folder.Write(EffectFile(i), given != texts.end() ? given->second : kPlainPostEffect);
        }
    }

    static gfx::PresentParameters Parameters(uint32_t width = kWidth, uint32_t height = kHeight) {
        gfx::PresentParameters parameters;
        parameters.backBufferWidth = width;
        parameters.backBufferHeight = height;
        parameters.backBufferFormat = gfx::Format::X8R8G8B8;
        return parameters;
    }

    gfx::NullDevice& MakeDevice(uint32_t simultaneousTargets = 4) {
        gfx::Caps caps;
        caps.numSimultaneousRenderTargets = simultaneousTargets;
        m_device = std::make_unique<gfx::NullDevice>(caps, Parameters());
        m_backBuffer = RenderTarget(0);
        return *m_device;
    }

    // The device's Reset, which makes its back buffer anew.
    os::Result ResetDevice(const gfx::PresentParameters& parameters) {
        const os::Result result = m_device->Reset(parameters);
        m_backBuffer = RenderTarget(0);
        return result;
    }

    // A device, the effects created and the targets made for its back buffer.
    gfx::NullDevice& Start(uint32_t simultaneousTargets = 4) {
        gfx::NullDevice& device = MakeDevice(simultaneousTargets);
        EXPECT_EQ(PostProcessCreate(device, device.GetBackBufferDesc()), os::S_OK) << debugger;
        EXPECT_EQ(PostProcessReset(device, device.GetBackBufferDesc()), os::S_OK);
        return device;
    }

    // One frame as the frame renderer draws it with the chain.
    static void Frame(gfx::Device& device) {
        BeginPostProcessScene(device);
        ASSERT_EQ(device.BeginScene(), os::S_OK);
        BindPostProcessSceneTargets(device);
        ASSERT_EQ(device.EndScene(), os::S_OK);
        EndPostProcessScene(device);
        EXPECT_EQ(device.EndScene(), os::S_OK);
    }

    static void AddStep(int32_t effectIndex) {
        AddPostProcessStep(effectIndex, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f);
    }

    // Level 0 of a texture; the texture keeps it alive.
    static gfx::Surface* Level0(gfx::Texture* texture) {
        gfx::Surface* surface = nullptr;
        if (texture == nullptr || os::Failed(texture->GetSurfaceLevel(0, &surface))) return nullptr;
        surface->Release();
        return surface;
    }

    // The surface bound as render target index; null when none is.
    gfx::Surface* RenderTarget(uint32_t index) const {
        gfx::Surface* surface = nullptr;
        if (os::Failed(m_device->GetRenderTarget(index, &surface))) return nullptr;
        surface->Release();
        return surface;
    }

    static gfx::Texture* TextureOf(const gfx::Effect& effect, const char* name) {
        gfx::EffectTexture texture;
        EXPECT_EQ(effect.GetTexture(name, texture), os::S_OK) << name;
        return texture.texture;
    }

    // The quad of a recorded draw.
    static ScreenQuad QuadOf(const gfx::NullDevice::DrawCall& draw) {
        ScreenQuad quad{};
        EXPECT_EQ(draw.vertices.size(), sizeof(quad));
        std::memcpy(quad.data(), draw.vertices.data(), std::min(draw.vertices.size(), sizeof(quad)));
        return quad;
    }

    std::unique_ptr<gfx::NullDevice> m_device;
    // The device's own back buffer, which it keeps alive.
    gfx::Surface* m_backBuffer = nullptr;
};

}  // namespace zovk::test
