#pragma once
// The reader behind ReadXFileTemplates: objects, references and values, and one reader per
// template (frames in x_file_templates.cpp, meshes in x_file_mesh_templates.cpp, animations
// in x_file_animation_templates.cpp).
#include <cstdint>
#include <functional>
#include <map>
#include <span>
#include <string>

#include "platform/gfx/mesh/x_file_contents.h"
#include "platform/gfx/mesh/x_file_tokens.h"

namespace gfx {

class XTemplateReader {
public:
    XTemplateReader(std::span<const uint8_t> body, XFileFormat format, bool doubles);

    XFileContents ReadAll();

private:
    // An object's template, its name (or none) and where it begins.
    struct Head {
        std::string kind;
        std::string name;
        size_t start = 0;
    };
    struct Place {
        size_t start = 0;
        size_t size = 0;
    };
    // Reads the rest of an object whose head was read; false leaves it to be passed over.
    using ObjectReader = std::function<bool(XFileTokens&, const Head&)>;
    using ReferenceReader = std::function<void(const std::string&)>;

    // Objects and references.
    Head ReadHead(XFileTokens& tokens);
    void SkipBody(XFileTokens& tokens);
    // The objects and references inside an object, up to and with its closing brace.
    void Children(XFileTokens& tokens, const ObjectReader& readObject, const ReferenceReader& readReference);
    // References read their objects again with the same reader.
    void Children(XFileTokens& tokens, const ObjectReader& readObject);
    // What is left of an object whose fields were read: nothing but objects passed over.
    void NoMore(XFileTokens& tokens);
    std::string ReferenceName(XFileTokens& tokens);
    void Follow(const XFileTokens& from, const std::string& name, const ObjectReader& readObject);
    void Remember(const Head& head, const XFileTokens& tokens);

    // Values.
    double Number(XFileTokens& tokens);
    uint32_t Dword(XFileTokens& tokens);
    float Float(XFileTokens& tokens);
    std::string String(XFileTokens& tokens);
    Vec3 Vector(XFileTokens& tokens);
    Matrix MatrixValue(XFileTokens& tokens);
    // A count of items that take at least numbersEach numbers each, checked against the
    // bytes left.
    uint32_t Count(XFileTokens& tokens, uint64_t numbersEach);
    // Faces whose corners index fewer than limit items.
    XFileFaces Faces(XFileTokens& tokens, size_t limit);

    // Frames and the file.
    bool TopObject(XFileTokens& tokens, const Head& head, XFileContents& contents);
    XFileFrame Frame(XFileTokens& tokens, const Head& head);
    bool FrameChild(XFileTokens& tokens, const Head& head, XFileFrame& frame);

    // Meshes.
    XFileMesh Mesh(XFileTokens& tokens, const Head& head);
    bool MeshChild(XFileTokens& tokens, const Head& head, XFileMesh& mesh);
    void Normals(XFileTokens& tokens, XFileMesh& mesh);
    void TexCoords(XFileTokens& tokens, XFileMesh& mesh);
    void VertexColours(XFileTokens& tokens, XFileMesh& mesh);
    void MaterialList(XFileTokens& tokens, XFileMesh& mesh);
    void MaterialObject(XFileTokens& tokens, XFileMesh& mesh);
    EffectInstance Effect(XFileTokens& tokens);
    bool EffectParameter(XFileTokens& tokens, const Head& head, EffectInstance& effect);
    void SkinWeights(XFileTokens& tokens, XFileMesh& mesh);
    void DeclData(XFileTokens& tokens, XFileMesh& mesh);

    // Animations.
    XFileAnimationSet AnimationSet(XFileTokens& tokens, const Head& head);
    void Animation(XFileTokens& tokens, XFileAnimationSet& set);
    void AnimationKeys(XFileTokens& tokens, FrameAnimation& animation);

    std::span<const uint8_t> m_body;
    XFileFormat m_format;
    bool m_doubles;
    std::map<std::string, Place> m_named;
    size_t m_reread = 0;
    size_t m_depth = 0;
};

}  // namespace gfx
