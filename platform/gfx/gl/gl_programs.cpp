/*
 * Holds the built-in shaders and draws with variants of them, each compiled when a draw first
 * needs it. Use reduces the draw's values to a GlProgramKey, Find fetches or links the variant for
 * that key, and the uniforms the variant reads are then uploaded. The key's flags become macros
 * ahead of the shared GLSL, so key, macros and uploads must agree: a flag missing from one of them
 * gives a draw the wrong shader or leftover values. The calls need the OpenGL context to be
 * current.
 */
#include "platform/gfx/gl/gl_programs.h"

#include <algorithm>

#include "platform/gfx/gl/gl_program_link.h"
#include "platform/gfx/gl/gl_shader_translator.h"

namespace gfx {

namespace {

// This text compiles only behind the header made in Link, which supplies the version line, MODE,
// BONES and the flags. A skinned vertex goes through uProjection alone, as its palette has already
// taken it to view space. With uBlendWeights at 2 and weights 0.5 and 0.3, the third bone gets the
// remaining 0.2; with 0, the first bone gets everything. In MODE 2, xyww makes depth equal w,
// which puts the cube on the far plane behind the scene.
constexpr const char* kVertexSource = R"(
layout(location = 0) in vec4 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColour;
layout(location = 3) in vec2 aTexCoord0;
layout(location = 5) in vec4 aBlendWeight;
layout(location = 6) in vec4 aBlendIndices;

// Matrices for row vectors, given untransposed: M * v here is v * M there.
uniform mat4 uWorldViewProj;
uniform mat4 uWorldView;
uniform int uBlendWeights;
uniform mat4 uPalette[BONES];
uniform mat4 uProjection;

out vec4 vColour;
out vec2 vTexCoord0;
out vec3 vViewPosition;
out vec3 vViewNormal;
out vec2 vDepth;
out vec3 vDirection;

mat4 Bone(int i) { return uPalette[clamp(int(aBlendIndices[i] + 0.5), 0, BONES - 1)]; }

// The view-space position and normal through the palette; the last influence takes the
// weight the others leave.
void Skin(out vec4 position, out vec3 normal) {
    position = vec4(0.0);
    normal = vec3(0.0);
    float rest = 1.0;
    for (int i = 0; i <= uBlendWeights; ++i) {
        float weight = i < uBlendWeights ? aBlendWeight[i] : rest;
        rest -= weight;
        mat4 bone = Bone(i);
        position += weight * (bone * aPosition);
        normal += weight * (mat3(bone) * aNormal);
    }
}

void main() {
    vColour = aColour;
    vTexCoord0 = aTexCoord0;
    vDirection = aPosition.xyz;
    if (uPretransformed) {
        gl_Position = zovk_FromPixels(aPosition);
        vDepth = vec2(aPosition.z, 1.0);
        vViewPosition = vec3(0.0);
        vViewNormal = vec3(0.0);
        return;
    }
    vec4 view = uWorldView * aPosition;
    vec3 normal = mat3(uWorldView) * aNormal;
    if (uSkinned) Skin(view, normal);
    vec4 clip = uSkinned ? uProjection * view : uWorldViewProj * aPosition;
#if MODE == 2
    clip = clip.xyww;
#endif
    vDepth = clip.zw;
    vViewPosition = view.xyz;
    vViewNormal = normal;
    gl_Position = zovk_FromClip(clip);
}
)";

// The w of uLightCone selects the kind: 0 has only a direction, 2 adds the cone, and other values
// shine from a point. A range of 0 means no limit; with uFadeToRange, a light of range 100 gives
// 0.75 at distance 25. Between cone cosines 0.9 and 0.7, a cosine of 0.8 with falloff 1 gives half
// strength. Fog from 10 to 50 leaves 0.75 of the colour at depth 20, and an empty fog range leaves
// all of it. The small offset in Shadow keeps a surface from shadowing itself. The light arrays'
// literal 8 must match kGlMaxLights.
constexpr const char* kFragmentSource = R"(
in vec4 vColour;
in vec2 vTexCoord0;
in vec3 vViewPosition;
in vec3 vViewNormal;
in vec2 vDepth;
in vec3 vDirection;

out vec4 fragColour;

uniform sampler2D uTexture;
uniform sampler2D uShadowMap;
uniform samplerCube uCube;
uniform bool uHasNormal;
uniform bool uLitWithoutNormal;
uniform bool uFadeToRange;
uniform vec4 uMaterialDiffuse;
uniform vec4 uMaterialAmbient;
uniform vec4 uMaterialEmissive;
uniform vec4 uAmbient;
uniform int uLightCount;
uniform vec4 uLightPosition[8];
uniform vec4 uLightDirection[8];
uniform vec4 uLightDiffuse[8];
uniform vec4 uLightAmbient[8];
uniform vec4 uLightAttenuation[8];  // range, constant, linear, quadratic
uniform vec4 uLightCone[8];  // cosines of the inner and outer half angles, falloff, kind
uniform vec3 uFogColour;
uniform vec2 uFogRange;
uniform mat4 uViewToLightProj;

float Spot(int i, vec3 toLight) {
    vec4 cone = uLightCone[i];
    float rho = dot(-toLight, uLightDirection[i].xyz);
    if (rho <= cone.y) return 0.0;
    if (rho >= cone.x || cone.x <= cone.y) return 1.0;
    return pow((rho - cone.y) / (cone.x - cone.y), max(cone.z, 0.0));
}

// Reach and strength of a light at this point; 0 outside its range.
float Reach(int i, out vec3 toLight) {
    if (uLightCone[i].w == 0.0) {
        toLight = -uLightDirection[i].xyz;
        return 1.0;
    }
    vec3 offset = uLightPosition[i].xyz - vViewPosition;
    float distance = length(offset);
    toLight = offset / max(distance, 1e-6);
    vec4 a = uLightAttenuation[i];
    if (a.x > 0.0 && distance > a.x) return 0.0;
    float strength = 1.0;
    if (uFadeToRange) {
        strength = a.x > 0.0 ? 1.0 - distance / a.x : 1.0;
    } else {
        float divisor = a.y + a.z * distance + a.w * distance * distance;
        strength = divisor > 0.0 ? 1.0 / divisor : 1.0;
    }
    return uLightCone[i].w == 2.0 ? strength * Spot(i, toLight) : strength;
}

vec4 Lit(vec4 diffuse) {
    vec3 normal = uHasNormal ? normalize(vViewNormal) : vec3(0.0);
    vec3 colour = uMaterialEmissive.rgb + uAmbient.rgb * uMaterialAmbient.rgb;
    for (int i = 0; i < uLightCount; ++i) {
        vec3 toLight;
        float reach = Reach(i, toLight);
        float facing = uHasNormal ? max(dot(normal, toLight), 0.0) : (uLitWithoutNormal ? 1.0 : 0.0);
        colour += reach * (uLightAmbient[i].rgb * uMaterialAmbient.rgb + uLightDiffuse[i].rgb * diffuse.rgb * facing);
    }
    return vec4(colour, diffuse.a);
}

// Points the light's depth map shows behind something nearer take a third of the light.
float Shadow() {
    vec4 light = uViewToLightProj * vec4(vViewPosition, 1.0);
    vec2 uv = 0.5 * light.xy / light.w + vec2(0.5);
    uv.y = 1.0 - uv.y;
    return texture(uShadowMap, uv).r + 0.00005 < light.z / light.w ? 0.3 : 1.0;
}

void main() {
#if MODE == 1
    fragColour = vec4(vDepth.x / vDepth.y);
#elif MODE == 2
    fragColour = texture(uCube, vDirection);
#else
    vec4 diffuse = uTinted ? uMaterialDiffuse * vColour : vColour;
    vec4 colour = uLighting ? Lit(diffuse) : diffuse;
    if (uTextured) {
        vec4 texel = texture(uTexture, vTexCoord0);
        colour = uTextureColourOnly ? vec4(texel.rgb, colour.a * texel.a) : colour * texel;
    }
    if (uDiscardTransparent && colour.a < 0.5 / 255.0) discard;
    if (uShadowed) colour.rgb *= Shadow();
    if (uFog) {
        float span = uFogRange.y - uFogRange.x;
        float f = span > 0.0 ? clamp((uFogRange.y - vViewPosition.z) / span, 0.0, 1.0) : 1.0;
        colour.rgb = mix(uFogColour, colour.rgb, f);
    }
    fragColour = colour;
#endif
}
)";

bool IsWhite(const ColourValue& c) { return c.r == 1.0f && c.g == 1.0f && c.b == 1.0f && c.a == 1.0f; }

const char* Flag(bool on) { return on ? "true" : "false"; }

// What a variant leaves out is fixed at compile time, so its shaders hold only what it draws.
GLuint Link(const GlProgramKey& key) {
    // The version line has to come first in GLSL, so this header precedes everything else. The
    // flags replace whole tokens only, so defining uFog leaves uFogColour and uFogRange alone.
    const std::string header = std::string("#version 330 core\n#define MODE ") +
                               std::to_string(static_cast<uint32_t>(key.program)) + "\n#define BONES " +
                               std::to_string(kGlMaxBones) + "\n#define uPretransformed " + Flag(key.pretransformed) +
                               "\n#define uSkinned " + Flag(key.skinned) + "\n#define uTextured " +
                               Flag(key.textured) + "\n#define uTextureColourOnly " +
                               Flag(key.textureColourOnly) + "\n#define uLighting " + Flag(key.lighting) + "\n#define uFog " +
                               Flag(key.fog) + "\n#define uShadowed " + Flag(key.shadowed) +
                               "\n#define uDiscardTransparent " + Flag(key.discardTransparent) +
                               "\n#define uTinted " + Flag(key.tinted) + "\n";
    // No error text is collected, so a failed variant shows only as a program name of 0.
    return GlLinkProgram(header + kGlClipSpaceFunctions + kVertexSource, header + kFragmentSource, nullptr);
}

void SetColour(GLint location, const ColourValue& colour) { glUniform4f(location, colour.r, colour.g, colour.b, colour.a); }

// The rows go in as OpenGL's columns, which is the transpose the shaders' M * v order relies on;
// GL_TRUE here would undo it.
void SetMatrix(GLint location, const Matrix& matrix) { glUniformMatrix4fv(location, 1, GL_FALSE, &matrix.m[0][0]); }

}  // namespace

GlProgramKey GlProgramKey::Of(const GlDrawValues& values) {
    GlProgramKey key;
    key.program = values.program;
    key.pretransformed = values.pretransformed;
    key.skinned = !values.palette.empty();
    key.textured = values.textured;
    // Without a texture this flag changes nothing in the shader, so it is cleared to keep equal
    // shaders under one key.
    key.textureColourOnly = values.textured && values.textureColourOnly;
    key.lighting = values.lighting;
    key.fog = values.fog;
    key.shadowed = values.shadowed;
    key.discardTransparent = values.discardTransparent;
    // An unlit draw with a white material skips the multiplication by one. Lit draws always count
    // as tinted, so a change of material colour does not split them into two variants.
    key.tinted = values.lighting || !IsWhite(values.materialDiffuse);
    return key;
}

// Each flag has its own bit and the program takes bits 8 and 9, so its value must stay below 4 or
// it runs into tinted. A lit, textured, tinted draw with program 0 gives 1024 + 8 + 4 = 1036. A
// new flag needs a free bit here, or two different variants would share one cached program.
uint32_t GlProgramKey::Bits() const {
    return tinted << 10 | static_cast<uint32_t>(program) << 8 | discardTransparent << 7 | textureColourOnly << 6 |
           pretransformed << 5 | skinned << 4 | textured << 3 | lighting << 2 | fog << 1 | static_cast<uint32_t>(shadowed);
}

void GlPrograms::Release() {
    for (auto& [bits, program] : m_programs) {
        if (program.name != 0) glDeleteProgram(program.name);
    }
    // Failed entries go as well, so the next Use after this tries to link them again.
    m_programs.clear();
}

const GlPrograms::GlProgram* GlPrograms::Find(const GlProgramKey& key) {
    auto found = m_programs.find(key.Bits());
    if (found == m_programs.end()) {
        GlProgram made;
        made.name = Link(key);
        if (made.name != 0) made.at = Locate(made.name);
        // A failure is stored too, with name 0, so a variant that does not build is not compiled
        // again at every draw.
        found = m_programs.emplace(key.Bits(), made).first;
    }
    return found->second.name != 0 ? &found->second : nullptr;
}

GlPrograms::Locations GlPrograms::Locate(GLuint program) {
    const auto at = [program](const char* name) { return glGetUniformLocation(program, name); };
    // The values are matched to the members of Locations by position, so both lists must keep the
    // same order. A uniform the variant does not use gets -1, which the glUniform calls ignore.
    const Locations locations{
        at(kGlViewportUniform),  at(kGlPixelShiftUniform), at("uWorldViewProj"),    at("uWorldView"),
        at("uHasNormal"),        at("uLitWithoutNormal"),  at("uFadeToRange"),      at("uMaterialDiffuse"),
        at("uMaterialAmbient"),  at("uMaterialEmissive"),  at("uAmbient"),          at("uLightCount"),
        at("uLightPosition"),    at("uLightDirection"),    at("uLightDiffuse"),     at("uLightAmbient"),
        at("uLightAttenuation"), at("uLightCone"),         at("uFogColour"),        at("uFogRange"),
        at("uViewToLightProj"),  at("uBlendWeights"),      at("uPalette"),          at("uProjection"),
    };
    // The sampler units are set once because uniform values stay with their program. The program
    // remains current afterwards.
    glUseProgram(program);
    glUniform1i(at("uTexture"), static_cast<GLint>(kGlTextureUnit));
    glUniform1i(at("uShadowMap"), static_cast<GLint>(kGlShadowUnit));
    glUniform1i(at("uCube"), static_cast<GLint>(kGlCubeUnit));
    return locations;
}

void GlPrograms::SetLights(const Locations& at, const std::vector<GlLight>& lights) {
    // Lights past kGlMaxLights are dropped, and unused rows are uploaded as zeros that the shader
    // does not reach, as its loop ends at the count.
    const size_t count = std::min(lights.size(), kGlMaxLights);
    using Rows = std::array<float, 4 * kGlMaxLights>;
    Rows position{}, direction{}, diffuse{}, ambient{}, attenuation{}, cone{};
    // Writes one vec4 of a flat array: light 2 fills floats 8 to 11.
    const auto put = [](Rows& rows, size_t i, float x, float y, float z, float w) {
        rows[4 * i] = x;
        rows[4 * i + 1] = y;
        rows[4 * i + 2] = z;
        rows[4 * i + 3] = w;
    };
    for (size_t i = 0; i < count; ++i) {
        const GlLight& l = lights[i];
        put(position, i, l.position.x, l.position.y, l.position.z, 1.0f);
        put(direction, i, l.direction.x, l.direction.y, l.direction.z, 0.0f);
        put(diffuse, i, l.diffuse.r, l.diffuse.g, l.diffuse.b, l.diffuse.a);
        put(ambient, i, l.ambient.r, l.ambient.g, l.ambient.b, l.ambient.a);
        // The order of the components here and in the cone row is what the fragment shader
        // unpacks: range, constant, linear, quadratic, then inner cosine, outer cosine, falloff,
        // kind.
        put(attenuation, i, l.range, l.attenuation[0], l.attenuation[1], l.attenuation[2]);
        put(cone, i, l.cosInner, l.cosOuter, l.falloff, static_cast<float>(l.kind));
    }
    const auto slots = static_cast<GLsizei>(kGlMaxLights);
    glUniform1i(at.lightCount, static_cast<GLint>(count));
    glUniform4fv(at.lightPosition, slots, position.data());
    glUniform4fv(at.lightDirection, slots, direction.data());
    glUniform4fv(at.lightDiffuse, slots, diffuse.data());
    glUniform4fv(at.lightAmbient, slots, ambient.data());
    glUniform4fv(at.lightAttenuation, slots, attenuation.data());
    glUniform4fv(at.lightCone, slots, cone.data());
}

void GlPrograms::SetSkinning(const Locations& at, const GlDrawValues& values) {
    const size_t count = std::min(values.palette.size(), kGlMaxBones);
    // An empty palette also leaves the key's skinned flag off, so the variant in use reads none of
    // these uniforms, and palette[0] below needs at least one entry.
    if (count == 0) return;
    // The clamp keeps the shader's loop, which runs once more than this number, within the weights
    // and indices a vertex carries.
    glUniform1i(at.blendWeights, std::clamp(values.blendWeights, 0, kGlMaxBlendWeights));
    glUniformMatrix4fv(at.palette, static_cast<GLsizei>(count), GL_FALSE, &values.palette[0].m[0][0]);
    SetMatrix(at.projection, values.projection);
}

bool GlPrograms::Use(const GlDrawValues& values) {
    const GlProgramKey key = GlProgramKey::Of(values);
    const GlProgram* program = Find(key);
    // Nothing has been bound or uploaded at this point, so after false the previously current
    // program is still in place.
    if (program == nullptr) return false;
    // This must come before the uploads, as the glUniform calls act on the current program.
    glUseProgram(program->name);
    const Locations& at = program->at;
    const Viewport& viewport = values.viewport;
    glUniform4f(at.viewport, static_cast<float>(viewport.x), static_cast<float>(viewport.y),
                static_cast<float>(viewport.width), static_cast<float>(viewport.height));
    glUniform1f(at.pixelShift, values.pixelShift);
    // The uploads below follow the flags of the key. Whatever the chosen variant reads is set
    // again at each Use, so no value from an earlier draw with the same program remains in effect.
    if (key.tinted) SetColour(at.materialDiffuse, values.materialDiffuse);
    if (!key.pretransformed) {
        SetMatrix(at.worldViewProj, values.worldViewProj);
        SetMatrix(at.worldView, values.worldView);
    }
    if (key.lighting) SetLighting(at, values);
    if (key.fog) {
        glUniform3f(at.fogColour, values.fogColour.r, values.fogColour.g, values.fogColour.b);
        glUniform2f(at.fogRange, values.fogStart, values.fogEnd);
    }
    // The shader applies this matrix to the view-space position, so it must lead from view space,
    // not world space, to the light's projection.
    if (key.shadowed) SetMatrix(at.viewToLightProj, values.viewToLightProj);
    SetSkinning(at, values);
    return true;
}

// The diffuse material colour is missing here because Use uploads it for tinted variants, which
// include the lit ones.
void GlPrograms::SetLighting(const Locations& at, const GlDrawValues& values) {
    glUniform1i(at.hasNormal, values.hasNormal ? 1 : 0);
    glUniform1i(at.litWithoutNormal, values.litWithoutNormal ? 1 : 0);
    glUniform1i(at.fadeToRange, values.fadeToRange ? 1 : 0);
    SetColour(at.materialAmbient, values.materialAmbient);
    SetColour(at.materialEmissive, values.materialEmissive);
    SetColour(at.ambient, values.ambient);
    SetLights(at, values.lights);
}

}  // namespace gfx
