/*
 * Loads a tag point and works out where it stands and which way it faces on a model instance or a
 * sprite. World positions of vertex and face tags go through MeshPoint and FindContainer, which
 * caches the container between calls; other types use the stored position. The caller's instance
 * supplies the matrices.
 */
#include "engine/model_info/tag_point.h"

#include "basics/point_transforms.h"
#include "engine/graphics/sprite.h"
#include "engine/model_info/model_info_globals.h"
#include "engine/model_info/model_instance.h"
#include "platform/gfx/math/math_vector_transform.h"

bool CTagPoint::Load(CBinaryReader& file) {
    file.ReadCountedString(m_name, StringCountRule::Refuse);
    file.ReadInt32(m_type);
    file.ReadVector3(m_position);
    file.ReadVector3(m_rotation);
    file.ReadInt32(m_bone);
    file.ReadInt32(m_keptValue);
    file.ReadUInt32(m_vertexIndex);
    file.ReadUInt32(m_faceIndex);
    file.ReadInt32(m_meshContainerNumber);
    // The container number may have changed, so the next query must search again.
    m_cachedContainer = nullptr;
    m_cachedRoot = nullptr;
    return !file.IsShort();
}

namespace {

const CVector3 kZero{0.0f, 0.0f, 0.0f};

}  // namespace

CVector3 CTagPoint::GetWorldPosition(ModelInstance* instance) {
    if (instance == nullptr) return kZero;
    const bool onMesh = m_type == kTagVertex || m_type == kTagFace;
    return gfx::Vec3TransformCoord(onMesh ? MeshPoint(*instance) : m_position, instance->GetWorldMatrix());
}

CVector3 CTagPoint::MeshPoint(ModelInstance& instance) {
    const gfx::MeshContainer* container = FindContainer(instance);
    CVector3 point = instance.GetPosition();  // kept by a missing container, vertex or face
    if (m_type == kTagVertex) {
        // The result can be ignored: on failure the point keeps the fallback set above.
        instance.GetVertexPosition(container, m_vertexIndex, point);
    } else {
        instance.GetFaceCentre(container, m_faceIndex, point);
    }
    return point;
}

const gfx::MeshContainer* CTagPoint::FindContainer(const ModelInstance& instance) {
    // A search that found nothing is not remembered, so a tag with a wrong number searches the
    // hierarchy on every call.
    if (m_cachedContainer == nullptr || m_cachedRoot != instance.GetRootFrame() ||
        m_cachedFreedHierarchies != g_FreedHierarchies) {
        m_cachedContainer = instance.FindMeshContainerByNumber(m_meshContainerNumber);
        m_cachedRoot = instance.GetRootFrame();
        m_cachedFreedHierarchies = g_FreedHierarchies;
    }
    return m_cachedContainer;
}

CVector3 CTagPoint::GetWorldDirection(ModelInstance* instance, const CVector3* extraRotation) {
    if (instance == nullptr) return kZero;
    CVector3 angles = m_rotation;
    // Works on a copy, so the tag's own rotation stays as stored.
    if (extraRotation != nullptr) angles.AddAnglesInPlace(*extraRotation);
    CVector3 forward;
    RotatePointAboutPivot(&forward, CVector3(0.0f, 0.0f, 1.0f), &angles);
    // Transformed as a normal, so translation has no effect. The result is not normalised: a
    // uniform scale of 2 gives a vector of length 2.
    return gfx::Vec3TransformNormal(forward, instance->GetRotationScaleMatrix());
}

CVector3 CTagPoint::GetWorldRotation(const ModelInstance* instance) const {
    return instance != nullptr ? instance->GetRotation().AddAngles(m_rotation) : kZero;
}

CVector3 CTagPoint::GetSpritePosition(const CSprite* sprite) const {
    if (sprite == nullptr) return kZero;
    CVector3 turned;
    // Only the sprite's z rotation turns the point.
    RotatePointAbout(&turned, m_position, CVector3(0.0f, 0.0f, sprite->GetRotation()));
    return turned + CVector3(sprite->GetX(), sprite->GetY(), sprite->GetZ());
}

CVector3 CTagPoint::GetSpriteRotation(const CSprite* sprite) const {
    return sprite != nullptr ? m_rotation.AddAngles(CVector3(0.0f, 0.0f, sprite->GetRotation())) : kZero;
}
