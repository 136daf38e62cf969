#pragma once
// The pair cache's test of a new pair: Bullet's filter groups and masks, then the actors' pair
// classes. Only the physics layer's own sources include this.
#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>

#include "platform/physics/pair_class.h"

namespace physics {

class PairClassFilter : public btOverlapFilterCallback {
public:
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;

    PairClassRows rows = EveryPairOfClasses();
};

}  // namespace physics
