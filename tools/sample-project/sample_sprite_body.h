#pragma once
// The model information of a sprite body: no model file, one sphere that collides in the plane.
#include <cstdint>

#include "tests/support/model_info_writer.h"

namespace sample {

testsupport::ModelInfoRecord SpriteBody(int32_t id, float radius, uint8_t spriteFlags);

}  // namespace sample
