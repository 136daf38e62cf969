#pragma once
// The bytes of a translated stage's uniform block, from the values of the effect's parameters
// of the same names. An HLSL matrix element [i][j] (as the effect holds it, whatever its
// packing) lands in column i, row j of the block's matrix; a parameter the effect does not
// have leaves zeros.
#include <cstdint>
#include <vector>

#include "platform/gfx/gl/gl_shader_translator.h"

namespace gfx {

class Effect;

std::vector<uint8_t> FillUniformBlock(const GlUniformBlock& block, const Effect& effect);

}  // namespace gfx
