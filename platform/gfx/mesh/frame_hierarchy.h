#pragma once
// A model's frame hierarchy: frames with names and transforms in a tree of first children and
// siblings, each with a chain of mesh containers (a mesh, its materials and effect
// instances, its adjacency and skinning). The application's allocator makes and frees every
// frame and container, so that it can keep its own data behind them.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gfx/device/light.h"
#include "platform/gfx/device/material_colours.h"
#include "platform/gfx/math/math_matrix.h"
#include "platform/os/result_code.h"

namespace gfx {

class Mesh;
class SkinInfo;

// A material as a model file gives it; an empty texture file name means none.
struct Material {
    MaterialColours colours;
    std::string textureFilename;
};

enum class EffectDefaultType : uint32_t {
    String = 1,
    Floats = 2,
    Dword = 3,
};

// A parameter value that a model file gives an effect.
struct EffectDefault {
    std::string parameterName;
    EffectDefaultType type = EffectDefaultType::Floats;
    std::vector<uint8_t> value;
};

// The effect file a material is drawn with, and its parameter values.
struct EffectInstance {
    std::string effectFilename;
    std::vector<EffectDefault> defaults;
};

struct MeshContainer {
    virtual ~MeshContainer() = default;

    std::string name;
    Mesh* mesh = nullptr;
    std::vector<Material> materials;
    std::vector<EffectInstance> effects;  // one per material
    std::vector<uint32_t> adjacency;      // three per face, or empty
    SkinInfo* skinInfo = nullptr;
    MeshContainer* next = nullptr;
};

struct Frame {
    virtual ~Frame() = default;

    std::string name;
    Matrix transformation;
    MeshContainer* meshContainer = nullptr;
    Frame* sibling = nullptr;
    Frame* firstChild = nullptr;
};

class AllocateHierarchy {
public:
    virtual os::Result CreateFrame(std::string_view name, Frame** frame) = 0;
    // A loader passes one effect instance per material (or none) and keeps its own
    // references to the mesh and the skin information.
    virtual os::Result CreateMeshContainer(std::string_view name, Mesh* mesh, std::span<const Material> materials,
                                           std::span<const EffectInstance> effects, std::span<const uint32_t> adjacency,
                                           SkinInfo* skinInfo, MeshContainer** container) = 0;
    virtual os::Result DestroyFrame(Frame* frame) = 0;
    virtual os::Result DestroyMeshContainer(MeshContainer* container) = 0;

protected:
    ~AllocateHierarchy() = default;
};

// The first frame of that name (compared exactly) in the tree below and beside root, depth
// first; null when none.
Frame* FrameFind(Frame* root, std::string_view name);

// Frees the tree below and beside root, every frame's containers first, through the
// allocator; the first failure is returned once everything has been handed back.
os::Result FrameDestroy(Frame* root, AllocateHierarchy& allocator);

}  // namespace gfx
