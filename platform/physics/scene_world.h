#pragma once
// The dynamics world of a scene. A step works out again only the bounds of the bodies the solver
// moved since their bounds were last worked out: every other actor's bounds were worked out where
// its pose was set (or where it joined the world), once. Only the physics layer's own sources
// include this.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/physics/scene_broadphase.h"
#include "platform/physics/view_sweep/view_plane_grid.h"

namespace physics {

class Actor;

// A shape's bounds where its body stands.
struct ShapeBounds {
    btVector3 low;
    btVector3 high;
};

class SceneWorld : public btDiscreteDynamicsWorld {
public:
    SceneWorld(btDispatcher* dispatcher, SceneBroadphase* broadphase, btConstraintSolver* solver,
               btCollisionConfiguration* configuration)
        : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, configuration), m_broadphase(*broadphase) {}

    // The broadphase's leaves seen along a view, made at the first sweep that asks for them.
    ViewPlaneGrid& ViewGrid();
    // The body's pose or size changed, perhaps within its leaf, which the grid keeps a copy of.
    void BodyMoved(const btCollisionObject& body) {
        if (m_viewGrid) m_viewGrid->Moved(body);
    }

    // The bodies the solver moves, in no order.
    void AddSolverActor(Actor& actor);
    void RemoveSolverActor(Actor& actor);
    const std::vector<Actor*>& SolverActors() const { return m_solverActors; }

    void updateAabbs() override;
    // Without a body the solver moves there is no island to solve or put to sleep, so the step
    // skips Bullet's two passes over every object of the world.
    void calculateSimulationIslands() override;
    // The bounds of a body the game places, after it moved by motion: the broadphase keeps
    // bounds reaching ahead along the motion, so that the tree takes the body again only once
    // it leaves them (every other frame at a steady speed) instead of at every move. treeMoves
    // is the broadphase's count of the proxy's moves in the tree.
    // In line, since most placings of a moving body find its bounds still held.
    void PlaceBounds(btCollisionObject& body, btBroadphaseProxy* proxy, const ShapeBounds& shape, const btVector3& motion,
                     uint8_t& treeMoves) {
        // Bullet's own exact bounds: the shape's, widened by the contact threshold.
        const btVector3 threshold(gContactBreakingThreshold, gContactBreakingThreshold, gContactBreakingThreshold);
        const ShapeBounds exact{shape.low - threshold, shape.high + threshold};
        auto* moving = static_cast<btDbvtProxy*>(proxy);
        if (moving != nullptr && moving->stage != btDbvtBroadphase::STAGECOUNT && Holds(*moving, exact)) {
            m_broadphase.KeepMoving(*moving);
            return;
        }
        MoveBounds(body, moving, exact, motion, treeMoves);
    }
    // The actor's pair class changed: its pairs follow.
    void RefilterPairs(btBroadphaseProxy* proxy) {
        m_broadphase.Refilter(static_cast<btDbvtProxy*>(proxy), getDispatcher());
    }
    void RefilterAllPairs() { m_broadphase.Refilter(nullptr, getDispatcher()); }
    // A kinematic body is placed where it is to be, so it carries no velocity into the step.
    void saveKinematicState(btScalar) override {}

private:
    static bool Holds(const btBroadphaseProxy& proxy, const ShapeBounds& bounds) {
        const btVector3& a = proxy.m_aabbMin;
        const btVector3& b = proxy.m_aabbMax;
        return a.x() <= bounds.low.x() && a.y() <= bounds.low.y() && a.z() <= bounds.low.z() && bounds.high.x() <= b.x() &&
               bounds.high.y() <= b.y() && bounds.high.z() <= b.z();
    }
    void MoveBounds(btCollisionObject& body, btDbvtProxy* proxy, const ShapeBounds& exact, const btVector3& motion,
                    uint8_t& treeMoves);

    SceneBroadphase& m_broadphase;
    std::vector<Actor*> m_solverActors;
    std::unique_ptr<ViewPlaneGrid> m_viewGrid;
};

}  // namespace physics
