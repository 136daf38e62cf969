#include "platform/gfx/device/vertex_declaration.h"

#include <algorithm>

namespace gfx {

namespace {

void Insert(VertexDeclaration& declaration, size_t position, DeclType type, DeclUsage usage) {
    const auto at = declaration.begin() + static_cast<std::ptrdiff_t>(std::min(position, declaration.size()));
    declaration.insert(at, {0, 0, type, 0, usage, 0});
}

}  // namespace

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
        for (size_t j = i + 1; j < declaration.size(); ++j) {
            const VertexElement& b = declaration[j];
            if (a.usage == b.usage && a.usageIndex == b.usageIndex) return false;
            const bool apart =
                a.offset + DeclTypeSize(a.type) <= b.offset || b.offset + DeclTypeSize(b.type) <= a.offset;
            if (!apart) return false;
        }
    }
    return true;
}

bool HasUV(DeclType type) { return type == DeclType::Float2 || type == DeclType::Float3 || type == DeclType::Float4; }

TangentFrameElements FindTangentFrameElements(std::span<const VertexElement> declaration) {
    TangentFrameElements found;
    for (const VertexElement& element : declaration) {
        if (element.usageIndex != 0) continue;
        switch (element.usage) {
            case DeclUsage::Normal:
                found.normal = true;
                break;
            case DeclUsage::TexCoord:
                (HasUV(element.type) ? found.texCoord : found.otherTexCoord) = true;
                break;
            case DeclUsage::Tangent:
                found.tangent = true;
                break;
            case DeclUsage::Binormal:
                found.binormal = true;
                break;
            default:
                break;
        }
    }
    return found;
}

os::Result AddTangentFrameElements(std::span<const VertexElement> declaration, VertexDeclaration* edited) {
    if (edited == nullptr) return os::E_INVALIDARG;
    const TangentFrameElements found = FindTangentFrameElements(declaration);
    VertexDeclaration result(declaration.begin(), declaration.end());
    if (!found.normal) Insert(result, 1, DeclType::Float3, DeclUsage::Normal);
    if (!found.texCoord && !found.otherTexCoord) Insert(result, 2, DeclType::Float2, DeclUsage::TexCoord);
    if (!found.binormal) result.push_back({0, 0, DeclType::Float3, 0, DeclUsage::Binormal, 0});
    if (!found.tangent) result.push_back({0, 0, DeclType::Float3, 0, DeclUsage::Tangent, 0});
    if (result.size() > kMaxDeclarationElements) return os::E_FAIL;
    uint32_t offset = 0;
    for (VertexElement& element : result) {
        element.offset = static_cast<uint16_t>(offset);
        offset += DeclTypeSize(element.type);
    }
    *edited = std::move(result);
    return os::S_OK;
}

}  // namespace gfx
