#include "flow/physx_primitive.h"

// SEAM: the actors from the entity's collision primitives are made here; until then an entity
// plays without an actor.
void CreatePhysXPrimitive(CEntity* /*entity*/, bool /*isStatic*/) {}
