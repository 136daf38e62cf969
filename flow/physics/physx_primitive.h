#pragma once
// Gives an entity its actor in the game's physics scene, from the collision settings of its
// model information: one sphere, box or capsule, or its cooked collision mesh.
class CEntity;

// Nothing without a scene, an entity, model information or a collision primitive, and nothing
// for an entity that already has an actor. A failure is reported to the error log.
void CreatePhysXPrimitive(CEntity* entity, bool isStatic);
