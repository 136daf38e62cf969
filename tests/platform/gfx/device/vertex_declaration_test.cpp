/*
 * Tests the helpers that work on vertex declarations: the size of a vertex, finding an element,
 * the check that a declaration can be laid out, and which types can hold a texture coordinate.
 * They are plain functions over a list of elements, so no device is needed. Most tests start from
 * one skinned vertex, whose elements follow each other without gaps.
 */
#include "platform/gfx/device/vertex_declaration.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using gfx::DeclType;
using gfx::DeclUsage;
using gfx::VertexElement;

// A skinned model's vertex: position, blend weights and indices, normal, colour and one UV.
const std::vector<VertexElement> kSkinnedVertex = {
    {0, 0, DeclType::Float3, 0, DeclUsage::Position, 0},
    {0, 12, DeclType::Float4, 0, DeclUsage::BlendWeight, 0},
    {0, 28, DeclType::UByte4, 0, DeclUsage::BlendIndices, 0},
    {0, 32, DeclType::Float3, 0, DeclUsage::Normal, 0},
    {0, 44, DeclType::D3DColor, 0, DeclUsage::Color, 0},
    {0, 48, DeclType::Float2, 0, DeclUsage::TexCoord, 0},
};

TEST(VertexDeclaration, AVertexEndsWhereItsLastEndingElementEnds) {
    // The last element starts at byte 48 and its two floats take 8 bytes, which gives 56.
    EXPECT_EQ(gfx::DeclarationVertexSize(kSkinnedVertex), 56u);
    // Listed out of order, with a gap before the colour.
    const std::vector<VertexElement> unordered = {
        {0, 20, DeclType::D3DColor, 0, DeclUsage::Color, 0},
        {0, 0, DeclType::Float3, 0, DeclUsage::Position, 0},
    };
    // The colour ends at 20 + 4 = 24. Adding up the sizes would give 16, and going by the last
    // element listed would give 12, so both shortcuts are caught.
    EXPECT_EQ(gfx::DeclarationVertexSize(unordered), 24u);
    EXPECT_EQ(gfx::DeclarationVertexSize({}), 0u);
}

TEST(VertexDeclaration, FindsAnElementByItsUsageAndIndex) {
    std::vector<VertexElement> twoUVs = kSkinnedVertex;
    // Starts at 56, just where the skinned vertex ends.
    twoUVs.push_back({0, 56, DeclType::Float2, 0, DeclUsage::TexCoord, 1});
    const VertexElement* second = gfx::FindElement(twoUVs, DeclUsage::TexCoord, 1);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->offset, 56);
    EXPECT_EQ(gfx::FindElement(twoUVs, DeclUsage::TexCoord, 0)->offset, 48);
    EXPECT_EQ(gfx::FindElement(kSkinnedVertex, DeclUsage::Tangent, 0), nullptr);
    // The usage is there but only with index 0. Both must match; there is no nearest match.
    EXPECT_EQ(gfx::FindElement(kSkinnedVertex, DeclUsage::Normal, 1), nullptr);
}

// Single floats one after another, each its own texture coordinate.
std::vector<VertexElement> Floats(size_t count) {
    std::vector<VertexElement> declaration;
    for (size_t i = 0; i < count; ++i) {
        // Offsets grow by 4 and each element has its own index, so nothing overlaps and no usage
        // and index pair repeats. The count is then the only thing that can make such a
        // declaration invalid.
        declaration.push_back(
            {0, static_cast<uint16_t>(4 * i), DeclType::Float1, 0, DeclUsage::TexCoord, static_cast<uint8_t>(i)});
    }
    return declaration;
}

TEST(VertexDeclaration, RefusesDeclarationsItCannotLayOut) {
    const VertexElement position{0, 0, DeclType::Float3, 0, DeclUsage::Position, 0};
    // Placed at byte 12, right after the position, so that its type is the only thing wrong with
    // it.
    const VertexElement unknownType{0, 12, static_cast<DeclType>(9), 0, DeclUsage::Normal, 0};
    // Each refused row breaks a single rule, and several have a valid neighbour. The position
    // fills bytes 0 to 11: a UV at 8 shares four bytes with it and is refused, while one at 12
    // only touches it and is accepted.
    const struct {
        const char* what;
        std::vector<VertexElement> declaration;
        bool valid;
    } cases[] = {
        {"the skinned vertex", kSkinnedVertex, true},
        {"no element", {}, false},
        {"a second stream", {position, {1, 12, DeclType::Float3, 0, DeclUsage::Normal, 0}}, false},
        {"an unknown type", {position, unknownType}, false},
        {"a usage and index twice", {position, {0, 12, DeclType::Float3, 0, DeclUsage::Position, 0}}, false},
        {"the same usage at another index", {position, {0, 12, DeclType::Float3, 0, DeclUsage::Position, 1}}, true},
        {"overlapping bytes", {position, {0, 8, DeclType::Float2, 0, DeclUsage::TexCoord, 0}}, false},
        {"touching ends", {position, {0, 12, DeclType::Float2, 0, DeclUsage::TexCoord, 0}}, true},
        {"as many elements as allowed", Floats(gfx::kMaxDeclarationElements), true},
        {"one element too many", Floats(gfx::kMaxDeclarationElements + 1), false},
    };
    for (const auto& c : cases) EXPECT_EQ(gfx::IsValidDeclaration(c.declaration), c.valid) << c.what;
}

TEST(VertexDeclaration, ATextureCoordinateHasAUAndAVFromTwoFloats) {
    // More than two floats will do, the rest being left over. The colour and byte types have four
    // components, but not floats, so they do not count.
    const struct {
        DeclType type;
        bool uv;
    } cases[] = {
        {DeclType::Float1, false}, {DeclType::Float2, true},  {DeclType::Float3, true},
        {DeclType::Float4, true},  {DeclType::D3DColor, false}, {DeclType::UByte4, false},
    };
    for (const auto& c : cases) EXPECT_EQ(gfx::HasUV(c.type), c.uv) << static_cast<int>(c.type);
}

}  // namespace
