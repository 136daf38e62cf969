/*
 * Describes where each attribute slot finds its data in a vertex. LayoutFromFvf walks the fixed
 * field order of a flexible vertex format and adds up offsets, while LayoutFromDeclaration takes
 * the offsets from the elements and picks slots by usage. GlSlotOfSemantic maps shader semantics
 * to the same slots, so a shader input and the vertex data meet by number. Throughout,
 * kGlAttributeCount means no slot and must be checked before it indexes the attributes.
 */
#include "platform/gfx/gl/gl_vertex_layout.h"

#include <algorithm>

#include "platform/gfx/resources/vertex_buffer.h"

namespace gfx {

namespace {

constexpr uint32_t kFvfPositionMask = 0x400E;
constexpr uint32_t kFvfTexCountShift = 8;

GlAttribute Floats(GLint count, uint32_t offset) { return GlAttribute{true, count, GL_FLOAT, GL_FALSE, offset}; }

// Packed B, G, R, A bytes, read as red, green, blue and alpha from 0 to 1.
GlAttribute PackedColour(uint32_t offset) { return GlAttribute{true, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, offset}; }

// Palette slots, one a byte: the packed colour's bytes name the same slots in the same order.
GlAttribute Bytes(uint32_t offset) { return GlAttribute{true, 4, GL_UNSIGNED_BYTE, GL_FALSE, offset}; }

GlAttribute FromElement(const VertexElement& element) {
    switch (element.type) {
        case DeclType::Float1: return Floats(1, element.offset);
        case DeclType::Float2: return Floats(2, element.offset);
        case DeclType::Float3: return Floats(3, element.offset);
        case DeclType::Float4: return Floats(4, element.offset);
        case DeclType::D3DColor: return PackedColour(element.offset);
        case DeclType::UByte4: return Bytes(element.offset);
    }
    // A type outside the cases gives an attribute that is not present.
    return GlAttribute{};
}

// Blend indices in a packed colour are palette slots too, not a colour.
GlAttribute FromElement(GlAttributeSlot slot, const VertexElement& element) {
    if (slot == kGlBlendIndices && element.type == DeclType::D3DColor) return Bytes(element.offset);
    return FromElement(element);
}

// The slot an element feeds; kGlAttributeCount for none.
GlAttributeSlot SlotOf(const VertexElement& element) {
    if (element.usage == DeclUsage::TexCoord) return GlTexCoordSlot(element.usageIndex);
    if (element.usage == DeclUsage::Color && element.usageIndex == 1) return kGlColour1;
    // Texture coordinates and the second colour are settled above; other usages have a slot for
    // index 0 only, so a second position or normal is left out.
    if (element.usageIndex != 0) return kGlAttributeCount;
    switch (element.usage) {
        case DeclUsage::Position: return kGlPosition;
        case DeclUsage::Normal: return kGlNormal;
        case DeclUsage::Color: return kGlColour;
        case DeclUsage::BlendWeight: return kGlBlendWeight;
        case DeclUsage::BlendIndices: return kGlBlendIndices;
        case DeclUsage::Tangent: return kGlTangent;
        case DeclUsage::Binormal: return kGlBinormal;
        default: return kGlAttributeCount;
    }
}

char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// Only text is folded to capitals, so upper must already be in them.
bool SameUpper(std::string_view text, std::string_view upper) {
    if (text.size() != upper.size()) return false;
    for (size_t i = 0; i < text.size(); ++i) {
        if (Upper(text[i]) != upper[i]) return false;
    }
    return true;
}

}  // namespace

GlAttributeSlot GlTexCoordSlot(uint32_t set) {
    if (set == 0) return kGlTexCoord0;
    if (set == 1) return kGlTexCoord1;
    // Sets 0 and 1 have slots of their own apart from the rest: set 2 gives slot 10 and set 7 slot
    // 15, the last before kGlAttributeCount.
    if (set < kGlMaxTexCoordSets) return static_cast<GlAttributeSlot>(kGlTexCoord2 + set - 2);
    return kGlAttributeCount;
}

// Splits the trailing digits from the name: "texcoord3" becomes "texcoord" and 3, which is slot
// 11. "TEXCOORD8" and "COLOR2" parse but have no slot.
GlAttributeSlot GlSlotOfSemantic(std::string_view semantic) {
    size_t digits = semantic.size();
    while (digits > 0 && semantic[digits - 1] >= '0' && semantic[digits - 1] <= '9') --digits;
    const std::string_view name = semantic.substr(0, digits);
    const std::string_view number = semantic.substr(digits);
    // Two or more digits are refused, even "TEXCOORD00"; this also lets the index be read from a
    // single character.
    if (number.size() > 1) return kGlAttributeCount;
    const uint32_t index = number.empty() ? 0 : static_cast<uint32_t>(number[0] - '0');
    if (SameUpper(name, "TEXCOORD")) return GlTexCoordSlot(index);
    if (SameUpper(name, "COLOR")) return index == 0 ? kGlColour : index == 1 ? kGlColour1 : kGlAttributeCount;
    if (index != 0) return kGlAttributeCount;
    if (SameUpper(name, "POSITION")) return kGlPosition;
    if (SameUpper(name, "NORMAL")) return kGlNormal;
    if (SameUpper(name, "BLENDWEIGHT")) return kGlBlendWeight;
    if (SameUpper(name, "BLENDINDICES")) return kGlBlendIndices;
    if (SameUpper(name, "TANGENT")) return kGlTangent;
    if (SameUpper(name, "BINORMAL")) return kGlBinormal;
    return kGlAttributeCount;
}

// Each field present moves the offset on for the next, so the order of the steps is the order in
// memory. With a kFvfXyz position, normal, diffuse colour and one texture set, they lie at 0, 12,
// 24 and 28.
GlVertexLayout LayoutFromFvf(uint32_t fvf) {
    GlVertexLayout layout;
    layout.size = FvfVertexSize(fvf);
    if (layout.size == 0) return layout;
    const uint32_t position = fvf & kFvfPositionMask;
    layout.pretransformed = position == kFvfXyzRhw;
    // Positions other than kFvfXyz are read as four floats, so the next field starts at 16 instead
    // of 12.
    layout.attributes[kGlPosition] = Floats(position == kFvfXyz ? 3 : 4, 0);
    uint32_t offset = position == kFvfXyz ? 12 : 16;
    if ((fvf & kFvfNormal) != 0) {
        layout.attributes[kGlNormal] = Floats(3, offset);
        offset += 12;
    }
    if ((fvf & kFvfDiffuse) != 0) {
        layout.attributes[kGlColour] = PackedColour(offset);
        offset += 4;
    }
    // The count field can hold up to 15; the cap keeps GlTexCoordSlot from returning
    // kGlAttributeCount, which would index past the array.
    const uint32_t sets = std::min((fvf >> kFvfTexCountShift) & 0xF, kGlMaxTexCoordSets);
    for (uint32_t set = 0; set < sets; ++set) {
        layout.attributes[GlTexCoordSlot(set)] = Floats(2, offset);
        offset += 8;
    }
    return layout;
}

GlVertexLayout LayoutFromDeclaration(std::span<const VertexElement> declaration) {
    GlVertexLayout layout;
    layout.size = DeclarationVertexSize(declaration);
    for (const VertexElement& element : declaration) {
        const GlAttributeSlot slot = SlotOf(element);
        // When two elements feed the same slot, the later one wins.
        if (slot != kGlAttributeCount) layout.attributes[slot] = FromElement(slot, element);
    }
    // Without a position there is no layout: size 0 tells the caller so, though the other
    // attributes stay filled in.
    if (!layout.Has(kGlPosition)) layout.size = 0;
    return layout;
}

}  // namespace gfx
