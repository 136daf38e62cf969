/*
 * Checks what the null device writes to its draw log: the vertex format in force, the stride and
 * the effect pass at the time of each draw. The fixture opens a scene first, and the tests then
 * draw single triangles from a zeroed vertex array or from a mesh. Refused draws must leave no
 * entry, so the size of the log is checked before entries are indexed.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "platform/gfx/effect/effect.h"
#include "platform/gfx/mesh/mesh.h"
#include "platform/gfx/mesh/mesh_draw.h"
#include "platform/gfx/null/null_device.h"

namespace {

gfx::PresentParameters Parameters() {
    gfx::PresentParameters parameters;
    parameters.backBufferWidth = 8;
    parameters.backBufferHeight = 8;
    parameters.backBufferFormat = gfx::Format::X8R8G8B8;
    return parameters;
}

// Position takes bytes 0 to 11, the normal 12 to 23 and the texture coordinates 24 to 31, so a
// vertex is 32 bytes long. The strides in the tests follow from this.
const gfx::VertexDeclaration kDeclaration = {
    {0, 0, gfx::DeclType::Float3, 0, gfx::DeclUsage::Position, 0},
    {0, 12, gfx::DeclType::Float3, 0, gfx::DeclUsage::Normal, 0},
    {0, 24, gfx::DeclType::Float2, 0, gfx::DeclUsage::TexCoord, 0},
};

class NullDrawFormat : public ::testing::Test {
protected:
    // A failed assertion in SetUp keeps the test body from running, so no test draws without its
    // scene.
    void SetUp() override { ASSERT_EQ(m_device.BeginScene(), os::S_OK); }

    gfx::NullDevice m_device{gfx::Caps{}, Parameters()};
    // Three vertices of eight floats are 96 bytes, enough for one triangle at a stride of 32.
    // Draws with a stride of 12 read just the first 36 bytes.
    float m_vertices[3 * 8] = {};
};

TEST_F(NullDrawFormat, ADeclarationAndAnFvfReplaceEachOther) {
    ASSERT_EQ(m_device.SetVertexDeclaration(kDeclaration), os::S_OK);
    // 28 bytes would cut off the last float of the texture coordinates. The refused draw is not
    // logged, which is why the log holds two entries below, not three.
    EXPECT_EQ(m_device.DrawPrimitiveUP(gfx::PrimitiveType::TriangleList, 1, m_vertices, 28), os::D3DERR_INVALIDCALL)
        << "a stride shorter than the declaration";
    ASSERT_EQ(m_device.DrawPrimitiveUP(gfx::PrimitiveType::TriangleList, 1, m_vertices, 32), os::S_OK);
    // Setting an FVF drops the declaration; a stride of 12 would otherwise be too short for the
    // 32-byte vertex.
    ASSERT_EQ(m_device.SetFVF(gfx::kFvfXyz), os::S_OK);
    ASSERT_EQ(m_device.DrawPrimitiveUP(gfx::PrimitiveType::TriangleList, 1, m_vertices, 12), os::S_OK);
    const auto& log = m_device.GetDrawLog();
    ASSERT_EQ(log.size(), 2u);
    // Exactly one of the two formats is recorded per draw: an FVF of 0 beside a declaration, or an
    // empty declaration beside an FVF.
    EXPECT_EQ(log[0].fvf, 0u);
    ASSERT_EQ(log[0].declaration.size(), 3u);
    EXPECT_EQ(log[0].declaration[2].usage, gfx::DeclUsage::TexCoord);
    EXPECT_EQ(log[1].fvf, gfx::kFvfXyz);
    EXPECT_TRUE(log[1].declaration.empty());
    // The normal starts at byte 8 while the position runs to byte 11, so the two elements share
    // four bytes.
    const gfx::VertexDeclaration overlapping = {{0, 0, gfx::DeclType::Float3, 0, gfx::DeclUsage::Position, 0},
                                                {0, 8, gfx::DeclType::Float3, 0, gfx::DeclUsage::Normal, 0}};
    EXPECT_EQ(m_device.SetVertexDeclaration(overlapping), os::D3DERR_INVALIDCALL);
}

TEST_F(NullDrawFormat, AMeshSubsetIsDrawnWithTheMeshsDeclaration) {
    gfx::Mesh* mesh = nullptr;
    // One face and three vertices. The test sets no declaration on the device itself, so the one
    // found in the log must have come from DrawSubset.
    ASSERT_EQ(gfx::CreateMesh(1, 3, 0, kDeclaration, &m_device, &mesh), os::S_OK);
    ASSERT_EQ(gfx::DrawSubset(&m_device, *mesh, 0), os::S_OK);
    ASSERT_EQ(m_device.GetDrawLog().size(), 1u);
    EXPECT_EQ(m_device.GetDrawLog()[0].declaration.size(), kDeclaration.size());
    EXPECT_EQ(m_device.GetDrawLog()[0].stride, 32u);
    mesh->Release();
}

TEST_F(NullDrawFormat, DrawsRecordTheEffectPassTheyAreDrawnIn) {
    std::unique_ptr<gfx::Effect> effect;
    ASSERT_EQ(gfx::CreateEffectFromText(&m_device, "technique T { pass A {} pass B {} }", "t.fx", effect, nullptr),
              os::S_OK);
    // Set before the passes begin; the empty passes leave this format in place for both draws.
    ASSERT_EQ(m_device.SetFVF(gfx::kFvfXyz), os::S_OK);
    uint32_t passes = 0;
    ASSERT_EQ(effect->Begin(&passes, 0), os::S_OK);
    // Pass indices start at 0, so this is pass B.
    ASSERT_EQ(effect->BeginPass(1), os::S_OK);
    EXPECT_EQ(m_device.GetActiveEffect(), effect.get());
    ASSERT_EQ(m_device.DrawPrimitiveUP(gfx::PrimitiveType::TriangleList, 1, m_vertices, 12), os::S_OK);
    ASSERT_EQ(effect->EndPass(), os::S_OK);
    EXPECT_EQ(m_device.GetActiveEffect(), nullptr);
    // Still between the effect's Begin and its end but outside a pass, so the log shows no effect
    // and a pass of -1.
    ASSERT_EQ(m_device.DrawPrimitiveUP(gfx::PrimitiveType::TriangleList, 1, m_vertices, 12), os::S_OK);
    ASSERT_EQ(effect->BeginPass(0), os::S_OK);
    // Destroyed with pass A open on purpose: the device must let go of its pointer, or later draws
    // would refer to a dead effect.
    effect.reset();
    EXPECT_EQ(m_device.GetActiveEffect(), nullptr) << "an effect that goes ends its pass";
    const auto& log = m_device.GetDrawLog();
    ASSERT_EQ(log.size(), 2u);
    // The effect no longer exists, so the logged pointer may be compared with null but not
    // followed.
    EXPECT_NE(log[0].effect, nullptr);
    EXPECT_EQ(log[0].pass, 1);
    EXPECT_EQ(log[1].effect, nullptr);
    EXPECT_EQ(log[1].pass, -1);
}

}  // namespace
