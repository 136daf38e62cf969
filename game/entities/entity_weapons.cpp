#include "engine/models/mesh_cache.h"
#include "engine/models/models_globals.h"
#include "game/definitions/weapon_def.h"
#include "game/entities/entity.h"
#include "game/entities/entity_manager.h"
#include "game/game_globals.h"
#include "game/kinds/weapon.h"
#include "game/particles/particle_emitter.h"
#include "platform/os/text.h"

namespace {

// An emitter of the weapon's own, set up from the definition; none for a negative id.
ParticleEmitter* MakeEmitter(int32_t definitionId) {
    if (definitionId < 0) return nullptr;
    auto* emitter = new ParticleEmitter;
    emitter->SetUp(definitionId, true);
    return emitter;
}

}  // namespace

CEntity* CEntity::CreateWeapon(WeaponDef* definition, int32_t slot) {
    if (slot < 0 || slot >= kEntityWeaponSlots || !g_pEntityManager) return nullptr;
    auto* weapon = dynamic_cast<Weapon*>(g_pEntityManager->CreateEntity(KindNumber(EntityKind::Weapon)));
    if (!weapon) return nullptr;
    SetWeaponInSlot(slot, weapon);
    weapon->SetName(os::Utf8ToUtf16(os::FormatNarrow("Weapon%d", slot)).c_str());
    weapon->SetOwner(this);
    weapon->SetDefinition(definition);
    if (!definition) return weapon;
    weapon->SetControlBlock(definition->ControlBlock());
    if (definition->GetModel() && g_pMeshCache) weapon->SetModel(g_pMeshCache->CloneInstance(definition->GetModel()));
    ParticleEmitter* stream = MakeEmitter(definition->GetStreamParticleId());
    // The stream's particles carry the weapon's bullets; the weapon owns and deletes it.
    if (stream) stream->SetWeapon(weapon);
    weapon->SetEmitters(MakeEmitter(definition->GetMuzzleParticleId()), stream);
    return weapon;
}
