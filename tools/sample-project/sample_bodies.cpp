#include "tools/sample-project/sample_sprite_body.h"

#include "tools/sample-project/sample_ids.h"

namespace sample {

testsupport::ModelInfoRecord SpriteBody(int32_t id, float radius, uint8_t spriteFlags, int32_t team,
                                        float contactDamage) {
    testsupport::ModelInfoRecord body;
    body.id = id;
    body.modelFileName = u"None";
    body.collisionMeshName = u"None";
    body.physics = {1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
    body.physics2D = 1;
    body.defaultForce = {0, 0, 0};
    body.thrustForces = {0, 0, 0, 0, 0};
    body.collisionGroup = team;
    body.sphereRadius = radius;
    body.damage = {contactDamage, contactDamage, contactDamage};
    body.useSpriteMask = 0;
    body.spriteFlags = spriteFlags;
    body.visualDirections = 1;
    body.directionMethod = 0;
    // Whatever dies goes up in the explosion's particles and sound.
    testsupport::EventEffectRecord destroyed;
    destroyed.particleDefinition = kExplosionParticles;
    destroyed.soundCue = kDestroyedCue;
    body.eventEffects = {destroyed};
    return body;
}

}  // namespace sample
