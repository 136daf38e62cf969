// The mesh templates: positions and faces, normals, texture coordinates, vertex colours,
// materials with their textures and effect instances, skin weights and extra vertex data.
#include <bit>
#include <iterator>

#include "platform/gfx/mesh/x_file_template_reader.h"

namespace gfx {

namespace {

// The bytes of each stored vertex element type, by type number; the mesh layer takes the
// first six, the rest are carried in the data and left out of the mesh.
constexpr uint32_t kStoredTypeSizes[] = {4, 8, 12, 16, 4, 4, 4, 8, 4, 4, 8, 4, 8, 4, 4, 4, 8};
// DeclData casts stored type numbers up to this one straight to DeclType, so the two numberings
// must agree.
constexpr uint32_t kLastMeshType = static_cast<uint32_t>(DeclType::UByte4);
constexpr DeclUsage kMeshUsages[] = {DeclUsage::Position, DeclUsage::BlendWeight, DeclUsage::BlendIndices,
                                     DeclUsage::Normal,   DeclUsage::TexCoord,    DeclUsage::Tangent,
                                     DeclUsage::Binormal, DeclUsage::Color};

// Takes the raw number from the file, so that DeclData casts to DeclUsage only after a match here.
bool IsMeshUsage(uint32_t usage) {
    for (DeclUsage known : kMeshUsages) {
        if (static_cast<uint32_t>(known) == usage) return true;
    }
    return false;
}

// Puts the low byte first whatever the byte order of the machine: 0x01020304 is appended as 04 03
// 02 01.
void AppendLittle(std::vector<uint8_t>& out, uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<uint8_t>(value >> shift));
}

}  // namespace

// Positions and faces are read before the children because the child readers check their counts
// and indices against them.
XFileMesh XTemplateReader::Mesh(XFileTokens& tokens, const Head& head) {
    XFileMesh mesh;
    mesh.name = head.name;
    // Three numbers per position, so a count of 1000 is refused unless the bytes left can hold
    // 3000 numbers; the reserve below relies on that.
    const uint32_t count = Count(tokens, 3);
    mesh.positions.reserve(count);
    for (uint32_t v = 0; v < count; ++v) mesh.positions.push_back(Vector(tokens));
    mesh.faces = Faces(tokens, mesh.positions.size());
    Children(tokens, [&](XFileTokens& inner, const Head& child) { return MeshChild(inner, child, mesh); });
    return mesh;
}

// A branch that takes an object must read it through its closing brace. False has to be returned
// before any token is taken, since SkipBody then expects to stand just after the opening brace.
bool XTemplateReader::MeshChild(XFileTokens& tokens, const Head& head, XFileMesh& mesh) {
    if (head.kind == "MeshNormals") {
        Normals(tokens, mesh);
    } else if (head.kind == "MeshTextureCoords") {
        TexCoords(tokens, mesh);
    } else if (head.kind == "MeshVertexColors") {
        VertexColours(tokens, mesh);
    } else if (head.kind == "MeshMaterialList") {
        MaterialList(tokens, mesh);
    } else if (head.kind == "SkinWeights") {
        SkinWeights(tokens, mesh);
    } else if (head.kind == "DeclData") {
        DeclData(tokens, mesh);
    } else {
        return false;
    }
    return true;
}

// Normals have their own count and their own corner indices, so there may be more or fewer of them
// than positions. A second MeshNormals replaces the first.
void XTemplateReader::Normals(XFileTokens& tokens, XFileMesh& mesh) {
    const uint32_t count = Count(tokens, 3);
    mesh.normals.clear();
    mesh.normals.reserve(count);
    for (uint32_t n = 0; n < count; ++n) mesh.normals.push_back(Vector(tokens));
    mesh.normalFaces = Faces(tokens, mesh.normals.size());
    // Only the corner counts must agree, not the indices: with sizes {3, 4} in both, corner 5 of
    // normalFaces gives the normal for corner 5 of faces.
    if (mesh.normalFaces.sizes != mesh.faces.sizes) tokens.Damaged("the normals' faces are not the mesh's faces");
    NoMore(tokens);
}

// Unlike normals, these are matched to positions by index alone, hence the strict count.
void XTemplateReader::TexCoords(XFileTokens& tokens, XFileMesh& mesh) {
    const uint32_t count = Count(tokens, 2);
    if (count != mesh.positions.size()) tokens.Damaged("texture coordinates not one per vertex");
    mesh.texCoords.clear();
    mesh.texCoords.reserve(count);
    for (uint32_t t = 0; t < count; ++t) {
        const float u = Float(tokens);
        mesh.texCoords.push_back({u, Float(tokens)});
    }
    NoMore(tokens);
}

// Each entry is a vertex index and four channels. Entries are kept in file order, so vertices may
// be left out, repeated or out of order.
void XTemplateReader::VertexColours(XFileTokens& tokens, XFileMesh& mesh) {
    const uint32_t count = Count(tokens, 5);
    mesh.colours.clear();
    mesh.colours.reserve(count);
    for (uint32_t c = 0; c < count; ++c) {
        XFileVertexColour colour{Dword(tokens), {}};
        if (colour.vertex >= mesh.positions.size()) tokens.Damaged("a vertex colour past the vertices");
        colour.colour.r = Float(tokens);
        colour.colour.g = Float(tokens);
        colour.colour.b = Float(tokens);
        colour.colour.a = Float(tokens);
        mesh.colours.push_back(colour);
    }
    NoMore(tokens);
}

void XTemplateReader::MaterialList(XFileTokens& tokens, XFileMesh& mesh) {
    Dword(tokens);  // the materials are counted as they come
    const uint32_t count = Count(tokens, 1);
    mesh.faceMaterials.clear();
    mesh.faceMaterials.reserve(count);
    for (uint32_t f = 0; f < count; ++f) mesh.faceMaterials.push_back(Dword(tokens));
    // Both lists are emptied together because MaterialObject adds to both, and a second material
    // list replaces the first.
    mesh.materials.clear();
    mesh.effects.clear();
    Children(tokens, [&](XFileTokens& inner, const Head& child) {
        // A Material at the top of the file is passed over there but remembered, so a reference to
        // it from this list reads it here.
        if (child.kind != "Material") return false;
        MaterialObject(inner, mesh);
        return true;
    });
    // This has to wait until the children are read, when the number of materials is known. Without
    // materials, even index 0 is damage.
    for (uint32_t index : mesh.faceMaterials) {
        if (index >= mesh.materials.size()) tokens.Damaged("a face's material past the materials");
    }
}

// Adds exactly one material and one effect, so that materials[i] and effects[i] belong together; a
// material without an EffectInstance gets a default one.
void XTemplateReader::MaterialObject(XFileTokens& tokens, XFileMesh& mesh) {
    Material material;
    MaterialColours& colours = material.colours;
    // Braces evaluate their elements from left to right, which keeps the calls in file order;
    // function arguments would not promise that.
    colours.diffuse = {Float(tokens), Float(tokens), Float(tokens), Float(tokens)};
    colours.power = Float(tokens);
    // Specular and emissive have three numbers in the file, so alpha is filled in as 1. The fixed
    // part is 4 + 1 + 3 + 3 = 11 numbers.
    colours.specular = {Float(tokens), Float(tokens), Float(tokens), 1.0f};
    colours.emissive = {Float(tokens), Float(tokens), Float(tokens), 1.0f};
    EffectInstance effect;
    Children(tokens, [&](XFileTokens& inner, const Head& child) {
        if (child.kind == "TextureFilename") {
            material.textureFilename = String(inner);
            NoMore(inner);
        } else if (child.kind == "EffectInstance") {
            effect = Effect(inner);
        } else {
            return false;
        }
        return true;
    });
    mesh.materials.push_back(std::move(material));
    mesh.effects.push_back(std::move(effect));
}

EffectInstance XTemplateReader::Effect(XFileTokens& tokens) {
    EffectInstance effect;
    effect.effectFilename = String(tokens);
    Children(tokens, [&](XFileTokens& inner, const Head& child) { return EffectParameter(inner, child, effect); });
    return effect;
}

// Turns each kind of parameter into a name, a type and raw bytes. The name is read inside the
// branches so that an unknown kind is left untouched for SkipBody.
bool XTemplateReader::EffectParameter(XFileTokens& tokens, const Head& head, EffectInstance& effect) {
    EffectDefault value;
    if (head.kind == "EffectParamString") {
        value.parameterName = String(tokens);
        value.type = EffectDefaultType::String;
        const std::string text = String(tokens);
        value.value.assign(text.begin(), text.end());
        // The closing zero is part of the value, so "abc" takes four bytes.
        value.value.push_back(0);
    } else if (head.kind == "EffectParamDWord") {
        value.parameterName = String(tokens);
        value.type = EffectDefaultType::Dword;
        AppendLittle(value.value, Dword(tokens));
    } else if (head.kind == "EffectParamFloats") {
        value.parameterName = String(tokens);
        value.type = EffectDefaultType::Floats;
        const uint32_t count = Count(tokens, 1);
        value.value.reserve(static_cast<size_t>(count) * 4);
        // The bit pattern is stored, not a converted number: 1.0f is 0x3F800000 and goes in as 00
        // 00 80 3F.
        for (uint32_t f = 0; f < count; ++f) AppendLittle(value.value, std::bit_cast<uint32_t>(Float(tokens)));
    } else {
        return false;
    }
    NoMore(tokens);
    effect.defaults.push_back(std::move(value));
    return true;
}

// One object describes one bone, so results are added to mesh.skin rather than replacing it. All
// vertex indices come first, then all weights, then the matrix; weights[i] belongs to vertices[i].
void XTemplateReader::SkinWeights(XFileTokens& tokens, XFileMesh& mesh) {
    XFileSkinWeights skin;
    skin.bone = String(tokens);
    const uint32_t count = Count(tokens, 2);
    skin.vertices.reserve(count);
    for (uint32_t w = 0; w < count; ++w) {
        skin.vertices.push_back(Dword(tokens));
        if (skin.vertices.back() >= mesh.positions.size()) tokens.Damaged("a skin weight's vertex past the vertices");
    }
    skin.weights.reserve(count);
    for (uint32_t w = 0; w < count; ++w) skin.weights.push_back(Float(tokens));
    skin.offset = MatrixValue(tokens);
    NoMore(tokens);
    mesh.skin.push_back(std::move(skin));
}

// Builds the vertex layout first, then checks that the data is exactly one such vertex per
// position. The bytes are kept as stored, including elements the mesh does not take.
void XTemplateReader::DeclData(XFileTokens& tokens, XFileMesh& mesh) {
    XFileDeclData data;
    const uint32_t elements = Count(tokens, 4);
    for (uint32_t e = 0; e < elements; ++e) {
        const uint32_t type = Dword(tokens);
        const uint32_t method = Dword(tokens);
        const uint32_t usage = Dword(tokens);
        const uint32_t usageIndex = Dword(tokens);
        // Must come before the size table is indexed with type below.
        if (type >= std::size(kStoredTypeSizes)) tokens.Damaged("an unknown vertex element type");
        if (type <= kLastMeshType && IsMeshUsage(usage) && usageIndex <= UINT8_MAX) {
            if (FindElement(data.elements, static_cast<DeclUsage>(usage), static_cast<uint8_t>(usageIndex)) != nullptr)
                tokens.Damaged("a vertex element twice");
            // Room is left for the position, normal, colour and texture coordinate of the mesh.
            if (data.elements.size() + 4 >= kMaxDeclarationElements) tokens.Damaged("too many vertex elements");
            // The offset is the total of the elements before this one; the check at the end of
            // each round keeps it within 16 bits.
            data.elements.push_back({0, static_cast<uint16_t>(data.storedVertexSize), static_cast<DeclType>(type),
                                     static_cast<uint8_t>(method), static_cast<DeclUsage>(usage),
                                     static_cast<uint8_t>(usageIndex)});
        }
        // Elements left out still count, or later offsets would be wrong. Types 2, 6 and 1 take
        // 12, 4 and 8 bytes: type 6 is left out, type 1 lands at offset 16, and the vertex is 24
        // bytes.
        data.storedVertexSize += kStoredTypeSizes[type];
        if (data.storedVertexSize > UINT16_MAX) tokens.Damaged("vertex data too large for a vertex");
    }
    const uint32_t words = Count(tokens, 1);
    // Both products are 64-bit so that they cannot wrap. Vertices of 24 bytes and 100 positions
    // need exactly 600 words.
    if (static_cast<uint64_t>(words) * 4 != static_cast<uint64_t>(data.storedVertexSize) * mesh.positions.size())
        tokens.Damaged("the vertex data does not fit the vertices");
    data.bytes.reserve(static_cast<size_t>(words) * 4);
    for (uint32_t w = 0; w < words; ++w) AppendLittle(data.bytes, Dword(tokens));
    NoMore(tokens);
    mesh.declData = std::move(data);
}

}  // namespace gfx
