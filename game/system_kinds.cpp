#include "game/system_kinds.h"

#include "game/weapon_def.h"

// A type takes its class's constructor here once the class exists; until then the manager
// refuses the type as it refuses an unknown one.
SystemKindTable GameSystemKinds() {
    SystemKindTable kinds{};
    kinds[static_cast<int32_t>(SystemType::WeaponDef)] = &ConstructKind<CSystem, WeaponDef>;
    return kinds;
}
