/*
 * Holds the bones of a skin, fixed once built, and answers lookups by bone number. CreateSkinInfo
 * is the way in, as the constructor is private, and its checks let readers such as the mesh
 * conversion index by vertex and pair weights with vertices without testing again. The pointers
 * and spans handed out refer to the object's own storage, so they last only as long as it does.
 */
#include "platform/gfx/mesh/mesh_skin_info.h"

#include <algorithm>

namespace gfx {

SkinInfo::SkinInfo(uint32_t vertexCount, std::vector<SkinBone> bones)
    : m_vertexCount(vertexCount), m_bones(std::move(bones)) {}

const char* SkinInfo::GetBoneName(uint32_t bone) const {
    return bone < m_bones.size() ? m_bones[bone].name.c_str() : nullptr;
}

const Matrix* SkinInfo::GetBoneOffsetMatrix(uint32_t bone) const {
    return bone < m_bones.size() ? &m_bones[bone].offset : nullptr;
}

std::span<const uint32_t> SkinInfo::GetBoneVertices(uint32_t bone) const {
    if (bone >= m_bones.size()) return {};
    return m_bones[bone].vertices;
}

std::span<const float> SkinInfo::GetBoneWeights(uint32_t bone) const {
    if (bone >= m_bones.size()) return {};
    return m_bones[bone].weights;
}

os::Result CreateSkinInfo(uint32_t vertexCount, std::vector<SkinBone> bones, SkinInfo** skinInfo) {
    if (skinInfo == nullptr) return os::D3DERR_INVALIDCALL;
    *skinInfo = nullptr;
    for (const SkinBone& bone : bones) {
        if (bone.vertices.size() != bone.weights.size()) return os::D3DERR_INVALIDCALL;
        if (std::any_of(bone.vertices.begin(), bone.vertices.end(), [&](uint32_t v) { return v >= vertexCount; })) {
            return os::D3DERR_INVALIDCALL;
        }
    }
    *skinInfo = new SkinInfo(vertexCount, std::move(bones));
    return os::S_OK;
}

}  // namespace gfx
