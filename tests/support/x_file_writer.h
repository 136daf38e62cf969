#pragma once
// Model files in the X format for the mesh tests, as text, binary or compressed, from a
// small description of frames, meshes and animation sets; and the binary form's tokens one
// by one, for files the description cannot make.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace testsupport {

using XMatrix = std::array<float, 16>;  // row by row, translation in the fourth row
constexpr XMatrix kXIdentity = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

enum class XParamKind { String, Dword, Floats };

struct XEffectParam {
    std::string name;
    XParamKind kind = XParamKind::Floats;
    std::string text;
    uint32_t dword = 0;
    std::vector<float> floats;
};

struct XEffect {
    std::string file;  // no EffectInstance when empty
    std::vector<XEffectParam> params;
};

struct XMaterial {
    std::array<float, 4> faceColour = {1.0f, 1.0f, 1.0f, 1.0f};
    float power = 0.0f;
    std::array<float, 3> specular = {0.0f, 0.0f, 0.0f};
    std::array<float, 3> emissive = {0.0f, 0.0f, 0.0f};
    std::string texture;  // no TextureFilename when empty
    XEffect effect;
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

enum class XKeyType { Rotation = 0, Scale = 1, Translation = 2, Matrix = 4 };

struct XKey {
    uint32_t tick;
    std::vector<float> values;  // rotation w, x, y, z; scale and translation x, y, z; a matrix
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

enum class XFloatSize { Bits32, Bits64 };

std::string XText(const XScene& scene);
std::vector<uint8_t> XBinary(const XScene& scene, XFloatSize floats = XFloatSize::Bits32);
// A text or binary file in its compressed form ("tzip" or "bzip"): the body in blocks of
// blockSize bytes (the last may be shorter), each deflated with the block before as history.
std::vector<uint8_t> XCompressed(std::span<const uint8_t> file, size_t blockSize = 32768);
std::vector<uint8_t> XCompressed(std::string_view text, size_t blockSize = 32768);

// The binary form's tokens: 16-bit codes, names, strings and lists counted by 32-bit numbers.
class XBinaryTokens {
public:
    enum Token : uint16_t {
        Name = 1,
        String = 2,
        Integer = 3,
        IntegerList = 6,
        FloatList = 7,
        OpenBrace = 10,
        CloseBrace = 11,
        Semicolon = 20,
    };

    explicit XBinaryTokens(XFloatSize floats = XFloatSize::Bits32);

    // A template's name, the object's name when there is one and the opening brace.
    XBinaryTokens& Open(std::string_view kind, std::string_view name = {});
    XBinaryTokens& Close();
    // A reference to the object of that name.
    XBinaryTokens& Reference(std::string_view name);
    XBinaryTokens& Ints(const std::vector<uint32_t>& values);
    XBinaryTokens& Floats(const std::vector<float>& values);
    XBinaryTokens& QuotedString(std::string_view text);
    XBinaryTokens& Word(uint16_t value);
    XBinaryTokens& Dword(uint32_t value);
    XBinaryTokens& Text(Token token, std::string_view text);
    const std::vector<uint8_t>& Bytes() const { return m_bytes; }

private:
    std::vector<uint8_t> m_bytes;
    XFloatSize m_floats;
};

// Two triangles making the unit square in the z = 0 plane, corners numbered anticlockwise
// from the origin, with normals towards -z and texture coordinates.
XMesh XSquare(const std::string& name);

}  // namespace testsupport
