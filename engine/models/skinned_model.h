#pragma once
// One drawable instance of a 3D model: the frame hierarchy it shares with the other
// instances of its file, its own animation controller, transform and per-material effects,
// and the positions and indices of its first mesh kept for collision queries.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "basics/vector3.h"
#include "engine/model_info/auto_parameters.h"
#include "engine/model_info/model_instance.h"
#include "platform/gfx/effect/effect.h"
#include "platform/gfx/math/math_matrix.h"
#include "platform/gfx/mesh/animation_controller.h"
#include "platform/gfx/mesh/frame_hierarchy.h"
#include "platform/os/result_code.h"

class CModelInfo;
class CObjMeshLoader;
struct CModelMeshContainer;
namespace gfx {
class Device;
}
namespace physics {
class Actor;
}

// Mesh containers and materials an instance sets up and draws.
constexpr int kModelContainerSlots = 4;
constexpr int kModelMaterialSlots = 6;
// Collision copies are made only of a first mesh with fewer faces than this.
constexpr uint32_t kCollisionCopyFaceLimit = 257;

class CSkinnedModel : public ModelInstance {
public:
    CSkinnedModel();
    // Releases what the instance owns (its controller and effects, and a hierarchy of its
    // own Load), never the shared hierarchy: that goes through the mesh cache.
    ~CSkinnedModel();
    CSkinnedModel(const CSkinnedModel&) = delete;
    CSkinnedModel& operator=(const CSkinnedModel&) = delete;

    // Loads a model file into this instance alone, from the "models" folders as the mesh
    // cache does; an OBJ file's loader stays with the instance. What the instance held from
    // an earlier load goes first; Destroy, or the destructor, hands the hierarchy back. A
    // hierarchy that does not load is reported as "Load Mesh Hierarchy", missing bones as
    // "Set up Bone Matrix Pointers", and the instance is left empty. D3DERR_INVALIDCALL for
    // an instance of the mesh cache, whose hierarchy is shared.
    os::Result Load(const char16_t* fileName, int32_t textureMipLevels);
    // Points every skinned container's bones at the combined transforms of the frames of
    // their names, searched from root; E_FAIL when a bone's frame is missing.
    os::Result SetupBoneMatrixPointers(gfx::Frame* root);
    // Numbers every mesh container met (containers of a frame, then its siblings, then its
    // children) and sets up the first four: their names and material counts (at most 6),
    // the bounding box, the polygon count and the effects their materials name from the
    // "fx" asset folders (one that cannot be made is reported and left out). With
    // copyGeometry, the first container's mesh of fewer than 257 faces gives the collision
    // copies (once per instance), whose sizes become the vertex and face counts.
    void SetupMeshContainers(gfx::Device* device, gfx::Frame* root, bool copyGeometry);
    // The material effects and the private effect.
    void ReleaseEffects();
    // Hands the hierarchy back through the allocator and releases the controller, the effects,
    // the copies and the OBJ loader.
    void Destroy();
    // Effects keep no device objects of their own and the materials' textures are managed,
    // so there is nothing to pass on.
    void OnLostDevice() {}
    void OnResetDevice() {}

    // World = scale x rotation (yaw, pitch, roll) x base rotation x translation; advances the
    // animation and every frame's combined transform, then the world position and axes.
    void Update(double elapsedSeconds);
    // Draws every mesh container set up (the first four) with the frame renderer's state.
    void Render(gfx::Device* device);
    // The automatic-parameter masks of the instance's own effect of that material.
    void BindMaterialEffect(gfx::Effect* effect, int container, int material);

    void SetPosition(const CVector3& position) { m_position = position; }
    void SetPositionXYZ(float x, float y, float z) { m_position = {x, y, z}; }
    void SetRotation(const CVector3& rotation) { m_rotation = rotation; }
    void SetRotationXYZ(float yaw, float pitch, float roll) { m_rotation = {yaw, pitch, roll}; }
    void SetScale(const CVector3& scale);
    void SetUniformScale(float scale);

    // Half the bounding box's diagonal times the largest scale component.
    float GetBoundingRadius();
    // Of containers 0..3; false (name untouched) otherwise.
    bool GetMeshName(int container, std::u16string& name) const;
    // Of containers 0..3; -1 otherwise.
    int32_t GetMaterialCount(int container) const;

    const CVector3& GetPosition() const override { return m_position; }
    const CVector3& GetRotation() const override { return m_rotation; }
    const CVector3& GetScale() const override { return m_scale; }
    const gfx::Matrix& GetWorldMatrix() const override { return m_worldMatrix; }
    const gfx::Matrix& GetRotationScaleMatrix() const override { return m_rotationScaleMatrix; }
    const gfx::Frame* GetRootFrame() const override { return m_rootFrame; }
    const gfx::MeshContainer* FindMeshContainerByNumber(int32_t number) const override;
    bool GetVertexPosition(const gfx::MeshContainer* container, uint32_t vertex, CVector3& position) override;
    // The three corners of a face, through 16- or 32-bit indices as the mesh has them;
    // false without positions, past the last face or for an index past the last vertex.
    bool GetFaceVertices(const gfx::MeshContainer* container, uint32_t face, CVector3 (&corners)[3]) const;
    // The average of the face's corners; false as GetFaceVertices.
    bool GetFaceCentre(const gfx::MeshContainer* container, uint32_t face, CVector3& centre) const override;
    const VertexCopy& GetVertexCopy() const override { return m_vertexCopy; }
    const IndexCopy& GetIndexCopy() const override { return m_indexCopy; }

    // Puts animation set n on the track and drops the track's pending events.
    void SetTrackAnimation(uint32_t set, uint32_t track);
    void EnableTrack(uint32_t track);
    // Change from the controller's current time on.
    void KeyTrackSpeed(uint32_t track, float speed, double duration, gfx::TransitionType transition);
    void KeyTrackWeight(uint32_t track, float weight, double duration, gfx::TransitionType transition);
    // Seconds; 0 without that set.
    double GetAnimationPeriod(uint32_t set) const;
    // The set's periodic position at the controller's current time; 0 without that set.
    double GetAnimationPosition(uint32_t set) const;

    // A static actor in PhysicsScene made of the collision copies, posed by the model
    // information's collision rotation and scale; null when the copies are missing or
    // empty, cooking fails or there is no scene.
    physics::Actor* CookTriangleMesh();

    VertexCopy m_vertexCopy;
    IndexCopy m_indexCopy;
    int32_t m_vertexCount = 0;
    int32_t m_faceCount = 0;
    int32_t m_modelInfoId = -1;
    CModelInfo* m_modelInfo = nullptr;
    gfx::Frame* m_rootFrame = nullptr;
    gfx::AnimationController* m_animationController = nullptr;
    CVector3 m_position{0.0f, 0.0f, 0.0f};
    CVector3 m_rotation{0.0f, 0.0f, 0.0f};      // yaw, pitch, roll
    CVector3 m_baseRotation{0.0f, 0.0f, 0.0f};  // yaw, pitch, roll after the rotation
    CVector3 m_scale{1.0f, 1.0f, 1.0f};
    gfx::Matrix m_worldMatrix;
    gfx::Matrix m_rotationScaleMatrix;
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
    bool m_containerEnabled[kModelContainerSlots] = {true, true, true, true};
    os::Result m_lastDrawError = os::S_OK;
    bool m_parametersKept = false;
    bool m_alphaDeferred = false;
    bool m_usePrivateEffect = false;
    int32_t m_lightIds[kModelMaterialSlots][kAutoLightSlots] = {};
    int32_t m_lightCounts[kModelMaterialSlots] = {};
    CVector3 m_worldPosition{0.0f, 0.0f, 0.0f};
    CVector3 m_worldXAxis{1.0f, 0.0f, 0.0f};
    // The model's up direction as the world matrix last turned and scaled it.
    CVector3 m_worldYAxis{0.0f, 1.0f, 0.0f};
    // Set by level preparation on the models of scenery and objects; a new instance is not one.
    bool m_scenery = false;
    std::unique_ptr<CObjMeshLoader> m_objLoader;

private:
    struct EffectChoice;

    void UpdateFrames(gfx::Frame* frame, const gfx::Matrix& parent);
    static const gfx::MeshContainer* FindContainer(const gfx::Frame* frame, int32_t number, int32_t& met);
    void DrawFrames(gfx::Device* device, gfx::Frame* frame);
    void DrawContainer(gfx::Device* device, CModelMeshContainer& container, const gfx::Matrix& combined);
    void DrawSkinned(gfx::Device* device, CModelMeshContainer& container);
    void DrawGroups(gfx::Device* device, CModelMeshContainer& container);
    void DrawRigid(gfx::Device* device, CModelMeshContainer& container, const gfx::Matrix& combined);
    EffectChoice ChooseEffect(int material) const;
    bool CanKeepParameters(int material);
    void UploadAll(gfx::Effect& effect, const EffectAutoParameterMasks& masks, const gfx::Material& colours,
                   const gfx::Matrix& combined, int material, bool skinned, uint32_t maxInfluences);
    void UploadLights(gfx::Effect& effect, const EffectAutoParameterMasks& masks, int material);
    void UploadStoredParameters(gfx::Effect& effect, int material);
    bool DrawWithEffect(gfx::Device* device, gfx::Effect& effect, CModelMeshContainer& container, uint32_t subset,
                        int material);
    bool DrawPlain(gfx::Device* device, CModelMeshContainer& container, uint32_t subset, int material);
    void FailContainer(const CModelMeshContainer& container, os::Result error);

    os::Result LoadHierarchy(const char16_t* fileName, gfx::Device* device);
    void ForgetContainers();
    os::Result SetupBones(gfx::Frame* frame, gfx::Frame* root);
    void SetupContainers(gfx::Device* device, gfx::Frame* frame, bool copyGeometry);
    void SetupContainer(gfx::Device* device, const gfx::MeshContainer& container, bool copyGeometry);
    void CopyGeometry(const gfx::Mesh& mesh);
    void CreateMaterialEffects(gfx::Device* device, const gfx::MeshContainer& container);

    bool m_radiusDirty = true;
    float m_cachedRadius = 0.0f;
    // The hierarchy came from Load, not from the mesh cache.
    bool m_ownsHierarchy = false;
};
