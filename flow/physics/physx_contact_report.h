#pragma once
// The game's contact report: decides whether two touching actors' entities collide, by the
// ownership between them, the pixel-exact sprite test, the current level's team matrix and
// their Hidden property, and then calls both entities' collision handlers. What the teams and
// Hidden decide of an entity alone goes into the scene as its actor's pair class, so that the
// scene never makes the pairs they refuse.
#include <cstdint>

namespace physics {
struct ContactPair;
class Scene;
}  // namespace physics

class PhysXContactReport {
public:
    // One touching pair of the physics step; the handlers may destroy entities.
    void onContactNotify(const physics::ContactPair& pair);
};

// The report hears of every touching pair of the scene's default actor group.
void InstallContactReport(physics::Scene& scene, PhysXContactReport& report);
