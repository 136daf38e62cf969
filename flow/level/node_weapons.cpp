/*
 * Fills shields, weapon definitions and bullet definitions with the assets of their entity-library
 * templates, and makes the weapons of a node's slots in a carrier. For each filled slot the weapon
 * definition takes its assets, then its bullet definition does, and only then does the carrier
 * make a weapon from it. The definitions are looked up in g_pGameDefinitions and outlive the call,
 * so a later preparation meets the assets an earlier one left on them. The carrier kind decides
 * which assets are taken and whose tag points are used.
 */
#include "flow/level/node_weapons.h"

#include <string_view>

#include "basics/text_matching.h"
#include "engine/graphics/graphics_globals.h"
#include "engine/graphics/sprite.h"
#include "engine/graphics/sprite_manager.h"
#include "engine/model_info/model_info.h"
#include "engine/models/mesh_cache.h"
#include "engine/models/models_globals.h"
#include "engine/models/skinned_model.h"
#include "game/definitions/entity_library.h"
#include "game/definitions/game_definitions.h"
#include "game/definitions/weapon_def.h"
#include "game/entities/entity.h"
#include "game/entities/entity_action.h"
#include "game/entities/world_resources.h"
#include "game/game_globals.h"
#include "game/kinds/bullet.h"
#include "game/kinds/weapon.h"
#include "game/level/level_node.h"

namespace {

constexpr int32_t kDefinitionSpriteLayer = 1;
constexpr int32_t kSpriteBillboard = 1;
constexpr int32_t kSpriteLooping = 2;
constexpr int32_t kSpriteFlipX = 4;
constexpr int32_t kSpriteFlipY = 8;

enum class SpriteRule { Always, WhenNone, Never };

// Which of the template's assets a holder takes, and how.
struct AssetRules {
    bool model = true;
    SpriteRule sprite = SpriteRule::Always;
    bool looping = true;
    bool collision = true;
    // Applies to the collision mesh name only; the model name is compared with exact case.
    bool noneIgnoresCase = false;
};

// The template a holder names, null without a library.
const EntityTemplate* TemplateOf(int32_t templateId) {
    return g_pEntityLibrary ? &g_pEntityLibrary->GetTemplate(templateId) : nullptr;
}

// A null or empty name, or the word None, means there is no file to load.
bool NamesAFile(const char16_t* name, bool ignoreCase) {
    if (!name || !*name) return false;
    return ignoreCase ? !TextEqualsNoCase(name, u"None") : std::u16string_view(name) != u"None";
}

CSkinnedModel* LoadModel(const char16_t* name) { return g_pMeshCache ? g_pMeshCache->LoadModelFile(name, 1) : nullptr; }

// Both holder kinds reach their body through the same few calls.
CSprite* SpriteOf(const CEntity& holder) { return holder.GetSprite(); }
CSprite* SpriteOf(const WeaponDef& holder) { return holder.GetWeaponSprite(); }
void SetSpriteOf(CEntity& holder, CSprite* sprite) { holder.SetSprite(sprite); }
void SetSpriteOf(WeaponDef& holder, CSprite* sprite) { holder.SetWeaponSprite(sprite); }

CSprite* MakeTemplateSprite(const EntityTemplate& source, const CModelInfo* info, bool looping) {
    CSprite* sprite =
        g_pSpriteManager ? g_pSpriteManager->CreateSprite(source.m_spriteGroup, source.m_spriteId) : nullptr;
    if (!sprite) return nullptr;
    sprite->SetLayer(kDefinitionSpriteLayer);
    // Without model information the sprite keeps the billboard, looping and flip state it was
    // created with.
    if (!info) return sprite;
    // Flags of 5 are 1 + 4: billboard on, flipped in X but not in Y, and looping turned off where
    // the rules let it be set.
    const int32_t flags = info->m_spriteFlags;
    sprite->SetBillboard((flags & kSpriteBillboard) != 0);
    if (looping) sprite->SetLooping((flags & kSpriteLooping) != 0);
    sprite->SetFlip((flags & kSpriteFlipX) != 0, (flags & kSpriteFlipY) != 0);
    return sprite;
}

template <class Holder>
void TakeTemplateAssets(Holder& holder, int32_t templateId, const AssetRules& rules) {
    const EntityTemplate* source = TemplateOf(templateId);
    if (!source) return;
    // Set first, because the model link and the sprite flags below read it back from the holder. A
    // template without model information leaves the holder's earlier one in use.
    if (source->m_modelInfo) holder.SetModelInfo(source->m_modelInfo.get());
    // A model already held is kept, so a definition shared by several slots doesn't load its file
    // again.
    if (rules.model && NamesAFile(source->m_modelFileName, false) && !holder.GetModel()) {
        holder.SetModel(LoadModel(source->m_modelFileName));
        if (holder.GetModel()) holder.GetModel()->m_modelInfo = holder.GetModelInfo();
    }
    const bool takesSprite =
        rules.sprite == SpriteRule::Always || (rules.sprite == SpriteRule::WhenNone && !SpriteOf(holder));
    if (takesSprite && source->m_spriteId >= 0) {
        // The new sprite is made before the old one is released, so the holder keeps its earlier
        // sprite when none could be made.
        if (CSprite* sprite = MakeTemplateSprite(*source, holder.GetModelInfo(), rules.looping)) {
            // A later level's sprite replaces the one before, which goes.
            CSprite* earlier = SpriteOf(holder);
            ReleaseSprite(earlier);
            SetSpriteOf(holder, sprite);
        }
    }
    if (rules.collision && NamesAFile(source->m_collisionMeshName, rules.noneIgnoresCase)) {
        // Unlike the model, the collision model is replaced on every call that names a file, and
        // the held one is released before the next is loaded.
        CSkinnedModel* earlier = holder.GetCollisionModel();
        ReleaseModelInstance(earlier);
        holder.SetCollisionModel(LoadModel(source->m_collisionMeshName));
    }
}

AssetRules WeaponRules(WeaponCarrier kind) {
    // A weapon definition for a generator template takes nothing but the model information.
    if (kind == WeaponCarrier::GeneratorTemplate) return {false, SpriteRule::Never, false, false, false};
    return {};
}

AssetRules BulletRules(WeaponCarrier kind) {
    if (kind == WeaponCarrier::GeneratorTemplate) return {true, SpriteRule::Never, false, true, false};
    // A bullet definition keeps a sprite it already has, and the looping flag is not applied to
    // it. For NPCs, a collision mesh name of none in any letter case counts as no file.
    return {true, SpriteRule::WhenNone, false, true, kind == WeaponCarrier::NPC};
}

// The bullet definition of the weapon definition, with its assets and the slot's target.
void PrepareBullet(WeaponDef& weapon, int32_t targetUID, WeaponCarrier kind) {
    Bullet* bullet = g_pGameDefinitions->FindBullet(weapon.GetBulletId());
    if (!bullet) return;
    TakeTemplateAssets(*bullet, bullet->GetTemplateId(), BulletRules(kind));
    bullet->SetTargetUID(targetUID);
    bullet->Deactivate();
    // Comes last, so the weapon is handed a bullet that already has its assets, target and
    // inactive state.
    weapon.UseBulletTemplate(bullet);
}

CTagPoint* TagPoint(CModelInfo* info, int32_t index) { return index >= 0 && info ? info->GetTagPoint(index) : nullptr; }

struct WeaponTags {
    CTagPoint* attach = nullptr;
    CTagPoint* fire = nullptr;
};

// The node's tag points, or for players and NPCs those of the weapon's own template when it has
// any.
WeaponTags TagsOf(const LevelNode& slots, int32_t slot, const WeaponDef& weapon, WeaponCarrier kind) {
    const int32_t attach = slots.attachTags[slot];
    const int32_t fire = slots.fireTags[slot];
    WeaponTags tags{TagPoint(slots.modelInfo, attach), TagPoint(slots.modelInfo, fire)};
    if (kind == WeaponCarrier::GeneratorTemplate || !g_pEntityLibrary) return tags;
    CModelInfo* own = g_pEntityLibrary->GetTemplate(weapon.GetTemplateId()).m_modelInfo.get();
    // A template without tag points of its own leaves the weapon on those of the node's model
    // information.
    if (!own || own->m_tagPointCount < 1) return tags;
    // The same slot numbers now index the weapon's own tag points. With attach 2 and fire -1,
    // attach becomes its tag point 2 and fire stays null.
    if (attach >= 0) tags.attach = own->GetTagPoint(attach);
    if (fire >= 0) tags.fire = own->GetTagPoint(fire);
    return tags;
}

void CreateSlotWeapon(CEntity& carrier, const LevelNode& slots, const LevelNode& node, int32_t slot,
                      WeaponCarrier kind) {
    WeaponDef* definition = g_pGameDefinitions->FindWeapon(slots.weaponDefinitions[slot]);
    if (!definition) return;
    TakeTemplateAssets(*definition, definition->GetTemplateId(), WeaponRules(kind));
    PrepareBullet(*definition, slots.targetEntities[slot], kind);
    const WeaponTags tags = TagsOf(slots, slot, *definition, kind);
    auto* weapon = dynamic_cast<Weapon*>(carrier.CreateWeapon(definition, slot));
    // When the carrier makes no weapon, nothing is undone: the definition and its bullet keep the
    // assets they just took.
    if (!weapon) return;
    weapon->SetTags(tags.attach, tags.fire);
    weapon->SetControlWord(kFirstButtonEntry, FireButtonAction(slots.fireButtons[slot]));
    weapon->SetLevelId(node.levelId);
    // A disabled slot still gets its weapon, which is only marked as not enabled.
    weapon->SetEnabled(node.weaponEnabled[slot] != 0);
    if (kind == WeaponCarrier::Player && carrier.HasSpriteBody() && !weapon->GetModel()) weapon->SetSpriteBody(true);
}

}  // namespace

// The default rules apply: a held model is kept, while the sprite and collision model are replaced
// when the template names them.
void TakeShieldTemplateAssets(CEntity& shield, int32_t templateId) { TakeTemplateAssets(shield, templateId, {}); }

void CreateNodeWeapons(CEntity& carrier, const LevelNode& slots, const LevelNode& node, WeaponCarrier kind) {
    if (!g_pGameDefinitions) return;
    for (int32_t slot = 0; slot < kNodeWeaponSlots; ++slot) {
        // A definition number of 0 or less marks an empty slot. Slot numbers are not closed up, so
        // weapons in slots 0 and 3 are made as 0 and 3.
        if (slots.weaponDefinitions[slot] > 0) CreateSlotWeapon(carrier, slots, node, slot, kind);
    }
}
