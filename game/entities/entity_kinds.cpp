#include "game/entities/entity_kinds.h"

#include "game/kinds/bullet.h"
#include "game/kinds/npc.h"
#include "game/particles/particle_emitter.h"
#include "game/kinds/player.h"
#include "game/kinds/shield.h"
#include "game/kinds/weapon.h"

// A kind takes its class's constructor here once the class exists; until then the manager refuses
// the kind as it refuses an unknown one.
EntityKindTable GameEntityKinds() {
    EntityKindTable kinds{};
    kinds[KindNumber(EntityKind::Entity)] = &ConstructKind<CEntity, CEntity>;
    kinds[KindNumber(EntityKind::Player)] = &ConstructKind<CEntity, Player>;
    kinds[KindNumber(EntityKind::NPC)] = &ConstructKind<CEntity, NPC>;
    kinds[KindNumber(EntityKind::Weapon)] = &ConstructKind<CEntity, Weapon>;
    kinds[KindNumber(EntityKind::Bullet)] = &ConstructKind<CEntity, Bullet>;
    kinds[KindNumber(EntityKind::ParticleEmitter)] = &ConstructKind<CEntity, ParticleEmitter>;
    kinds[KindNumber(EntityKind::PlainEntity)] = &ConstructKind<CEntity, CEntity>;
    kinds[KindNumber(EntityKind::Shield)] = &ConstructKind<CEntity, Shield>;
    return kinds;
}
