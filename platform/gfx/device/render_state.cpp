/*
 * Supplies the value a state has while nothing has been set for it. The functions keep no data and
 * depend only on their arguments. A value outside the enum matches no case and gives 0, so callers
 * that must tell an unknown state from a real 0 have to check the name first.
 */
#include "platform/gfx/device/render_state.h"

namespace gfx {

uint32_t DefaultRenderStateValue(RenderState state) {
    switch (state) {
        // A device made with a depth buffer starts with depth testing on.
        case RenderState::ZEnable: return 1;
        case RenderState::ZWriteEnable: return 1;
        case RenderState::FillMode: return kFillSolid;
        case RenderState::AlphaTestEnable: return 0;
        // One and Zero with Add give source * 1 + destination * 0, so switching on blending alone
        // still draws the source colour unchanged.
        case RenderState::SrcBlend: return static_cast<uint32_t>(Blend::One);
        case RenderState::DestBlend: return static_cast<uint32_t>(Blend::Zero);
        case RenderState::ZFunc: return static_cast<uint32_t>(Compare::LessEqual);
        case RenderState::AlphaRef: return 0;
        // Always lets every pixel through, so enabling the alpha test has no effect until a
        // function is chosen.
        case RenderState::AlphaFunc: return static_cast<uint32_t>(Compare::Always);
        case RenderState::BlendOp: return static_cast<uint32_t>(BlendOperation::Add);
        case RenderState::CullMode: return kCullCounterClockwise;
        case RenderState::DitherEnable: return 0;
        case RenderState::AlphaBlendEnable: return 0;
        case RenderState::Lighting: return 1;
        case RenderState::Ambient: return 0;
        case RenderState::NormalizeNormals: return 0;
        case RenderState::AntialiasedLineEnable: return 0;
    }
    return 0;
}

uint32_t DefaultSamplerStateValue(SamplerState state) {
    switch (state) {
        case SamplerState::MagFilter: return kFilterPoint;
        case SamplerState::MinFilter: return kFilterPoint;
        case SamplerState::MipFilter: return kFilterNone;
    }
    return 0;
}

uint32_t DefaultTextureStageStateValue(uint32_t stage, TextureStageState state) {
    switch (state) {
        // Stage 0 gets 4 (modulate), stages 1 and up get 1 (disable). The argument defaults below
        // are the same for every stage.
        case TextureStageState::ColourOperation: return stage == 0 ? kTextureOpModulate : kTextureOpDisable;
        case TextureStageState::ColourArgument1: return kTextureArgTexture;
        case TextureStageState::ColourArgument2: return kTextureArgCurrent;
    }
    return 0;
}

}  // namespace gfx
