/*
 * Runs post-processing steps on a null device and checks which texture each step reads, which
 * surface it writes and what quad it draws. A chain has two textures and an index, next, that
 * names the one to write; a pass flips it, so the following pass reads what was just written.
 * While firstRender is set, the scene's own texture is the source instead. Some tests run the
 * chain alone, which leaves its last target bound, and others draw a whole frame that ends on the
 * back buffer.
 */
#include <gtest/gtest.h>

#include "tests/engine/render/post_process_fixture.h"

namespace zovk::test {
namespace {

using PostProcessChain = PostProcessFixture;

// Corners lie half a pixel up and left, the Direct3D 9 offset that lines texels up with pixels: 64
// wide ends at 63.5, 48 high at 47.5.
constexpr float kRight = kWidth - 0.5f;
constexpr float kBottom = kHeight - 0.5f;

TEST_F(PostProcessChain, StepsWriteTheColourChainInTurn) {
    WriteEffects();
    gfx::NullDevice& device = Start();
    CRenderTargetChain& colour = g_RenderTargetChains[0];
    const gfx::Effect& first = *g_PostProcessEffects[0].effect;
    const gfx::Effect& second = *g_PostProcessEffects[1].effect;

    AddStep(0);
    // Taken before the run, because the run flips next.
    const int32_t before = colour.next;
    RunPostProcessChain(device);
    EXPECT_EQ(TextureOf(first, "g_txSrcColor"), g_PostProcessScene.textures[0]) << "the first step reads the scene";
    EXPECT_EQ(RenderTarget(0), Level0(colour.textures[before])) << "and writes the texture at next";
    EXPECT_EQ(colour.next, 1 - before);
    EXPECT_FALSE(colour.firstRender);
    EXPECT_TRUE(g_RenderTargetChains[1].firstRender) << "nothing wrote the normal chain";

    AddStep(1);
    // Two steps flip twice, so next ends where it began: step 0 writes textures[start], step 1
    // reads it and writes textures[1 - start].
    const int32_t start = colour.next;
    RunPostProcessChain(device);
    EXPECT_EQ(TextureOf(second, "g_txSrcColor"), colour.textures[start]) << "the second reads what the first wrote";
    EXPECT_EQ(RenderTarget(0), Level0(colour.textures[1 - start]));
    EXPECT_EQ(colour.next, start);

    // The frame flips every chain before running it, and draws what the last step wrote.
    ASSERT_EQ(device.SetRenderTarget(0, m_backBuffer), os::S_OK);
    // With framed at 0, the frame's flip makes next 1; step 0 writes texture 1, step 1 reads it
    // and writes texture 0, and next ends at 1. The final draw therefore reads texture 1 - 1 = 0.
    const int32_t framed = colour.next;
    Frame(device);
    EXPECT_EQ(TextureOf(second, "g_txSrcColor"), colour.textures[1 - framed]);
    EXPECT_EQ(TextureOf(*g_PostProcessScene.effect, "g_txScene"), colour.textures[framed]);
    EXPECT_EQ(colour.PreviousTarget(), colour.textures[framed]) << "the final draw uses texture 1 - next";
}

TEST_F(PostProcessChain, TheFrameEndsOnTheBackBufferWithOneScreenQuad) {
    WriteEffects();
    gfx::NullDevice& device = Start();
    AddStep(0);
    Frame(device);
    EXPECT_EQ(RenderTarget(0), m_backBuffer);
    for (uint32_t target = 1; target < gfx::kMaxRenderTargets; ++target) {
        EXPECT_EQ(RenderTarget(target), nullptr) << "the scene's targets are unbound, target " << target;
    }
    // The step drew a quad too, but the log starts again with the final scene, so only the draw to
    // the back buffer is counted.
    ASSERT_EQ(device.GetDrawLog().size(), 1u) << "draws since the final scene began";
    const gfx::NullDevice::DrawCall& draw = device.GetDrawLog()[0];
    EXPECT_EQ(draw.type, gfx::PrimitiveType::TriangleStrip);
    EXPECT_EQ(draw.primitiveCount, 2u);
    EXPECT_EQ(draw.fvf, kScreenVertexFvf);
    const ScreenQuad quad = QuadOf(draw);
    // Columns are x, y, z, rhw, then both texture coordinate pairs. The corners run top left, top
    // right, bottom left, bottom right, as a two-triangle strip needs.
    const float expected[4][8] = {{-0.5f, -0.5f, 0.5f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f},
                                  {kRight, -0.5f, 0.5f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f},
                                  {-0.5f, kBottom, 0.5f, 1.0f, 0.0f, 1.0f, 0.0f, 0.0f},
                                  {kRight, kBottom, 0.5f, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f}};
    for (int i = 0; i < 4; ++i) {
        const ScreenVertex& v = quad[i];
        const float got[8] = {v.x, v.y, v.z, v.rhw, v.u0, v.v0, v.u1, v.v1};
        for (int k = 0; k < 8; ++k) EXPECT_FLOAT_EQ(got[k], expected[i][k]) << "vertex " << i << " value " << k;
    }
    EXPECT_EQ(device.GetLastClear().colour, 0u) << "the step cleared its target";
    EXPECT_EQ(device.GetLiveResources().liveDefaultPool, 9u) << "the chain's vertex buffer went with the frame";
}

TEST_F(PostProcessChain, EachPassReadsThePassBefore) {
    // Two empty annotation strings make an effect of two plain passes.
    WriteEffects({{4, PostEffect(0, {"", ""})}});
    gfx::NullDevice& device = Start();
    CRenderTargetChain& colour = g_RenderTargetChains[0];
    AddStep(4);
    const int32_t before = colour.next;
    RunPostProcessChain(device);
    // The first pass wrote textures[before] and flipped; the second reads that and writes the
    // other one. The effect keeps the textures of its last pass, so this sees the second.
    EXPECT_EQ(TextureOf(*g_PostProcessEffects[4].effect, "g_txSrcColor"), colour.textures[before]);
    EXPECT_EQ(RenderTarget(0), Level0(colour.textures[1 - before]));
    EXPECT_EQ(colour.next, before) << "flipped once a pass";
    EXPECT_EQ(device.GetDrawLog().size(), 2u);
}

TEST_F(PostProcessChain, AStepIntoAnotherChainReadsItsSceneTargetAndLeavesTheColourScene) {
    // The argument 1 sends the effect's output to the normal chain instead of the colour chain.
    WriteEffects({{15, PostEffect(1)}});
    gfx::NullDevice& device = Start();
    CRenderTargetChain& normal = g_RenderTargetChains[1];
    AddStep(15);
    const int32_t before = normal.next;
    RunPostProcessChain(device);
    const gfx::Effect& effect = *g_PostProcessEffects[15].effect;
    EXPECT_EQ(TextureOf(effect, "g_txSrcNormal"), g_PostProcessScene.textures[1]);
    // The colour chain was not written, so its source is still the scene's colour texture.
    EXPECT_EQ(TextureOf(effect, "g_txSrcColor"), g_PostProcessScene.textures[0]);
    EXPECT_EQ(RenderTarget(0), Level0(normal.textures[before]));
    EXPECT_TRUE(g_RenderTargetChains[0].firstRender);

    // No step wrote the colour chain, so its textures hold nothing of this frame.
    Frame(device);
    EXPECT_EQ(TextureOf(*g_PostProcessScene.effect, "g_txScene"), g_PostProcessScene.textures[0]);
}

TEST_F(PostProcessChain, StepsHandTheirSceneTargetsAndVectorsToTheirEffect) {
    const std::string vectors = "float4 g_vFirst;\nfloat4 g_vSecond;\nfloat4 g_vUntouched;\n";
    const std::string both = "string Parameter0 = \"g_vFirst\"; string Parameter1 = \"g_vSecond\";";
    WriteEffects({{11, PostEffect(0, {""}, vectors, both)},
                  {12, PostEffect(0, {""}, vectors, "string Parameter0 = \"g_vMissing\";")}});
    gfx::NullDevice& device = Start();
    AddPostProcessStep(11, 1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f, 7.0f, 8.0f);
    // This effect's only annotation names a parameter it does not declare, so the nines must reach
    // none of its vectors.
    AddPostProcessStep(12, 9.0f, 9.0f, 9.0f, 9.0f, 9.0f, 9.0f, 9.0f, 9.0f);
    RunPostProcessChain(device);
    const gfx::Effect& effect = *g_PostProcessEffects[11].effect;
    // The ones make sure that the zero expected below is read from the effect and is not just the
    // initial value.
    gfx::Vec4 first{}, second{}, untouched{1, 1, 1, 1};
    ASSERT_EQ(effect.GetVector("g_vFirst", first), os::S_OK);
    ASSERT_EQ(effect.GetVector("g_vSecond", second), os::S_OK);
    ASSERT_EQ(effect.GetVector("g_vUntouched", untouched), os::S_OK);
    // The eight step values split in order: the first four go to the vector named by Parameter0,
    // the last four to the one named by Parameter1.
    EXPECT_EQ((std::array{first.x, first.y, first.z, first.w}), (std::array{1.0f, 2.0f, 3.0f, 4.0f}));
    EXPECT_EQ((std::array{second.x, second.y, second.z, second.w}), (std::array{5.0f, 6.0f, 7.0f, 8.0f}));
    EXPECT_EQ(untouched.x, 0.0f);
    EXPECT_EQ(TextureOf(effect, "g_txSceneColor"), g_PostProcessScene.textures[0]);
    EXPECT_EQ(TextureOf(effect, "g_txSceneNormal"), g_PostProcessScene.textures[1]);
    EXPECT_EQ(TextureOf(effect, "g_txScenePosition"), g_PostProcessScene.textures[2]);
    ASSERT_EQ(g_PostProcessEffects[12].effect->GetVector("g_vFirst", first), os::S_OK);
    EXPECT_EQ(first.x, 0.0f) << "a Parameter0 that names nothing sets nothing";
}

// One run of the chain: the steps in order, and the quad expected from the last of them.
struct ScaleCase {
    const char* name;
    std::vector<int32_t> steps;
    // The last step's quad: x of vertices 1 and 3, y of 2 and 3, u of 1 and 3, v of 2 and 3.
    float right, bottom, u, v;
};

TEST_F(PostProcessChain, ScaledPassesDrawIntoPartOfTheTargetAndTheNextStepsReadThatPart) {
    // 9 draws a quarter each way, 19 half across only, 10 four times as large again.
    WriteEffects({{9, PostEffect(0, {"float fScaleX = 0.25; float fScaleY = 0.25;"})},
                  {19, PostEffect(0, {"float fScaleX = 0.5;"})},
                  {10, PostEffect(0, {"float fScaleX = 4; float fScaleY = 4;"})}});
    // A quarter of 64 x 48 is 16 x 12, so the corner lies at 15.5, 11.5.
    constexpr float kQuarterRight = kWidth * 0.25f - 0.5f;
    constexpr float kQuarterBottom = kHeight * 0.25f - 0.5f;
    // Position follows the size written, u and v the size read. In "back up", step 9 fills a
    // quarter; step 10 samples that quarter (0.25) and draws at 0.25 * 4 = 1, the full size. A
    // step after it therefore reads up to 1.0 again.
    const ScaleCase cases[] = {
        {"plain", {0}, kRight, kBottom, 1.0f, 1.0f},
        {"quarter", {9}, kQuarterRight, kQuarterBottom, 1.0f, 1.0f},
        {"after a quarter", {9, 0}, kQuarterRight, kQuarterBottom, 0.25f, 0.25f},
        {"two after a quarter", {9, 0, 1}, kQuarterRight, kQuarterBottom, 0.25f, 0.25f},
        {"back up", {9, 10}, kRight, kBottom, 0.25f, 0.25f},
        {"read after back up", {9, 10, 0}, kRight, kBottom, 1.0f, 1.0f},
        {"half across", {19, 0}, kWidth * 0.5f - 0.5f, kBottom, 0.5f, 1.0f},
    };
    gfx::NullDevice& device = Start();
    for (const ScaleCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The steps of the case before would otherwise run ahead of these.
        ClearPostProcessChain();
        for (int32_t step : c.steps) AddStep(step);
        RunPostProcessChain(device);
        // A step's draws replace those of the step before in the log, so even three steps leave
        // one quad here, the last.
        ASSERT_EQ(device.GetDrawLog().size(), 1u);
        const ScreenQuad quad = QuadOf(device.GetDrawLog()[0]);
        EXPECT_FLOAT_EQ(quad[1].x, c.right);
        EXPECT_FLOAT_EQ(quad[3].x, c.right);
        EXPECT_FLOAT_EQ(quad[2].y, c.bottom);
        EXPECT_FLOAT_EQ(quad[3].y, c.bottom);
        EXPECT_FLOAT_EQ(quad[1].u0, c.u);
        EXPECT_FLOAT_EQ(quad[3].u0, c.u);
        EXPECT_FLOAT_EQ(quad[2].v0, c.v);
        EXPECT_FLOAT_EQ(quad[3].v0, c.v);
        EXPECT_FLOAT_EQ(quad[3].u1, 1.0f) << "the scene targets are always read whole";
        EXPECT_FLOAT_EQ(quad[0].x, -0.5f);
        EXPECT_FLOAT_EQ(quad[0].y, -0.5f);
    }
}

TEST_F(PostProcessChain, AStepWhoseEffectDidNotLoadIsPassedOver) {
    WriteEffects();
    gfx::NullDevice& device = Start();
    AddStep(3);
    AddStep(0);
    // Released after a successful start, so the step stays in the chain but has nothing to draw
    // with.
    g_PostProcessEffects[3].Release();
    const int32_t before = g_RenderTargetChains[0].next;
    RunPostProcessChain(device);
    EXPECT_EQ(TextureOf(*g_PostProcessEffects[0].effect, "g_txSrcColor"), g_PostProcessScene.textures[0]);
    // The missing step did not flip the chain or use up the first render: step 0 still reads the
    // scene and writes the texture that was next at the start.
    EXPECT_EQ(RenderTarget(0), Level0(g_RenderTargetChains[0].textures[before]));

    ClearPostProcessChain();
    AddStep(3);
    // The run above left a chain texture bound as target 0, while a frame has to begin with the
    // back buffer there.
    ASSERT_EQ(device.SetRenderTarget(0, m_backBuffer), os::S_OK);
    Frame(device);
    EXPECT_EQ(TextureOf(*g_PostProcessScene.effect, "g_txScene"), g_PostProcessScene.textures[0])
        << "with nothing run the scene itself is shown";
    EXPECT_EQ(device.GetDrawLog().size(), 1u);
}

}  // namespace
}  // namespace zovk::test
