#pragma once
// The actor that an entity's collision settings describe: a sphere, box or capsule shape with the
// mass and material of its model information, a body unless the actor is static, at the entity's
// world pose.
#include <optional>

#include "platform/physics/actor.h"
#include "platform/physics/material.h"

class CEntity;

// Without a shape when the settings give none: a primitive other than sphere, box or capsule,
// a sphere of radius 0, or a box or capsule without a material. The user data is left unset.
physics::ActorDesc PhysXActorDescription(const CEntity& entity, bool isStatic,
                                         std::optional<physics::MaterialIndex> material);
