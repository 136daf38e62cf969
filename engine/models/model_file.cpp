/*
 * Finds a model file by name, picks the reader from the name's ending and turns the content into a
 * frame hierarchy. FindModelFile gives the path and kind; X and cpx files then go through
 * LoadXModelFile, while the caller runs the OBJ loader itself and passes it to MakeObjHierarchy.
 * Both ways build their frames and containers through the allocator they are given, so the caller
 * decides what those are.
 */
#include "engine/models/model_file.h"

#include <cstdint>
#include <span>
#include <vector>

#include "basics/asset_folders.h"
#include "engine/models/obj_mesh_file.h"
#include "platform/gfx/mesh/mesh.h"
#include "platform/gfx/mesh/x_file.h"
#include "platform/os/case_fold.h"
#include "platform/os/file.h"
#include "platform/os/text.h"

namespace {

constexpr size_t kCpxHeaderSize = 8;
// OBJ models have always been drawn with these alphas and this power.
constexpr float kObjAmbientAlpha = 0.8f;
constexpr float kObjSpecularAlpha = 0.0f;
constexpr float kObjPower = 0.8f;

// "Tree.OBJ" gives "obj" and so Obj. A name under three characters is taken whole, since
// subtracting 3 from its size would wrap around.
ModelFileKind KindOf(std::u16string_view name) {
    const std::u16string extension = os::ToLowerSimple(name.size() >= 3 ? name.substr(name.size() - 3) : name);
    if (extension == u"cpx") return ModelFileKind::Cpx;
    if (extension == u"obj") return ModelFileKind::Obj;
    return ModelFileKind::X;
}

gfx::Material ContainerMaterial(const ObjMaterial& material) {
    gfx::Material out{};
    const gfx::Vec3& a = material.ambient;
    const gfx::Vec3& d = material.diffuse;
    const gfx::Vec3& s = material.specular;
    out.colours.ambient = {a.x, a.y, a.z, kObjAmbientAlpha};
    out.colours.diffuse = {d.x, d.y, d.z, material.alpha};
    out.colours.specular = {s.x, s.y, s.z, kObjSpecularAlpha};
    out.colours.emissive = {0.0f, 0.0f, 0.0f, 0.0f};
    out.colours.power = kObjPower;
    out.textureFilename = os::Utf16ToUtf8(material.textureFilename);
    return out;
}

// Damage is placed by its byte in the whole file, header included.
os::Result LoadCpxFile(const std::u16string& path, gfx::Device* device, gfx::AllocateHierarchy& allocator,
                       gfx::Frame** root, gfx::AnimationController** controller, gfx::XFileDamage& damage) {
    const std::optional<std::vector<uint8_t>> data = os::ReadWholeFile(path);
    // No damage text is set here, so LoadXModelFile leaves the caller's damage as it was.
    if (!data) return os::ERROR_FILE_NOT_FOUND;
    // The header means nothing to the reader; a file too short for it holds no model.
    if (data->size() < kCpxHeaderSize) {
        damage = {"the file is too short for its header", data->size()};
        return os::D3DXERR_INVALIDDATA;
    }
    const os::Result result = gfx::LoadMeshHierarchyFromXInMemory(
        std::span(*data).subspan(kCpxHeaderSize), gfx::kMeshManaged, device, allocator, root, controller, &damage);
    // The reader counts from the end of the header: a fault at its byte 20 is byte 28 of the file.
    // The early return above needs no shift, as it already gives a file position.
    damage.at += kCpxHeaderSize;
    return result;
}

}  // namespace

std::optional<ModelFile> FindModelFile(const char16_t* fileName) {
    if (fileName == nullptr) return std::nullopt;
    std::optional<AssetFile> file = FindAssetFile(u"models", fileName);
    if (!file) return std::nullopt;
    return ModelFile{std::move(file->path), file->folder == AssetFolder::Project, KindOf(fileName)};
}

os::Result LoadXModelFile(const ModelFile& file, gfx::Device* device, gfx::AllocateHierarchy& allocator,
                          gfx::Frame** root, gfx::AnimationController** controller, ModelDamage* damage) {
    gfx::XFileDamage found;
    const os::Result result =
        file.kind == ModelFileKind::Cpx
            ? LoadCpxFile(file.path, device, allocator, root, controller, found)
            : gfx::LoadMeshHierarchyFromX(file.path, gfx::kMeshManaged, device, allocator, root, controller, &found);
    if (damage != nullptr && !found.what.empty()) *damage = ModelDamage{0, found.at, found.what};
    return result;
}

// The root is written only on success. OBJ data brings no effects, adjacency, skin or animation,
// so the container gets empty values for the first three.
os::Result MakeObjHierarchy(const CObjMeshLoader& loader, std::string_view name, gfx::AllocateHierarchy& allocator,
                            gfx::Frame** root) {
    std::vector<gfx::Material> materials;
    for (int i = 0; i < loader.GetNumMaterials(); ++i) materials.push_back(ContainerMaterial(*loader.GetMaterial(i)));
    gfx::MeshContainer* container = nullptr;
    os::Result result = allocator.CreateMeshContainer(name, loader.GetMesh(), materials, {}, {}, nullptr, &container);
    if (os::Failed(result)) return result;
    gfx::Frame* frame = nullptr;
    result = allocator.CreateFrame(name, &frame);
    if (os::Failed(result)) {
        // No frame owns the container yet, so it has to be freed here.
        allocator.DestroyMeshContainer(container);
        return result;
    }
    frame->meshContainer = container;
    *root = frame;
    return os::S_OK;
}
