/*
 * Follows the resources of post-processing through their life: creation loads the effects and
 * picks the scene format, reset makes the targets for a back buffer size, loss frees them before
 * the device resets, and destruction drops the rest. The effects, the scene record and the chains
 * are globals, so a test that starts again within itself first calls PostProcessLost and
 * PostProcessDestroy. Most tests use small effects written to a temporary folder; the last one
 * loads the effects of the source tree.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/gfx/null/null_graphics_system.h"
#include "tests/engine/render/post_process_fixture.h"

namespace zovk::test {
namespace {

using PostProcessResources = PostProcessFixture;

// The null graphics system, but able to render into floating-point textures on its display.
class FloatTargetGraphics final : public gfx::GraphicsSystem {
public:
    uint32_t GetAdapterCount() const override { return m_null.GetAdapterCount(); }
    std::string GetAdapterDescription(uint32_t adapter) const override { return m_null.GetAdapterDescription(adapter); }
    os::Result GetAdapterDisplayMode(uint32_t adapter, gfx::DisplayMode* mode) const override {
        return m_null.GetAdapterDisplayMode(adapter, mode);
    }
    os::Result GetDeviceCaps(uint32_t adapter, gfx::DeviceType type, gfx::Caps* caps) const override {
        return m_null.GetDeviceCaps(adapter, type, caps);
    }
    os::Result CheckDeviceFormat(uint32_t adapter, gfx::DeviceType type, gfx::Format adapterFormat, uint32_t usage,
                                 gfx::ResourceType resourceType, gfx::Format checkFormat) const override {
        gfx::DisplayMode mode;
        // The display's own format is asked for, so the comparison below holds for whatever mode
        // the null system reports.
        m_null.GetAdapterDisplayMode(adapter, &mode);
        // Only this exact combination is answered here; other questions get the null system's
        // answer, so a wrong usage or resource type in the query does not find floating-point
        // support.
        if (checkFormat == gfx::Format::A16B16G16R16F && adapterFormat == mode.format &&
            usage == gfx::kUsageRenderTarget && resourceType == gfx::ResourceType::Texture) {
            return os::S_OK;
        }
        return m_null.CheckDeviceFormat(adapter, type, adapterFormat, usage, resourceType, checkFormat);
    }
    os::Result CreateDevice(uint32_t adapter, gfx::DeviceType type, void* window, uint32_t behaviourFlags,
                            const gfx::PresentParameters& parameters, std::unique_ptr<gfx::Device>* device) override {
        return m_null.CreateDevice(adapter, type, window, behaviourFlags, parameters, device);
    }

private:
    gfx::NullGraphicsSystem m_null;
};

TEST_F(PostProcessResources, SceneFormatIsFloatingPointWhereTheAdapterRendersIt) {
    WriteEffects();
    // The adapter is not yet known to render floating-point textures, so the scene falls back to
    // eight bits a channel.
    gfx::NullDevice& device = Start();
    EXPECT_EQ(g_PostProcessScene.format, gfx::Format::A8R8G8B8);
    for (gfx::Texture* texture : g_PostProcessScene.textures) {
        gfx::SurfaceDesc desc;
        ASSERT_EQ(texture->GetLevelDesc(0, &desc), os::S_OK);
        EXPECT_EQ(desc.format, gfx::Format::A8R8G8B8);
        EXPECT_EQ(desc.width, kWidth);
        EXPECT_EQ(desc.height, kHeight);
        EXPECT_EQ(desc.usage, gfx::kUsageRenderTarget);
        EXPECT_EQ(desc.pool, gfx::Pool::Default);
    }
    // The format is chosen at creation, so everything is released and created again to have it
    // chosen anew.
    PostProcessLost();
    PostProcessDestroy();

    // The graphics system is handed over to the framework; the fixture's TearDown takes it out
    // again. The device stays the same, so only the adapter's answer differs.
    ASSERT_TRUE(framework::SetGraphicsSystem(std::make_unique<FloatTargetGraphics>()));
    ASSERT_EQ(PostProcessCreate(device, device.GetBackBufferDesc()), os::S_OK);
    EXPECT_EQ(g_PostProcessScene.format, gfx::Format::A16B16G16R16F);
}

TEST_F(PostProcessResources, SceneTargetsAreSplitIntoPassesByTheTargetsTheDeviceBinds) {
    // Three scene textures are shared out over the targets that can be bound at once. Three or
    // more take them in one pass; two give colour and normal, then position alone; one gives three
    // passes. A device that reports 0 is treated as if it reported 1.
    const struct {
        uint32_t simultaneous;
        int32_t passes;
        int32_t targets;
        // The scene texture (0 colour, 1 normal, 2 position) of each pass's targets; -1 none.
        int surfaces[3][3];
    } cases[] = {
        {4, 1, 3, {{0, 1, 2}, {-1, -1, -1}, {-1, -1, -1}}},
        {3, 1, 3, {{0, 1, 2}, {-1, -1, -1}, {-1, -1, -1}}},
        {2, 2, 2, {{0, 1, -1}, {2, -1, -1}, {-1, -1, -1}}},
        {1, 3, 1, {{0, -1, -1}, {1, -1, -1}, {2, -1, -1}}},
        {0, 3, 1, {{0, -1, -1}, {1, -1, -1}, {2, -1, -1}}},
    };
    WriteEffects();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.simultaneous);
        // Each case gets its own device, since the number of targets is one of its capabilities.
        gfx::NullDevice& device = Start(c.simultaneous);
        const PostProcessScene& scene = g_PostProcessScene;
        EXPECT_EQ(scene.passes, c.passes);
        EXPECT_EQ(scene.targetsPerPass, c.targets);
        for (int pass = 0; pass < 3; ++pass) {
            for (int target = 0; target < 3; ++target) {
                const int k = c.surfaces[pass][target];
                // Unused places must be null, so that a pass does not bind a surface that belongs
                // to another.
                EXPECT_EQ(scene.surfaces[pass][target], k < 0 ? nullptr : Level0(scene.textures[k]))
                    << "pass " << pass << " target " << target;
            }
        }

        AddStep(0);
        // The frame is taken apart here, instead of calling Frame, to look at the device between
        // its stages. The two clears use different colours, which shows that the second one took
        // place.
        BeginPostProcessScene(device);
        EXPECT_EQ(device.GetLastClear().colour, 0x002D32AAu);
        EXPECT_EQ(device.GetLastClear().flags, gfx::kClearTarget | gfx::kClearZBuffer);
        ASSERT_EQ(device.BeginScene(), os::S_OK);
        BindPostProcessSceneTargets(device);
        // The loop goes on past the three scene targets to show that the higher slots stay empty.
        // Only the surfaces of pass 0 are bound at this point.
        for (uint32_t target = 0; target < gfx::kMaxRenderTargets; ++target) {
            const int k = target < 3 ? c.surfaces[0][target] : -1;
            EXPECT_EQ(RenderTarget(target), k < 0 ? nullptr : Level0(scene.textures[k])) << "target " << target;
        }
        EXPECT_EQ(device.GetLastClear().colour, 0x00424B79u);
        EXPECT_EQ(device.GetLastClear().flags, gfx::kClearTarget | gfx::kClearZBuffer);
        EXPECT_EQ(device.GetLastClear().z, 1.0f);
        ASSERT_EQ(device.EndScene(), os::S_OK);
        EndPostProcessScene(device);
        // EndPostProcessScene leaves a scene open on the back buffer, and the caller has to end
        // it.
        EXPECT_EQ(device.EndScene(), os::S_OK);
        EXPECT_EQ(RenderTarget(0), m_backBuffer);
        EXPECT_EQ(RenderTarget(1), nullptr);
        // The targets belong to this device, so they must go before the next case replaces it.
        PostProcessLost();
        PostProcessDestroy();
        ClearPostProcessChain();
        EXPECT_EQ(device.GetLiveResources().live, 0u);
    }
}

TEST_F(PostProcessResources, AnEffectThatDoesNotLoadFailsTheCreation) {
    // Each case spoils one file: entry is its place in the effect table, text its new content. The
    // existing chains are 0 to 2, so 3 and -1 test both sides of the range.
    const struct {
        const char* name;
        int32_t entry;  // -1 for "scene.fx"
        const char* text;  // null: the file is missing
        os::Result result;
    } cases[] = {
        {"no scene effect", -1, nullptr, os::ERROR_FILE_NOT_FOUND},
        {"no table effect", 7, nullptr, os::ERROR_FILE_NOT_FOUND},
        {"unreadable", 3, "float4 = ;\n", os::E_FAIL},
        {"no PostProcess technique", 5, "technique Other { pass P0 {} }\n", os::D3DERR_INVALIDCALL},
        {"chain 3", 6, "technique PostProcess < int nRenderTarget = 3; > { pass P0 {} }\n", os::D3DERR_INVALIDCALL},
        {"chain -1", 6, "technique PostProcess < int nRenderTarget = -1; > { pass P0 {} }\n", os::D3DERR_INVALIDCALL},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh folder for each case keeps a spoilt file from reaching the next one.
        testsupport::TempFolder program;
        SetAssetFolders(nullptr, nullptr, (program.Wide() + u"/").c_str());
        // The fixture's paths start with "program/".
        const auto inProgram = [](int32_t entry) { return EffectFile(entry).substr(sizeof("program")); };
        // The lambda cuts 8 characters, because sizeof counts the terminating null as well as the
        // 7 letters; that takes the slash off too.
        const std::string relative = c.entry < 0 ? "fx/scene.fx" : inProgram(c.entry);
        // A complete, valid set is written first and then one file is replaced or removed, so the
        // result can come only from that file.
        program.Write("fx/scene.fx", kSceneEffect);
        for (int32_t i = 0; i < kPostProcessEffectCount; ++i) {
            if (PostProcessEffectNames[i][0] != u'\0') program.Write(inProgram(i), kPlainPostEffect);
        }
        if (c.text) {
            program.Write(relative, c.text);
        } else {
            std::filesystem::remove(program.Path() / relative);
        }
        gfx::NullDevice& device = MakeDevice();
        EXPECT_EQ(PostProcessCreate(device, device.GetBackBufferDesc()), c.result);
        if (c.entry >= 0) {
            // This holds also where the text itself compiles but its technique is refused: the
            // record does not keep an unusable effect.
            EXPECT_EQ(g_PostProcessEffects[c.entry].effect, nullptr);
        }
        // Whatever did load before the failure is released while its device still exists.
        PostProcessDestroy();
    }
    EXPECT_NE(debugger.find("Compiler output from "), std::string::npos) << debugger;
    EXPECT_NE(debugger.find("PP_ColorGBlurV.fx(1,"), std::string::npos) << "the compiler's output names the place";
    EXPECT_NE(debugger.find("PP_ColorBrightPass.fx writes render target 3, which does not exist.\n"),
              std::string::npos);
}

TEST_F(PostProcessResources, TheEffectWithoutAnExtensionIsReadUnderThatName) {
    WriteEffects();
    // Entry 19 has no extension in the table. With ".fx" added to the file on disk, the load must
    // fail, which shows that the loader does not try the extension itself.
    std::filesystem::rename(folder.Path() / EffectFile(19), folder.Path() / (EffectFile(19) + ".fx"));
    gfx::NullDevice& device = MakeDevice();
    EXPECT_EQ(PostProcessCreate(device, device.GetBackBufferDesc()), os::ERROR_FILE_NOT_FOUND);
}

TEST_F(PostProcessResources, PixelOffsetsBecomeTexelsOfTheBackBufferOnEveryReset) {
    // The annotation on a texel parameter names the pixel parameter it is computed from. Orphan
    // names one that does not exist, and ScreenSize has no annotation and is found by its name.
    const std::string declarations = R"(
float2 PixelKernel[3] = {{-1, 0}, {0, 2}, {4, -8}};
float2 TexelKernel[3] < string ConvertPixelsToTexels = "PixelKernel"; >;
float4 PixelStep = {8, 12, 5, 6};
float4 TexelStep < string ConvertPixelsToTexels = "PixelStep"; >;
float2 Orphan < string ConvertPixelsToTexels = "Nothing"; > = {3, 3};
float4 ScreenSize;
)";
    WriteEffects({{2, PostEffect(0, {""}, declarations)}});
    gfx::NullDevice& device = Start();
    // Looks the effect up again on each call. A failed ASSERT in here leaves only the lambda, not
    // the test.
    const auto expect = [](float width, float height) {
        const gfx::Effect& effect = *g_PostProcessEffects[2].effect;
        const float pixels[3][2] = {{-1, 0}, {0, 2}, {4, -8}};
        for (int i = 0; i < 3; ++i) {
            gfx::Vec4 texel{};
            ASSERT_EQ(effect.GetVector("TexelKernel[" + std::to_string(i) + "]", texel), os::S_OK);
            EXPECT_FLOAT_EQ(texel.x, pixels[i][0] / width) << i;
            EXPECT_FLOAT_EQ(texel.y, pixels[i][1] / height) << i;
        }
        gfx::Vec4 step{};
        ASSERT_EQ(effect.GetVector("TexelStep", step), os::S_OK);
        // On 64 x 48 the step (8, 12) becomes 0.125, 0.25; on 128 x 96 it becomes 0.0625, 0.125.
        EXPECT_FLOAT_EQ(step.x, 8 / width);
        EXPECT_FLOAT_EQ(step.y, 12 / height);
        EXPECT_FLOAT_EQ(step.z, 5.0f) << "only x and y are offsets";
        gfx::Vec4 orphan{};
        ASSERT_EQ(effect.GetVector("Orphan", orphan), os::S_OK);
        // With no source to convert, the parameter keeps its own initial value.
        EXPECT_FLOAT_EQ(orphan.x, 3.0f);
        gfx::Vec4 size{};
        ASSERT_EQ(effect.GetVector("ScreenSize", size), os::S_OK);
        EXPECT_EQ((std::array{size.x, size.y, size.z, size.w}), (std::array{width, height, 0.0f, 0.0f}));
    };
    expect(kWidth, kHeight);

    // The targets lie in the default pool, which has to be empty before a Direct3D 9 style device
    // can reset.
    PostProcessLost();
    ASSERT_EQ(ResetDevice(Parameters(128, 96)), os::S_OK);
    ASSERT_EQ(PostProcessReset(device, device.GetBackBufferDesc()), os::S_OK);
    // The right values here show that the conversion starts from the pixel parameters again and
    // does not divide the earlier texels a second time.
    expect(128, 96);
    gfx::SurfaceDesc desc;
    // The second texture of the last chain stands for the rest: it too has the new size.
    ASSERT_EQ(g_RenderTargetChains[2].textures[1]->GetLevelDesc(0, &desc), os::S_OK);
    EXPECT_EQ(desc.width, 128u);
    EXPECT_EQ(desc.height, 96u);
}

TEST_F(PostProcessResources, LossReleasesEveryTargetSoTheDeviceResetsAndTheResetMakesThemAgain) {
    WriteEffects();
    gfx::NullDevice& device = Start();
    EXPECT_EQ(device.GetLiveResources().liveDefaultPool, 9u) << "three scene textures and two for each chain";
    AddStep(0);
    AddStep(1);
    // A full frame puts target textures into the effects, which gives the loss below something to
    // clear.
    Frame(device);

    // A frame left after its beginning, and another begun over it, keep the back buffer once.
    BeginPostProcessScene(device);
    BeginPostProcessScene(device);
    PostProcessLost();
    EXPECT_EQ(device.GetLiveResources().liveDefaultPool, 0u);
    EXPECT_FALSE(ArePostProcessTargetsReady());
    EXPECT_EQ(TextureOf(*g_PostProcessScene.effect, "g_txScene"), nullptr) << "no effect points at a lost texture";
    EXPECT_EQ(TextureOf(*g_PostProcessEffects[1].effect, "g_txSrcColor"), nullptr);
    // The reset can succeed only if no reference to a target or to the back buffer is still held.
    ASSERT_EQ(ResetDevice(Parameters()), os::S_OK);

    ASSERT_EQ(PostProcessReset(device, device.GetBackBufferDesc()), os::S_OK);
    EXPECT_TRUE(ArePostProcessTargetsReady());
    EXPECT_EQ(device.GetLiveResources().liveDefaultPool, 9u);
    // The steps added before the loss are still in the chain, so this frame runs them on the new
    // targets.
    Frame(device);
    EXPECT_EQ(device.GetDrawLog().size(), 1u);

    // This time the frame is finished before the loss, so the back buffer is given back by the
    // normal way instead.
    BeginPostProcessScene(device);
    EndPostProcessScene(device);
    device.EndScene();
    PostProcessLost();
    EXPECT_EQ(ResetDevice(Parameters()), os::S_OK) << "the kept back buffer went back to the device";
}

TEST_F(PostProcessResources, WithoutTargetsTheFrameLeavesTheSceneOnTheBackBuffer) {
    WriteEffects();
    gfx::NullDevice& device = MakeDevice();
    // PostProcessReset is left out on purpose: the effects exist, but there are no targets for the
    // step to use.
    ASSERT_EQ(PostProcessCreate(device, device.GetBackBufferDesc()), os::S_OK);
    AddStep(0);
    Frame(device);
    EXPECT_EQ(RenderTarget(0), m_backBuffer);
    EXPECT_EQ(device.GetDrawLog().size(), 0u);
    EXPECT_EQ(device.GetLiveResources().live, 0u);
}

// The program folder of the source tree, which the build copies beside the player.
std::u16string SourceProgramFolder() {
    // Taking the parent of the effects folder gives the program folder; the separator is put back
    // because the asset folders are set with one at their end.
    return os::Utf8ToUtf16(std::filesystem::path(ZOVK_SOURCE_FX).parent_path().string() + "/");
}

TEST_F(PostProcessResources, TheShippedEffectsLoadWithTheirAnnotations) {
    // Replaces the temporary program folder that SetUp has set.
    SetAssetFolders(nullptr, nullptr, SourceProgramFolder().c_str());
    gfx::NullDevice& device = Start();
    for (int32_t i = 0; i < kPostProcessEffectCount; ++i) {
        const CPostProcessEffect& record = g_PostProcessEffects[i];
        SCOPED_TRACE(i);
        // A table entry with an empty name has no file, so its record must stay empty.
        if (PostProcessEffectNames[i][0] == u'\0') {
            EXPECT_EQ(record.effect, nullptr);
            continue;
        }
        ASSERT_NE(record.effect, nullptr);
        ASSERT_NE(record.technique, nullptr);
        EXPECT_FALSE(record.technique->passes.empty());
        EXPECT_EQ(record.renderTarget, 0);
        for (const gfx::EffectParameter* handle : record.sourceTextures) EXPECT_NE(handle, nullptr);
        for (const gfx::EffectParameter* handle : record.sceneTextures) EXPECT_NE(handle, nullptr);
    }
    ASSERT_NE(g_PostProcessScene.technique, nullptr);
    EXPECT_NE(g_PostProcessScene.effect->GetParameterByName("g_txScene"), nullptr);

    const struct {
        int32_t entry;
        float scale;
    } scales[] = {{9, 0.25f}, {19, 0.5f}, {10, 4.0f}, {20, 2.0f}, {18, 4.0f}, {12, 4.0f}, {0, 1.0f}, {2, 1.0f}};
    for (const auto& s : scales) {
        const gfx::EffectPass& pass = g_PostProcessEffects[s.entry].technique->passes[0];
        for (const char* name : {"fScaleX", "fScaleY"}) {
            // A pass without the annotation counts as scale 1, which is how entries 0 and 2 may
            // pass without declaring it.
            const gfx::EffectParameter* annotation = gfx::FindParameterByName(pass.annotations, name);
            float value = 1.0f;
            if (annotation) {
                ASSERT_EQ(annotation->GetFloat(value), os::S_OK);
            }
            EXPECT_EQ(value, s.scale) << s.entry << " " << name;
        }
    }

    gfx::Vec4 texel{};
    ASSERT_EQ(g_PostProcessEffects[2].effect->GetVector("TexelKernel[0]", texel), os::S_OK);
    // A kernel offset of -6 pixels on a width of 64 gives -0.09375.
    EXPECT_FLOAT_EQ(texel.x, -6.0f / kWidth) << "the blur's kernel is in texels";
    EXPECT_NE(g_PostProcessEffects[11].stepParameters[0], nullptr);
    EXPECT_NE(g_PostProcessEffects[11].stepParameters[1], nullptr);
    gfx::Vec4 size{};
    ASSERT_EQ(g_PostProcessEffects[17].effect->GetVector("ScreenSize", size), os::S_OK);
    EXPECT_EQ(size.y, static_cast<float>(kHeight));

    // Fills the chain to its limit with the first entries of the table. The single draw in the log
    // is the final one to the back buffer.
    for (int32_t i = 0; i < kMaxPostProcessSteps; ++i) AddStep(i);
    Frame(device);
    EXPECT_EQ(device.GetDrawLog().size(), 1u);
}

}  // namespace
}  // namespace zovk::test
