#include "tools/sample-project/sample_bodies.h"

#include "tools/sample-project/sample_ids.h"

namespace sample {

namespace {

// What every body shares: at rest, a sphere that collides with its team's partners, and the
// explosion's particles and sound when it dies.
testsupport::ModelInfoRecord Body(int32_t id, float radius, int32_t team, float contactDamage) {
    testsupport::ModelInfoRecord body;
    body.id = id;
    body.physics = {1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
    body.defaultForce = {0, 0, 0};
    body.thrustForces = {0, 0, 0, 0, 0};
    body.collisionGroup = team;
    body.sphereRadius = radius;
    body.damage = {contactDamage, contactDamage, contactDamage};
    body.useSpriteMask = 0;
    body.visualDirections = 1;
    body.directionMethod = 0;
    testsupport::EventEffectRecord destroyed;
    destroyed.particleDefinition = kExplosionParticles;
    destroyed.soundCue = kDestroyedCue;
    body.eventEffects = {destroyed};
    return body;
}

}  // namespace

testsupport::ModelInfoRecord SpriteBody(int32_t id, float radius, uint8_t spriteFlags, int32_t team,
                                        float contactDamage) {
    testsupport::ModelInfoRecord body = Body(id, radius, team, contactDamage);
    body.modelFileName = u"None";
    body.collisionMeshName = u"None";
    body.physics2D = 1;
    body.spriteFlags = spriteFlags;
    return body;
}

testsupport::ModelInfoRecord ModelBody(int32_t id, std::u16string modelFile, std::u16string texture, float radius,
                                       int32_t team, float contactDamage) {
    testsupport::ModelInfoRecord body = Body(id, radius, team, contactDamage);
    body.modelFileName = std::move(modelFile);
    body.collisionMeshName = u"None";
    body.effectName = std::u16string(kModelEffectFile, kModelEffectFile + std::char_traits<char>::length(kModelEffectFile));
    // Stored with the body, so that the effect that every model shares draws each with its own.
    testsupport::ShaderParamRecord picture;
    picture.name = kModelTextureParameter;
    picture.kind = kTextureParameter;
    picture.textureName = std::move(texture);
    body.mainParameters = {picture};
    // Moved by its own steps, not by the solver, and free of the floor that two dimensions keep.
    body.physicsEnabled = 0;
    body.spriteFlags = 0;
    if (radius <= 0.0f) body.collisionShapes.clear();
    return body;
}

}  // namespace sample
