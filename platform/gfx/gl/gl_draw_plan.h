#pragma once
// What the OpenGL device draws with when no program of an effect's own shaders does: the
// built-in program, its values, the textures and the state an effect pass changes. Without an
// effect the device's fixed-function state decides; with one, its technique chooses the program and the standard parameters the renderer and
// the models bind give the values, read by name at the draw:
//   "RenderShadow"   the depth seen from the light (matWorldView and matProj);
//   "RenderSkyBox"   a cube texture around the eye (matWorld, matViewProj);
//   "PostProcess"    a screen quad of g_txSrcColor (or g_txSceneColor);
//   "RenderNoLight"  a screen quad of g_txScene;
//   anything else    lit and textured: the matrices, the first texture set, the material
//                    (colourMaterial*, g_vMaterial), colourAmbient with fAmbientIntensity,
//                    light[n] or the g_vLight* spot light, the fog values and textureShadow
//                    with matViewToLightProj; vertices with blend indices go through the
//                    matBoneWorldMatrixArray palette (which holds the view) and matProj,
//                    blended by CurNumBones weights.
#include "platform/gfx/device/device_state_block.h"
#include "platform/gfx/effect/effect_parameter.h"
#include "platform/gfx/gl/gl_programs.h"
#include "platform/gfx/gl/gl_vertex_layout.h"

namespace gfx {

class Effect;

struct GlDrawInputs {
    const DeviceStateBlock* state = nullptr;
    const GlVertexLayout* layout = nullptr;
    Viewport viewport{};
    Texture* stageTexture = nullptr;  // stage 0
    const Effect* effect = nullptr;   // the active pass's, or null
};

struct GlDrawPlan {
    GlDrawValues values;
    EffectTexture texture;  // for the texture unit (a 2D texture) or the cube unit
    Texture* shadowMap = nullptr;
    bool depthTest = true;
    bool depthWrite = true;
    bool blend = false;
    uint32_t cullMode = kCullCounterClockwise;
    // Sampled with linear filtering, clamped at the edges, whatever the sampler states say.
    bool clampLinear = false;
};

GlDrawPlan PlanDraw(const GlDrawInputs& inputs);

}  // namespace gfx
