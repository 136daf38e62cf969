/*
 * Prepares a loaded frame tree for use and takes it down again. One walk ties the bones of skinned
 * containers to the matrices of the frames that bear their names; another numbers the containers
 * and gathers names, material counts, effects, the bounding box, the polygon count and a geometry
 * copy from the first container. The bone pointers lead into the tree, so they hold only while it
 * lives. Destroy frees the tree, and the destructor calls it only for a model that owns its
 * hierarchy.
 */
#include "engine/models/skinned_model.h"

#include <algorithm>
#include <optional>
#include <string>

#include "basics/asset_folders.h"
#include "basics/logging.h"
#include "engine/models/model_hierarchy_allocator.h"
#include "engine/models/obj_mesh_file.h"
#include "engine/render/effect_file.h"
#include "platform/gfx/mesh/mesh.h"
#include "platform/gfx/mesh/mesh_geometry.h"
#include "platform/gfx/mesh/mesh_skin_info.h"
#include "platform/os/printable_name.h"
#include "platform/os/text.h"

namespace {

constexpr uint32_t kMax16BitIndex = 0xFFFF;

CVector3 Smaller(const CVector3& a, const gfx::Vec3& b) {
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)};
}

CVector3 Larger(const CVector3& a, const gfx::Vec3& b) {
    return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)};
}

// Null when the file is in none of the "fx" folders or does not read as an effect; the
// reader's messages go to the system log.
std::unique_ptr<gfx::Effect> EffectFromFxFile(gfx::Device* device, const std::string& fileName) {
    const std::u16string name = os::Utf8ToUtf16(fileName);
    const std::optional<AssetFile> file = FindAssetFile(u"fx", name.c_str());
    const std::u16string& path = file ? file->path : name;
    std::unique_ptr<gfx::Effect> effect;
    // A file that was not found becomes a result code, so both kinds of failure go through the one
    // report below.
    const os::Result result = file ? CreateEffectFromFileLogged(device, path, effect) : os::ERROR_FILE_NOT_FOUND;
    if (ReportHResult(result, u"Unable to create effect %s from file.", os::PrintableName(path).c_str())) effect.reset();
    return effect;
}

}  // namespace

CSkinnedModel::CSkinnedModel() : m_worldMatrix(gfx::MatrixIdentity()) {}

CSkinnedModel::~CSkinnedModel() {
    if (m_ownsHierarchy) Destroy();
    gfx::ReleaseAndClear(m_animationController);
    ReleaseEffects();
}

os::Result CSkinnedModel::SetupBoneMatrixPointers(gfx::Frame* root) { return SetupBones(root, root); }

// Siblings are taken by the loop and children by recursion. The root goes along unchanged because
// a bone's frame may be anywhere in the tree, not just below the container.
os::Result CSkinnedModel::SetupBones(gfx::Frame* frame, gfx::Frame* root) {
    for (; frame != nullptr; frame = frame->sibling) {
        for (gfx::MeshContainer* container = frame->meshContainer; container != nullptr; container = container->next) {
            auto* ours = dynamic_cast<CModelMeshContainer*>(container);
            if (ours == nullptr || ours->skinInfo == nullptr) continue;
            // The loop runs over the pointer table's size, so the table must have been sized
            // before this call.
            for (uint32_t bone = 0; bone < ours->boneMatrixPointers.size(); ++bone) {
                auto* found = dynamic_cast<CModelFrame*>(gfx::FrameFind(root, ours->skinInfo->GetBoneName(bone)));
                if (found == nullptr) return os::E_FAIL;
                // The address is stored, not the matrix, so later changes to the frame's combined
                // matrix are seen without linking again.
                ours->boneMatrixPointers[bone] = &found->combinedTransformation;
            }
        }
        const os::Result result = SetupBones(frame->firstChild, root);
        if (os::Failed(result)) return result;
    }
    return os::S_OK;
}

void CSkinnedModel::SetupMeshContainers(gfx::Device* device, gfx::Frame* root, bool copyGeometry) {
    SetupContainers(device, root, copyGeometry);
}

void CSkinnedModel::SetupContainers(gfx::Device* device, gfx::Frame* frame, bool copyGeometry) {
    if (frame == nullptr) return;
    for (const gfx::MeshContainer* container = frame->meshContainer; container != nullptr;
         container = container->next) {
        SetupContainer(device, *container, copyGeometry);
    }
    // Siblings come before children, and this order decides the container numbers; swapping the
    // two calls would move names and effects to other slots.
    SetupContainers(device, frame->sibling, copyGeometry);
    SetupContainers(device, frame->firstChild, copyGeometry);
}

void CSkinnedModel::SetupContainer(gfx::Device* device, const gfx::MeshContainer& container, bool copyGeometry) {
    // The number is taken before the tests, so a container without a mesh uses one up and its slot
    // is left unfilled. Number 3 fills slot 2.
    const int32_t number = m_containerNumbering++;
    if (number > kModelContainerSlots || container.mesh == nullptr) return;
    m_currentContainer = number - 1;
    m_containerNames[m_currentContainer] = container.name;
    m_containerMaterialCounts[m_currentContainer] =
        std::min(static_cast<int32_t>(container.materials.size()), static_cast<int32_t>(kModelMaterialSlots));
    // This is the highest number filled, so it also counts slots skipped below it.
    m_containerCount = number;
    if (copyGeometry && number == 1) CopyGeometry(*container.mesh);
    gfx::Vec3 low{}, high{};
    if (os::Succeeded(gfx::ComputeBoundingBox(*container.mesh, &low, &high))) {
        // The first box is taken whole and later ones widen it: minimum x of -1, then -3, gives
        // -3. Without the flag, the members' earlier values would count as part of the box.
        m_boundingBoxMin = m_boundingBoxValid ? Smaller(m_boundingBoxMin, low) : CVector3(low);
        m_boundingBoxMax = m_boundingBoxValid ? Larger(m_boundingBoxMax, high) : CVector3(high);
        m_boundingBoxValid = true;
    }
    m_polygonCount += static_cast<int32_t>(container.mesh->GetNumFaces());
    CreateMaterialEffects(device, container);
}

void CSkinnedModel::CreateMaterialEffects(gfx::Device* device, const gfx::MeshContainer& container) {
    const size_t count = std::min(container.effects.size(), static_cast<size_t>(kModelMaterialSlots));
    for (size_t m = 0; m < count; ++m) {
        // A material that names no effect leaves its slot as it was.
        if (container.effects[m].effectFilename.empty()) continue;
        std::unique_ptr<gfx::Effect>& slot = m_materialEffects[m_currentContainer][m];
        slot = EffectFromFxFile(device, container.effects[m].effectFilename);
        if (slot != nullptr) BindMaterialEffect(slot.get(), m_currentContainer, static_cast<int>(m));
    }
}

// The copies hold 16-bit indices whatever the mesh's own index width.
void CSkinnedModel::CopyGeometry(const gfx::Mesh& mesh) {
    const gfx::VertexElement* position = mesh.FindFloat3(gfx::DeclUsage::Position);
    if (m_vertexCopy || position == nullptr || mesh.GetNumFaces() >= kCollisionCopyFaceLimit) return;
    auto indices = std::make_shared<std::vector<uint16_t>>();
    for (size_t i = 0; i < static_cast<size_t>(mesh.GetNumFaces()) * 3; ++i) {
        const uint32_t index = mesh.GetIndex(i);
        // 65535 still fits and 65536 does not. Leaving here is clean for the model, as its members
        // are set only after both copies are complete.
        if (index > kMax16BitIndex || index >= mesh.GetNumVertices()) return;
        indices->push_back(static_cast<uint16_t>(index));
    }
    auto positions = std::make_shared<std::vector<gfx::Vec3>>();
    for (uint32_t v = 0; v < mesh.GetNumVertices(); ++v) positions->push_back(mesh.ReadFloat3(*position, v));
    m_vertexCount = static_cast<int32_t>(positions->size());
    m_faceCount = static_cast<int32_t>(mesh.GetNumFaces());
    m_vertexCopy = std::move(positions);
    m_indexCopy = std::move(indices);
}

void CSkinnedModel::ReleaseEffects() {
    for (auto& level : m_materialEffects) {
        for (std::unique_ptr<gfx::Effect>& effect : level) effect.reset();
    }
    m_privateEffect.reset();
}

void CSkinnedModel::Destroy() {
    if (m_rootFrame != nullptr) {
        CModelHierarchyAllocator allocator;
        gfx::FrameDestroy(m_rootFrame, allocator);
        m_rootFrame = nullptr;
    }
    gfx::ReleaseAndClear(m_animationController);
    ReleaseEffects();
    // This gives up the model's share only; the vectors live on while another shared pointer holds
    // them.
    m_vertexCopy.reset();
    m_indexCopy.reset();
    m_vertexCount = 0;
    m_faceCount = 0;
    m_objLoader.reset();
    // With the flag cleared, the destructor does not run Destroy again.
    m_ownsHierarchy = false;
}
