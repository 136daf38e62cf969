#pragma once
// Runs the behaviour instances that entities, systems and the game state bind to their slots.
#include <cstdint>

class CEntity;
struct BehaviourInstance;

class CBehaviourManager {
public:
    // Runs the instance once for self and other (either may be null); a null instance does
    // nothing.
    void RunBehaviour(BehaviourInstance* instance, CEntity* self, CEntity* other);
};
