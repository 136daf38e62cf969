#pragma once
// The model information of a sprite body: no model file, one sphere that collides in the plane.
#include <cstdint>

#include "tests/support/model_info_writer.h"

namespace sample {

// team: the collision group, which the level's team matrix pairs; contactDamage: what a touch
// does to the other body.
testsupport::ModelInfoRecord SpriteBody(int32_t id, float radius, uint8_t spriteFlags, int32_t team = 0,
                                        float contactDamage = 0.0f);

}  // namespace sample
