/*
 * Works out, without calling GL, what one draw needs: program, matrices, lights, material,
 * textures and the depth, blend and cull settings. PlanDraw fills the plan from the device state,
 * then lets either the fixed-function path or the current effect's technique complete or override
 * it. Effect parameters are looked up by name, and one that is missing or unreadable falls back to
 * a device value or a default. Lights are brought into view space, so the view matrix is settled
 * before they are read.
 */
#include "platform/gfx/gl/gl_draw_plan.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

#include "platform/gfx/device/device.h"
#include "platform/gfx/effect/effect.h"
#include "platform/gfx/effect/standard_parameters.h"
#include "platform/gfx/math/math_vector_transform.h"

namespace gfx {

namespace {

constexpr ColourValue kWhite{1.0f, 1.0f, 1.0f, 1.0f};

// The typed readers below share this lookup. A parameter that does not exist and one whose getter
// fails both give nullopt, so callers state their fallback with value_or and need not tell the two
// apart.
template <typename T, typename Get>
std::optional<T> Read(const Effect& effect, std::string_view name, Get get) {
    const EffectParameter* parameter = effect.GetParameterByName(name);
    T value{};
    if (parameter == nullptr || os::Failed((parameter->*get)(value))) return std::nullopt;
    return value;
}

std::optional<Matrix> ReadMatrix(const Effect& effect, std::string_view name) {
    return Read<Matrix>(effect, name, &EffectParameter::GetMatrix);
}

std::optional<Vec4> ReadVector(const Effect& effect, std::string_view name) {
    return Read<Vec4>(effect, name, &EffectParameter::GetVector);
}

std::optional<float> ReadFloat(const Effect& effect, std::string_view name) {
    return Read<float>(effect, name, &EffectParameter::GetFloat);
}

std::optional<bool> ReadBool(const Effect& effect, std::string_view name) {
    return Read<bool>(effect, name, &EffectParameter::GetBool);
}

std::optional<int32_t> ReadInt(const Effect& effect, std::string_view name) {
    return Read<int32_t>(effect, name, &EffectParameter::GetInt);
}

// Failure gives an empty EffectTexture, so callers test its texture or cube pointer instead of an
// optional.
EffectTexture ReadTexture(const Effect& effect, std::string_view name) {
    return Read<EffectTexture>(effect, name, &EffectParameter::GetTexture).value_or(EffectTexture{});
}

ColourValue AsColour(const Vec4& v) { return ColourValue{v.x, v.y, v.z, v.w}; }

// Alpha sits in the top byte but comes last in the result: 0x80FF0000 gives red 1, green and blue
// 0, and alpha 128 / 255, about 0.5.
ColourValue UnpackColour(uint32_t argb) {
    const auto channel = [argb](int shift) { return static_cast<float>((argb >> shift) & 0xFF) / 255.0f; };
    return ColourValue{channel(16), channel(8), channel(0), channel(24)};
}

ColourValue Times(const ColourValue& a, const ColourValue& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

Matrix DeviceTransform(const DeviceStateBlock& state, TransformState which) {
    // Starts as the identity, which is what remains if the state block writes nothing.
    Matrix matrix = MatrixIdentity();
    state.GetTransform(which, &matrix);
    return matrix;
}

// The w of the result is dropped without dividing by it, which suits a view matrix that only
// turns, scales and moves.
Vec3 PointToView(const Vec3& point, const Matrix& view) {
    const Vec4 moved = Vec3Transform(point, view);
    return Vec3{moved.x, moved.y, moved.z};
}

// Uses the upper three rows alone, so the view's translation does not touch a direction. A zero
// vector cannot be normalised and becomes +z.
Vec3 DirectionToView(const Vec3& direction, const Matrix& view) {
    const Vec3 turned{direction.x * view.m[0][0] + direction.y * view.m[1][0] + direction.z * view.m[2][0],
                      direction.x * view.m[0][1] + direction.y * view.m[1][1] + direction.z * view.m[2][1],
                      direction.x * view.m[0][2] + direction.y * view.m[1][2] + direction.z * view.m[2][2]};
    return Vec3Length(turned) > 0.0f ? Vec3Normalize(turned) : Vec3{0.0f, 0.0f, 1.0f};
}

// The matrices of a transformed draw: the effect's where it declares them, else the device's.
struct Matrices {
    Matrix world, view, projection, worldView, worldViewProj;
};

Matrices DeviceMatrices(const DeviceStateBlock& state) {
    Matrices m;
    m.world = DeviceTransform(state, TransformState::World);
    m.view = DeviceTransform(state, TransformState::View);
    // Vectors are rows here, so the transform applied first stands on the left.
    m.worldView = MatrixMultiply(m.world, m.view);
    m.projection = DeviceTransform(state, TransformState::Projection);
    m.worldViewProj = MatrixMultiply(m.worldView, m.projection);
    return m;
}

// A matrix the effect lacks is built from those already settled, so world, view and projection
// must be read before the products.
Matrices EffectMatrices(const Effect& effect, const DeviceStateBlock& state) {
    Matrices m;
    m.world = ReadMatrix(effect, param::kMatWorld).value_or(DeviceTransform(state, TransformState::World));
    m.view = ReadMatrix(effect, param::kMatView).value_or(DeviceTransform(state, TransformState::View));
    m.projection = ReadMatrix(effect, param::kMatProj).value_or(DeviceTransform(state, TransformState::Projection));
    m.worldView = ReadMatrix(effect, param::kMatWorldView).value_or(MatrixMultiply(m.world, m.view));
    // The most complete matrix wins: the effect's full product, then its view-projection with
    // world in front, then the product of the separate parts.
    if (const std::optional<Matrix> all = ReadMatrix(effect, param::kMatWorldViewProj)) {
        m.worldViewProj = *all;
    } else if (const std::optional<Matrix> viewProj = ReadMatrix(effect, param::kMatViewProj)) {
        m.worldViewProj = MatrixMultiply(m.world, *viewProj);
    } else {
        m.worldViewProj = MatrixMultiply(m.worldView, m.projection);
    }
    return m;
}

// The plan keeps just these two products; skinning adds the projection on its own.
void SetMatrices(GlDrawValues& values, const Matrices& m) {
    values.worldView = m.worldView;
    values.worldViewProj = m.worldViewProj;
}

GlLight FromDeviceLight(const Light& light, const Matrix& view) {
    GlLight out;
    // A type that is neither directional nor spot is treated as a point light.
    out.kind = light.type == LightType::Directional ? GlLightKind::Directional
               : light.type == LightType::Spot      ? GlLightKind::Spot
                                                    : GlLightKind::Point;
    out.position = PointToView(light.position, view);
    // A device light's direction is the way the light travels, so it is not turned round as
    // EffectLight does.
    out.direction = DirectionToView(light.direction, view);
    out.diffuse = light.diffuse;
    out.ambient = light.ambient;
    out.range = light.range;
    out.attenuation[0] = light.attenuation0;
    out.attenuation[1] = light.attenuation1;
    out.attenuation[2] = light.attenuation2;
    // Theta and phi are whole cone angles, and the cosine is taken of half: a phi of 1.5708 gives
    // cos(0.7854), about 0.707.
    out.cosInner = std::cos(light.theta * 0.5f);
    out.cosOuter = std::cos(light.phi * 0.5f);
    out.falloff = light.falloff;
    return out;
}

// light[n]: kinds 0 directional, 1 point, 2 spot; vDirection points back at the light;
// cone angles are whole angles in radians.
std::optional<GlLight> EffectLight(const Effect& effect, const std::string& name, const Matrix& view) {
    // A light without an enabled flag counts as on. One without a colour is left out, as there is
    // nothing to light with.
    if (!ReadBool(effect, name + "." + param::kLightEnabled).value_or(true)) return std::nullopt;
    const std::optional<Vec4> colour = ReadVector(effect, name + "." + param::kLightColour);
    if (!colour) return std::nullopt;
    GlLight light;
    const int32_t kind = ReadInt(effect, name + "." + param::kLightType).value_or(0);
    // A missing or unknown kind becomes directional.
    light.kind = kind == 1 ? GlLightKind::Point : kind == 2 ? GlLightKind::Spot : GlLightKind::Directional;
    const Vec4 position = ReadVector(effect, name + "." + param::kLightPosition).value_or(Vec4{});
    // The default points back along -z, so after the sign change below the light shines along +z.
    const Vec4 back = ReadVector(effect, name + "." + param::kLightDirection).value_or(Vec4{0.0f, 0.0f, -1.0f, 0.0f});
    light.position = PointToView(Vec3{position.x, position.y, position.z}, view);
    light.direction = DirectionToView(Vec3{-back.x, -back.y, -back.z}, view);
    light.diffuse = AsColour(*colour);
    light.range = ReadFloat(effect, name + "." + param::kLightRange).value_or(0.0f);
    light.cosInner = std::cos(ReadFloat(effect, name + "." + param::kLightInnerAngle).value_or(0.0f) * 0.5f);
    light.cosOuter = std::cos(ReadFloat(effect, name + "." + param::kLightOuterAngle).value_or(0.0f) * 0.5f);
    light.falloff = ReadFloat(effect, name + "." + param::kLightFalloff).value_or(1.0f);
    return light;
}

// The shadow effect's one spot light, already in view space, with a hard cone.
std::optional<GlLight> EffectSpotLight(const Effect& effect) {
    // The colour decides whether the effect has this light at all; position and direction have
    // defaults.
    const std::optional<Vec4> colour = ReadVector(effect, param::kSpotLightDiffuse);
    if (!colour) return std::nullopt;
    GlLight light;
    light.kind = GlLightKind::Spot;
    const Vec4 position = ReadVector(effect, param::kSpotLightPosition).value_or(Vec4{});
    const Vec4 direction = ReadVector(effect, param::kSpotLightDirection).value_or(Vec4{0.0f, 0.0f, 1.0f, 0.0f});
    // Taken without PointToView, since a second view transform would move the light away from its
    // place.
    light.position = Vec3{position.x, position.y, position.z};
    const Vec3 aim{direction.x, direction.y, direction.z};
    light.direction = Vec3Length(aim) > 0.0f ? Vec3Normalize(aim) : Vec3{0.0f, 0.0f, 1.0f};
    light.diffuse = AsColour(*colour);
    // The parameter is a cosine already, so none is taken here. Equal inner and outer values leave
    // no soft edge, and the default of 0 means 90 degrees to each side of the axis.
    light.cosInner = light.cosOuter = ReadFloat(effect, param::kSpotLightCosTheta).value_or(0.0f);
    return light;
}

std::vector<GlLight> EffectLights(const Effect& effect, const Matrix& view) {
    std::vector<GlLight> lights;
    if (const EffectParameter* array = effect.GetParameterByName(param::kLightArray)) {
        // The limit counts lights kept, not entries read: disabled entries take no place, and the
        // search goes on past them to later ones.
        for (uint32_t i = 0; i < array->Desc().elements && lights.size() < kGlMaxLights; ++i) {
            const std::string name = std::string(param::kLightArray) + "[" + std::to_string(i) + "]";
            if (std::optional<GlLight> light = EffectLight(effect, name, view)) {
                lights.push_back(*light);
            }
        }
    }
    // The spot light comes after the array and is dropped when the array has filled the limit.
    if (std::optional<GlLight> spot = EffectSpotLight(effect); spot && lights.size() < kGlMaxLights) {
        lights.push_back(*spot);
    }
    return lights;
}

// The first 2D texture set in a parameter other than the shadow map.
EffectTexture FirstTexture(const Effect& effect) {
    for (size_t i = 0; i < effect.GetParameterCount(); ++i) {
        const EffectParameter* parameter = effect.GetParameter(i);
        EffectTexture texture;
        // The shadow map is passed over because it holds depth for PlanShadow, not a picture for
        // the surface.
        if (!IsTextureType(parameter->Desc().type) || parameter->Desc().name == param::kShadowTexture) continue;
        // A parameter that reads well may still have no 2D texture, for instance a cube; the
        // search then moves on.
        if (os::Succeeded(parameter->GetTexture(texture)) && texture.texture != nullptr) return texture;
    }
    return EffectTexture{};
}

// Parameter types are not tested: one that cannot be read as a texture, or has no cube, is simply
// skipped.
EffectTexture FirstCube(const Effect& effect) {
    for (size_t i = 0; i < effect.GetParameterCount(); ++i) {
        EffectTexture texture;
        if (os::Succeeded(effect.GetParameter(i)->GetTexture(texture)) && texture.cube != nullptr) return texture;
    }
    return EffectTexture{};
}

void UseTexture(GlDrawPlan& plan, EffectTexture texture) {
    plan.texture = texture;
    // Follows the 2D texture alone, so a value holding just a cube leaves the draw untextured.
    plan.values.textured = texture.texture != nullptr;
}

// The path for draws without an effect, with matrices, material and lights taken from the device
// state and the texture from stage 0.
void PlanFixedFunction(const GlDrawInputs& in, GlDrawPlan& plan) {
    const DeviceStateBlock& state = *in.state;
    const Matrices m = DeviceMatrices(state);
    SetMatrices(plan.values, m);
    UseTexture(plan, in.stageTexture);
    // True when stage 0 is set to select its first argument and that argument is the texture, so
    // the vertex or material colour must not tint it.
    plan.values.textureColourOnly =
        state.TextureStageStateValue(0, TextureStageState::ColourOperation) == kTextureOpSelectArg1 &&
        state.TextureStageStateValue(0, TextureStageState::ColourArgument1) == kTextureArgTexture;
    // Vertices already in screen space have no place in view space to light, so they go unlit
    // whatever the render state says. The early return then leaves the material and lights at
    // their defaults.
    plan.values.lighting = !plan.values.pretransformed && state.RenderStateValue(RenderState::Lighting) != 0;
    if (!plan.values.lighting) return;
    const MaterialColours& material = state.Material();
    // A vertex colour stands for the material's diffuse colour.
    plan.values.materialDiffuse = in.layout->Has(kGlColour) ? kWhite : material.diffuse;
    plan.values.materialAmbient = material.ambient;
    plan.values.materialEmissive = material.emissive;
    plan.values.ambient = UnpackColour(state.RenderStateValue(RenderState::Ambient));
    for (const Light& light : state.EnabledLights(kGlMaxLights)) {
        plan.values.lights.push_back(FromDeviceLight(light, m.view));
    }
}

void PlanFog(const Effect& effect, GlDrawValues& values) {
    // Fog is off unless the effect turns it on; start and end fall back to 0 and 1, so the range
    // between them is not empty by default.
    values.fog = ReadBool(effect, param::kFogEnabled).value_or(false);
    values.fogStart = ReadFloat(effect, param::kFogStart).value_or(0.0f);
    values.fogEnd = ReadFloat(effect, param::kFogEnd).value_or(1.0f);
    values.fogColour = AsColour(ReadVector(effect, param::kFogColour).value_or(Vec4{}));
}

void PlanShadow(const Effect& effect, GlDrawPlan& plan) {
    const EffectTexture shadow = ReadTexture(effect, param::kShadowTexture);
    const std::optional<Matrix> toLight = ReadMatrix(effect, param::kMatViewToLightProj);
    // Both the map and the matrix into the light's space are needed; with either missing, the draw
    // goes on without shadows.
    if (shadow.texture == nullptr || !toLight) return;
    plan.shadowMap = shadow.texture;
    plan.values.shadowed = true;
    plan.values.viewToLightProj = *toLight;
}

// The material and the ambient light; true when the effect gives an ambient colour. The
// material's ambient value holds its glow already (a quarter of its ambient colour and all of
// its emissive one), so it shows as the material's own light; the scene's ambient light lights
// the material's colour, as the lights do, so that a side that faces none of them is not black.
bool PlanMaterial(const Effect& effect, GlDrawValues& values) {
    constexpr Vec4 white{1.0f, 1.0f, 1.0f, 1.0f};
    const ColourValue tint = AsColour(ReadVector(effect, param::kMaterialTint).value_or(white));
    const ColourValue diffuse = AsColour(ReadVector(effect, param::kMaterialDiffuse).value_or(white));
    values.materialDiffuse = Times(diffuse, tint);
    // The ambient light is multiplied by this, so it takes the tinted diffuse colour.
    values.materialAmbient = values.materialDiffuse;
    values.materialEmissive = AsColour(ReadVector(effect, param::kMaterialAmbient).value_or(Vec4{}));
    const std::optional<Vec4> ambient = ReadVector(effect, param::kAmbientColour);
    const float intensity = ReadFloat(effect, param::kAmbientIntensity).value_or(1.0f);
    if (ambient) {
        // Intensity scales the colour but not alpha: a red of 0.4 at intensity 0.5 becomes 0.2,
        // while w passes unchanged.
        values.ambient = ColourValue{ambient->x * intensity, ambient->y * intensity, ambient->z * intensity, ambient->w};
    }
    // PlanLitEffect uses this to light a draw that has ambient light but no lamps.
    return ambient.has_value();
}

bool IsZero(const Matrix& matrix) {
    for (const auto& row : matrix.m) {
        // An exact comparison is enough, since the test is for a matrix never written and not for
        // a very small one.
        if (std::any_of(std::begin(row), std::end(row), [](float v) { return v != 0.0f; })) return false;
    }
    return true;
}

// The palette a skinned mesh's renderer sets, each matrix already ending in the view; none
// when the effect has no palette or one never set (all zero).
std::vector<Matrix> ReadPalette(const Effect& effect) {
    std::vector<Matrix> palette;
    const EffectParameter* array = effect.GetParameterByName(param::kMatBoneWorldMatrixArray);
    bool set = false;
    // Matrices past kGlMaxBones are left out. A null array ends the loop before it starts and
    // gives an empty palette.
    for (uint32_t i = 0; array != nullptr && i < array->Desc().elements && i < kGlMaxBones; ++i) {
        Matrix matrix{};
        // One unreadable matrix discards the whole palette, because the vertices' indices would no
        // longer match a list with a gap.
        if (os::Failed(array->GetElement(i)->GetMatrix(matrix))) return {};
        // A single matrix that is not zero marks the palette as set; the others may still be zero.
        set = set || !IsZero(matrix);
        palette.push_back(matrix);
    }
    return set ? palette : std::vector<Matrix>{};
}

// "CurNumBones" is one less than the influences a vertex has, at most the weights it carries.
void PlanSkinning(const GlDrawInputs& in, const Effect& effect, const Matrices& m, GlDrawValues& values) {
    // Without blend indices a vertex cannot choose matrices, so the palette is not even read.
    if (!in.layout->Has(kGlBlendIndices)) return;
    values.palette = ReadPalette(effect);
    const GlAttribute& weights = in.layout->attributes[kGlBlendWeight];
    // GL_BGRA is a GL constant that stands in place of a component count and means four
    // components, so it must not be used as a number.
    const int32_t carried = !weights.present ? 0 : weights.size == GL_BGRA ? 4 : weights.size;
    const int32_t asked = ReadInt(effect, param::kCurNumBones).value_or(carried);
    // The effect cannot ask for more weights than the vertex carries: 3 asked with 4 carried gives
    // 3, and 3 asked with 1 carried gives 1. A negative request becomes 0.
    values.blendWeights = std::clamp(std::min(asked, carried), 0, kGlMaxBlendWeights);
    // The palette's matrices already take a vertex to view space, so the projection is all that is
    // left to apply.
    values.projection = m.projection;
}

// The path for techniques that PlanEffect does not name. Matrices come first, because skinning
// needs the projection and the lights need the view.
void PlanLitEffect(const GlDrawInputs& in, const Effect& effect, GlDrawPlan& plan) {
    const Matrices m = EffectMatrices(effect, *in.state);
    SetMatrices(plan.values, m);
    PlanSkinning(in, effect, m, plan.values);
    const EffectTexture texture = FirstTexture(effect);
    // The effect's own texture is preferred; the one bound to the device's stage is used when the
    // effect has none.
    UseTexture(plan, texture.IsNull() ? EffectTexture(in.stageTexture) : texture);
    const bool ambient = PlanMaterial(effect, plan.values);
    plan.values.lights = EffectLights(effect, m.view);
    // An effect that gives neither an ambient colour nor a light is drawn unlit, as lighting would
    // leave it with just its own glow.
    plan.values.lighting = !plan.values.pretransformed && (ambient || !plan.values.lights.empty());
    plan.values.litWithoutNormal = true;
    plan.values.fadeToRange = true;
    PlanFog(effect, plan.values);
    PlanShadow(effect, plan);
}

// Chooses the depth program and the matrices; depth, blend and cull settings stay as PlanDraw took
// them from the device.
void PlanShadowDepth(const GlDrawInputs& in, const Effect& effect, GlDrawPlan& plan) {
    plan.values.program = GlProgramKind::ShadowDepth;
    SetMatrices(plan.values, EffectMatrices(effect, *in.state));
}

// The eye's translation is taken out of the view and projection: the box stays around it.
void PlanSkyBox(const GlDrawInputs& in, const Effect& effect, GlDrawPlan& plan) {
    plan.values.program = GlProgramKind::SkyBox;
    Matrix viewProj = ReadMatrix(effect, param::kMatViewProj).value_or(MatrixMultiply(
        DeviceTransform(*in.state, TransformState::View), DeviceTransform(*in.state, TransformState::Projection)));
    // With row vectors the fourth row holds the translation, so clearing it leaves the turn and
    // the projection's scale.
    viewProj.m[3][0] = viewProj.m[3][1] = viewProj.m[3][2] = 0.0f;
    viewProj.m[3][3] = 1.0f;
    // World falls back to the identity and not to the device's matrix, so one left from an earlier
    // object cannot move the box.
    const Matrix world = ReadMatrix(effect, param::kMatWorld).value_or(MatrixIdentity());
    plan.values.worldViewProj = MatrixMultiply(world, viewProj);
    const EffectTexture named = ReadTexture(effect, param::kSkyBox);
    // The named parameter is tried first, then any parameter that holds a cube.
    plan.texture = named.cube != nullptr ? named : FirstCube(effect);
    // Not writing depth keeps the box from hiding what is drawn after it. The depth test itself
    // stays as the device has it.
    plan.depthWrite = false;
    plan.cullMode = kCullNone;
}

// A screen quad of one texture, copied as it is.
void PlanScreenQuad(const Effect& effect, std::initializer_list<std::string_view> names, GlDrawPlan& plan) {
    EffectTexture source;
    // Names are tried in the order given and the first with a 2D texture wins; if none has one,
    // the effect's first 2D texture is used.
    for (std::string_view name : names) {
        source = ReadTexture(effect, name);
        if (source.texture != nullptr) break;
    }
    UseTexture(plan, source.texture != nullptr ? source : FirstTexture(effect));
    // These replace the device's settings from PlanDraw, so depth, blending or culling left on by
    // an earlier draw cannot drop or mix the copy.
    plan.depthTest = false;
    plan.depthWrite = false;
    plan.blend = false;
    plan.cullMode = kCullNone;
    plan.clampLinear = true;
}

void PlanEffect(const GlDrawInputs& in, const Effect& effect, GlDrawPlan& plan) {
    const EffectTechnique* technique = effect.GetCurrentTechnique();
    // Without a current technique the name is empty, matches none below and leads to the lit path.
    const std::string_view name = technique ? std::string_view(technique->name) : std::string_view();
    if (name == "RenderShadow") return PlanShadowDepth(in, effect, plan);
    if (name == "RenderSkyBox") return PlanSkyBox(in, effect, plan);
    // The source colour is listed first, so it is preferred when both textures are set.
    if (name == "PostProcess") return PlanScreenQuad(effect, {param::kSourceColour, param::kSceneColour}, plan);
    if (name == "RenderNoLight") return PlanScreenQuad(effect, {param::kSceneTexture}, plan);
    PlanLitEffect(in, effect, plan);
}

}  // namespace

// The state and layout pointers must not be null; the effect may be, and that selects the
// fixed-function path.
GlDrawPlan PlanDraw(const GlDrawInputs& in) {
    GlDrawPlan plan;
    const DeviceStateBlock& state = *in.state;
    // Set before either path runs, since both read it to decide on lighting.
    plan.values.pretransformed = in.layout->pretransformed;
    plan.values.viewport = in.viewport;
    plan.values.hasNormal = in.layout->Has(kGlNormal);
    // The device's settings go in first, so that the sky box and screen quad plans can override
    // them afterwards.
    plan.depthTest = state.RenderStateValue(RenderState::ZEnable) != 0;
    plan.depthWrite = state.RenderStateValue(RenderState::ZWriteEnable) != 0;
    plan.blend = state.RenderStateValue(RenderState::AlphaBlendEnable) != 0;
    plan.cullMode = state.RenderStateValue(RenderState::CullMode);
    if (in.effect) {
        PlanEffect(in, *in.effect, plan);
    } else {
        PlanFixedFunction(in, plan);
    }
    return plan;
}

}  // namespace gfx
