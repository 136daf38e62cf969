/*
 * Checks two steps: completing a vertex declaration with the elements a tangent frame needs, and
 * computing tangents, binormals and normals into a mesh. The computation tests build a unit square
 * whose tangents and binormals start at a marker value, run one or both computations on it and
 * read the vertices back. The marker shows what a call left alone, both when an element was not
 * asked for and when the call failed. Where the two computations differ, the expected values are
 * given for each.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/gfx/mesh/mesh.h"
#include "platform/gfx/mesh/mesh_tangent_frame.h"
#include "tests/platform/gfx/math/math_expectations.h"

namespace {

using gfx::DeclType;
using gfx::DeclUsage;
using gfx::VertexElement;

// The offset stays 0, which is right only for the first element; Packed gives the others theirs.
VertexElement Element(DeclType type, DeclUsage usage, uint8_t index = 0) { return {0, 0, type, 0, usage, index}; }

// Writes each element as usage/index:type@offset, so that a failed comparison prints both layouts
// in full. Stream and method are left out and therefore not compared.
std::string Describe(const gfx::VertexDeclaration& declaration) {
    std::string text;
    for (const VertexElement& e : declaration) {
        text += std::to_string(static_cast<int>(e.usage)) + "/" + std::to_string(e.usageIndex) + ":" +
                std::to_string(static_cast<int>(e.type)) + "@" + std::to_string(e.offset) + " ";
    }
    return text;
}

// Lays the elements end to end in the order given. Position, normal, FLOAT2 texture coordinate,
// binormal and tangent get offsets 0, 12, 24, 32 and 44.
gfx::VertexDeclaration Packed(std::vector<VertexElement> elements) {
    uint16_t offset = 0;
    for (VertexElement& e : elements) {
        e.offset = offset;
        offset = static_cast<uint16_t>(offset + gfx::DeclTypeSize(e.type));
    }
    return elements;
}

TEST(TangentFrameDeclaration, WhatIsMissingIsInsertedInItsPlace) {
    const VertexElement position = Element(DeclType::Float3, DeclUsage::Position);
    const VertexElement normal = Element(DeclType::Float3, DeclUsage::Normal);
    const VertexElement uv = Element(DeclType::Float2, DeclUsage::TexCoord);
    const VertexElement binormal = Element(DeclType::Float3, DeclUsage::Binormal);
    const VertexElement tangent = Element(DeclType::Float3, DeclUsage::Tangent);
    const VertexElement colour = Element(DeclType::D3DColor, DeclUsage::Color);
    struct Case {
        const char* what;
        gfx::VertexDeclaration given;
        gfx::VertexDeclaration expected;
    };
    // In the last case the colour at 16 leaves a gap after the 12-byte position, and the normal of
    // index 1 does not stand in for normal 0. The result has position 0, normal 12, texture
    // coordinate 24, colour 32, normal 1 at 36, binormal 48 and tangent 60: the inserted elements
    // go behind the position, the last two to the end.
    const Case cases[] = {
        {"position only", {position}, Packed({position, normal, uv, binormal, tangent})},
        {"normal and texture coordinate", Packed({position, normal, uv}),
         Packed({position, normal, uv, binormal, tangent})},
        {"a FLOAT1 texture coordinate is kept and stands for one",
         Packed({position, Element(DeclType::Float1, DeclUsage::TexCoord)}),
         Packed({position, normal, Element(DeclType::Float1, DeclUsage::TexCoord), binormal, tangent})},
        {"complete frames stay as they are", Packed({position, normal, uv, tangent, binormal}),
         Packed({position, normal, uv, tangent, binormal})},
        {"only usage index 0 counts, and offsets are packed again",
         {{0, 0, DeclType::Float3, 0, DeclUsage::Position, 0},
          {0, 16, DeclType::D3DColor, 0, DeclUsage::Color, 0},
          {0, 20, DeclType::Float3, 0, DeclUsage::Normal, 1}},
         Packed({position, normal, uv, colour, Element(DeclType::Float3, DeclUsage::Normal, 1), binormal, tangent})},
    };
    for (const Case& c : cases) {
        gfx::VertexDeclaration edited;
        ASSERT_EQ(gfx::AddTangentFrameElements(c.given, &edited), os::S_OK) << c.what;
        EXPECT_EQ(Describe(edited), Describe(c.expected)) << c.what;
        // Comparing the text alone would not show that the edited layout is one a mesh accepts.
        EXPECT_TRUE(gfx::IsValidDeclaration(edited)) << c.what;
    }
}

TEST(TangentFrameDeclaration, MoreElementsThanADeclarationHoldsFail) {
    // A position and texture coordinates; normal, binormal and tangent make three more.
    const auto declaration = [](size_t texCoords) {
        std::vector<VertexElement> elements = {Element(DeclType::Float3, DeclUsage::Position)};
        for (size_t i = 0; i < texCoords; ++i) {
            elements.push_back(Element(DeclType::Float2, DeclUsage::TexCoord, static_cast<uint8_t>(i)));
        }
        return Packed(elements);
    };
    gfx::VertexDeclaration edited;
    // With the position this makes the maximum less three, so the three added elements just fit.
    // One more texture coordinate leaves room for only two of them.
    ASSERT_EQ(gfx::AddTangentFrameElements(declaration(gfx::kMaxDeclarationElements - 4), &edited), os::S_OK);
    EXPECT_EQ(edited.size(), gfx::kMaxDeclarationElements);
    // Emptied so that the last check can tell whether the failing call put anything into the
    // output.
    edited.clear();
    EXPECT_EQ(gfx::AddTangentFrameElements(declaration(gfx::kMaxDeclarationElements - 3), &edited), os::E_FAIL);
    EXPECT_TRUE(edited.empty());
}

// Position, normal, texture coordinate, binormal, tangent.
const gfx::VertexDeclaration kFrameLayout = Packed({Element(DeclType::Float3, DeclUsage::Position),
                                                    Element(DeclType::Float3, DeclUsage::Normal),
                                                    Element(DeclType::Float2, DeclUsage::TexCoord),
                                                    Element(DeclType::Float3, DeclUsage::Binormal),
                                                    Element(DeclType::Float3, DeclUsage::Tangent)});
// Far longer than a unit vector, so no computed tangent or binormal can be mistaken for it.
constexpr gfx::Vec3 kUnwritten = {9.0f, 9.0f, 9.0f};

// The unit square of two faces sharing corners 0 and 2, one normal for every corner, the
// binormals and tangents unwritten.
class Square {
public:
    // Needs one texture coordinate for each of the four corners and three indices a face. Index
    // values go in unchecked, which lets a test pass a corner that does not exist. The default
    // faces run clockwise seen from -z, so their computed normal is (0, 0, -1).
    Square(const std::vector<gfx::Vec2>& uvs, gfx::Vec3 normal, std::vector<uint32_t> indices = {0, 3, 2, 0, 2, 1},
           const gfx::VertexDeclaration& layout = kFrameLayout) {
        const auto faces = static_cast<uint32_t>(indices.size() / 3);
        EXPECT_EQ(gfx::CreateMesh(faces, 4, gfx::kMesh32Bit, layout, nullptr, &m_mesh), os::S_OK);
        const gfx::Vec3 positions[4] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
        std::span<uint8_t> bytes;
        m_mesh->LockVertexBuffer(&bytes);
        for (uint32_t v = 0; v < 4; ++v) {
            Put(bytes, v, DeclUsage::Position, &positions[v], sizeof(gfx::Vec3));
            Put(bytes, v, DeclUsage::Normal, &normal, sizeof normal);
            Put(bytes, v, DeclUsage::TexCoord, &uvs[v], sizeof(gfx::Vec2));
            Put(bytes, v, DeclUsage::Binormal, &kUnwritten, sizeof kUnwritten);
            Put(bytes, v, DeclUsage::Tangent, &kUnwritten, sizeof kUnwritten);
        }
        m_mesh->UnlockVertexBuffer();
        m_mesh->LockIndexBuffer(&bytes);
        // Copies as many bytes as the index buffer holds: 2 faces x 3 corners x 4 bytes = 24. This
        // matches the vector only because the mesh has 32-bit indices.
        std::memcpy(bytes.data(), indices.data(), bytes.size());
        m_mesh->UnlockIndexBuffer();
    }
    ~Square() { gfx::ReleaseAndClear(m_mesh); }

    gfx::Mesh& operator*() const { return *m_mesh; }
    // The element must be present as a FLOAT3, since the result of the lookup is dereferenced
    // unchecked.
    gfx::Vec3 Read(DeclUsage usage, uint32_t vertex) const {
        return m_mesh->ReadFloat3(*m_mesh->FindFloat3(usage), vertex);
    }

private:
    // Lets one constructor serve every layout. An element the layout lacks is skipped, and a
    // narrower one gets only the bytes it can hold: a FLOAT1 texture coordinate takes u and drops
    // v, which would otherwise land in the binormal behind it.
    void Put(std::span<uint8_t> bytes, uint32_t vertex, DeclUsage usage, const void* value, size_t size) const {
        const VertexElement* element = gfx::FindElement(m_mesh->GetDeclaration(), usage, 0);
        if (element == nullptr) return;
        std::memcpy(bytes.data() + vertex * m_mesh->GetNumBytesPerVertex() + element->offset, value,
                    std::min<size_t>(size, gfx::DeclTypeSize(element->type)));
    }

    gfx::Mesh* m_mesh = nullptr;
};

void ExpectNear(const gfx::Vec3& actual, const gfx::Vec3& expected) {
    ExpectVec3Near(actual, expected.x, expected.y, expected.z);
}

TEST(TangentFrame, TheTangentFollowsUAndTheBinormalV) {
    const gfx::Vec3 back = {0, 0, -1};
    struct Case {
        const char* what;
        std::vector<gfx::Vec2> uvs;
        gfx::Vec3 normal;
        gfx::Vec3 tangent, binormal;            // by Gram-Schmidt
        gfx::Vec3 plainTangent, plainBinormal;  // normal x tangent
    };
    // In the first row u rises by 1 from corner 0 to corner 1, along +x, and v falls going up y,
    // so the tangent is +x and the binormal -y. Only the mirrored row tells the two computations
    // apart: the careful one keeps the binormal along v at -y, while (0, 0, -1) x (-1, 0, 0) gives
    // the plain one +y. In the tilted row, taking the part along the normal out of (0, -1, 0)
    // leaves (0, -0.64, -0.48), which has unit length as (0, -0.8, -0.6).
    const Case cases[] = {
        {"u along x, v down y", {{0, 1}, {1, 1}, {1, 0}, {0, 0}}, back, {1, 0, 0}, {0, -1, 0}, {1, 0, 0}, {0, -1, 0}},
        {"u along y, v along x", {{0, 0}, {0, 1}, {1, 1}, {1, 0}}, back, {0, 1, 0}, {1, 0, 0}, {0, 1, 0}, {1, 0, 0}},
        {"u mirrored", {{1, 1}, {0, 1}, {0, 0}, {1, 0}}, back, {-1, 0, 0}, {0, -1, 0}, {-1, 0, 0}, {0, 1, 0}},
        {"normals tilted towards y", {{0, 1}, {1, 1}, {1, 0}, {0, 0}}, {0, 0.6f, -0.8f}, {1, 0, 0}, {0, -0.8f, -0.6f},
         {1, 0, 0}, {0, -0.8f, -0.6f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Square ex(c.uvs, c.normal);
        ASSERT_EQ(gfx::ComputeTangentFrameEx(*ex, {}), os::S_OK);
        // A second square, because the first already holds the other computation's results.
        Square plain(c.uvs, c.normal);
        ASSERT_EQ(gfx::ComputeTangentFrame(*plain, false), os::S_OK);
        for (uint32_t v = 0; v < 4; ++v) {
            ExpectNear(ex.Read(DeclUsage::Tangent, v), c.tangent);
            ExpectNear(ex.Read(DeclUsage::Binormal, v), c.binormal);
            // The default request must keep the given normals. The tilted row proves it, as
            // normals computed from the faces would be (0, 0, -1).
            ExpectNear(ex.Read(DeclUsage::Normal, v), c.normal);
            ExpectNear(plain.Read(DeclUsage::Tangent, v), c.plainTangent);
            ExpectNear(plain.Read(DeclUsage::Binormal, v), c.plainBinormal);
        }
    }
}

TEST(TangentFrame, OnlyTheRequestedElementsAreWrittenAndNormalsCanBeComputed) {
    const std::vector<gfx::Vec2> uvs = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    // Starts with zero normals, so the (0, 0, -1) expected below can only come from the
    // computation.
    Square square(uvs, {0, 0, 0});
    gfx::TangentFrameRequest request;
    request.tangents = false;
    request.normals = true;
    ASSERT_EQ(gfx::ComputeTangentFrameEx(*square, request), os::S_OK);
    for (uint32_t v = 0; v < 4; ++v) {
        ExpectNear(square.Read(DeclUsage::Normal, v), {0, 0, -1});
        ExpectNear(square.Read(DeclUsage::Binormal, v), {0, -1, 0});
        ExpectNear(square.Read(DeclUsage::Tangent, v), kUnwritten);
    }
    // Without a tangent element there is nothing to write one into, unless none is asked for.
    const gfx::VertexDeclaration noTangent(kFrameLayout.begin(), kFrameLayout.end() - 1);
    Square bare(uvs, {0, 0, -1}, {0, 3, 2, 0, 2, 1}, noTangent);
    // The default request wants tangents and is refused, the one without them passes. The plain
    // computation has no such request to narrow, so it is refused as well.
    EXPECT_EQ(gfx::ComputeTangentFrameEx(*bare, {}), os::D3DERR_INVALIDCALL);
    EXPECT_EQ(gfx::ComputeTangentFrameEx(*bare, request), os::S_OK);
    EXPECT_EQ(gfx::ComputeTangentFrame(*bare, false), os::D3DERR_INVALIDCALL);
}

// Where the careful computation gives up, the plain one still gives every used vertex a
// frame perpendicular to its normal.
TEST(TangentFrame, VerticesThatWouldNeedSplittingFailTheCarefulComputationOnly) {
    struct Case {
        const char* what;
        std::vector<gfx::Vec2> uvs;
        std::vector<uint32_t> indices;
        bool normals;
    };
    // In the mirror seam, face 0 gains 1 in u from corner 3 to corner 2, along +x, while face 1
    // loses 1 in u from corner 0 to corner 1, also along +x. The tangents +x and -x add up to
    // nothing where both faces meet.
    const Case cases[] = {
        // Face 1 runs u the other way, so u cancels out at the shared corners 0 and 2.
        {"a mirror seam", {{0, 1}, {-1, 1}, {1, 0}, {0, 0}}, {0, 3, 2, 0, 2, 1}, false},
        {"no texture area", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}}, {0, 3, 2, 0, 2, 1}, false},
        // The same face both ways round: computed normals cancel out.
        {"a two-sided face", {{0, 1}, {1, 1}, {1, 0}, {0, 0}}, {0, 3, 2, 0, 2, 3}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Square square(c.uvs, {0, 0, -1}, c.indices);
        gfx::TangentFrameRequest request;
        request.normals = c.normals;
        EXPECT_EQ(gfx::ComputeTangentFrameEx(*square, request), os::E_FAIL);
        // A failed computation must leave the mesh as it was, including the normals in the case
        // that asked for new ones.
        for (uint32_t v = 0; v < 4; ++v) {
            ExpectNear(square.Read(DeclUsage::Tangent, v), kUnwritten);
            ExpectNear(square.Read(DeclUsage::Normal, v), {0, 0, -1});
        }
        ASSERT_EQ(gfx::ComputeTangentFrame(*square, false), os::S_OK);
        // Goes by the indices because the two-sided face does not use corner 1, which has no face
        // to take a frame from.
        for (uint32_t v : c.indices) {
            const gfx::Vec3 tangent = square.Read(DeclUsage::Tangent, v);
            const gfx::Vec3 binormal = square.Read(DeclUsage::Binormal, v);
            EXPECT_NEAR(gfx::Vec3Length(tangent), 1.0f, 1e-5f) << v;
            // The normal is (0, 0, -1), so a tangent without z is perpendicular to it.
            EXPECT_NEAR(tangent.z, 0.0f, 1e-5f) << v;
            ExpectNear(binormal, gfx::Vec3Cross({0, 0, -1}, tangent));
        }
    }
    // Corner 1 has face 1 alone, whose u runs along -x.
    Square seam({{0, 1}, {-1, 1}, {1, 0}, {0, 0}}, {0, 0, -1});
    ASSERT_EQ(gfx::ComputeTangentFrame(*seam, false), os::S_OK);
    ExpectNear(seam.Read(DeclUsage::Tangent, 1), {-1, 0, 0});
    ExpectNear(seam.Read(DeclUsage::Binormal, 1), {0, 1, 0});
}

TEST(TangentFrame, MeshesWithoutWhatTheFrameNeedsAreRefused) {
    const std::vector<gfx::Vec2> uvs = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    // Element 2 is the texture coordinate. Narrowing it from 8 to 4 bytes shifts what follows,
    // hence the new packing below; changing only its usage index, as for noUV, shifts nothing.
    gfx::VertexDeclaration oneFloat = kFrameLayout;
    oneFloat[2].type = DeclType::Float1;
    gfx::VertexDeclaration noUV = kFrameLayout;
    noUV[2].usageIndex = 1;
    Square narrowUV(uvs, {0, 0, -1}, {0, 3, 2, 0, 2, 1}, Packed(oneFloat));
    Square otherUV(uvs, {0, 0, -1}, {0, 3, 2, 0, 2, 1}, noUV);
    // Index 4 is the first one past the square's corners 0 to 3.
    Square outOfRange(uvs, {0, 0, -1}, {0, 3, 2, 0, 2, 4});
    Square locked(uvs, {0, 0, -1});
    std::span<uint8_t> bytes;
    // Stays locked while the table runs, so both computations meet a buffer they cannot lock.
    ASSERT_EQ((*locked).LockVertexBuffer(&bytes), os::S_OK);
    struct Case {
        const char* what;
        const Square& square;
        os::Result expected;
    };
    const Case cases[] = {{"a FLOAT1 texture coordinate", narrowUV, os::D3DERR_INVALIDCALL},
                          {"no texture coordinate 0", otherUV, os::D3DERR_INVALIDCALL},
                          {"an index past the vertices", outOfRange, os::D3DXERR_INVALIDMESH},
                          {"a locked vertex buffer", locked, os::D3DERR_INVALIDCALL}};
    for (const Case& c : cases) {
        EXPECT_EQ(gfx::ComputeTangentFrameEx(*c.square, {}), c.expected) << c.what;
        EXPECT_EQ(gfx::ComputeTangentFrame(*c.square, true), c.expected) << c.what;
    }
    (*locked).UnlockVertexBuffer();
    // The refused calls must not have written through the lock that was already held.
    ExpectNear(locked.Read(DeclUsage::Tangent, 0), kUnwritten);
}

}  // namespace
