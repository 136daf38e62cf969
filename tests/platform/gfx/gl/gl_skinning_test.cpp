/*
 * Draws one square through a bone palette and checks the pixels it covers. SetUp makes the camera,
 * the light and an effect whose pass has no shaders, so the effect's parameters alone steer the
 * drawing. Square gives all four corners the same weights and slots, which moves the square as a
 * whole without bending it. Moved works out the expected place from the same camera matrices, and
 * ExpectBox compares that box with the target read back after Draw.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>

#include "platform/gfx/effect/effect.h"
#include "platform/gfx/math/math_vector_transform.h"
#include "platform/gfx/mesh/mesh.h"
#include "platform/gfx/mesh/mesh_draw.h"
#include "platform/gfx/mesh/mesh_skinning.h"
#include "tests/platform/gfx/gl/gl_fixture.h"
#include "tests/support/quad_mesh.h"

namespace {

using zovk::test::Picture;
using zovk::test::PixelNear;

// The pass is empty, so this text only declares parameters. The tests set them by these exact
// names, and a renamed one would no longer receive its value.
constexpr const char* kSkinnedEffect = R"(
struct Light { int iType; float4 vPosition; float4 vDirection; float4 colour; float fRange; bool bEnabled; };
Light light[1];
float4x4 matBoneWorldMatrixArray[26];
float4x4 matView;
float4x4 matProj;
int CurNumBones;
float4 colourMaterialDiffuse;
technique Skinned { pass P0 {} }
)";

// As the indexed blended declaration lays a vertex out.
struct BlendedVertex {
    // There is room for three weights but four slots; the last influence in use takes what the
    // weights before it leave over from 1.
    float x, y, z;
    float weights[3];
    uint8_t slots[4];
    float nx, ny, nz;
    float u, v;
};
// Position 12, weights 12, slots 4, normal 12 and texture coordinates 8 bytes make 48. Padding or
// a new field would put the vertices out of step with the declaration.
static_assert(sizeof(BlendedVertex) == 48);

// The diffuse colour set in SetUp as alpha, red, green, blue bytes: 0.25 of 255 is about 64 (40),
// 0.75 about 191 (BF) and 0.5 about 128 (80).
constexpr uint32_t kLitColour = 0xFF40BF80;

struct PixelBox {
    float left, top, right, bottom;
};

class GlSkinning : public zovk::test::GlDeviceTest {
protected:
    void SetUp() override {
        GlDeviceTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it must be
        // checked here before the device is used.
        if (IsSkipped() || HasFatalFailure()) return;
        m_view = gfx::MatrixLookAtLH({0.0f, 0.0f, -5.0f}, {0.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f});
        m_projection = gfx::MatrixPerspectiveFovLH(0.8f, 4.0f / 3.0f, 0.1f, 100.0f);
        std::string errors;
        ASSERT_EQ(gfx::CreateEffectFromText(device.get(), kSkinnedEffect, "skinned.fx", m_effect, &errors), os::S_OK)
            << errors;
        m_effect->SetMatrix("matView", m_view);
        m_effect->SetMatrix("matProj", m_projection);
        m_effect->SetVector("colourMaterialDiffuse", {0.25f, 0.75f, 0.5f, 1.0f});
        // Straight at the quad: only a normal carried through the palette keeps it lit in full.
        m_effect->SetInt("light[0].iType", 0);
        // The direction equals the normal of the square, so their product is 1 and the diffuse
        // colour appears at full strength.
        m_effect->SetVector("light[0].vDirection", {0.0f, 0.0f, -1.0f, 0.0f});
        m_effect->SetVector("light[0].colour", {1.0f, 1.0f, 1.0f, 1.0f});
        m_effect->SetBool("light[0].bEnabled", true);
    }

    void TearDown() override {
        // The effect was created on the device, so it is let go before the base class tears down.
        m_effect.reset();
        GlDeviceTest::TearDown();
    }

    // A unit square at the origin facing the eye, every corner with the same weights and slots.
    gfx::Mesh* Square(float weight, uint8_t first, uint8_t second) {
        // The caller owns the mesh and must call Release on it.
        gfx::Mesh* mesh = nullptr;
        EXPECT_EQ(gfx::CreateMesh(2, 4, 0, gfx::IndexedBlendedDeclaration(), device.get(), &mesh), os::S_OK);
        const float corners[4][2] = {{-0.5f, 0.5f}, {0.5f, 0.5f}, {-0.5f, -0.5f}, {0.5f, -0.5f}};
        BlendedVertex vertices[4];
        for (size_t i = 0; i < 4; ++i) {
            // Only the first weight is stored, even when two slots are used. The second influence
            // then gets the rest, 0.75 for a weight of 0.25.
            vertices[i] = {corners[i][0], corners[i][1], 0.0f, {weight, 0.0f, 0.0f}, {first, second, 0, 0},
                           0.0f,          0.0f,          -1.0f, 0.0f, 0.0f};
        }
        testsupport::FillQuadMesh(*mesh, vertices);
        return mesh;
    }

    void Draw(gfx::Mesh& mesh) {
        ASSERT_EQ(device->Clear(gfx::kClearTarget | gfx::kClearZBuffer, 0xFF000000, 1.0f, 0), os::S_OK);
        ASSERT_EQ(device->BeginScene(), os::S_OK);
        uint32_t passes = 0;
        ASSERT_EQ(m_effect->Begin(&passes, 0), os::S_OK);
        for (uint32_t pass = 0; pass < passes; ++pass) {
            ASSERT_EQ(m_effect->BeginPass(pass), os::S_OK);
            ASSERT_EQ(gfx::DrawSubset(device.get(), mesh, 0), os::S_OK);
            ASSERT_EQ(m_effect->EndPass(), os::S_OK);
        }
        ASSERT_EQ(m_effect->End(), os::S_OK);
        ASSERT_EQ(device->EndScene(), os::S_OK);
    }

    // Where the unit square moved by offset along x lands on the target, in pixels.
    PixelBox Moved(float offset) const {
        const gfx::Matrix viewProj = gfx::MatrixMultiply(m_view, m_projection);
        const auto pixel = [&](float x, float y) {
            const gfx::Vec4 clip = gfx::Vec3Transform({x + offset, y, 0.0f}, viewProj);
            // Dividing by w gives -1 to 1 across the target, which is scaled to pixels. The y axis
            // is turned over because rows count downwards. Moved by 2, the right edge at 2.5 comes
            // to about 0.89, still on the target.
            return std::pair{(clip.x / clip.w + 1.0f) * 0.5f * kWidth, (1.0f - clip.y / clip.w) * 0.5f * kHeight};
        };
        const auto [left, top] = pixel(-0.5f, 0.5f);
        const auto [right, bottom] = pixel(0.5f, -0.5f);
        return {left, top, right, bottom};
    }

    // Every pixel clearly inside the box is lit, every one clearly outside is the black clear.
    static void ExpectBox(const Picture& picture, const PixelBox& box, const std::string& label) {
        int wrong = 0;
        for (uint32_t y = 0; y < kHeight; ++y) {
            for (uint32_t x = 0; x < kWidth; ++x) {
                const float cx = static_cast<float>(x) + 0.5f;
                const float cy = static_cast<float>(y) + 0.5f;
                // A band of one pixel on both sides of each edge is left unchecked, since rounding
                // may decide those pixels either way.
                const bool inside = cx > box.left + 1 && cx < box.right - 1 && cy > box.top + 1 && cy < box.bottom - 1;
                const bool outside = cx < box.left - 1 || cx > box.right + 1 || cy < box.top - 1 || cy > box.bottom + 1;
                if (!inside && !outside) continue;
                const ::testing::AssertionResult near = PixelNear(picture, x, y, inside ? kLitColour : 0xFF000000, 2);
                // All wrong pixels are counted, but only the first three are reported, so a
                // misplaced square does not flood the output.
                if (!near && ++wrong <= 3) ADD_FAILURE() << label << ": " << near.message();
            }
        }
        EXPECT_EQ(wrong, 0) << label;
    }

    std::unique_ptr<gfx::Effect> m_effect;
    gfx::Matrix m_view{};
    gfx::Matrix m_projection{};
};

TEST_F(GlSkinning, TheQuadIsDrawnWhereItsBonesPaletteMovesIt) {
    // Slot 0 stays in its bind pose; slot 1 moves 2 units to the right. The palette holds the view.
    const gfx::Matrix palette[] = {m_view, gfx::MatrixMultiply(gfx::MatrixTranslation(2.0f, 0.0f, 0.0f), m_view)};
    ASSERT_EQ(m_effect->SetMatrixArray("matBoneWorldMatrixArray", palette), os::S_OK);
    // Each offset is the weight on slot 1 times 2. With one influence the stored 0.9 is ignored
    // and the bone counts in full, giving 2.0 and not 1.8. A quarter on the still bone leaves 0.75
    // for the other, giving 1.5; the other way round 0.25 gives 0.5.
    const struct {
        const char* label;
        int32_t curNumBones;  // influences less one
        float weight;         // of the first slot; the second takes the rest
        uint8_t first, second;
        float offset;
    } cases[] = {
        {"one influence on the moved bone", 0, 0.9f, 1, 0, 2.0f},
        {"a quarter on the still bone", 1, 0.25f, 0, 1, 1.5f},
        {"the weights the other way round", 1, 0.25f, 1, 0, 0.5f},
    };
    for (const auto& c : cases) {
        gfx::Mesh* mesh = Square(c.weight, c.first, c.second);
        m_effect->SetInt("CurNumBones", c.curNumBones);
        Draw(*mesh);
        ExpectBox(ReadTarget(*device), Moved(c.offset), c.label);
        mesh->Release();
    }
}

TEST_F(GlSkinning, AnUnsetPaletteLeavesTheQuadInItsBindPose) {
    // The corners point at slot 1, and this effect is new from SetUp, so no palette from another
    // test remains. The square must still be seen through the camera, at offset 0.
    gfx::Mesh* mesh = Square(1.0f, 1, 0);
    m_effect->SetInt("CurNumBones", 0);
    Draw(*mesh);
    ExpectBox(ReadTarget(*device), Moved(0.0f), "bind pose");
    mesh->Release();
}

}  // namespace
