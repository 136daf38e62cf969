#pragma once
// One drawable instance of a 3D model: the frame hierarchy it shares with the other
// instances of its file, its own animation controller, transform and per-material effects,
// and the positions and indices of its first mesh kept for collision queries.
//
// Only what the mesh cache needs is here so far: the set-up walks, the releases, the device
// hooks and the fields the cache fills and clones. Drawing, updating and the queries come
// with the rest of the model instances.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Halvorn/Hvn/ModelInfo/auto_parameters.h"
#include "app/vector3.h"
#include "platform/gfx/animation_controller.h"
#include "platform/gfx/effect.h"
#include "platform/gfx/frame_hierarchy.h"
#include "platform/gfx/math_matrix.h"
#include "platform/os/result_code.h"

class CModelInfo;
namespace gfx {
class Device;
}

// Mesh containers and materials an instance sets up and draws.
constexpr int kModelContainerSlots = 4;
constexpr int kModelMaterialSlots = 6;
// Collision copies are made only of a first mesh with fewer faces than this.
constexpr uint32_t kCollisionCopyFaceLimit = 257;

using VertexCopy = std::shared_ptr<const std::vector<gfx::Vec3>>;
using IndexCopy = std::shared_ptr<const std::vector<uint16_t>>;

class CSkinnedModel {
public:
    CSkinnedModel();
    // Releases what the instance owns (its controller and effects), never the shared
    // hierarchy: that goes through the mesh cache.
    ~CSkinnedModel();
    CSkinnedModel(const CSkinnedModel&) = delete;
    CSkinnedModel& operator=(const CSkinnedModel&) = delete;

    // Points every skinned container's bones at the combined transforms of the frames of
    // their names, searched from root; E_FAIL when a bone's frame is missing.
    os::Result SetupBoneMatrixPointers(gfx::Frame* root);
    // Numbers every mesh container met (containers of a frame, then its siblings, then its
    // children) and sets up the first four: their names and material counts (at most 6),
    // the bounding box and the polygon count. With copyGeometry, the first container's mesh
    // of fewer than 257 faces gives the collision copies (once per instance), whose sizes
    // become the vertex and face counts.
    void SetupMeshContainers(gfx::Device* device, gfx::Frame* root, bool copyGeometry);
    // The material effects and the private effect.
    void ReleaseEffects();
    // Hands the hierarchy back through the allocator and releases the controller, the effects
    // and the copies.
    void Destroy();
    // Effects keep no device objects of their own, so there is nothing to pass on yet.
    void OnLostDevice() {}
    void OnResetDevice() {}

    VertexCopy m_vertexCopy;
    IndexCopy m_indexCopy;
    int32_t m_vertexCount = 0;
    int32_t m_faceCount = 0;
    int32_t m_modelInfoId = -1;
    CModelInfo* m_modelInfo = nullptr;
    gfx::Frame* m_rootFrame = nullptr;
    gfx::AnimationController* m_animationController = nullptr;
    CVector3 m_rotation{0.0f, 0.0f, 0.0f};  // yaw, pitch, roll
    CVector3 m_scale{1.0f, 1.0f, 1.0f};
    gfx::Matrix m_worldMatrix;
    CVector3 m_boundingBoxMin{0.0f, 0.0f, 0.0f};
    CVector3 m_boundingBoxMax{0.0f, 0.0f, 0.0f};
    bool m_boundingBoxValid = false;
    int32_t m_polygonCount = 0;
    std::unique_ptr<gfx::Effect> m_privateEffect;
    std::unique_ptr<gfx::Effect> m_materialEffects[kModelContainerSlots][kModelMaterialSlots];
    EffectAutoParameterMasks m_materialMasks[kModelContainerSlots][kModelMaterialSlots];
    bool m_textureSet[kModelContainerSlots][kModelMaterialSlots] = {};
    int32_t m_effectOverride = -1;
    int32_t m_instanceIndex = -1;
    int32_t m_fileIndex = -1;
    int32_t m_currentContainer = 0;
    int32_t m_textureMipLevels = 1;
    int32_t m_containerCount = 0;
    std::string m_containerNames[kModelContainerSlots];
    int32_t m_containerMaterialCounts[kModelContainerSlots] = {};
    int32_t m_containerNumbering = 1;

private:
    os::Result SetupBones(gfx::Frame* frame, gfx::Frame* root);
    void SetupContainers(gfx::Frame* frame, bool copyGeometry);
    void SetupContainer(const gfx::MeshContainer& container, bool copyGeometry);
    void CopyGeometry(const gfx::Mesh& mesh);
};
