#pragma once
// Where the attributes that the programs read lie in a vertex, from a flexible vertex format
// or a vertex declaration, and the slot each vertex semantic of a shader reads.
#include <epoxy/gl.h>

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "platform/gfx/device/vertex_declaration.h"

namespace gfx {

// Attribute locations of the programs; the built-in ones read the first seven.
enum GlAttributeSlot : uint32_t {
    kGlPosition = 0,
    kGlNormal,
    kGlColour,
    kGlTexCoord0,
    kGlTexCoord1,
    kGlBlendWeight,
    kGlBlendIndices,
    kGlTangent,
    kGlBinormal,
    kGlColour1,
    kGlTexCoord2,  // to kGlTexCoord7
    kGlAttributeCount = kGlTexCoord2 + 6,
};

constexpr uint32_t kGlMaxTexCoordSets = 8;

// kGlAttributeCount for a set past the last.
GlAttributeSlot GlTexCoordSlot(uint32_t set);
// POSITION, NORMAL, COLORn, TEXCOORDn, BLENDWEIGHT, BLENDINDICES, TANGENT, BINORMAL in any
// case, a missing number meaning 0; kGlAttributeCount for any other.
GlAttributeSlot GlSlotOfSemantic(std::string_view semantic);

struct GlAttribute {
    bool present = false;
    GLint size = 0;  // components, or GL_BGRA for a packed colour
    GLenum type = GL_FLOAT;
    GLboolean normalised = GL_FALSE;
    uint32_t offset = 0;
    bool operator==(const GlAttribute&) const = default;
};

struct GlVertexLayout {
    std::array<GlAttribute, kGlAttributeCount> attributes{};
    // Positions already in target pixels with their reciprocal w.
    bool pretransformed = false;
    uint32_t size = 0;  // bytes of one vertex; 0 for no layout

    bool Has(GlAttributeSlot slot) const { return attributes[slot].present; }
    bool operator==(const GlVertexLayout&) const = default;
};

// Empty (size 0) for a format FvfVertexSize refuses.
GlVertexLayout LayoutFromFvf(uint32_t fvf);
// Elements of other usages are left out.
GlVertexLayout LayoutFromDeclaration(std::span<const VertexElement> declaration);

}  // namespace gfx
