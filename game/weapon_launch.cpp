#include "game/bullet.h"
#include "game/weapon.h"

Bullet* Weapon::Fire() {
    // SEAM: the launch lands here: a bullet copied from the definition's template, placed at
    // the fire point with its emitters, homing target, fire sound and physics body. Until then
    // no entity is made, which the firing bookkeeping treats as a shot that made no bullet.
    return nullptr;
}
