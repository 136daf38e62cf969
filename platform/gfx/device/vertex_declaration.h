#pragma once
// How the vertices of a mesh are laid out: one element per attribute, each with its type,
// its byte offset in the vertex and what it means (usage and usage index).
#include <cstdint>
#include <span>
#include <vector>

#include "platform/os/result_code.h"

namespace gfx {

enum class DeclType : uint8_t {
    Float1 = 0,
    Float2 = 1,
    Float3 = 2,
    Float4 = 3,
    D3DColor = 4,  // four bytes B, G, R, A read as one packed colour
    UByte4 = 5,
};

enum class DeclUsage : uint8_t {
    Position = 0,
    BlendWeight = 1,
    BlendIndices = 2,
    Normal = 3,
    TexCoord = 5,
    Tangent = 6,
    Binormal = 7,
    Color = 10,
};

struct VertexElement {
    uint16_t stream = 0;
    uint16_t offset = 0;
    DeclType type = DeclType::Float3;
    uint8_t method = 0;
    DeclUsage usage = DeclUsage::Position;
    uint8_t usageIndex = 0;
};

using VertexDeclaration = std::vector<VertexElement>;

// The most elements a declaration may have.
constexpr size_t kMaxDeclarationElements = 64;

uint32_t DeclTypeSize(DeclType type);
// The bytes one vertex takes: the end of the element that ends last.
uint32_t DeclarationVertexSize(std::span<const VertexElement> declaration);
// Null when the declaration has no element of that usage and index.
const VertexElement* FindElement(std::span<const VertexElement> declaration, DeclUsage usage, uint8_t usageIndex);
// One stream (0), known types, no usage and index twice, at most kMaxDeclarationElements,
// and no two elements sharing bytes.
bool IsValidDeclaration(std::span<const VertexElement> declaration);

// Whether a texture coordinate of that type has a u and a v (two to four floats).
bool HasUV(DeclType type);

}  // namespace gfx
