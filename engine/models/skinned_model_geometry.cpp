// The geometry queries tag points ask of an instance: its mesh containers by number, and
// the vertices and faces of their meshes.
#include "engine/models/skinned_model.h"
#include "platform/gfx/mesh/mesh.h"

namespace {

// The mesh's position element; null without a mesh or a FLOAT3 position.
const gfx::VertexElement* PositionOf(const gfx::MeshContainer* container) {
    if (container == nullptr || container->mesh == nullptr) return nullptr;
    return container->mesh->FindFloat3(gfx::DeclUsage::Position);
}

}  // namespace

// The walk of SetupMeshContainers: a frame's containers, then its siblings, then its children.
const gfx::MeshContainer* CSkinnedModel::FindContainer(const gfx::Frame* frame, int32_t number, int32_t& met) {
    // met counts the containers passed so far and is shared by the whole recursion, so numbers run
    // on from frame to frame. With two containers on a frame, one on its sibling and one on its
    // child, the sibling's is number 3 and the child's number 4.
    if (frame == nullptr) return nullptr;
    for (const gfx::MeshContainer* container = frame->meshContainer; container != nullptr;
         container = container->next) {
        if (++met == number) return container;
    }
    const gfx::MeshContainer* found = FindContainer(frame->sibling, number, met);
    return found != nullptr ? found : FindContainer(frame->firstChild, number, met);
}

// Numbers start at 1, while the per-container arrays start at 0: container 3 uses slot 2.
const gfx::MeshContainer* CSkinnedModel::FindMeshContainerByNumber(int32_t number) const {
    int32_t met = 0;
    return number >= 1 ? FindContainer(m_rootFrame, number, met) : nullptr;
}

// A successful query also sets m_vertexCount and m_faceCount to the sizes of the queried mesh,
// which is why it is not const. A failed one changes neither the counts nor the position.
bool CSkinnedModel::GetVertexPosition(const gfx::MeshContainer* container, uint32_t vertex, CVector3& position) {
    const gfx::VertexElement* element = PositionOf(container);
    if (element == nullptr || vertex >= container->mesh->GetNumVertices()) return false;
    position = container->mesh->ReadFloat3(*element, vertex);
    m_vertexCount = static_cast<int32_t>(container->mesh->GetNumVertices());
    m_faceCount = static_cast<int32_t>(container->mesh->GetNumFaces());
    return true;
}

bool CSkinnedModel::GetFaceVertices(const gfx::MeshContainer* container, uint32_t face,
                                    CVector3 (&corners)[3]) const {
    const gfx::VertexElement* element = PositionOf(container);
    if (element == nullptr || face >= container->mesh->GetNumFaces()) return false;
    const gfx::Mesh& mesh = *container->mesh;
    for (size_t corner = 0; corner < 3; ++corner) {
        // Face n owns indices 3n to 3n + 2, so face 2 reads 6, 7 and 8. The index is checked
        // before its vertex is read; a bad one can leave earlier corners already written.
        const uint32_t index = mesh.GetIndex(static_cast<size_t>(face) * 3 + corner);
        if (index >= mesh.GetNumVertices()) return false;
        corners[corner] = mesh.ReadFloat3(*element, index);
    }
    return true;
}

// Works on local corners, so centre is untouched on failure. Corners (0,0,0), (3,0,0) and (0,3,0)
// give (1,1,0).
bool CSkinnedModel::GetFaceCentre(const gfx::MeshContainer* container, uint32_t face, CVector3& centre) const {
    CVector3 corners[3];
    if (!GetFaceVertices(container, face, corners)) return false;
    centre = (corners[0] + corners[1] + corners[2]) * (1.0f / 3.0f);
    return true;
}
