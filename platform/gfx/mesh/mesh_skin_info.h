#pragma once
// How a skinned mesh's vertices follow its bones: for each bone its name (the frame that
// moves it), the offset matrix from mesh space into the bone's space, and the vertices it
// moves with their weights.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/gfx/math/math_matrix.h"
#include "platform/gfx/resources/ref_counted.h"
#include "platform/os/result_code.h"

namespace gfx {

struct SkinBone {
    std::string name;
    Matrix offset;
    std::vector<uint32_t> vertices;
    std::vector<float> weights;  // one per vertex above
};

class SkinInfo final : public WithRefCount<RefCounted> {
public:
    uint32_t GetNumVertices() const { return m_vertexCount; }
    uint32_t GetNumBones() const { return static_cast<uint32_t>(m_bones.size()); }
    // Null, or an empty span, for a bone past the count.
    const char* GetBoneName(uint32_t bone) const;
    const Matrix* GetBoneOffsetMatrix(uint32_t bone) const;
    std::span<const uint32_t> GetBoneVertices(uint32_t bone) const;
    std::span<const float> GetBoneWeights(uint32_t bone) const;

private:
    friend os::Result CreateSkinInfo(uint32_t, std::vector<SkinBone>, SkinInfo**);

    SkinInfo(uint32_t vertexCount, std::vector<SkinBone> bones);
    ~SkinInfo() override = default;

    uint32_t m_vertexCount;
    std::vector<SkinBone> m_bones;
};

// D3DERR_INVALIDCALL when a bone's vertices and weights differ in number or a vertex is not
// below vertexCount.
os::Result CreateSkinInfo(uint32_t vertexCount, std::vector<SkinBone> bones, SkinInfo** skinInfo);

}  // namespace gfx
