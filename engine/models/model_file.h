#pragma once
// Finding and reading model files, for the mesh cache and for models loaded on their own:
// X files, X data behind an 8-byte header (".cpx") and OBJ files, in the "models" folders
// of the asset folders.
#include <optional>
#include <string>
#include <string_view>

#include "engine/models/model_damage.h"
#include "platform/gfx/mesh/animation_controller.h"
#include "platform/gfx/mesh/frame_hierarchy.h"
#include "platform/os/result_code.h"

class CObjMeshLoader;
namespace gfx {
class Device;
}

enum class ModelFileKind { X, Cpx, Obj };

struct ModelFile {
    std::u16string path;
    bool inProjectFolder = false;
    ModelFileKind kind = ModelFileKind::X;
};

// "<folder>\models\<name>" in the first asset folder that holds it; the kind goes by the
// last three characters of the name, compared without regard to case (".x" otherwise).
std::optional<ModelFile> FindModelFile(const char16_t* fileName);

// An X or ".cpx" file into a hierarchy of managed-pool meshes. ERROR_FILE_NOT_FOUND when a
// ".cpx" file cannot be read, D3DXERR_INVALIDDATA when it is too short for its header;
// otherwise what the X loader gives. What was wrong in a file that does not read goes into
// *damage when given (bytes counted from the file's start).
os::Result LoadXModelFile(const ModelFile& file, gfx::Device* device, gfx::AllocateHierarchy& allocator,
                          gfx::Frame** root, gfx::AnimationController** controller, ModelDamage* damage = nullptr);

// The OBJ loader's mesh with its materials as one mesh container under one root frame, both
// named after the file. The container keeps its own copy of the mesh.
os::Result MakeObjHierarchy(const CObjMeshLoader& loader, std::string_view name, gfx::AllocateHierarchy& allocator,
                            gfx::Frame** root);
