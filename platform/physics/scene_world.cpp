/*
 * Keeps the list of solver actors so that the per-step bounds and island work can follow it and
 * not every object in the world. Each actor stores its own place in the list, which makes removal
 * constant-time; an actor must therefore be added only once.
 */
#include "platform/physics/scene_world.h"

#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>

#include "platform/physics/actor.h"

namespace physics {

ViewPlaneGrid& SceneWorld::ViewGrid() {
    if (!m_viewGrid) m_viewGrid = std::make_unique<ViewPlaneGrid>(m_broadphase);
    return *m_viewGrid;
}

void SceneWorld::AddSolverActor(Actor& actor) {
    actor.m_solverIndex = m_solverActors.size();
    m_solverActors.push_back(&actor);
}

void SceneWorld::RemoveSolverActor(Actor& actor) {
    const size_t index = actor.m_solverIndex;
    // The stored place may be out of date for an actor not in the list, so it counts only if that
    // place holds this actor.
    if (index >= m_solverActors.size() || m_solverActors[index] != &actor) return;
    m_solverActors[index] = m_solverActors.back();
    m_solverActors[index]->m_solverIndex = index;
    m_solverActors.pop_back();
}

void SceneWorld::updateAabbs() {
    for (Actor* actor : m_solverActors) {
        if (!actor->AreBoundsStale()) continue;
        updateSingleAabb(actor->GetBulletBody());
        actor->SetBoundsStale(false);
    }
}

void SceneWorld::calculateSimulationIslands() {
    if (!m_solverActors.empty()) {
        btDiscreteDynamicsWorld::calculateSimulationIslands();
        return;
    }
    // No islands left over from bodies that have gone: the solver walks none.
    getSimulationIslandManager()->initUnionFind(0);
}

}  // namespace physics
