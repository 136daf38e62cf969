/*
 * Gives one constant for each parameter, light member and pass annotation that code looks up in an
 * effect by its text. The text is what ties the code to the effects: renaming a constant touches
 * only C++ code, while changing its value makes lookups miss the effects that declare the old
 * name. The constants are inline, so every source file that includes them shares one array and
 * none has to define it.
 */
#pragma once
// The effect parameters the engine fills and the OpenGL backend reads by name. An effect
// that misspells one simply leaves it unset, so the names are written only here.
namespace gfx::param {

// Transforms.
inline constexpr char kMatWorldViewProj[] = "matWorldViewProj";
inline constexpr char kMatWorldView[] = "matWorldView";
inline constexpr char kMatWorldProj[] = "matWorldProj";
inline constexpr char kMatViewProj[] = "matViewProj";
// This text is also the beginning of matWorldView, matWorldProj and matWorldViewProj, as matView
// is of matViewProj, so a lookup has to compare whole names and not a prefix.
inline constexpr char kMatWorld[] = "matWorld";
inline constexpr char kMatView[] = "matView";
inline constexpr char kMatProj[] = "matProj";
inline constexpr char kMatBoneWorldMatrixArray[] = "matBoneWorldMatrixArray";
inline constexpr char kMatViewToLightProj[] = "matViewToLightProj";
inline constexpr char kMatInverseView[] = "matInverseView";

// Camera and screen.
inline constexpr char kCameraPosition[] = "vCameraPosition";
inline constexpr char kCameraDirection[] = "vCameraDirection";
inline constexpr char kCameraFocalPosition[] = "vCameraFocalPosition";
inline constexpr char kScreenWidth[] = "iScreenWidth";
inline constexpr char kScreenHeight[] = "iScreenHeight";
// A name of its own beside the separate width and height; an effect that declares one of the three
// does not get the others through it.
inline constexpr char kScreenSize[] = "ScreenSize";

// Material and scene.
inline constexpr char kMaterialDiffuse[] = "colourMaterialDiffuse";
inline constexpr char kMaterialSpecular[] = "colourMaterialSpecular";
inline constexpr char kMaterialAmbient[] = "colourMaterialAmbient";
inline constexpr char kAmbientColour[] = "colourAmbient";
inline constexpr char kAmbientIntensity[] = "fAmbientIntensity";
inline constexpr char kCurNumBones[] = "CurNumBones";
inline constexpr char kFogStart[] = "fFogStart";
inline constexpr char kFogEnd[] = "fFogEnd";
// The doubled word belongs to the name and has to stay.
inline constexpr char kFogColour[] = "colourFogColour";
inline constexpr char kFogEnabled[] = "bFogEnabled";
inline constexpr char kFrameTime[] = "fFrameTime";
inline constexpr char kGameTime[] = "fGameTime";
inline constexpr char kAbsoluteTime[] = "fAbsoluteTime";
inline constexpr char kTimePaused[] = "bIsTimePaused";
inline constexpr char kNumberOfLights[] = "iNumberOfLights";
inline constexpr char kShadowTexture[] = "textureShadow";
inline constexpr char kSkyBox[] = "skyBox";

// The light array, "light[n].<member>".
inline constexpr char kLightArray[] = "light";
// From here to bShadowActive the names are members, incomplete without the array and an index: for
// the third light, kLightArray and kLightPosition combine to light[2].vPosition.
inline constexpr char kLightType[] = "iType";
inline constexpr char kLightPosition[] = "vPosition";
inline constexpr char kLightDirection[] = "vDirection";
inline constexpr char kLightColour[] = "colour";
inline constexpr char kLightRange[] = "fRange";
inline constexpr char kLightFalloff[] = "fFalloff";
inline constexpr char kLightInnerAngle[] = "fInnerAngle";
inline constexpr char kLightOuterAngle[] = "fOuterAngle";
inline constexpr char kLightEnabled[] = "bEnabled";
inline constexpr char kLightShadowActive[] = "bShadowActive";

// The shadow and scene effects' own light and tint.
inline constexpr char kSpotLightDiffuse[] = "g_vLightDiffuse";
// Unlike the members above, these are whole parameter names and take no index.
inline constexpr char kSpotLightPosition[] = "g_vLightPos";
inline constexpr char kSpotLightDirection[] = "g_vLightDir";
inline constexpr char kSpotLightCosTheta[] = "g_fCosTheta";
inline constexpr char kMaterialTint[] = "g_vMaterial";

// Post-processing sources.
inline constexpr char kSceneTexture[] = "g_txScene";
// The constants say Colour where the texts say Color; making the texts agree with the constants
// would break the lookup.
inline constexpr char kSourceColour[] = "g_txSrcColor";
inline constexpr char kSourceNormal[] = "g_txSrcNormal";
inline constexpr char kSourcePosition[] = "g_txSrcPosition";
inline constexpr char kSourceVelocity[] = "g_txSrcVelocity";
// The texts from here on extend g_txScene, which is itself a complete name, so the two must not be
// taken for one another.
inline constexpr char kSceneColour[] = "g_txSceneColor";
inline constexpr char kSceneNormal[] = "g_txSceneNormal";
inline constexpr char kScenePosition[] = "g_txScenePosition";
inline constexpr char kSceneVelocity[] = "g_txSceneVelocity";
// Annotations of a post-processing pass.
inline constexpr char kPassScaleX[] = "fScaleX";
// An annotation is attached to a pass, so it is looked up there and not among the effect's
// parameters.
inline constexpr char kPassScaleY[] = "fScaleY";

}  // namespace gfx::param
