/*
 * Turns the instance's collision copies into a static physics actor. The positions and 16-bit
 * indices are described in place, cooked into a memory buffer, read back as a triangle mesh and
 * placed in PhysicsScene with the model information's rotation and scale. SetupMeshContainers must
 * have made the copies first; a missing input or a failed step before the actor is created gives
 * null.
 */
#include "engine/model_info/model_info.h"
#include "engine/models/skinned_model.h"
#include "engine/physics/memory_stream.h"
#include "engine/physics/physics_globals.h"
#include "engine/physics/physics_pose.h"
#include "platform/physics/cooking.h"
#include "platform/physics/scene.h"

namespace {

constexpr float kCollisionMeshDensity = 10.0f;
// The actor's user data until the caller gives it its entity.
constexpr uintptr_t kCookedActorUserData = 1;

}  // namespace

physics::Actor* CSkinnedModel::CookTriangleMesh() {
    // The copies carry their own sizes; the counts can have been changed by vertex queries.
    if (!m_vertexCopy || !m_indexCopy || m_vertexCopy->empty() || m_indexCopy->size() < 3 ||
        PhysicsScene == nullptr) {
        return nullptr;
    }
    physics::TriangleMeshDesc desc;
    desc.numVertices = static_cast<uint32_t>(m_vertexCopy->size());
    // Three indices make a triangle and a remainder is dropped: 8 indices give 2 triangles.
    desc.numTriangles = static_cast<uint32_t>(m_indexCopy->size() / 3);
    desc.pointStrideBytes = sizeof(gfx::Vec3);
    desc.triangleStrideBytes = 3 * sizeof(uint16_t);
    desc.points = m_vertexCopy->data();
    desc.triangles = m_indexCopy->data();
    desc.flags = physics::kMeshFlag16BitIndices;
    desc.convexEdgeThreshold = 0.001f;
    physics::InitCooking();
    MemoryWriteBuffer cooked;
    if (!physics::CookTriangleMesh(desc, cooked)) return nullptr;
    // The mesh is read straight from the cooked bytes, so the write buffer has to live until this
    // call returns.
    std::shared_ptr<physics::TriangleMesh> mesh =
        physics::CreateTriangleMesh(MemoryReadBuffer(cooked.GetData(), cooked.GetSize()));
    if (mesh == nullptr) return nullptr;
    physics::ActorDesc actor;
    actor.shape.mesh = std::move(mesh);
    // Without model information the shape keeps the model's own pose and size.
    const CVector3 rotation = m_modelInfo != nullptr ? m_modelInfo->GetCollisionRotation() : CVector3(0.0f, 0.0f, 0.0f);
    const CVector3 scale = m_modelInfo != nullptr ? m_modelInfo->GetCollisionScale() : CVector3(1.0f, 1.0f, 1.0f);
    actor.shape.localPose = PoseFromAngles(rotation);
    actor.shape.scale = {scale.x, scale.y, scale.z};
    actor.density = kCollisionMeshDensity;
    actor.userData = reinterpret_cast<void*>(kCookedActorUserData);
    actor.name = m_containerNames[0];
    return PhysicsScene->CreateActor(actor);
}
