#pragma once
// A named attachment point on a model or a sprite, the origin that weapons, effects and
// particles start from: a fixed position, a vertex or face of one of the model's meshes,
// or a bone.
#include <cstdint>

#include "basics/data/binary_reader.h"
#include "basics/vector3.h"

class CModelInfo;
class CSprite;
class ModelInstance;
namespace gfx {
struct Frame;
struct MeshContainer;
}

// Tag types.
constexpr int32_t kTagPosition = 0;
constexpr int32_t kTagVertex = 1;
constexpr int32_t kTagFace = 2;
constexpr int32_t kTagBone = 3;

class CTagPoint {
public:
    static constexpr int kNameCapacity = 24;

    // The stored tag: a name of 1 to 23 units (another length reads no units and keeps
    // the name), then the twelve fields from the type to the mesh container number. The
    // cached container is cleared. False when the file ended within the tag.
    bool Load(CBinaryReader& file);

    // Queries on a model instance or a sprite; (0, 0, 0) for a null one.
    // The tag's point moved by the instance's world matrix. A vertex or face tag takes its
    // vertex or face centre from the numbered container; when either is missing it takes
    // the instance's position instead, which the world matrix then moves as well.
    CVector3 GetWorldPosition(ModelInstance* instance);
    // (0, 0, 1) turned by the tag's rotation (plus the extra one), then by the instance's
    // rotation and scale.
    CVector3 GetWorldDirection(ModelInstance* instance, const CVector3* extraRotation);
    CVector3 GetWorldRotation(const ModelInstance* instance) const;
    // The tag's position turned by the sprite's rotation about z, at the sprite's position;
    // the sprite's scale does not enter.
    CVector3 GetSpritePosition(const CSprite* sprite) const;
    CVector3 GetSpriteRotation(const CSprite* sprite) const;

    char16_t m_name[kNameCapacity] = {};
    int32_t m_type = kTagPosition;
    CVector3 m_position{0.0f, 0.0f, 0.0f};  // model or sprite space; types 0 and 3
    CVector3 m_rotation{0.0f, 0.0f, 0.0f};  // yaw, pitch, roll
    int32_t m_bone = 0;
    int32_t m_keptValue = 0;
    uint32_t m_vertexIndex = 0;
    uint32_t m_faceIndex = 0;
    // Containers are numbered 1, 2, 3, ... in hierarchy order when an instance is set up.
    int32_t m_meshContainerNumber = 0;
    // Found on first use, and kept while the instance shows the hierarchy it was found in
    // and no hierarchy has been freed since: a hierarchy released with its file's last
    // instance must not be read again, even through a new one at its address.
    const gfx::MeshContainer* m_cachedContainer = nullptr;
    const gfx::Frame* m_cachedRoot = nullptr;
    uint32_t m_cachedFreedHierarchies = 0;
    CModelInfo* m_owner = nullptr;

private:
    CVector3 MeshPoint(ModelInstance& instance);
    const gfx::MeshContainer* FindContainer(const ModelInstance& instance);
};
