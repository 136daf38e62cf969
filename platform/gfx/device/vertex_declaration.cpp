/*
 * Measures, searches and checks vertex layouts given as lists of elements. DeclTypeSize underlies
 * both the measuring and the checking, where its 0 for an unknown type marks the element as
 * invalid.
 */
#include "platform/gfx/device/vertex_declaration.h"

#include <algorithm>

namespace gfx {

uint32_t DeclTypeSize(DeclType type) {
    switch (type) {
        case DeclType::Float1:
            return 4;
        case DeclType::Float2:
            return 8;
        case DeclType::Float3:
            return 12;
        case DeclType::Float4:
            return 16;
        case DeclType::D3DColor:
            return 4;
        case DeclType::UByte4:
            return 4;
    }
    return 0;
}

uint32_t DeclarationVertexSize(std::span<const VertexElement> declaration) {
    uint32_t size = 0;
    // Takes the furthest end, not the sum, so gaps count and order does not matter: a Float3 at 0
    // and a D3DColor at 20 give 24.
    for (const VertexElement& element : declaration) size = std::max(size, element.offset + DeclTypeSize(element.type));
    return size;
}

const VertexElement* FindElement(std::span<const VertexElement> declaration, DeclUsage usage, uint8_t usageIndex) {
    for (const VertexElement& element : declaration) {
        if (element.usage == usage && element.usageIndex == usageIndex) return &element;
    }
    return nullptr;
}

bool IsValidDeclaration(std::span<const VertexElement> declaration) {
    if (declaration.empty() || declaration.size() > kMaxDeclarationElements) return false;
    for (size_t i = 0; i < declaration.size(); ++i) {
        const VertexElement& a = declaration[i];
        if (a.stream != 0 || DeclTypeSize(a.type) == 0) return false;
        // Comparing each pair once is enough, as both tests are symmetric.
        for (size_t j = i + 1; j < declaration.size(); ++j) {
            const VertexElement& b = declaration[j];
            if (a.usage == b.usage && a.usageIndex == b.usageIndex) return false;
            // Touching is allowed: a Float3 at 0 ends at 12, so a Float2 may start at 12 but not
            // at 8.
            const bool apart =
                a.offset + DeclTypeSize(a.type) <= b.offset || b.offset + DeclTypeSize(b.type) <= a.offset;
            if (!apart) return false;
        }
    }
    return true;
}

// Needs at least two float components, which rules out Float1 and the byte types.
bool HasUV(DeclType type) { return type == DeclType::Float2 || type == DeclType::Float3 || type == DeclType::Float4; }

}  // namespace gfx
