#pragma once
// What a model's information asks of one instance of the model: where the instance stands,
// the mesh containers of its hierarchy, and the copies of its first mesh kept for collision.
// The engine's model instance (CSkinnedModel) stands above the model information and
// implements it.
#include <cstdint>
#include <memory>
#include <vector>

#include "basics/vector3.h"
#include "platform/gfx/math/math_matrix.h"

namespace gfx {
struct Frame;
struct MeshContainer;
}

using VertexCopy = std::shared_ptr<const std::vector<gfx::Vec3>>;
using IndexCopy = std::shared_ptr<const std::vector<uint16_t>>;

class ModelInstance {
public:
    virtual ~ModelInstance() = default;

    virtual const CVector3& GetPosition() const = 0;
    virtual const CVector3& GetRotation() const = 0;  // yaw, pitch, roll
    virtual const CVector3& GetScale() const = 0;
    virtual const gfx::Matrix& GetWorldMatrix() const = 0;
    virtual const gfx::Matrix& GetRotationScaleMatrix() const = 0;

    virtual const gfx::Frame* GetRootFrame() const = 0;
    // The mesh container that set-up numbered so (1, 2, 3, ... in its walk of the
    // hierarchy); null when there is none of that number.
    virtual const gfx::MeshContainer* FindMeshContainerByNumber(int32_t number) const = 0;
    // A vertex of the container's mesh, in model space; reading it keeps the mesh's vertex
    // and face counts. False, and nothing kept, without a mesh with positions or past its
    // last vertex.
    virtual bool GetVertexPosition(const gfx::MeshContainer* container, uint32_t vertex, CVector3& position) = 0;
    // The average of the face's corners, through 16- or 32-bit indices as the mesh has them;
    // false without positions, past the last face or for an index past the last vertex.
    virtual bool GetFaceCentre(const gfx::MeshContainer* container, uint32_t face, CVector3& centre) const = 0;

    // The collision copies of the first mesh; null when the instance has none.
    virtual const VertexCopy& GetVertexCopy() const = 0;
    virtual const IndexCopy& GetIndexCopy() const = 0;
};
