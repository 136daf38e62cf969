#include "platform/gfx/mesh/x_file.h"

#include <assimp/postprocess.h>
#include <assimp/scene.h>
#include <assimp/Importer.hpp>

#include <cstring>
#include <new>
#include <string_view>

#include "platform/gfx/mesh/x_file_parts.h"
#include "platform/os/file.h"

namespace gfx {

namespace {

// The scene comes in a right-handed frame with turned windings and flipped texture rows;
// the first three steps turn all that back to the file's own left-handed form.
constexpr unsigned kImportSteps = aiProcess_MakeLeftHanded | aiProcess_FlipWindingOrder | aiProcess_FlipUVs |
                                  aiProcess_Triangulate | aiProcess_JoinIdenticalVertices |
                                  aiProcess_ValidateDataStructure;

constexpr std::string_view kXMagic = "xof ";
constexpr size_t kXHeaderSize = 16;

// Names the scene gives a root that the file does not have.
bool IsPlaceholder(const aiNode& node) { return std::string_view(node.mName.C_Str()).starts_with("$dummy"); }

class HierarchyBuilder {
public:
    HierarchyBuilder(const aiScene& scene, uint32_t meshOptions, Device* device, AllocateHierarchy& allocator)
        : m_scene(scene), m_meshOptions(meshOptions), m_device(device), m_allocator(allocator) {}

    // The frame is linked into *frame as soon as it exists, so that a failure further down
    // leaves a tree that FrameDestroy can hand back whole.
    os::Result BuildFrame(const aiNode& node, const char* name, Frame** frame) {
        os::Result result = m_allocator.CreateFrame(name, frame);
        if (os::Failed(result)) return result;
        (*frame)->transformation = FromSceneMatrix(node.mTransformation);
        if (node.mNumMeshes > 0) {
            result = BuildMeshContainer(m_scene, std::span(node.mMeshes, node.mNumMeshes), name, m_meshOptions,
                                        m_device, m_allocator, &(*frame)->meshContainer);
            if (os::Failed(result)) return result;
        }
        return BuildSiblings(node, &(*frame)->firstChild);
    }

    os::Result BuildSiblings(const aiNode& parent, Frame** first) {
        Frame** link = first;
        for (unsigned i = 0; i < parent.mNumChildren; ++i) {
            const aiNode& child = *parent.mChildren[i];
            const os::Result result = BuildFrame(child, child.mName.C_Str(), link);
            if (os::Failed(result)) return result;
            link = &(*link)->sibling;
        }
        return os::S_OK;
    }

private:
    const aiScene& m_scene;
    uint32_t m_meshOptions;
    Device* m_device;
    AllocateHierarchy& m_allocator;
};

os::Result BuildHierarchy(const aiScene& scene, uint32_t meshOptions, Device* device, AllocateHierarchy& allocator,
                          Frame** root, AnimationController** controller) {
    HierarchyBuilder builder(scene, meshOptions, device, allocator);
    const aiNode& top = *scene.mRootNode;
    Frame* built = nullptr;
    os::Result result = IsPlaceholder(top) && top.mNumMeshes == 0
                            ? builder.BuildSiblings(top, &built)
                            : builder.BuildFrame(top, IsPlaceholder(top) ? "" : top.mName.C_Str(), &built);
    if (os::Succeeded(result) && built == nullptr) result = os::D3DXERR_LOADEDMESHASNODATA;
    if (os::Succeeded(result) && controller != nullptr) result = BuildAnimationController(scene, built, controller);
    if (os::Failed(result)) {
        FrameDestroy(built, allocator);
        return result;
    }
    *root = built;
    return os::S_OK;
}

}  // namespace

Matrix FromSceneMatrix(const aiMatrix4x4& m) {
    return Matrix{
        {{m.a1, m.b1, m.c1, m.d1}, {m.a2, m.b2, m.c2, m.d2}, {m.a3, m.b3, m.c3, m.d3}, {m.a4, m.b4, m.c4, m.d4}}};
}

os::Result LoadMeshHierarchyFromXInMemory(std::span<const uint8_t> data, uint32_t meshOptions, Device* device,
                                          AllocateHierarchy& allocator, Frame** root,
                                          AnimationController** controller) {
    if (root == nullptr) return os::D3DERR_INVALIDCALL;
    *root = nullptr;
    if (controller != nullptr) *controller = nullptr;
    if (data.size() < kXHeaderSize || std::memcmp(data.data(), kXMagic.data(), kXMagic.size()) != 0) {
        return os::D3DXERR_INVALIDDATA;
    }
    try {
        Assimp::Importer importer;
        const aiScene* scene = importer.ReadFileFromMemory(data.data(), data.size(), kImportSteps, "x");
        if (scene == nullptr || scene->mRootNode == nullptr) return os::D3DXERR_INVALIDDATA;
        return BuildHierarchy(*scene, meshOptions, device, allocator, root, controller);
    } catch (const std::bad_alloc&) {
        return os::E_OUTOFMEMORY;
    }
}

os::Result LoadMeshHierarchyFromX(std::u16string_view path, uint32_t meshOptions, Device* device,
                                  AllocateHierarchy& allocator, Frame** root, AnimationController** controller) {
    const std::optional<std::vector<uint8_t>> data = os::ReadWholeFile(path);
    if (!data) {
        if (root != nullptr) *root = nullptr;
        if (controller != nullptr) *controller = nullptr;
        return os::ERROR_FILE_NOT_FOUND;
    }
    return LoadMeshHierarchyFromXInMemory(*data, meshOptions, device, allocator, root, controller);
}

}  // namespace gfx
