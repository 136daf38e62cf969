#pragma once
// Handing the model instances, sprites and actors of game objects back to their owners.
class CSkinnedModel;
class CSprite;
namespace physics {
class Actor;
}

// Back to the mesh cache and deleted; the pointer is cleared.
void ReleaseModelInstance(CSkinnedModel*& instance);
// Deleted through the sprite manager that made it; the pointer is cleared.
void ReleaseSprite(CSprite*& sprite);
// Released through the physics scene; the pointer is cleared.
void ReleaseActor(physics::Actor*& actor);
