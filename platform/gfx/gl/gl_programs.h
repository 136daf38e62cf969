#pragma once
// The built-in GLSL programs that draw in place of the fixed-function pipeline and of effect
// passes without shaders of their own (or whose shaders do not compile), and the values one
// draw gives them.
#include <epoxy/gl.h>

#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/gfx/device/light.h"
#include "platform/gfx/math/math_matrix.h"
#include "platform/gfx/math/viewport.h"

namespace gfx {

enum class GlProgramKind : uint32_t {
    // Lit or unlit, textured or not, with fog and a shadow map when asked.
    Scene = 0,
    // The depth seen from a light, written as a colour.
    ShadowDepth = 1,
    // A cube map sampled in the direction of each position.
    SkyBox = 2,
};

constexpr size_t kGlMaxLights = 8;
// Matrices of a skinning palette.
constexpr size_t kGlMaxBones = 26;
// Weights a blended vertex carries; the last influence takes what they leave.
constexpr int32_t kGlMaxBlendWeights = 3;

// Texture units of the programs.
constexpr GLenum kGlTextureUnit = 0;
constexpr GLenum kGlShadowUnit = 1;
constexpr GLenum kGlCubeUnit = 2;

enum class GlLightKind : uint32_t { Directional = 0, Point = 1, Spot = 2 };

// A light in view space.
struct GlLight {
    GlLightKind kind = GlLightKind::Directional;
    Vec3 position{};
    Vec3 direction{0.0f, 0.0f, 1.0f};  // the way it shines
    ColourValue diffuse;
    ColourValue ambient;
    float range = 0.0f;  // 0: no limit
    float attenuation[3] = {1.0f, 0.0f, 0.0f};
    float cosInner = 1.0f;  // of half the cone angles
    float cosOuter = 0.0f;
    float falloff = 1.0f;
};

struct GlDrawValues {
    GlProgramKind program = GlProgramKind::Scene;
    // Positions in target pixels (x, y, z, reciprocal w) rather than through the matrices.
    bool pretransformed = false;
    // Half a pixel puts pixel centres where the game's pictures expect them; sprites, which
    // place their texels on pixels themselves, draw without it.
    float pixelShift = 0.5f;
    Viewport viewport{0, 0, 1, 1, 0.0f, 1.0f};
    Matrix worldViewProj = MatrixIdentity();
    Matrix worldView = MatrixIdentity();
    bool textured = false;
    // Texture stage 0 selects the texture's colour alone: no lighting or vertex colour reaches it.
    bool textureColourOnly = false;
    // Wholly transparent fragments write nothing (the alpha test of a copying sprite batch).
    bool discardTransparent = false;
    bool lighting = false;
    bool hasNormal = false;
    // Lights reach vertices without normals in full (effects) rather than not at all.
    bool litWithoutNormal = false;
    bool fadeToRange = false;
    ColourValue materialDiffuse{1.0f, 1.0f, 1.0f, 1.0f};
    ColourValue materialAmbient;
    ColourValue materialEmissive;
    ColourValue ambient;
    std::vector<GlLight> lights;
    bool fog = false;
    float fogStart = 0.0f;
    float fogEnd = 1.0f;
    ColourValue fogColour;
    bool shadowed = false;
    Matrix viewToLightProj = MatrixIdentity();
    // Skinned: each vertex goes to view space through the palette's matrices its blend
    // indices name, mixed by its weights, then through the projection alone.
    std::vector<Matrix> palette;  // empty for none
    int32_t blendWeights = 0;     // weights read from the vertex
    Matrix projection = MatrixIdentity();
};

// What a draw needs of the built-in program; each combination is a variant of its own, so
// that a sprite's program holds no lighting, fog, shadow or skinning.
struct GlProgramKey {
    GlProgramKind program = GlProgramKind::Scene;
    bool pretransformed = false;
    bool skinned = false;
    bool textured = false;
    bool textureColourOnly = false;
    bool lighting = false;
    bool fog = false;
    bool shadowed = false;
    bool discardTransparent = false;
    // The material's diffuse colour multiplies the vertex colour: left out while it is white
    // and unlit, as a product by one changes no bits.
    bool tinted = false;

    static GlProgramKey Of(const GlDrawValues& values);
    uint32_t Bits() const;
};

class GlPrograms {
public:
    void Release();

    // Makes the draw's variant current, built on its first use, and gives it the values it
    // reads; false, drawing nothing, when the variant cannot be built.
    bool Use(const GlDrawValues& values);

private:
    struct Locations {
        GLint viewport, pixelShift, worldViewProj, worldView;
        GLint hasNormal, litWithoutNormal, fadeToRange;
        GLint materialDiffuse, materialAmbient, materialEmissive, ambient;
        GLint lightCount, lightPosition, lightDirection, lightDiffuse, lightAmbient, lightAttenuation, lightCone;
        GLint fogColour, fogRange, viewToLightProj;
        GLint blendWeights, palette, projection;
    };
    struct GlProgram {
        GLuint name = 0;
        Locations at{};
    };

    // Null for a variant that does not build; it is not tried again.
    const GlProgram* Find(const GlProgramKey& key);
    static Locations Locate(GLuint program);
    static void SetLighting(const Locations& at, const GlDrawValues& values);
    static void SetLights(const Locations& at, const std::vector<GlLight>& lights);
    static void SetSkinning(const Locations& at, const GlDrawValues& values);

    std::unordered_map<uint32_t, GlProgram> m_programs;
};

}  // namespace gfx
