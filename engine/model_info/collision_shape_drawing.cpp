// The debug outline of a model's collision shape around one of its instances.
#include <vector>

#include "basics/point_transforms.h"
#include "engine/graphics/lines.h"
#include "engine/model_info/model_info.h"
#include "engine/model_info/model_instance.h"
#include "platform/gfx/math/math_vector_transform.h"

namespace {

constexpr uint32_t kCollisionColour = 0xFF4F4F00;
constexpr uint16_t kSphereRings = 7;
constexpr uint16_t kSphereSegments = 7;
constexpr int32_t kCapsuleSegments = 7;

// Adds two vertices for each line, which the line count in DrawTriangleCopies relies on.
void Append(std::vector<WorldLineVertex>& lines, const gfx::Vec3& a, const gfx::Vec3& b) {
    lines.push_back(WorldLineVertex{a.x, a.y, a.z, kCollisionColour});
    lines.push_back(WorldLineVertex{b.x, b.y, b.z, kCollisionColour});
}

// Every triangle of the copies as its three edges; a corner past the vertex copy drops its
// triangle.
void DrawTriangleCopies(const ModelInstance& copies, const gfx::Matrix& pose) {
    if (!copies.GetVertexCopy() || !copies.GetIndexCopy()) return;
    const std::vector<gfx::Vec3>& vertices = *copies.GetVertexCopy();
    const std::vector<uint16_t>& indices = *copies.GetIndexCopy();
    std::vector<WorldLineVertex> lines;
    // The bound leaves out a partial triangle at the end: with 8 indices, triangles start at 0 and
    // 3, and the last two indices are ignored.
    for (size_t first = 0; first + 2 < indices.size(); first += 3) {
        gfx::Vec3 corners[3];
        bool inside = true;
        for (size_t k = 0; k < 3; ++k) {
            // Once one corner is out of range this stays false, so later corners are neither
            // looked up nor transformed.
            inside = inside && indices[first + k] < vertices.size();
            if (inside) corners[k] = gfx::Vec3TransformCoord(vertices[indices[first + k]], pose);
        }
        if (!inside) continue;
        // The remainder closes the triangle: the edges are 0 to 1, 1 to 2 and 2 to 0.
        for (size_t k = 0; k < 3; ++k) Append(lines, corners[k], corners[(k + 1) % 3]);
    }
    // Two triangles give 12 vertices and so a count of 6 lines.
    if (!lines.empty()) AddLines3D(lines.data(), static_cast<uint32_t>(lines.size() / 2), 0);
}

}  // namespace

// Draws the sphere for every accepted primitive, then adds a box, capsule or mesh outline where
// the primitive asks for one. A model with no collision shape reports kCollisionNone and draws
// nothing. Only the mesh case uses collisionInstance, whose vertex and index copies supply the
// triangles; if it is null, just the sphere appears.
void CModelInfo::RenderCollisionShape(ModelInstance* instance, ModelInstance* collisionInstance) {
    const int32_t primitive = GetCollisionPrimitive();
    if (instance == nullptr || primitive < kCollisionSphere || primitive > kCollisionSphereAndMesh) return;
    const CVector3 offset = GetCollisionOffset();
    const CVector3 scale = GetCollisionScale();
    const CVector3 rotation = GetCollisionRotation();
    CVector3 turnedOffset;
    // The offset turns with the instance before it is added to the position, so the sphere's
    // centre follows a rotated model.
    RotatePointAbout(&turnedOffset, offset, instance->GetRotation());
    const CVector3 centre = instance->GetPosition() + turnedOffset;
    // Only the x scale sizes the sphere: a radius of 2 on an instance scaled (3, 1, 1) is drawn as
    // 6.
    DrawSphereLines(LineSphere{centre.x, centre.y, centre.z, kCollisionColour, m_sphereRadius * instance->GetScale().x,
                               kSphereRings, kSphereSegments});
    if (primitive == kCollisionSphereAndBox) {
        const CVector3 turn = instance->GetRotation().AddAngles(rotation);
        DrawOrientedBoxLines(centre.x, centre.y, centre.z, scale.x, scale.y, scale.z, turn.x, turn.y, turn.z,
                             kCollisionColour);
    } else if (primitive == kCollisionSphereAndCapsule) {
        DrawCapsuleLines(centre.x, centre.y, centre.z, m_sphereRadius, kCapsuleSegments, scale.x,
                         CVector3(0.0f, 0.0f, 0.0f), kCollisionColour);
    } else if (primitive == kCollisionSphereAndMesh && collisionInstance != nullptr) {
        const CVector3 place = instance->GetPosition() + offset;
        const gfx::Matrix pose = gfx::MatrixMultiply(
            gfx::MatrixMultiply(gfx::MatrixRotationYawPitchRoll(rotation.x, rotation.y, rotation.z),
                                gfx::MatrixScaling(scale.x, scale.y, scale.z)),
            gfx::MatrixTranslation(place.x, place.y, place.z));
        DrawTriangleCopies(*collisionInstance, pose);
    }
}
