#pragma once
// The model information of the sample's bodies: a sprite body, with no model file and one sphere
// that collides in the plane; and a model body, a model file that the sample's model effect
// lights.
#include <cstdint>
#include <string>

#include "tests/support/model_info_writer.h"

namespace sample {

// An enemy that rams the ship takes half its health.
inline constexpr float kRammingDamage = 50.0f;

// team: the collision group, which the level's team matrix pairs; contactDamage: what a touch
// does to the other body.
testsupport::ModelInfoRecord SpriteBody(int32_t id, float radius, uint8_t spriteFlags, int32_t team = 0,
                                        float contactDamage = 0.0f);
// texture: the picture the model effect draws the model's faces with. A radius of 0 gives no
// collision shape: scenery that nothing meets. The solver moves neither.
testsupport::ModelInfoRecord ModelBody(int32_t id, std::u16string modelFile, std::u16string texture, float radius,
                                       int32_t team = 0, float contactDamage = 0.0f);

}  // namespace sample
