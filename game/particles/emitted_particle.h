#pragma once
// One particle of a layer: where it is, where it heads, what draws it and what it carries.
#include <cstdint>

#include "basics/vector3.h"

class CEntity;
class CSkinnedModel;
class CSprite;
namespace physics {
class Actor;
}

struct EmittedParticle {
    CVector3 position{0, 0, 0};
    CVector3 velocity{0, 0, 0};      // units per second
    CVector3 direction{0, 0, 0};     // the heading; its length does not matter
    CVector3 rotation{0, 0, 0};      // radians
    float birthTime = 0;             // the emitter's age at emission
    CSprite* sprite = nullptr;       // owned copy of the layer's sprite template
    CSkinnedModel* model = nullptr;  // owned clone of the layer's model
    uint8_t alive = 0;
    float spreadFactors[3] = {};  // the second one is also the spin factor
    CEntity* carriedEntity = nullptr;
    uint8_t carriesEntity = 0;
    physics::Actor* actor = nullptr;  // physics mode 2
};
