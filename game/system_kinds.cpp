#include "game/system_kinds.h"

// A type takes its class's constructor here once the class exists; until then the manager
// refuses the type as it refuses an unknown one.
SystemKindTable GameSystemKinds() { return SystemKindTable{}; }
