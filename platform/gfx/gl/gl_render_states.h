#pragma once
// The device's render and sampler state values in OpenGL's terms, and their setting on the
// context.
#include <epoxy/gl.h>

#include <cstdint>

#include "platform/gfx/device/device_state_block.h"
#include "platform/gfx/effect/effect_states.h"

namespace gfx {

void GlEnable(GLenum capability, bool on);
void GlApplyCulling(uint32_t cullMode);
GLint GlMinFilter(uint32_t minFilter, uint32_t mipFilter);
GLint GlMagFilter(uint32_t magFilter);
GLint GlAddressMode(uint32_t address);
GLenum GlBlendFactor(uint32_t blend);
GLenum GlBlendEquation(uint32_t operation);
GLenum GlCompareFunction(uint32_t compare);

// Depth, blending, culling and fill mode as the device's states say; depth testing only with
// a depth buffer bound.
void GlApplyRenderStates(const DeviceStateBlock& state, bool hasDepthBuffer);
// What the built-in programs draw with besides the states their plan gives.
void GlApplyBuiltInStates();
// A sampler object set as a sampler_state block says.
void GlApplySamplerSettings(GLuint sampler, const SamplerSettings& settings);

}  // namespace gfx
