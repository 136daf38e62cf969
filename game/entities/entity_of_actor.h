#pragma once
// The entity that a physics actor belongs to, for hits that the physics layer reports by actor.
namespace physics {
class Actor;
}
class CEntity;

// The entity the actor's user data names, where a slot holds it and its actor is this one (the
// user data alone is not trusted to be an entity). Null for an actor of no entity.
CEntity* EntityOfActor(const physics::Actor* actor);
