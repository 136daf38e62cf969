#pragma once
// Model files in the X format for the mesh tests, as text or binary, from a small
// description of frames, meshes and animation sets.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

using XMatrix = std::array<float, 16>;  // row by row, translation in the fourth row
constexpr XMatrix kXIdentity = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

struct XMaterial {
    std::array<float, 4> faceColour = {1.0f, 1.0f, 1.0f, 1.0f};
    float power = 0.0f;
    std::array<float, 3> specular = {0.0f, 0.0f, 0.0f};
    std::array<float, 3> emissive = {0.0f, 0.0f, 0.0f};
    std::string texture;  // no TextureFilename when empty
};

struct XSkinWeights {
    std::string bone;
    std::vector<uint32_t> vertices;
    std::vector<float> weights;
    XMatrix offset = kXIdentity;
};

struct XMesh {
    std::string name;
    std::vector<std::array<float, 3>> positions;
    std::vector<std::vector<uint32_t>> faces;
    std::vector<std::array<float, 3>> normals;    // one per position, or none
    std::vector<std::array<float, 2>> texCoords;  // one per position, or none
    std::vector<XMaterial> materials;             // with one material index per face
    std::vector<uint32_t> faceMaterials;
    std::vector<XSkinWeights> skin;
};

struct XFrame {
    std::string name;
    XMatrix transform = kXIdentity;
    std::vector<XMesh> meshes;
    std::vector<XFrame> children;
};

enum class XKeyType { Rotation = 0, Scale = 1, Translation = 2 };

struct XKey {
    uint32_t tick;
    std::vector<float> values;  // rotation w, x, y, z; scale and translation x, y, z
};

struct XAnimation {
    std::string frame;
    XKeyType type;
    std::vector<XKey> keys;
};

struct XAnimationSet {
    std::string name;
    std::vector<XAnimation> animations;
};

struct XScene {
    std::vector<XFrame> frames;
    std::vector<XAnimationSet> sets;
    int ticksPerSecond = 0;  // no AnimTicksPerSecond when 0
};

std::string XText(const XScene& scene);
// The frames and meshes only: skins, animation sets and the ticks are left out.
std::vector<uint8_t> XBinary(const XScene& scene);

// Two triangles making the unit square in the z = 0 plane, corners numbered anticlockwise
// from the origin, with normals towards -z and texture coordinates.
XMesh XSquare(const std::string& name);

}  // namespace testsupport
