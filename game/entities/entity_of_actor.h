#pragma once
// The entity that a physics actor belongs to, for hits that the physics layer reports by actor.
namespace physics {
class Actor;
}
class CEntity;

// Looked up among the entities: an actor's user data is not trusted to be an entity. Null for
// an actor of no entity.
CEntity* EntityOfActor(const physics::Actor* actor);
