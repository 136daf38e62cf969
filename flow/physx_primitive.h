#pragma once
// The physics actor of an entity, made from its collision shapes in the play's scene.
class CEntity;

// A static actor for scenery, a dynamic one otherwise; nothing without a scene.
void CreatePhysXPrimitive(CEntity* entity, bool isStatic);
