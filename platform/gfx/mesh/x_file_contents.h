#pragma once
// What an X file holds, as read from its templates and before anything is built from it.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/gfx/device/vertex_declaration.h"
#include "platform/gfx/mesh/animation_controller_set.h"
#include "platform/gfx/mesh/frame_hierarchy.h"

namespace gfx {

// Faces of any number of corners, their corner counts and their corners one after another.
struct XFileFaces {
    std::vector<uint32_t> sizes;
    std::vector<uint32_t> corners;
};

struct XFileSkinWeights {
    std::string bone;
    std::vector<uint32_t> vertices;
    std::vector<float> weights;
    Matrix offset;
};

struct XFileVertexColour {
    uint32_t vertex;
    ColourValue colour;
};

// Extra per-vertex data: the elements the mesh layer knows, and each vertex's bytes.
struct XFileDeclData {
    VertexDeclaration elements;  // offsets into one vertex's stored bytes
    uint32_t storedVertexSize = 0;
    std::vector<uint8_t> bytes;
};

struct XFileMesh {
    std::string name;
    std::vector<Vec3> positions;
    XFileFaces faces;
    std::vector<Vec3> normals;
    XFileFaces normalFaces;
    std::vector<Vec2> texCoords;
    std::vector<XFileVertexColour> colours;
    std::vector<Material> materials;
    std::vector<EffectInstance> effects;  // one per material
    std::vector<uint32_t> faceMaterials;
    std::vector<XFileSkinWeights> skin;
    XFileDeclData declData;
};

struct XFileFrame {
    std::string name;
    Matrix transform = MatrixIdentity();
    std::vector<XFileMesh> meshes;
    std::vector<XFileFrame> children;
};

struct XFileAnimationSet {
    std::string name;
    std::vector<FrameAnimation> animations;
};

struct XFileContents {
    std::vector<XFileMesh> looseMeshes;  // meshes outside any frame
    std::vector<XFileFrame> frames;
    std::vector<XFileAnimationSet> sets;
    double ticksPerSecond = 0.0;  // 0 when the file does not say
};

}  // namespace gfx
