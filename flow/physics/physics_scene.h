#pragma once
// The scene that the game's entities live in while a game is played.
namespace physics {
class Scene;
}

// Null while no game is prepared.
physics::Scene* CurrentPhysicsScene();
