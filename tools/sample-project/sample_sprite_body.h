#pragma once
// The model information of a sprite body: no model file, one sphere that collides in the plane.
#include <cstdint>

#include "tests/support/model_info_writer.h"

namespace sample {

// contactDamage: what a touch does to the other body.
testsupport::ModelInfoRecord SpriteBody(int32_t id, float radius, uint8_t spriteFlags, float contactDamage = 0.0f);

}  // namespace sample
