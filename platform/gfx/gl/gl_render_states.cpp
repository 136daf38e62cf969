/*
 * Turns the device's numeric render and sampler state values into OpenGL enums and sets them on
 * the current context or on a sampler object. The small mapping functions are pure lookups with a
 * fallback for values they don't list; the Apply functions read a state block or sampler settings,
 * pass each value through its lookup and make the GL calls. Nothing is cached here, so each Apply
 * call sets its states again in full.
 */
#include "platform/gfx/gl/gl_render_states.h"

namespace gfx {

void GlEnable(GLenum capability, bool on) {
    if (on) {
        glEnable(capability);
    } else {
        glDisable(capability);
    }
}

void GlApplyCulling(uint32_t cullMode) {
    if (cullMode == kCullNone) {
        glDisable(GL_CULL_FACE);
        return;
    }
    // Targets are drawn upside down: the game's clockwise faces turn anticlockwise here.
    glEnable(GL_CULL_FACE);
    // GL_FRONT means anticlockwise faces under GL's default winding, so culling the game's
    // clockwise faces drops the front ones here. A change to how targets are flipped must change
    // this line too.
    glCullFace(cullMode == kCullClockwise ? GL_FRONT : GL_BACK);
}

// GL packs both filters into one value. Linear minification with point mip filtering gives
// GL_LINEAR_MIPMAP_NEAREST: smooth within a level, but taken from the one nearest level. Filter
// values above kFilterLinear count as linear.
GLint GlMinFilter(uint32_t minFilter, uint32_t mipFilter) {
    const bool linear = minFilter >= kFilterLinear;
    if (mipFilter == kFilterNone) return linear ? GL_LINEAR : GL_NEAREST;
    if (mipFilter == kFilterPoint) return linear ? GL_LINEAR_MIPMAP_NEAREST : GL_NEAREST_MIPMAP_NEAREST;
    return linear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_LINEAR;
}

GLint GlMagFilter(uint32_t magFilter) { return magFilter >= kFilterLinear ? GL_LINEAR : GL_NEAREST; }

GLint GlAddressMode(uint32_t address) {
    switch (address) {
        case kAddressMirror: return GL_MIRRORED_REPEAT;
        case kAddressClamp: return GL_CLAMP_TO_EDGE;
        case kAddressBorder: return GL_CLAMP_TO_BORDER;
        default: return GL_REPEAT;
    }
}

GLenum GlBlendFactor(uint32_t blend) {
    switch (static_cast<Blend>(blend)) {
        case Blend::Zero: return GL_ZERO;
        case Blend::One: return GL_ONE;
        case Blend::SrcColour: return GL_SRC_COLOR;
        case Blend::InvSrcColour: return GL_ONE_MINUS_SRC_COLOR;
        case Blend::SrcAlpha: return GL_SRC_ALPHA;
        case Blend::InvSrcAlpha: return GL_ONE_MINUS_SRC_ALPHA;
        case Blend::DestAlpha: return GL_DST_ALPHA;
        case Blend::InvDestAlpha: return GL_ONE_MINUS_DST_ALPHA;
        case Blend::DestColour: return GL_DST_COLOR;
        case Blend::InvDestColour: return GL_ONE_MINUS_DST_COLOR;
        case Blend::SrcAlphaSat: return GL_SRC_ALPHA_SATURATE;
    }
    // Reached by values outside the enum, since the cast above accepts any number.
    return GL_ONE;
}

GLenum GlBlendEquation(uint32_t operation) {
    switch (static_cast<BlendOperation>(operation)) {
        case BlendOperation::Subtract: return GL_FUNC_SUBTRACT;
        case BlendOperation::RevSubtract: return GL_FUNC_REVERSE_SUBTRACT;
        case BlendOperation::Min: return GL_MIN;
        case BlendOperation::Max: return GL_MAX;
        default: return GL_FUNC_ADD;
    }
}

GLenum GlCompareFunction(uint32_t compare) {
    switch (static_cast<Compare>(compare)) {
        case Compare::Never: return GL_NEVER;
        case Compare::Less: return GL_LESS;
        case Compare::Equal: return GL_EQUAL;
        case Compare::LessEqual: return GL_LEQUAL;
        case Compare::Greater: return GL_GREATER;
        case Compare::NotEqual: return GL_NOTEQUAL;
        case Compare::GreaterEqual: return GL_GEQUAL;
        case Compare::Always: return GL_ALWAYS;
    }
    return GL_LEQUAL;
}

void GlApplyRenderStates(const DeviceStateBlock& state, bool hasDepthBuffer) {
    // GL writes no depth while the depth test is off, so a draw without a depth buffer writes none
    // whatever the mask below says.
    GlEnable(GL_DEPTH_TEST, state.RenderStateValue(RenderState::ZEnable) != 0 && hasDepthBuffer);
    glDepthMask(state.RenderStateValue(RenderState::ZWriteEnable) != 0 ? GL_TRUE : GL_FALSE);
    glDepthFunc(GlCompareFunction(state.RenderStateValue(RenderState::ZFunc)));
    GlEnable(GL_BLEND, state.RenderStateValue(RenderState::AlphaBlendEnable) != 0);
    glBlendFunc(GlBlendFactor(state.RenderStateValue(RenderState::SrcBlend)),
                GlBlendFactor(state.RenderStateValue(RenderState::DestBlend)));
    glBlendEquation(GlBlendEquation(state.RenderStateValue(RenderState::BlendOp)));
    const uint32_t fill = state.RenderStateValue(RenderState::FillMode);
    glPolygonMode(GL_FRONT_AND_BACK, fill == kFillPoint ? GL_POINT : fill == kFillWireframe ? GL_LINE : GL_FILL);
    // Undoes any mask an earlier caller left, which would otherwise also limit this draw.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    GlApplyCulling(state.RenderStateValue(RenderState::CullMode));
}

// Leaves the enabling of depth test and blending, the depth mask, culling and the colour mask as
// they are; the caller sets those.
void GlApplyBuiltInStates() {
    glDepthFunc(GL_LEQUAL);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glBlendEquation(GL_FUNC_ADD);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
}

// A bound sampler object overrides the filter and wrap parameters of the texture on its unit, so
// these settings hold for whichever texture is drawn through it.
void GlApplySamplerSettings(GLuint sampler, const SamplerSettings& settings) {
    glSamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER, GlMinFilter(settings.minFilter, settings.mipFilter));
    glSamplerParameteri(sampler, GL_TEXTURE_MAG_FILTER, GlMagFilter(settings.magFilter));
    glSamplerParameteri(sampler, GL_TEXTURE_WRAP_S, GlAddressMode(settings.addressU));
    glSamplerParameteri(sampler, GL_TEXTURE_WRAP_T, GlAddressMode(settings.addressV));
    glSamplerParameteri(sampler, GL_TEXTURE_WRAP_R, GlAddressMode(settings.addressW));
}

}  // namespace gfx
