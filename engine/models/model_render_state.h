#pragma once
// What the frame renderer hands the model instances for the pass being drawn: the pass
// number, the view and projection, the shadow effect and texture, the scene's ambient
// light, fog, clocks, screen size and the camera that tests visibility.
#include <cstdint>

#include "platform/gfx/effect/effect_parameter.h"
#include "platform/gfx/math/math_matrix.h"
#include "platform/gfx/math/math_vector.h"

class CCamera;
namespace gfx {
class Effect;
}

// Pass numbers of the frame renderer.
constexpr int32_t kMainRenderPass = 0;
constexpr int32_t kShadowRenderPass = 2;

struct CModelRenderState {
    int32_t passNumber = kMainRenderPass;
    gfx::Matrix view = gfx::MatrixIdentity();
    gfx::Matrix projection = gfx::MatrixIdentity();
    gfx::Matrix viewToLightProjection = gfx::MatrixIdentity();
    gfx::Effect* shadowEffect = nullptr;
    gfx::EffectTexture shadowTexture;
    gfx::Vec4 ambientColour{0.0f, 0.0f, 0.0f, 0.0f};
    float ambientIntensity = 0.0f;
    float fogStart = 0.0f;
    float fogEnd = 0.0f;
    gfx::Vec4 fogColour{0.0f, 0.0f, 0.0f, 0.0f};
    bool fogEnabled = false;
    float frameTime = 0.0f;
    float gameTime = 0.0f;
    float absoluteTime = 0.0f;
    bool timePaused = false;
    int32_t screenWidth = 0;
    int32_t screenHeight = 0;
    // Null: every instance counts as in view.
    const CCamera* camera = nullptr;
};
