/*
 * Runs post-processing effects over a screen quad and compares the result with the same arithmetic
 * done on the CPU or with colours worked out by hand. A test makes small input textures, binds
 * them and the constants to an effect loaded from a file or built from text, draws, and probes
 * pixels through ReadTarget. Tables pair an effect with its set-up and its expected result, so a
 * new case is mostly a new row. Textures are released by the test that made them, because the
 * fixture's TearDown expects no live resources.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "tests/platform/gfx/gl/gl_effect_shader_fixture.h"

namespace {

using zovk::test::Picture;
using zovk::test::PixelNear;

struct Rgb {
    float r, g, b;
};

Rgb FromArgb(uint32_t argb) {
    return {((argb >> 16) & 0xFF) / 255.0f, ((argb >> 8) & 0xFF) / 255.0f, (argb & 0xFF) / 255.0f};
}

// Clamps before rounding, as an 8-bit target does, so a formula may overshoot 0 to 1. Alpha is
// forced to 0xFF; PixelNear does not compare it.
uint32_t ToArgb(Rgb c) {
    const auto channel = [](float v) { return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return 0xFF000000u | channel(c.r) << 16 | channel(c.g) << 8 | channel(c.b);
}

// The weights add up to 1, so white stays 1. kLeft comes to about 0.37 and kRight to about 0.68,
// on either side of the bright pass threshold of 0.45 used below.
float Luminance(Rgb c) { return 0.2125f * c.r + 0.7154f * c.g + 0.0721f * c.b; }

Rgb Scaled(Rgb c, float s) { return {c.r * s, c.g * s, c.b * s}; }

// A picture of two colours, left and right, so that each filter is seen on two inputs.
constexpr uint32_t kLeft = 0xFF336699;
constexpr uint32_t kRight = 0xFFDDAA44;

// An empty setUp means the effect needs no constants. The expected function also gets the row,
// because the scan lines depend on it.
struct ColourFilter {
    const char* file;
    std::function<void(gfx::Effect&)> setUp;
    std::function<Rgb(Rgb, uint32_t row)> expected;
};

class GlPostProcessEffects : public zovk::test::GlEffectShaderTest {
protected:
    // A kernel of pixel offsets as a reset gives it to the effect: in texels of this screen.
    static void SetTexels(gfx::Effect& effect, const char* name, std::initializer_list<float> pixels) {
        // Takes x, y pairs, so the list must have an even length: the loop steps by two and stops
        // only on meeting the end exactly. An offset of -12 pixels across becomes -12 / 64 =
        // -0.1875. A failed ASSERT leaves only this helper, not the calling test.
        std::vector<float> texels;
        for (auto at = pixels.begin(); at != pixels.end(); at += 2) {
            texels.push_back(at[0] / kWidth);
            texels.push_back(at[1] / kHeight);
        }
        ASSERT_EQ(effect.SetFloatArray(name, texels), os::S_OK);
    }

    // The halves meet between columns 31 and 32. The caller has to release the texture.
    gfx::Texture* TwoColours() {
        std::vector<uint32_t> pixels(kWidth * kHeight);
        for (uint32_t y = 0; y < kHeight; ++y) {
            for (uint32_t x = 0; x < kWidth; ++x) pixels[y * kWidth + x] = x < kWidth / 2 ? kLeft : kRight;
        }
        return MakeTexture(kWidth, kHeight, pixels);
    }
};

TEST_F(GlPostProcessEffects, EachColourFilterChangesEveryPixelAsItsNameSays) {
    if (!device) return;
    // The bright pass turns kLeft black, as 0.37 is below the threshold, and scales kRight by
    // (0.68 - 0.45) * 4, about 0.92. The scan lines work in bands of two rows: rows 0 and 1 keep
    // their colour, 2 and 3 drop to a quarter, and row 5 is back at full.
    const std::vector<ColourFilter> filters = {
        {"Post/Post/PP_ColorMonochrome.fx", nullptr,
         [](Rgb c, uint32_t) {
             const float grey = Luminance(c);
             return Rgb{grey, grey, grey};
         }},
        {"Post/Post/PP_ColorInverse.fx", nullptr, [](Rgb c, uint32_t) { return Rgb{1 - c.r, 1 - c.g, 1 - c.b}; }},
        {"Post/Post/PP_ColorBrightPass.fx",
         [](gfx::Effect& e) { e.SetVector("g_vBrightPass", {0.45f, 0, 0, 0}); },
         [](Rgb c, uint32_t) { return Scaled(c, std::clamp((Luminance(c) - 0.45f) * 4.0f, 0.0f, 1.0f)); }},
        {"Post/Post/PP_ColorToneMap.fx", [](gfx::Effect& e) { e.SetVector("g_vExposure", {2, 0, 0, 0}); },
         [](Rgb c, uint32_t) {
             return Rgb{1 - std::exp(-2 * c.r), 1 - std::exp(-2 * c.g), 1 - std::exp(-2 * c.b)};
         }},
        {"Post/Post/PP_ScanLines.fx",
         [](gfx::Effect& e) {
             e.SetVector("g_vScanLines", {0.75f, 2, 0, 0});
             e.SetVector("ScreenSize", {kWidth, kHeight, 0, 0});
         },
         [](Rgb c, uint32_t row) { return (row / 2) % 2 == 0 ? c : Scaled(c, 0.25f); }},
    };
    gfx::Texture* picture = TwoColours();
    for (const ColourFilter& filter : filters) {
        SCOPED_TRACE(filter.file);
        std::unique_ptr<gfx::Effect> effect = FromFile(filter.file);
        ASSERT_NE(effect, nullptr);
        if (filter.setUp) filter.setUp(*effect);
        effect->SetTexture("g_txSrcColor", picture);
        DrawScreenQuad(*effect);
        const Picture shown = ReadTarget(*device);
        // Columns 3 and 61 lie well inside the two halves, away from the seam between them.
        for (uint32_t row : {0u, 1u, 2u, 3u, 5u}) {
            EXPECT_TRUE(PixelNear(shown, 3, row, ToArgb(filter.expected(FromArgb(kLeft), row)), 2));
            EXPECT_TRUE(PixelNear(shown, kWidth - 3, row, ToArgb(filter.expected(FromArgb(kRight), row)), 2));
        }
    }
    picture->Release();
}

struct Blur {
    const char* file;
    int dx, dy;
};

TEST_F(GlPostProcessEffects, TheGaussianBlursSpreadAWhiteDotAlongTheirDirection) {
    if (!device) return;
    // The centre weight and one side of a symmetric 13-tap kernel; the centre plus twice the
    // others makes 1. A white dot therefore shows the weights themselves: 0.13702 * 255 gives grey
    // 35 at the centre, and 0.01854 * 255 gives 5 six pixels away.
    constexpr float kWeights[] = {0.13702f, 0.12962f, 0.10972f, 0.08311f, 0.05633f, 0.03417f, 0.01854f};
    // At least seven pixels from each border, so the probes stay on the target and the unsigned
    // coordinates cannot wrap below zero.
    constexpr uint32_t kX = 30, kY = 20;
    std::vector<uint32_t> pixels(kWidth * kHeight, 0xFF000000);
    pixels[kY * kWidth + kX] = 0xFFFFFFFF;
    gfx::Texture* dot = MakeTexture(kWidth, kHeight, pixels);
    for (const Blur& blur : {Blur{"Post/Post/PP_ColorGBlurH.fx", 1, 0}, Blur{"Post/Post/PP_ColorGBlurV.fx", 0, 1}}) {
        SCOPED_TRACE(blur.file);
        std::unique_ptr<gfx::Effect> effect = FromFile(blur.file);
        ASSERT_NE(effect, nullptr);
        // What the chain gives at a reset: the kernel in texels of this screen.
        std::vector<float> texels;
        for (int i = -6; i <= 6; ++i) {
            // The cast must come before the division: kWidth is unsigned, and a negative offset
            // divided as an integer would turn into a huge number.
            texels.push_back(static_cast<float>(i * blur.dx) / kWidth);
            texels.push_back(static_cast<float>(i * blur.dy) / kHeight);
        }
        ASSERT_EQ(effect->SetFloatArray("TexelKernel", texels), os::S_OK);
        effect->SetTexture("g_txSrcColor", dot);
        DrawScreenQuad(*effect);
        const Picture shown = ReadTarget(*device);
        for (int step = 0; step <= 6; ++step) {
            const uint32_t grey = static_cast<uint32_t>(std::lround(kWeights[step] * 255.0f));
            const uint32_t expected = 0xFF000000u | grey << 16 | grey << 8 | grey;
            EXPECT_TRUE(PixelNear(shown, kX + step * blur.dx, kY + step * blur.dy, expected, 2)) << step;
            EXPECT_TRUE(PixelNear(shown, kX - step * blur.dx, kY - step * blur.dy, expected, 2)) << -step;
        }
        EXPECT_TRUE(PixelNear(shown, kX + 7 * blur.dx, kY + 7 * blur.dy, 0xFF000000, 0)) << "beyond the kernel";
        // Swapping dx and dy steps one pixel across the blur's direction, where no light may
        // arrive.
        EXPECT_TRUE(PixelNear(shown, kX + blur.dy, kY + blur.dx, 0xFF000000, 0)) << "not across";
    }
    dot->Release();
}

TEST_F(GlPostProcessEffects, TheCombineStepsAddThePictureToTheSceneByTheirWeights) {
    if (!device) return;
    gfx::Texture* source = SolidTexture(kWidth, kHeight, 0xFF402010);
    gfx::Texture* scene = SolidTexture(kWidth, kHeight, 0xFF204060);
    std::unique_ptr<gfx::Effect> combine = FromFile("Post/Post/PP_ColorCombine.fx");
    ASSERT_NE(combine, nullptr);
    combine->SetTexture("g_txSrcColor", source);
    combine->SetTexture("g_txSceneColor", scene);
    combine->SetVector("g_vSourceWeight", {2, 0, 0, 0});
    combine->SetVector("g_vSceneWeight", {0.5f, 0, 0, 0});
    // Per channel, red is 0x40 * 2 + 0x20 / 2 = 0x90, green 0x20 * 2 + 0x40 / 2 = 0x60 and blue
    // 0x10 * 2 + 0x60 / 2 = 0x50.
    DrawScreenQuad(*combine);
    EXPECT_TRUE(PixelNear(ReadTarget(*device), 10, 10, 0xFF906050, 2)) << "twice the picture and half the scene";

    std::unique_ptr<gfx::Effect> combine4 = FromFile("Post/Post/PP_ColorCombine4.fx");
    ASSERT_NE(combine4, nullptr);
    combine4->SetTexture("g_txSrcColor", source);
    combine4->SetTexture("g_txSceneColor", scene);
    // No weights are set here, and the expected colour is the plain sum: 0x40 + 0x20 = 0x60 in
    // red.
    DrawScreenQuad(*combine4);
    EXPECT_TRUE(PixelNear(ReadTarget(*device), 10, 10, 0xFF606070, 2)) << "the picture over the scene";
    source->Release();
    scene->Release();
}

TEST_F(GlPostProcessEffects, TheScenesLastPictureIsCopiedByItsOwnShader) {
    if (!device) return;
    gfx::Texture* picture = TwoColours();
    std::unique_ptr<gfx::Effect> effect = FromFile("scene.fx");
    ASSERT_NE(effect, nullptr);
    ASSERT_EQ(effect->SetTechnique("RenderNoLight"), os::S_OK);
    effect->SetTexture("g_txScene", picture);
    DrawScreenQuad(*effect);
    const Picture shown = ReadTarget(*device);
    EXPECT_TRUE(PixelNear(shown, 0, 0, kLeft, 1));
    // Opposite corners with different colours: a copy mirrored sideways or short of the target's
    // edges would fail.
    EXPECT_TRUE(PixelNear(shown, kWidth - 1, kHeight - 1, kRight, 1));
    picture->Release();
}

struct SamplerCase {
    const char* mode;
    uint32_t expected;
};

TEST_F(GlPostProcessEffects, SamplersTakeTheAddressModesOfTheirSamplerState) {
    if (!device) return;
    constexpr const char* kTwice = R"(
texture g_txStripe;
sampler2D g_samStripe = sampler_state { Texture = <g_txStripe>; AddressU = MODE; MinFilter = Point; MagFilter = Point; };
float4 TwicePS(float2 uv : TEXCOORD0) : COLOR0 { return tex2D(g_samStripe, float2(uv.x * 2, uv.y)); }
technique PostProcess { pass P0 { PixelShader = compile ps_2_0 TwicePS(); ZEnable = false; } }
)";
    // Four distinct texels, so each mode lands on its own colour. At u = 1.27 Clamp stays on the
    // last texel, white; Wrap reads 0.27, in the second texel, green; Mirror reads 0.73, in the
    // third, blue.
    gfx::Texture* stripe = MakeTexture(4, 1, {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF});
    // Pixel 40 of 64 reads u = 1.27.
    for (const SamplerCase& address : {SamplerCase{"Clamp", 0xFFFFFFFF}, SamplerCase{"Wrap", 0xFF00FF00}, SamplerCase{"Mirror", 0xFF0000FF}}) {
        SCOPED_TRACE(address.mode);
        std::string text = kTwice;
        text.replace(text.find("MODE"), 4, address.mode);
        std::unique_ptr<gfx::Effect> effect = FromText(text);
        ASSERT_NE(effect, nullptr);
        effect->SetTexture("g_txStripe", stripe);
        DrawScreenQuad(*effect);
        const Picture shown = ReadTarget(*device);
        EXPECT_TRUE(PixelNear(shown, 40, 10, address.expected, 1));
        EXPECT_TRUE(PixelNear(shown, 4, 10, 0xFFFF0000, 1)) << "inside the texture every mode reads alike";
    }
    stripe->Release();
}

TEST_F(GlPostProcessEffects, SamplersTakeTheFiltersOfTheirSamplerState) {
    if (!device) return;
    constexpr const char* kStretch = R"(
texture g_txPair;
sampler2D g_samPair = sampler_state { Texture = <g_txPair>; MinFilter = FILTER; MagFilter = FILTER; AddressU = Clamp; };
float4 StretchPS(float2 uv : TEXCOORD0) : COLOR0 { return tex2D(g_samPair, uv); }
technique PostProcess { pass P0 { PixelShader = compile ps_2_0 StretchPS(); ZEnable = false; } }
)";
    gfx::Texture* pair = MakeTexture(2, 1, {0xFF000000, 0xFFFFFFFF});
    // At u = 0.38 the nearest texel is the first, black, while linear filtering mixes in 0.27 of
    // white: 0.266 * 255 is about 68, or 0x44.
    for (const SamplerCase& filter : {SamplerCase{"Point", 0xFF000000}, SamplerCase{"Linear", 0xFF444444}}) {
        SCOPED_TRACE(filter.mode);
        // The placeholder stands there twice, for shrinking and enlarging, hence the loop; it ends
        // because neither filter name contains the placeholder.
        std::string text = kStretch;
        while (text.find("FILTER") != std::string::npos) text.replace(text.find("FILTER"), 6, filter.mode);
        std::unique_ptr<gfx::Effect> effect = FromText(text);
        ASSERT_NE(effect, nullptr);
        effect->SetTexture("g_txPair", pair);
        DrawScreenQuad(*effect);
        // Pixel 24 of 64 reads u = 0.38, 0.27 of the way from the first texel's centre to the second's.
        EXPECT_TRUE(PixelNear(ReadTarget(*device), 24, 10, filter.expected, 3));
    }
    pair->Release();
}

struct Probe {
    uint32_t x, y, expected;
};

// The shared half black, half white texture is handed to setUp; steps that read another input
// capture that texture and ignore this one.
struct Step {
    const char* file;
    std::function<void(gfx::Effect&, gfx::Texture* halves)> setUp;
    std::vector<Probe> probes;
};

TEST_F(GlPostProcessEffects, TheOtherStepsDoWhatTheirNamesSay) {
    if (!device) return;
    // Black on the left half, white on the right.
    std::vector<uint32_t> pixels(kWidth * kHeight);
    for (uint32_t i = 0; i < pixels.size(); ++i) pixels[i] = i % kWidth < kWidth / 2 ? 0xFF000000 : 0xFFFFFFFF;
    gfx::Texture* halves = MakeTexture(kWidth, kHeight, pixels);
    // Both give a known colour after remapping. The normal's channels go from -1..1 to 0..1, so 0
    // becomes 0x80, 0xFF stays and 0x80 becomes 0xC0. The position's blue, 0x40 or about 0.25, is
    // half of the range 0 to 0.5 set below, hence the grey 0x80.
    gfx::Texture* normals = SolidTexture(4, 4, 0xFF00FF80);
    gfx::Texture* positions = SolidTexture(4, 4, 0xFF000040);
    const std::vector<Step> steps = {
        {"Post/Post/PP_ColorEdgeDetect.fx",
         [](gfx::Effect& e, gfx::Texture* t) {
             // Diagonal neighbours one pixel away: columns 31 and 32 each have some across the
             // seam and light up, while 30 and 33 see a single colour on both sides and stay
             // black.
             SetTexels(e, "TexelEdge", {-1, -1, 1, -1, -1, 1, 1, 1});
             e.SetTexture("g_txSrcColor", t);
         },
         {{31, 10, 0xFFFFFFFF}, {32, 10, 0xFFFFFFFF}, {30, 10, 0xFF000000}, {33, 10, 0xFF000000}, {5, 10, 0xFF000000}}},
        {"Post/Post/PP_ColorBloomH.fx",
         [](gfx::Effect& e, gfx::Texture* t) {
             // With the weights of the blur test, six white taps at column 31 sum to 0.43149, and
             // twice that times 255 is 220, or 0xDC. At column 20 only the tap at +12 reaches
             // column 32: 2 * 0.01854 * 255 is about 9.
             SetTexels(e, "TexelBloom", {-12, 0, -10, 0, -8, 0, -6, 0, -4, 0, -2, 0, 0, 0, 2, 0, 4, 0, 6, 0, 8, 0, 10, 0, 12, 0});
             e.SetVector("g_vBloomScale", {2, 0, 0, 0});
             e.SetTexture("g_txSrcColor", t);
         },
         // Taps two pixels apart, twice their weights: the six on the white side just left of
         // the edge, the last one alone twelve pixels from it, all of them far inside.
         {{31, 10, 0xFFDCDCDC}, {20, 10, 0xFF090909}, {19, 10, 0xFF000000}, {58, 10, 0xFFFFFFFF}}},
        {"Post/Post/PP_NormalMap.fx",
         [normals](gfx::Effect& e, gfx::Texture*) { e.SetTexture("g_txSrcNormal", normals); },
         {{10, 10, 0xFF80FFC0}}},
        {"Post/Post/PP_PositionMap.fx",
         [positions](gfx::Effect& e, gfx::Texture*) {
             e.SetTexture("g_txSrcPosition", positions);
             e.SetVector("g_vRange", {0, 0.5f, 0, 0});
         },
         {{10, 10, 0xFF808080}}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.file);
        std::unique_ptr<gfx::Effect> effect = FromFile(step.file);
        ASSERT_NE(effect, nullptr);
        step.setUp(*effect, halves);
        DrawScreenQuad(*effect);
        const Picture shown = ReadTarget(*device);
        for (const Probe& probe : step.probes) EXPECT_TRUE(PixelNear(shown, probe.x, probe.y, probe.expected, 2));
    }
    halves->Release();
    normals->Release();
    positions->Release();
}

}  // namespace
