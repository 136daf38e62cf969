#include "tests/support/x_file_writer.h"

#include <bit>
#include <cstdio>
#include <string_view>

namespace testsupport {

namespace {

// Always with a decimal point: the reader takes "1,0" for one number with a decimal comma.
std::string Number(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%#.9g", value);
    return text;
}

// Items separated by commas and closed by a semicolon, as X arrays are written.
template <typename Item, typename Write>
void List(std::string& out, const std::vector<Item>& items, Write write) {
    for (size_t i = 0; i < items.size(); ++i) {
        write(items[i]);
        out += i + 1 < items.size() ? ",\n" : ";\n";
    }
}

template <size_t N>
std::string Fields(const std::array<float, N>& values) {
    std::string out;
    for (float value : values) out += Number(value) + ";";
    return out;
}

std::string Matrix(const XMatrix& m) {
    std::string out;
    for (size_t i = 0; i < m.size(); ++i) out += Number(m[i]) + (i + 1 < m.size() ? "," : ";;");
    return out;
}

void FaceList(std::string& out, const std::vector<std::vector<uint32_t>>& faces) {
    out += std::to_string(faces.size()) + ";\n";
    List(out, faces, [&](const std::vector<uint32_t>& face) {
        out += std::to_string(face.size()) + ";";
        for (size_t i = 0; i < face.size(); ++i) out += std::to_string(face[i]) + (i + 1 < face.size() ? "," : ";");
    });
}

void MaterialText(std::string& out, const XMaterial& material) {
    out += "Material {\n" + Fields(material.faceColour) + ";\n" + Number(material.power) + ";\n" +
           Fields(material.specular) + ";\n" + Fields(material.emissive) + ";\n";
    if (!material.texture.empty()) out += "TextureFilename { \"" + material.texture + "\"; }\n";
    out += "}\n";
}

void MeshText(std::string& out, const XMesh& mesh) {
    out += "Mesh " + mesh.name + " {\n" + std::to_string(mesh.positions.size()) + ";\n";
    List(out, mesh.positions, [&](const std::array<float, 3>& p) { out += Fields(p); });
    FaceList(out, mesh.faces);
    if (!mesh.normals.empty()) {
        out += "MeshNormals {\n" + std::to_string(mesh.normals.size()) + ";\n";
        List(out, mesh.normals, [&](const std::array<float, 3>& n) { out += Fields(n); });
        FaceList(out, mesh.faces);
        out += "}\n";
    }
    if (!mesh.texCoords.empty()) {
        out += "MeshTextureCoords {\n" + std::to_string(mesh.texCoords.size()) + ";\n";
        List(out, mesh.texCoords, [&](const std::array<float, 2>& t) { out += Fields(t); });
        out += "}\n";
    }
    if (!mesh.materials.empty()) {
        out += "MeshMaterialList {\n" + std::to_string(mesh.materials.size()) + ";\n" +
               std::to_string(mesh.faceMaterials.size()) + ";\n";
        List(out, mesh.faceMaterials, [&](uint32_t index) { out += std::to_string(index); });
        for (const XMaterial& material : mesh.materials) MaterialText(out, material);
        out += "}\n";
    }
    if (!mesh.skin.empty()) {
        out += "XSkinMeshHeader { 4; 12; " + std::to_string(mesh.skin.size()) + "; }\n";
        for (const XSkinWeights& weights : mesh.skin) {
            out += "SkinWeights {\n\"" + weights.bone + "\";\n" + std::to_string(weights.vertices.size()) + ";\n";
            List(out, weights.vertices, [&](uint32_t v) { out += std::to_string(v); });
            List(out, weights.weights, [&](float w) { out += Number(w); });
            out += Matrix(weights.offset) + "\n}\n";
        }
    }
    out += "}\n";
}

void FrameText(std::string& out, const XFrame& frame) {
    out += "Frame " + frame.name + " {\nFrameTransformMatrix { " + Matrix(frame.transform) + " }\n";
    for (const XMesh& mesh : frame.meshes) MeshText(out, mesh);
    for (const XFrame& child : frame.children) FrameText(out, child);
    out += "}\n";
}

void AnimationText(std::string& out, const XAnimation& animation) {
    out += "Animation {\n{" + animation.frame + "}\nAnimationKey {\n" +
           std::to_string(static_cast<int>(animation.type)) + ";\n" + std::to_string(animation.keys.size()) + ";\n";
    List(out, animation.keys, [&](const XKey& key) {
        out += std::to_string(key.tick) + ";" + std::to_string(key.values.size()) + ";";
        for (size_t i = 0; i < key.values.size(); ++i)
            out += Number(key.values[i]) + (i + 1 < key.values.size() ? "," : ";;");
    });
    out += "}\n}\n";
}

// Binary X: 16-bit tokens, names and lists counted by 32-bit numbers.
class BinaryTokens {
public:
    enum Token : uint16_t {
        Name = 1,
        String = 2,
        IntegerList = 6,
        FloatList = 7,
        OpenBrace = 10,
        CloseBrace = 11,
        Semicolon = 20
    };

    BinaryTokens() {
        for (char c : std::string_view("xof 0303bin 0032")) m_bytes.push_back(static_cast<uint8_t>(c));
    }

    void Open(std::string_view kind, std::string_view name = {}) {
        Text(Name, kind);
        if (!name.empty()) Text(Name, name);
        Word(OpenBrace);
    }
    void Close() { Word(CloseBrace); }
    void Ints(const std::vector<uint32_t>& values) {
        Word(IntegerList);
        Dword(static_cast<uint32_t>(values.size()));
        for (uint32_t value : values) Dword(value);
    }
    void Floats(const std::vector<float>& values) {
        Word(FloatList);
        Dword(static_cast<uint32_t>(values.size()));
        for (float value : values) Dword(std::bit_cast<uint32_t>(value));
    }
    void QuotedString(std::string_view text) {
        Text(String, text);
        Word(Semicolon);
    }
    std::vector<uint8_t> Bytes() const { return m_bytes; }

private:
    void Word(uint16_t value) {
        m_bytes.push_back(static_cast<uint8_t>(value));
        m_bytes.push_back(static_cast<uint8_t>(value >> 8));
    }
    void Dword(uint32_t value) {
        for (int shift = 0; shift < 32; shift += 8) m_bytes.push_back(static_cast<uint8_t>(value >> shift));
    }
    void Text(Token token, std::string_view text) {
        Word(token);
        Dword(static_cast<uint32_t>(text.size()));
        for (char c : text) m_bytes.push_back(static_cast<uint8_t>(c));
    }

    std::vector<uint8_t> m_bytes;
};

std::vector<uint32_t> FaceInts(const std::vector<std::vector<uint32_t>>& faces) {
    std::vector<uint32_t> ints = {static_cast<uint32_t>(faces.size())};
    for (const std::vector<uint32_t>& face : faces) {
        ints.push_back(static_cast<uint32_t>(face.size()));
        ints.insert(ints.end(), face.begin(), face.end());
    }
    return ints;
}

template <size_t N>
std::vector<float> Flatten(const std::vector<std::array<float, N>>& items) {
    std::vector<float> out;
    for (const auto& item : items) out.insert(out.end(), item.begin(), item.end());
    return out;
}

void MeshBinary(BinaryTokens& out, const XMesh& mesh) {
    out.Open("Mesh", mesh.name);
    out.Ints({static_cast<uint32_t>(mesh.positions.size())});
    out.Floats(Flatten(mesh.positions));
    out.Ints(FaceInts(mesh.faces));
    if (!mesh.normals.empty()) {
        out.Open("MeshNormals");
        out.Ints({static_cast<uint32_t>(mesh.normals.size())});
        out.Floats(Flatten(mesh.normals));
        out.Ints(FaceInts(mesh.faces));
        out.Close();
    }
    if (!mesh.texCoords.empty()) {
        out.Open("MeshTextureCoords");
        out.Ints({static_cast<uint32_t>(mesh.texCoords.size())});
        out.Floats(Flatten(mesh.texCoords));
        out.Close();
    }
    if (!mesh.materials.empty()) {
        out.Open("MeshMaterialList");
        std::vector<uint32_t> ints = {static_cast<uint32_t>(mesh.materials.size()),
                                      static_cast<uint32_t>(mesh.faceMaterials.size())};
        ints.insert(ints.end(), mesh.faceMaterials.begin(), mesh.faceMaterials.end());
        out.Ints(ints);
        for (const XMaterial& material : mesh.materials) {
            out.Open("Material");
            std::vector<float> floats(material.faceColour.begin(), material.faceColour.end());
            floats.push_back(material.power);
            floats.insert(floats.end(), material.specular.begin(), material.specular.end());
            floats.insert(floats.end(), material.emissive.begin(), material.emissive.end());
            out.Floats(floats);
            if (!material.texture.empty()) {
                out.Open("TextureFilename");
                out.QuotedString(material.texture);
                out.Close();
            }
            out.Close();
        }
        out.Close();
    }
    out.Close();
}

void FrameBinary(BinaryTokens& out, const XFrame& frame) {
    out.Open("Frame", frame.name);
    out.Open("FrameTransformMatrix");
    out.Floats(std::vector<float>(frame.transform.begin(), frame.transform.end()));
    out.Close();
    for (const XMesh& mesh : frame.meshes) MeshBinary(out, mesh);
    for (const XFrame& child : frame.children) FrameBinary(out, child);
    out.Close();
}

}  // namespace

std::string XText(const XScene& scene) {
    std::string out = "xof 0303txt 0032\n";
    for (const XFrame& frame : scene.frames) FrameText(out, frame);
    if (scene.ticksPerSecond > 0) out += "AnimTicksPerSecond { " + std::to_string(scene.ticksPerSecond) + "; }\n";
    for (const XAnimationSet& set : scene.sets) {
        out += "AnimationSet " + set.name + " {\n";
        for (const XAnimation& animation : set.animations) AnimationText(out, animation);
        out += "}\n";
    }
    return out;
}

std::vector<uint8_t> XBinary(const XScene& scene) {
    BinaryTokens out;
    for (const XFrame& frame : scene.frames) FrameBinary(out, frame);
    return out.Bytes();
}

XMesh XSquare(const std::string& name) {
    XMesh mesh;
    mesh.name = name;
    mesh.positions = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    mesh.faces = {{0, 3, 2}, {0, 2, 1}};
    mesh.normals = {{0, 0, -1}, {0, 0, -1}, {0, 0, -1}, {0, 0, -1}};
    mesh.texCoords = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    return mesh;
}

}  // namespace testsupport
