/*
 * Turns a scene description into an X file by walking it depth first: frames with their meshes and
 * child frames, then the tick rate, then the animation sets. Two parallel sets of helpers do the
 * walk, one appending text to a string and one appending tokens to XBinaryTokens, so a change to
 * the layout of one usually needs its twin changed too. Compression is a separate step that takes
 * either finished file and deflates its body block by block. Counts come from the vectors as given
 * and nothing is checked for consistency, so a caller can describe a mismatched mesh.
 */
#include "tests/support/x_file_writer.h"

#include <zlib.h>

#include <algorithm>
#include <bit>
#include <cstdio>
#include <stdexcept>
#include <string_view>

namespace testsupport {

namespace {

// Always with a decimal point: the reader takes "1,0" for one number with a decimal comma.
std::string Number(float value) {
    // Nine significant digits bring a float back unchanged, and the # flag keeps trailing zeros,
    // so 1 becomes "1.00000000".
    char text[32];
    std::snprintf(text, sizeof text, "%#.9g", value);
    return text;
}

// Items separated by commas and closed by a semicolon, as X arrays are written.
template <typename Item, typename Write>
void List(std::string& out, const std::vector<Item>& items, Write write) {
    // Separators come on top of whatever the item writes itself, so a position ends in ";," or,
    // when last, in ";;". An empty list writes nothing, not even the closing semicolon.
    for (size_t i = 0; i < items.size(); ++i) {
        write(items[i]);
        out += i + 1 < items.size() ? ",\n" : ";\n";
    }
}

// Every value gets its own semicolon, as members of a structure do; callers add one more where the
// structure itself has to be closed.
template <size_t N>
std::string Fields(const std::array<float, N>& values) {
    std::string out;
    for (float value : values) out += Number(value) + ";";
    return out;
}

// The doubled semicolon at the end closes first the array of sixteen values and then the member
// that holds it.
std::string Matrix(const XMatrix& m) {
    std::string out;
    for (size_t i = 0; i < m.size(); ++i) out += Number(m[i]) + (i + 1 < m.size() ? "," : ";;");
    return out;
}

// The two faces of XSquare come out as "2;", "3;0,3,2;,", "3;0,2,1;;": the inner semicolon ends a
// face's indices, and List adds the separator.
void FaceList(std::string& out, const std::vector<std::vector<uint32_t>>& faces) {
    out += std::to_string(faces.size()) + ";\n";
    List(out, faces, [&](const std::vector<uint32_t>& face) {
        out += std::to_string(face.size()) + ";";
        for (size_t i = 0; i < face.size(); ++i) out += std::to_string(face[i]) + (i + 1 < face.size() ? "," : ";");
    });
}

// Nothing is escaped, so a quotation mark inside the text would end the string early.
std::string Quoted(const std::string& text) { return "\"" + text + "\";"; }

void EffectText(std::string& out, const XEffect& effect) {
    out += "EffectInstance {\n" + Quoted(effect.file) + "\n";
    for (const XEffectParam& param : effect.params) {
        switch (param.kind) {
            case XParamKind::String:
                out += "EffectParamString { " + Quoted(param.name) + " " + Quoted(param.text) + " }\n";
                break;
            case XParamKind::Dword:
                out += "EffectParamDWord { " + Quoted(param.name) + " " + std::to_string(param.dword) + "; }\n";
                break;
            case XParamKind::Floats:
                out += "EffectParamFloats { " + Quoted(param.name) + " " + std::to_string(param.floats.size()) + ";\n";
                List(out, param.floats, [&](float f) { out += Number(f); });
                out += "}\n";
                break;
        }
    }
    out += "}\n";
}

// The extra semicolons after the colours close the nested colour structures, whereas the power is
// a plain number with just one. Texture and effect are child objects and have to stay inside the
// material's braces.
void MaterialText(std::string& out, const XMaterial& material) {
    out += "Material {\n" + Fields(material.faceColour) + ";\n" + Number(material.power) + ";\n" +
           Fields(material.specular) + ";\n" + Fields(material.emissive) + ";\n";
    if (!material.texture.empty()) out += "TextureFilename { " + Quoted(material.texture) + " }\n";
    if (!material.effect.file.empty()) EffectText(out, material.effect);
    out += "}\n";
}

void MeshText(std::string& out, const XMesh& mesh) {
    out += "Mesh " + mesh.name + " {\n" + std::to_string(mesh.positions.size()) + ";\n";
    List(out, mesh.positions, [&](const std::array<float, 3>& p) { out += Fields(p); });
    FaceList(out, mesh.faces);
    if (!mesh.normals.empty()) {
        out += "MeshNormals {\n" + std::to_string(mesh.normals.size()) + ";\n";
        List(out, mesh.normals, [&](const std::array<float, 3>& n) { out += Fields(n); });
        // Normals have a face list of their own in the format. With one normal per position, the
        // mesh's faces index both.
        FaceList(out, mesh.faces);
        out += "}\n";
    }
    if (!mesh.texCoords.empty()) {
        out += "MeshTextureCoords {\n" + std::to_string(mesh.texCoords.size()) + ";\n";
        List(out, mesh.texCoords, [&](const std::array<float, 2>& t) { out += Fields(t); });
        out += "}\n";
    }
    if (!mesh.materials.empty()) {
        // The second count is the number of face indices given, not the number of faces, so the
        // two vectors must agree for a well-formed mesh. The materials follow as nested objects in
        // index order.
        out += "MeshMaterialList {\n" + std::to_string(mesh.materials.size()) + ";\n" +
               std::to_string(mesh.faceMaterials.size()) + ";\n";
        List(out, mesh.faceMaterials, [&](uint32_t index) { out += std::to_string(index); });
        for (const XMaterial& material : mesh.materials) MaterialText(out, material);
        out += "}\n";
    }
    if (!mesh.skin.empty()) {
        // The last number is the count of SkinWeights objects that follow; the first two are fixed
        // and do not depend on the weights given.
        out += "XSkinMeshHeader { 4; 12; " + std::to_string(mesh.skin.size()) + "; }\n";
        for (const XSkinWeights& weights : mesh.skin) {
            // A single count serves both lists, so weights needs as many entries as vertices for
            // the text to parse as intended.
            out += "SkinWeights {\n\"" + weights.bone + "\";\n" + std::to_string(weights.vertices.size()) + ";\n";
            List(out, weights.vertices, [&](uint32_t v) { out += std::to_string(v); });
            List(out, weights.weights, [&](float w) { out += Number(w); });
            out += Matrix(weights.offset) + "\n}\n";
        }
    }
    out += "}\n";
}

// Children are written before the closing brace, so nesting in the text carries the hierarchy and
// each transform stays relative to its parent.
void FrameText(std::string& out, const XFrame& frame) {
    out += "Frame " + frame.name + " {\nFrameTransformMatrix { " + Matrix(frame.transform) + " }\n";
    for (const XMesh& mesh : frame.meshes) MeshText(out, mesh);
    for (const XFrame& child : frame.children) FrameText(out, child);
    out += "}\n";
}

// The frame name in bare braces is a reference to a frame, not a new object. A last translation
// key at tick 0 reads "0;3;" and three comma-separated numbers, then ";;" from the key and one
// more ";" from List.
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

// Puts the counts and indices in one run, as the binary form has no separators between them:
// XSquare's faces give 2, 3, 0, 3, 2, 3, 0, 2, 1.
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

// Binary twin of EffectText, with the same order of members. A float parameter's count goes in an
// integer list of its own, ahead of the float list that has its own token count.
void EffectBinary(XBinaryTokens& out, const XEffect& effect) {
    out.Open("EffectInstance").QuotedString(effect.file);
    for (const XEffectParam& param : effect.params) {
        switch (param.kind) {
            case XParamKind::String:
                out.Open("EffectParamString").QuotedString(param.name).QuotedString(param.text).Close();
                break;
            case XParamKind::Dword:
                out.Open("EffectParamDWord").QuotedString(param.name).Ints({param.dword}).Close();
                break;
            case XParamKind::Floats:
                out.Open("EffectParamFloats").QuotedString(param.name);
                out.Ints({static_cast<uint32_t>(param.floats.size())}).Floats(param.floats).Close();
                break;
        }
    }
    out.Close();
}

void MaterialBinary(XBinaryTokens& out, const XMaterial& material) {
    out.Open("Material");
    // Neighbouring floats share a single list: four for the face colour, one power, three specular
    // and three emissive make eleven. Splitting or reordering them would change the token stream.
    std::vector<float> floats(material.faceColour.begin(), material.faceColour.end());
    floats.push_back(material.power);
    floats.insert(floats.end(), material.specular.begin(), material.specular.end());
    floats.insert(floats.end(), material.emissive.begin(), material.emissive.end());
    out.Floats(floats);
    if (!material.texture.empty()) out.Open("TextureFilename").QuotedString(material.texture).Close();
    if (!material.effect.file.empty()) EffectBinary(out, material.effect);
    out.Close();
}

// Members are grouped by number type: the vertex count leads the indices, and the offset matrix
// trails the weights. Three weighted vertices thus give a list of 4 integers and one of 19 floats.
void SkinBinary(XBinaryTokens& out, const XSkinWeights& weights) {
    out.Open("SkinWeights").QuotedString(weights.bone);
    std::vector<uint32_t> ints = {static_cast<uint32_t>(weights.vertices.size())};
    ints.insert(ints.end(), weights.vertices.begin(), weights.vertices.end());
    std::vector<float> floats = weights.weights;
    floats.insert(floats.end(), weights.offset.begin(), weights.offset.end());
    out.Ints(ints).Floats(floats).Close();
}

// Follows the order of MeshText, each optional part being left out under the same condition.
// Integer and float lists alternate where the member type changes, and the separators of the text
// form have no counterpart here.
void MeshBinary(XBinaryTokens& out, const XMesh& mesh) {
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
        // Both counts and the indices form one integer list, which must come before the nested
        // materials.
        std::vector<uint32_t> ints = {static_cast<uint32_t>(mesh.materials.size()),
                                      static_cast<uint32_t>(mesh.faceMaterials.size())};
        ints.insert(ints.end(), mesh.faceMaterials.begin(), mesh.faceMaterials.end());
        out.Ints(ints);
        for (const XMaterial& material : mesh.materials) MaterialBinary(out, material);
        out.Close();
    }
    if (!mesh.skin.empty()) out.Open("XSkinMeshHeader").Ints({4, 12, static_cast<uint32_t>(mesh.skin.size())}).Close();
    for (const XSkinWeights& weights : mesh.skin) SkinBinary(out, weights);
    out.Close();
}

void FrameBinary(XBinaryTokens& out, const XFrame& frame) {
    out.Open("Frame", frame.name);
    out.Open("FrameTransformMatrix");
    out.Floats(std::vector<float>(frame.transform.begin(), frame.transform.end()));
    out.Close();
    for (const XMesh& mesh : frame.meshes) MeshBinary(out, mesh);
    for (const XFrame& child : frame.children) FrameBinary(out, child);
    out.Close();
}

// The key type and key count share one list; each key then adds a list of its tick and value
// count, followed by its floats. The two closing calls end the key object and then the animation.
void AnimationBinary(XBinaryTokens& out, const XAnimation& animation) {
    out.Open("Animation").Reference(animation.frame).Open("AnimationKey");
    out.Ints({static_cast<uint32_t>(animation.type), static_cast<uint32_t>(animation.keys.size())});
    for (const XKey& key : animation.keys)
        out.Ints({key.tick, static_cast<uint32_t>(key.values.size())}).Floats(key.values);
    out.Close().Close();
}

// Writes the lowest byte first and drops bits above the requested width: 300 in two bytes is 2C
// 01, while 65536 would become zero. The width can be at most four.
void AppendLittle(std::vector<uint8_t>& out, uint32_t value, size_t bytes) {
    for (size_t i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// One block deflated on its own, with the block before it as the history it may refer to.
std::vector<uint8_t> Deflated(std::span<const uint8_t> block, std::span<const uint8_t> history) {
    // Negative window bits select a raw deflate stream, without the zlib header or checksum.
    z_stream stream{};
    if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::runtime_error("deflateInit2");
    // The dictionary has to be set before the first deflate call. Matches may reach back into it,
    // so a reader must have the previous block's output at hand to inflate this one.
    if (!history.empty()) deflateSetDictionary(&stream, history.data(), static_cast<uInt>(history.size()));
    // The bound covers the worst case, which lets a single call with Z_FINISH complete the stream;
    // any result but Z_STREAM_END counts as failure.
    std::vector<uint8_t> out(deflateBound(&stream, block.size()));
    // The cast is needed because zlib may declare next_in without const; deflate only reads the
    // input.
    stream.next_in = const_cast<Bytef*>(block.data());
    stream.avail_in = static_cast<uInt>(block.size());
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    const int result = deflate(&stream, Z_FINISH);
    out.resize(out.size() - stream.avail_out);
    // The stream is released before the result is tested, so the throw below does not leak its
    // state.
    deflateEnd(&stream);
    if (result != Z_STREAM_END) throw std::runtime_error("deflate");
    return out;
}

}  // namespace

XBinaryTokens::XBinaryTokens(XFloatSize floats) : m_floats(floats) {
    // The last four characters announce the float width, which must match what Floats writes for
    // m_floats. Both headers are sixteen bytes long.
    const std::string_view header = floats == XFloatSize::Bits64 ? "xof 0303bin 0064" : "xof 0303bin 0032";
    m_bytes.assign(header.begin(), header.end());
}

XBinaryTokens& XBinaryTokens::Open(std::string_view kind, std::string_view name) {
    Text(Name, kind);
    if (!name.empty()) Text(Name, name);
    return Word(OpenBrace);
}

XBinaryTokens& XBinaryTokens::Close() { return Word(CloseBrace); }

// Unlike Open, no template name comes before the brace, which is what marks this as a reference.
XBinaryTokens& XBinaryTokens::Reference(std::string_view name) { return Word(OpenBrace).Text(Name, name).Close(); }

XBinaryTokens& XBinaryTokens::Ints(const std::vector<uint32_t>& values) {
    Word(IntegerList).Dword(static_cast<uint32_t>(values.size()));
    for (uint32_t value : values) Dword(value);
    return *this;
}

XBinaryTokens& XBinaryTokens::Floats(const std::vector<float>& values) {
    // The count is of values, not of 32-bit words, so it is the same for both widths.
    Word(FloatList).Dword(static_cast<uint32_t>(values.size()));
    for (float value : values) {
        if (m_floats == XFloatSize::Bits32) {
            Dword(std::bit_cast<uint32_t>(value));
        } else {
            // Widening a float to a double is exact. The low half goes first to give a
            // little-endian double: 1.0 is written as 0 and then 0x3FF00000.
            const auto bits = std::bit_cast<uint64_t>(static_cast<double>(value));
            Dword(static_cast<uint32_t>(bits)).Dword(static_cast<uint32_t>(bits >> 32));
        }
    }
    return *this;
}

// The string is followed by a semicolon token as a separator, which names written through Text do
// not get.
XBinaryTokens& XBinaryTokens::QuotedString(std::string_view text) { return Text(String, text).Word(Semicolon); }

XBinaryTokens& XBinaryTokens::Word(uint16_t value) {
    AppendLittle(m_bytes, value, 2);
    return *this;
}

XBinaryTokens& XBinaryTokens::Dword(uint32_t value) {
    AppendLittle(m_bytes, value, 4);
    return *this;
}

// The length is a byte count, and the characters follow with no terminator or padding.
XBinaryTokens& XBinaryTokens::Text(Token token, std::string_view text) {
    Word(token).Dword(static_cast<uint32_t>(text.size()));
    m_bytes.insert(m_bytes.end(), text.begin(), text.end());
    return *this;
}

// Frames come first, so the names that animations refer to have already been defined.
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

// Keeps the object order of XText, so one scene can be compared across both forms. A tick rate of
// zero or below writes no object, so the cast to unsigned never sees a negative number.
std::vector<uint8_t> XBinary(const XScene& scene, XFloatSize floats) {
    XBinaryTokens out(floats);
    for (const XFrame& frame : scene.frames) FrameBinary(out, frame);
    if (scene.ticksPerSecond > 0)
        out.Open("AnimTicksPerSecond").Ints({static_cast<uint32_t>(scene.ticksPerSecond)}).Close();
    for (const XAnimationSet& set : scene.sets) {
        out.Open("AnimationSet", set.name);
        for (const XAnimation& animation : set.animations) AnimationBinary(out, animation);
        out.Close();
    }
    return out.Bytes();
}

std::vector<uint8_t> XCompressed(std::span<const uint8_t> file, size_t blockSize) {
    constexpr size_t kHeader = 16;
    // The header stays uncompressed and is copied, so the file must hold at least sixteen bytes.
    std::vector<uint8_t> out(file.begin(), file.begin() + kHeader);
    const bool text = std::string_view(reinterpret_cast<const char*>(file.data()) + 8, 4) == "txt ";
    // Just the four format characters change; the version before them and the float size after
    // them are kept.
    std::copy_n(text ? "tzip" : "bzip", 4, out.begin() + 8);
    // This is the whole uncompressed size, with the sixteen header bytes included.
    AppendLittle(out, static_cast<uint32_t>(file.size()), 4);
    std::span<const uint8_t> history;
    // A file of 70000 bytes has a body of 69984, cut into blocks of 32768, 32768 and 4448. The
    // block size must be above zero or the loop would not advance.
    for (size_t at = kHeader; at < file.size(); at += blockSize) {
        const std::span<const uint8_t> block = file.subspan(at, std::min(blockSize, file.size() - at));
        const std::vector<uint8_t> deflated = Deflated(block, history);
        // Sizes are stored in two bytes, so a block and its deflated form with the two marker
        // bytes must each stay below 65536.
        AppendLittle(out, static_cast<uint32_t>(block.size()), 2);
        // The extra two bytes are the "CK" marker, which counts as part of the compressed block.
        AppendLittle(out, static_cast<uint32_t>(deflated.size() + 2), 2);
        out.push_back('C');
        out.push_back('K');
        out.insert(out.end(), deflated.begin(), deflated.end());
        // History is the uncompressed block, viewed in the caller's file rather than copied. The
        // first block has none.
        history = block;
    }
    return out;
}

std::vector<uint8_t> XCompressed(std::string_view text, size_t blockSize) {
    return XCompressed(std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()), blockSize);
}

XMesh XSquare(const std::string& name) {
    XMesh mesh;
    mesh.name = name;
    mesh.positions = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    // Both triangles wind so that the cross product of their edges points towards -z, in agreement
    // with the normals. The v coordinate runs against y: corners at y = 0 have v = 1.
    mesh.faces = {{0, 3, 2}, {0, 2, 1}};
    mesh.normals = {{0, 0, -1}, {0, 0, -1}, {0, 0, -1}, {0, 0, -1}};
    mesh.texCoords = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    return mesh;
}

}  // namespace testsupport
