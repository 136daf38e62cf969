/*
 * Draws meshes, quads and a sky box through effects made from short texts, and compares single
 * pixels or depths with values worked out by hand. The texts declare parameters and techniques
 * with empty passes, so what is drawn has to follow from those declarations. SetUp places the eye
 * and clears the target; a test then loads an effect, sets its parameters by name, draws through
 * DrawWith inside a scene and reads the target back. Meshes, textures and surfaces are released by
 * hand, and the effects are dropped before the fixture takes the device down.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/gfx/effect/effect.h"
#include "platform/gfx/mesh/mesh.h"
#include "platform/gfx/mesh/mesh_draw.h"
#include "tests/platform/gfx/gl/gl_fixture.h"
#include "tests/support/quad_mesh.h"

namespace {

using zovk::test::Picture;
using zovk::test::PixelNear;

// The tests set these parameters by name, members of the array included, as in light[0].colour. A
// name changed here must change in the test too.
constexpr const char* kLitEffect = R"(
struct Light { int iType; float4 vPosition; float4 vDirection; float4 colour; float fRange; bool bEnabled; };
Light light[2];
float4x4 matWorld;
float4x4 matView;
float4x4 matProj;
float4 colourMaterialDiffuse;
float4 colourMaterialAmbient;
float4 colourAmbient;
float fAmbientIntensity;
bool bFogEnabled;
float fFogStart;
float fFogEnd;
float4 colourFogColour;
technique Main { pass P0 {} }
)";

// No ambient colour and no lights: drawn unlit, in its material's diffuse colour.
constexpr const char* kUnlitEffect = R"(
float4x4 matWorld;
float4x4 matView;
float4x4 matProj;
float4 colourMaterialDiffuse;
technique Main { pass P0 {} }
)";

// No colours or lights here: the picture must come from the cube texture alone.
constexpr const char* kSkyEffect = R"(
float4x4 matViewProj;
float4x4 matWorld;
textureCUBE skyBox;
technique RenderSkyBox { pass P0 {} }
)";

// The world and view matrices arrive already multiplied, so the test has to combine them itself.
constexpr const char* kShadowEffect = R"(
float4x4 matWorldView;
float4x4 matProj;
technique RenderShadow { pass P0 {} }
)";

constexpr const char* kSceneEffect = R"(
texture g_txScene;
technique RenderNoLight { pass P0 {} }
)";

// Two sources: the step shows g_txSrcColor when it is set and g_txSceneColor when it is not.
constexpr const char* kPostEffect = R"(
texture g_txSrcColor;
texture g_txSceneColor;
technique PostProcess { pass P0 {} }
)";

// Must agree with kPositionAndNormal: three floats of position take 12 bytes, so the normal starts
// at offset 12.
struct MeshVertex {
    float x, y, z;
    float nx, ny, nz;
};

const gfx::VertexDeclaration kPositionAndNormal = {
    {0, 0, gfx::DeclType::Float3, 0, gfx::DeclUsage::Position, 0},
    {0, 12, gfx::DeclType::Float3, 0, gfx::DeclUsage::Normal, 0},
};

// The position has four components and is still to be transformed, unlike the screen quads'
// vertices, whose fourth value is rhw.
struct SkyVertex {
    float x, y, z, w;
    uint32_t colour;
    float u, v;
};

class GlEffects : public zovk::test::GlDeviceTest {
protected:
    void SetUp() override {
        GlDeviceTest::SetUp();
        // A skip or a fatal failure in the base only returns from the base's SetUp. Without this
        // check the lines below would go on without a usable device.
        if (IsSkipped() || HasFatalFailure()) return;
        // The eye stands five units in front of the origin, looking along positive z. At that
        // distance half the picture is 5 * tan(0.4), about 2.1 units high, so a square reaching 1
        // unit each way covers the middle but not the corners.
        m_view = gfx::MatrixLookAtLH({0.0f, 0.0f, -5.0f}, {0.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f});
        m_projection = gfx::MatrixPerspectiveFovLH(0.8f, 4.0f / 3.0f, 0.1f, 100.0f);
        // The device's own matrices serve the draw without an effect. The effects do not rely on
        // them here: the tests hand over the same matrices as parameters.
        device->SetTransform(gfx::TransformState::View, m_view);
        device->SetTransform(gfx::TransformState::Projection, m_projection);
        // Tests that do not clear for themselves draw over this black and this farthest depth.
        ASSERT_EQ(device->Clear(gfx::kClearTarget | gfx::kClearZBuffer, 0xFF000000, 1.0f, 0), os::S_OK);
    }

    // A text that does not compile fails the test with the compiler's messages, but the function
    // still returns, so the caller may then hold an empty pointer.
    std::unique_ptr<gfx::Effect> Load(const char* text) {
        std::unique_ptr<gfx::Effect> effect;
        std::string errors;
        EXPECT_EQ(gfx::CreateEffectFromText(device.get(), text, "test.fx", effect, &errors), os::S_OK) << errors;
        return effect;
    }

    // A square of side 2 at the origin facing the eye, both faces of subset 0.
    gfx::Mesh* Square() {
        // Two faces and four vertices. The normals point along negative z, towards the eye. The
        // caller releases the mesh.
        gfx::Mesh* mesh = nullptr;
        EXPECT_EQ(gfx::CreateMesh(2, 4, 0, kPositionAndNormal, device.get(), &mesh), os::S_OK);
        const MeshVertex vertices[] = {{-1, 1, 0, 0, 0, -1}, {1, 1, 0, 0, 0, -1}, {-1, -1, 0, 0, 0, -1}, {1, -1, 0, 0, 0, -1}};
        testsupport::FillQuadMesh(*mesh, vertices);
        return mesh;
    }

    // Runs draw once in every pass, in the order the effect needs: Begin, then BeginPass and
    // EndPass around each draw, then End. The caller must have begun the scene. An assertion that
    // fails inside draw leaves only draw itself, so the remaining calls are still made.
    void DrawWith(gfx::Effect& effect, const std::function<void()>& draw) {
        uint32_t passes = 0;
        ASSERT_EQ(effect.Begin(&passes, 0), os::S_OK);
        for (uint32_t pass = 0; pass < passes; ++pass) {
            ASSERT_EQ(effect.BeginPass(pass), os::S_OK);
            draw();
            ASSERT_EQ(effect.EndPass(), os::S_OK);
        }
        ASSERT_EQ(effect.End(), os::S_OK);
    }

    gfx::Matrix m_view{};
    gfx::Matrix m_projection{};
};

TEST_F(GlEffects, AMeshIsLitByTheDevicesLightAndMaterial) {
    gfx::Mesh* mesh = Square();
    gfx::MaterialColours material;
    // Three different diffuse values, and a glow in blue only, give each channel its own sum, so a
    // mixed-up term or channel shows.
    material.diffuse = {1.0f, 0.5f, 0.25f, 1.0f};
    material.ambient = {1.0f, 1.0f, 1.0f, 1.0f};
    material.emissive = {0.0f, 0.0f, 0.25f, 0.0f};
    gfx::Light light;
    light.type = gfx::LightType::Directional;
    light.diffuse = {0.5f, 0.5f, 0.5f, 1.0f};
    light.ambient = {0.125f, 0.125f, 0.125f, 1.0f};
    // 60 degrees off the square's normal: half the light falls on it.
    light.direction = {0.0f, -0.8660254f, 0.5f};
    ASSERT_EQ(device->SetMaterial(material), os::S_OK);
    ASSERT_EQ(device->SetLight(0, light), os::S_OK);
    ASSERT_EQ(device->LightEnable(0, true), os::S_OK);
    ASSERT_EQ(device->BeginScene(), os::S_OK);
    ASSERT_EQ(gfx::DrawSubset(device.get(), *mesh, 0), os::S_OK);
    ASSERT_EQ(device->EndScene(), os::S_OK);
    // Red is 0.125 + 1 * 0.5 * 0.5 = 0.375, or 0x60. Green is 0.125 + 0.125 = 0.25, or 0x40. Blue
    // is 0.125 + 0.0625 + 0.25 = 0.4375, or 0x70.
    const Picture picture = ReadTarget(*device);
    // 0.125 of ambient light, a quarter of the diffuse colour and the blue emissive quarter.
    EXPECT_TRUE(PixelNear(picture, kWidth / 2, kHeight / 2, 0xFF604070, 2));
    EXPECT_TRUE(PixelNear(picture, 1, 1, 0xFF000000, 0)) << "the square ends inside the picture";

    // The render state's ambient light adds a quarter more of the material's ambient colour.
    ASSERT_EQ(device->SetRenderState(gfx::RenderState::Ambient, 0xFF404040), os::S_OK);
    // Drawn again without a clear, so the square must replace itself at the depth it has already
    // written.
    ASSERT_EQ(device->BeginScene(), os::S_OK);
    ASSERT_EQ(gfx::DrawSubset(device.get(), *mesh, 0), os::S_OK);
    ASSERT_EQ(device->EndScene(), os::S_OK);
    // Each channel grows by 0x40 / 0xFF, about 0.25: 0x60 becomes about 0xA0, 0x40 about 0x80 and
    // 0x70 about 0xB0, within the two steps allowed.
    EXPECT_TRUE(PixelNear(ReadTarget(*device), kWidth / 2, kHeight / 2, 0xFF9F80AF, 2));
    mesh->Release();
}

// The material's ambient value is its own glow; the scene's ambient light lights the material's
// colour on every side, the one facing away from the light too.
TEST_F(GlEffects, AnEffectsOwnLightsMaterialAmbientAndFogLightTheMesh) {
    gfx::Mesh* mesh = Square();
    std::unique_ptr<gfx::Effect> effect = Load(kLitEffect);
    effect->SetMatrix("matWorld", gfx::MatrixIdentity());
    effect->SetMatrix("matView", m_view);
    effect->SetMatrix("matProj", m_projection);
    effect->SetVector("colourMaterialDiffuse", {0.0f, 1.0f, 0.5f, 1.0f});
    effect->SetVector("colourMaterialAmbient", {0.5f, 0.0f, 0.0f, 1.0f});
    // Colour 0.5 times the intensity 0.5 below makes an ambient light of 0.25, which lights the
    // diffuse colour: 0.25 of green and 0.125 of blue.
    effect->SetVector("colourAmbient", {0.5f, 0.5f, 0.5f, 1.0f});
    effect->SetFloat("fAmbientIntensity", 0.5f);
    effect->SetInt("light[0].iType", 0);
    effect->SetVector("light[0].colour", {0.5f, 0.5f, 0.5f, 1.0f});
    effect->SetBool("light[0].bEnabled", true);
    // The second element of the array is switched off explicitly, so only light 0 can add to the
    // sums.
    effect->SetBool("light[1].bEnabled", false);
    const struct {
        const char* what;
        float towardsLight;  // vDirection's z: -1 points back at a light straight in front
        bool fog;
        uint32_t colour;
    } cases[] = {
        // Glow 0.5 red, a quarter of the green-and-blue colour from the ambient light, half from the light.
        {"facing the light", -1.0f, false, 0xFF80BF60},
        {"away from the light", 1.0f, false, 0xFF804020},
        {"in the fog", -1.0f, true, 0xFF0000FF},
    };
    // Facing the light, green is 0.25 + 0.5 = 0.75 and blue half of that, beside the red glow of
    // 0.5: 0x80, 0xBF, 0x60. Turned away, the light's part falls out and 0x80, 0x40, 0x20 remain.
    for (const auto& c : cases) {
        effect->SetVector("light[0].vDirection", {0.0f, 0.0f, c.towardsLight, 0.0f});
        effect->SetBool("bFogEnabled", c.fog);
        // The square is five units from the eye, well past the end at 2, so with fog on nothing
        // but the fog's blue is left.
        effect->SetFloat("fFogStart", 1.0f);
        effect->SetFloat("fFogEnd", 2.0f);
        effect->SetVector("colourFogColour", {0.0f, 0.0f, 1.0f, 1.0f});
        // Every case starts from a cleared colour and depth, so a pixel cannot be left over from
        // the case before.
        ASSERT_EQ(device->Clear(gfx::kClearTarget | gfx::kClearZBuffer, 0xFF000000, 1.0f, 0), os::S_OK);
        ASSERT_EQ(device->BeginScene(), os::S_OK);
        DrawWith(*effect, [&] { ASSERT_EQ(gfx::DrawSubset(device.get(), *mesh, 0), os::S_OK); });
        ASSERT_EQ(device->EndScene(), os::S_OK);
        EXPECT_TRUE(PixelNear(ReadTarget(*device), kWidth / 2, kHeight / 2, c.colour, 2)) << c.what;
    }
    effect.reset();
    mesh->Release();
}

TEST_F(GlEffects, AnUnlitEffectsMaterialColourTintsTheMeshUnlessWhite) {
    gfx::Mesh* mesh = Square();
    std::unique_ptr<gfx::Effect> effect = Load(kUnlitEffect);
    effect->SetMatrix("matWorld", gfx::MatrixIdentity());
    effect->SetMatrix("matView", m_view);
    effect->SetMatrix("matProj", m_projection);
    // An unlit mesh without a texture is white times the material's colour: 0.5 gives 0x80 and
    // 0.25 gives 0x40. With a white material the mesh stays white.
    const struct {
        gfx::Vec4 diffuse;
        uint32_t colour;
    } cases[] = {{{0.0f, 1.0f, 0.5f, 1.0f}, 0xFF00FF80}, {{1.0f, 1.0f, 1.0f, 1.0f}, 0xFFFFFFFF},
                 {{0.25f, 0.5f, 1.0f, 1.0f}, 0xFF4080FF}};
    for (const auto& c : cases) {
        effect->SetVector("colourMaterialDiffuse", c.diffuse);
        ASSERT_EQ(device->Clear(gfx::kClearTarget | gfx::kClearZBuffer, 0xFF000000, 1.0f, 0), os::S_OK);
        ASSERT_EQ(device->BeginScene(), os::S_OK);
        DrawWith(*effect, [&] { ASSERT_EQ(gfx::DrawSubset(device.get(), *mesh, 0), os::S_OK); });
        ASSERT_EQ(device->EndScene(), os::S_OK);
        EXPECT_TRUE(PixelNear(ReadTarget(*device), kWidth / 2, kHeight / 2, c.colour, 1)) << std::hex << c.colour;
    }
    effect.reset();
    mesh->Release();
}

TEST_F(GlEffects, TheSkyBoxShowsTheCubeFaceTheEyeLooksAt) {
    gfx::CubeTexture* cube = nullptr;
    ASSERT_EQ(device->CreateCubeTexture(4, 1, 0, gfx::Format::A8R8G8B8, gfx::Pool::Managed, &cube), os::S_OK);
    // One colour a face, in the order +X, -X, +Y, -Y, +Z, -Z. The cases below look along +Z, which
    // is blue, and -Z, which is yellow.
    const uint32_t colours[6] = {0xFFFF0000, 0xFF00FFFF, 0xFF00FF00, 0xFFFF00FF, 0xFF0000FF, 0xFFFFFF00};
    for (uint32_t face = 0; face < gfx::kCubeFaceCount; ++face) {
        gfx::LockedRect locked;
        ASSERT_EQ(cube->LockRect(static_cast<gfx::CubeFace>(face), 0, &locked, 0), os::S_OK);
        for (uint32_t y = 0; y < 4; ++y) {
            // Rows are stepped by the pitch in bytes, which may be more than the four texels of a
            // row take.
            auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(locked.bits) + y * locked.pitch);
            for (uint32_t x = 0; x < 4; ++x) row[x] = colours[face];
        }
        cube->UnlockRect(static_cast<gfx::CubeFace>(face), 0);
    }
    std::unique_ptr<gfx::Effect> effect = Load(kSkyEffect);
    effect->SetTexture("skyBox", cube);
    effect->SetMatrix("matWorld", gfx::MatrixIdentity());
    std::vector<SkyVertex> box;
    // Two triangles make one square at z 1, which the factor 4 below stretches to 4 units each
    // way: at distance 1 that is far wider than the view, so it covers the whole picture.
    const float faces[2][3][3] = {{{-1, 1, 1}, {1, 1, 1}, {-1, -1, 1}}, {{-1, -1, 1}, {1, 1, 1}, {1, -1, 1}}};
    for (const auto& triangle : faces) {
        for (const auto& corner : triangle) box.push_back({corner[0] * 4, corner[1] * 4, corner[2], 1, 0xFFFFFFFF, 0, 0});
    }
    // The first eye stands at z 5, beyond the square at z 1, and would have it behind its back if
    // its position counted. Blue is seen only when just the direction of the view matters.
    const struct {
        gfx::Vec3 eye, at;
        uint32_t colour;
    } cases[] = {{{5, 5, 5}, {5, 5, 6}, 0xFF0000FF}, {{0, 0, 0}, {0, 0, -1}, 0xFFFFFF00}};
    for (const auto& c : cases) {
        // Looking the other way also mirrors the square's winding on the screen, so the second
        // case shows that the sky is not lost to culling.
        const gfx::Matrix view = gfx::MatrixLookAtLH(c.eye, c.at, {0.0f, 1.0f, 0.0f});
        effect->SetMatrix("matViewProj", gfx::MatrixMultiply(view, m_projection));
        // Far beyond the box's corners, in both directions: only the face the eye looks at shows.
        for (SkyVertex& vertex : box) vertex.z = c.at.z < c.eye.z ? -std::abs(vertex.z) : std::abs(vertex.z);
        ASSERT_EQ(device->Clear(gfx::kClearTarget | gfx::kClearZBuffer, 0xFF000000, 1.0f, 0), os::S_OK);
        ASSERT_EQ(device->BeginScene(), os::S_OK);
        ASSERT_EQ(device->SetFVF(gfx::kFvfXyzw | gfx::kFvfDiffuse | gfx::kFvfTex1), os::S_OK);
        DrawWith(*effect, [&] {
            ASSERT_EQ(device->DrawPrimitiveUP(gfx::PrimitiveType::TriangleList, 2, box.data(), sizeof(SkyVertex)), os::S_OK);
        });
        ASSERT_EQ(device->EndScene(), os::S_OK);
        EXPECT_TRUE(PixelNear(ReadTarget(*device), kWidth / 2, kHeight / 2, c.colour, 1));
    }
    effect.reset();
    cube->Release();
}

TEST_F(GlEffects, TheShadowPassWritesTheDepthSeenFromTheLight) {
    gfx::Mesh* mesh = Square();
    gfx::Texture* map = nullptr;
    ASSERT_EQ(device->CreateTexture(kWidth, kHeight, 1, gfx::kUsageRenderTarget, gfx::Format::R32F, gfx::Pool::Default, &map),
              os::S_OK);
    gfx::Surface* backBuffer = nullptr;
    gfx::Surface* target = nullptr;
    device->GetRenderTarget(0, &backBuffer);
    map->GetSurfaceLevel(0, &target);
    std::unique_ptr<gfx::Effect> effect = Load(kShadowEffect);
    // Moves the square 3 units further away, 8 from the eye, by putting the translation before the
    // view.
    const gfx::Matrix worldView = gfx::MatrixMultiply(gfx::MatrixTranslation(0, 0, 3), m_view);
    effect->SetMatrix("matWorldView", worldView);
    effect->SetMatrix("matProj", m_projection);
    ASSERT_EQ(device->SetRenderTarget(0, target), os::S_OK);
    // White is 1.0 in the red channel, the only one the map has, so untouched texels read as the
    // farthest depth.
    ASSERT_EQ(device->Clear(gfx::kClearTarget | gfx::kClearZBuffer, 0xFFFFFFFF, 1.0f, 0), os::S_OK);
    ASSERT_EQ(device->BeginScene(), os::S_OK);
    DrawWith(*effect, [&] { ASSERT_EQ(gfx::DrawSubset(device.get(), *mesh, 0), os::S_OK); });
    ASSERT_EQ(device->EndScene(), os::S_OK);
    // The target is not read directly: its contents are copied into a system memory texture of the
    // same size and format, which can be locked.
    gfx::Texture* copy = nullptr;
    gfx::Surface* copied = nullptr;
    ASSERT_EQ(device->CreateTexture(kWidth, kHeight, 1, 0, gfx::Format::R32F, gfx::Pool::SystemMem, &copy), os::S_OK);
    copy->GetSurfaceLevel(0, &copied);
    ASSERT_EQ(device->GetRenderTargetData(target, copied), os::S_OK);
    gfx::LockedRect locked;
    ASSERT_EQ(copy->LockRect(0, &locked, gfx::kLockReadOnly), os::S_OK);
    // Rows are found by the pitch in bytes, and only then is the row indexed as floats.
    const auto depthAt = [&](uint32_t x, uint32_t y) {
        return reinterpret_cast<const float*>(static_cast<const uint8_t*>(locked.bits) + y * locked.pitch)[x];
    };
    // The square lies 8 units from the eye: z / w of the projection there.
    const float zFar = 100.0f, zNear = 0.1f, distance = 8.0f;
    // Comes to 100 / 99.9 * (1 - 0.1 / 8), about 0.9885. That is the depth after the division by
    // w, not the distance itself.
    const float expected = zFar / (zFar - zNear) * (1.0f - zNear / distance);
    EXPECT_NEAR(depthAt(kWidth / 2, kHeight / 2), expected, 1e-4f);
    EXPECT_EQ(depthAt(0, 0), 1.0f) << "the clear stays where nothing was drawn";
    copy->UnlockRect(0);
    // The back buffer returns before the map is released, so the device is not left drawing to a
    // texture that is gone.
    device->SetRenderTarget(0, backBuffer);
    // Each surface fetched holds a reference of its own, so all three are released besides their
    // textures.
    for (gfx::Surface* surface : {backBuffer, target, copied}) surface->Release();
    copy->Release();
    map->Release();
    effect.reset();
    mesh->Release();
}

TEST_F(GlEffects, APostProcessingStepCopiesItsSourceOntoTheScreenQuad) {
    // Two pairs of texture coordinates after the position, as kFvfTex2 asks for; both pairs run
    // over the whole picture.
    struct QuadVertex {
        float x, y, z, rhw;
        float u0, v0, u1, v1;
    };
    std::vector<uint32_t> texels(static_cast<size_t>(kWidth) * kHeight);
    for (uint32_t y = 0; y < kHeight; ++y) {
        // Every texel gets a colour of its own, red from the column and green from the row. The
        // steps of 4 and 5 stay within a byte only up to column 63 and row 51, so a larger fixture
        // would need smaller steps.
        for (uint32_t x = 0; x < kWidth; ++x) texels[y * kWidth + x] = 0xFF000000 | (x * 4) << 16 | (y * 5) << 8 | 0x40;
    }
    gfx::Texture* source = MakeTexture(kWidth, kHeight, texels);
    gfx::Texture* scene = SolidTexture(4, 4, 0xFFFFFFFF);
    std::unique_ptr<gfx::Effect> effect = Load(kPostEffect);
    effect->SetTexture("g_txSceneColor", scene);
    effect->SetTexture("g_txSrcColor", source);
    // The chain's quad: half a pixel up and left, so that texels fall on pixels, at depth 1.
    const float r = kWidth - 0.5f, b = kHeight - 0.5f;
    const QuadVertex quad[] = {{-0.5f, -0.5f, 1, 1, 0, 0, 0, 0}, {r, -0.5f, 1, 1, 1, 0, 1, 0},
                               {-0.5f, b, 1, 1, 0, 1, 0, 1}, {r, b, 1, 1, 1, 1, 1, 1}};
    // Nothing is cleared to a colour in this test, so the copied picture has to cover the black
    // from SetUp everywhere.
    ASSERT_EQ(device->BeginScene(), os::S_OK);
    ASSERT_EQ(device->SetFVF(gfx::kFvfXyzRhw | gfx::kFvfTex2), os::S_OK);
    // The depth buffer holds nearer things; a screen quad ignores it.
    ASSERT_EQ(device->Clear(gfx::kClearZBuffer, 0, 0.0f, 0), os::S_OK);
    DrawWith(*effect, [&] {
        ASSERT_EQ(device->DrawPrimitiveUP(gfx::PrimitiveType::TriangleStrip, 2, quad, sizeof(QuadVertex)), os::S_OK);
    });
    ASSERT_EQ(device->EndScene(), os::S_OK);
    const Picture picture = ReadTarget(*device);
    // Three corners and one point inside, which should read 17 * 4 = 0x44 red and 29 * 5 = 0x91
    // green. A flipped picture, or one shifted by a single pixel, is off by at least 4 in a
    // channel, more than the one step allowed.
    for (const auto& [x, y] : {std::pair{0u, 0u}, std::pair{kWidth - 1, 0u}, std::pair{17u, 29u}, std::pair{kWidth - 1, kHeight - 1}}) {
        EXPECT_TRUE(PixelNear(picture, x, y, texels[y * kWidth + x], 1));
    }
    // With the source taken away the white scene texture must appear. It is drawn over the
    // coloured copy without a clear, so a draw that does nothing is noticed.
    effect->SetTexture("g_txSrcColor", nullptr);
    ASSERT_EQ(device->BeginScene(), os::S_OK);
    DrawWith(*effect, [&] {
        ASSERT_EQ(device->DrawPrimitiveUP(gfx::PrimitiveType::TriangleStrip, 2, quad, sizeof(QuadVertex)), os::S_OK);
    });
    ASSERT_EQ(device->EndScene(), os::S_OK);
    EXPECT_TRUE(PixelNear(ReadTarget(*device), 5, 5, 0xFFFFFFFF, 1)) << "without a source the scene's colour";
    effect.reset();
    source->Release();
    scene->Release();
}

TEST_F(GlEffects, TheScenesLastPictureIsDrawnUnlitOverWhateverTheStatesSay) {
    struct QuadVertex {
        float x, y, z, rhw;
        float u0, v0, u1, v1;
    };
    // The right texel has an alpha of only 0x80, so mixing it with what lies below could show as a
    // grey.
    gfx::Texture* picture = MakeTexture(2, 1, {0xFF406080, 0x80FFFFFF});
    std::unique_ptr<gfx::Effect> effect = Load(kSceneEffect);
    effect->SetTexture("g_txScene", picture);
    const float r = kWidth - 0.5f, b = kHeight - 0.5f;
    // Wound the way the default culling drops, and blending on: neither applies to the quad.
    const QuadVertex quad[] = {{-0.5f, -0.5f, 0.5f, 1, 0, 0, 0, 0}, {-0.5f, b, 0.5f, 1, 0, 1, 0, 0},
                               {r, -0.5f, 0.5f, 1, 1, 0, 0, 0}, {r, b, 0.5f, 1, 1, 1, 0, 0}};
    // Set before the effect begins, so the effect's pass has to override it for its own draws.
    ASSERT_EQ(device->SetRenderState(gfx::RenderState::AlphaBlendEnable, 1), os::S_OK);
    ASSERT_EQ(device->BeginScene(), os::S_OK);
    ASSERT_EQ(device->SetFVF(gfx::kFvfXyzRhw | gfx::kFvfTex2), os::S_OK);
    DrawWith(*effect, [&] {
        ASSERT_EQ(device->DrawPrimitiveUP(gfx::PrimitiveType::TriangleStrip, 2, quad, sizeof(QuadVertex)), os::S_OK);
    });
    ASSERT_EQ(device->EndScene(), os::S_OK);
    const Picture shown = ReadTarget(*device);
    // The left part shows the first texel with its colour unchanged, so neither light nor tint was
    // applied. That it is there at all shows that culling did not drop the quad.
    EXPECT_TRUE(PixelNear(shown, 5, 5, 0xFF406080, 1));
    EXPECT_TRUE(PixelNear(shown, kWidth - 5, 5, 0xFFFFFFFF, 1)) << "not blended with the black below";
    effect.reset();
    picture->Release();
}

}  // namespace
