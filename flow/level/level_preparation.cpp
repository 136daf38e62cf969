/*
 * Brings a level to life for play and takes it down again. PrepareLevel runs the stages in a fixed
 * order: post-processing and ground plane, entities from the level's nodes, links between objects
 * by UID, then behaviours. The links need the entities to exist, and the event bindings need the
 * behaviour manager's records, which BindLevelBehaviours refills from the library. What play
 * creates is noted in m_levelEntities and m_levelSystems, and CleanupLevel destroys by those
 * lists. Several stages read the global CurrentLevel rather than the level passed in, so it has to
 * be set before preparation starts.
 */
#include <algorithm>

#include "basics/error_context.h"
#include "basics/logging.h"
#include "basics/text_matching.h"
#include "engine/audio/audio_globals.h"
#include "engine/audio/audio_manager.h"
#include "engine/camera/camera.h"
#include "engine/graphics/graphics_globals.h"
#include "engine/graphics/light_manager.h"
#include "engine/graphics/sprite.h"
#include "engine/graphics/sprite_manager.h"
#include "engine/graphics/texture_manager.h"
#include "engine/model_info/model_info_globals.h"
#include "engine/model_info/model_info_manager.h"
#include "engine/models/mesh_cache.h"
#include "engine/models/models_globals.h"
#include "engine/models/skinned_model.h"
#include "engine/physics/physics_globals.h"
#include "engine/render/post_process.h"
#include "engine/video/video_globals.h"
#include "engine/video/video_texture.h"
#include "flow/base_game.h"
#include "flow/flow_globals.h"
#include "flow/game.h"
#include "flow/game_light.h"
#include "flow/hud/hud.h"
#include "flow/level/level_background.h"
#include "flow/level/level_camera_shots.h"
#include "flow/level/level_nodes.h"
#include "flow/level/level_post_process.h"
#include "flow/level/level_wave_links.h"
#include "flow/level/new_level_editor.h"
#include "flow/level/node_body.h"
#include "flow/physics/physx_primitive.h"
#include "flow/project/behaviour_library.h"
#include "game/behaviours/behaviour_manager.h"
#include "game/definitions/weapon_def.h"
#include "game/entities/entity.h"
#include "game/entities/entity_kind.h"
#include "game/entities/entity_manager.h"
#include "game/game_globals.h"
#include "game/kinds/bullet.h"
#include "game/kinds/npc.h"
#include "game/kinds/player.h"
#include "game/kinds/weapon.h"
#include "game/particles/particle_emitter_pool.h"
#include "game/systems/level_points.h"
#include "game/systems/npc_generator.h"
#include "game/systems/system.h"
#include "game/systems/system_manager.h"
#include "platform/physics/actor.h"
#include "platform/physics/scene.h"
#include "platform/physics/shape.h"

ZOVK_TRACE_SOURCE("newleveleditor");

namespace {

// Axis 0 gives a plane facing along z and axis 2 one facing along x; 1 and any unexpected value
// fall to the level ground facing up y.
physics::Vec3 GroundPlaneNormal(int32_t axis) {
    switch (axis) {
        case 0:
            return {0, 0, 1};
        case 2:
            return {1, 0, 0};
        default:
            return {0, 1, 0};
    }
}

bool IsNodeKind(const LevelNode& node, LevelNodeKind kind) { return node.kind == static_cast<int32_t>(kind); }

bool IsEntityKind(const CEntity& entity, EntityKind kind) { return entity.GetKind() == static_cast<int32_t>(kind); }

// Gives the entity its own clones of the source's model, sprite and collision model, so that
// changes made in play stay off the level's node. A part the source lacks, or whose manager is
// absent, leaves the entity's as it was.
void TakeBody(CEntity& entity, const LevelNode& source) {
    if (source.model && g_pMeshCache) {
        CSkinnedModel* clone = g_pMeshCache->CloneInstance(source.model);
        if (clone) clone->m_scenery = true;
        entity.SetModel(clone);
    }
    if (source.sprite && g_pSpriteManager) {
        CSprite* sprite = g_pSpriteManager->CreateEmptySprite();
        g_pSpriteManager->CopySprite(sprite, source.sprite);
        entity.SetSprite(sprite);
    }
    if (source.collisionModel && g_pMeshCache) {
        entity.SetCollisionModel(g_pMeshCache->CloneInstance(source.collisionModel));
    }
    // The model info is handed over as it is, not cloned like the bodies above.
    entity.SetModelInfo(source.modelInfo);
}

void TakePlacement(CEntity& entity, const LevelNode& node) {
    // The entity takes over its node's UID. PrepareLevelBehaviours later uses it to find the node
    // again, and parent, weapon and light links find the entity by it.
    entity.SetUID(node.uid);
    entity.SetLevelId(node.levelId);
    entity.SetName(node.name);
    entity.SetPosition(node.position);
    entity.SetRotation(node.rotation);
    entity.SetScale(node.scale);
    entity.SetHidden(node.hidden != 0);
    entity.SetEnabled(node.enabled != 0);
}

// The behaviour owner code of an entity of a level, or none.
std::optional<int32_t> EntityOwnerCode(const CEntity& entity, const LevelNode* node) {
    // The node may be null, since an entity made during play need not come from one; such an
    // entity can still get a code by its kind alone.
    const bool scenery = node && IsNodeKind(*node, LevelNodeKind::Scenery);
    // The kind Entity serves both scenery and object nodes, so the node's kind decides between 2
    // and 5. A PlainEntity gets a code only from a scenery node.
    if ((IsEntityKind(entity, EntityKind::Entity) || IsEntityKind(entity, EntityKind::PlainEntity)) && scenery) {
        return 2;
    }
    if (IsEntityKind(entity, EntityKind::Entity) && node && IsNodeKind(*node, LevelNodeKind::Object)) return 5;
    if (IsEntityKind(entity, EntityKind::Player)) return 3;
    if (IsEntityKind(entity, EntityKind::NPC)) return 4;
    if (IsEntityKind(entity, EntityKind::ParticleEmitter)) return 8;
    return std::nullopt;
}

// The owner code of the systems that take event bindings.
std::optional<int32_t> SystemOwnerCode(int32_t type) {
    switch (static_cast<SystemType>(type)) {
        case SystemType::NPCGenerator:
            return 6;
        // The same code as the particle emitter entities have, so both look up their behaviours
        // under owner 8 and differ by UID.
        case SystemType::Particle:
            return 8;
        case SystemType::Sound:
            return 11;
        case SystemType::Position:
            return 12;
        case SystemType::Trigger:
            return 13;
        case SystemType::Timer:
            return 14;
        case SystemType::Checkpoint:
            return 15;
        case SystemType::NPCFormation:
            return 16;
        case SystemType::Spline:
            return 17;
        default:
            return std::nullopt;
    }
}

// Writes each slot with the result of the lookup, so an earlier binding is replaced in any case.
// The records must already be in the behaviour manager, which is why BindLevelBehaviours runs
// first.
template <class Bindable>
void BindEvents(Bindable& object, int32_t ownerCode) {
    for (int32_t event = 0; event < kBehaviourSlotCount; ++event) {
        object.SetBehaviour(event, g_pBehaviourManager->FindBehaviour(ownerCode, object.GetUID(), event));
    }
}

template <class Bindable>
void Unbind(Bindable& object) {
    for (int32_t event = 0; event < kBehaviourSlotCount; ++event) object.SetBehaviour(event, nullptr);
}

// Makes the play copy of a library behaviour. It is built by value, so running the level changes
// the copy's fired marks and not the library's.
BehaviourInstance BindingOf(const CBehaviour& behaviour) {
    BehaviourInstance binding{behaviour.ownerKind, behaviour.ownerUID, behaviour.slot, {}};
    for (const StoredInstruction& stored : behaviour.instructions) {
        // Copies just the Instruction part of the stored record. The reference is used before the
        // next emplace_back, which could move the elements.
        Instruction& instruction = binding.instructions.emplace_back(static_cast<const Instruction&>(stored));
        // The marks start at 0 so that a level played again does not begin with links that count
        // as already fired.
        for (InstructionLink& link : instruction.inputs) link.fired = 0;
        for (InstructionLink& link : instruction.outputs) link.fired = 0;
    }
    return binding;
}

bool AimsAtTarget(const Bullet& bullet) {
    return bullet.GetHomingType() == HomingType::WeaponTarget || bullet.GetHomingType() == HomingType::FixedPoint;
}

// Each weapon with a definition aims at the entity its bullet definition names, or at nothing.
void AimWeapons(const CEntity& carrier) {
    for (int32_t slot = 0; slot < kEntityWeaponSlots; ++slot) {
        auto* weapon = dynamic_cast<Weapon*>(carrier.GetWeapon(slot));
        // An empty slot, an object that is not a Weapon or a weapon without a definition is passed
        // over, and its target is not touched.
        if (!weapon || !weapon->GetDefinition()) continue;
        const Bullet* bullet = weapon->GetDefinition()->GetBulletTemplate();
        // UID 0 is a usable target; only negative values mean none. When any condition fails, the
        // target is cleared, so nothing stays aimed from before.
        const bool aims = bullet && AimsAtTarget(*bullet) && bullet->GetTargetUID() >= 0 && g_pEntityManager;
        weapon->SetTarget(aims ? g_pEntityManager->FindEntityByUID(bullet->GetTargetUID(), false) : nullptr);
    }
}

// Visits the occupied slots in slot order and does nothing without an entity manager. LinkParents
// depends on that order when it picks the last player.
template <class Visit>
void ForEachEntity(Visit visit) {
    // The count is read again each pass: a visit may make entities.
    for (int32_t slot = 0; g_pEntityManager && slot < g_pEntityManager->GetSlotCount(); ++slot) {
        if (CEntity* entity = g_pEntityManager->GetEntity(slot)) visit(*entity);
    }
}

}  // namespace

void CNewLevelEditor::PrepareLevel(CLevelMap* level) {
    ZOVK_TRACE_AUTO("CNewLevelEditor::PrepareLevel");
    LogSystemMessage("Preparing Level\n");
    if (!level) {
        LogSystemMessage("Error: No level found.\n");
        return;
    }
    BuildLevelPostProcessChain(*level, CurrentPostProcessScreen());
    CreateGroundPlane(*level);
    // Set up before the first entity is made, so that the list and both links are in place while
    // CreateNodeEntities runs. CleanupLevel takes them back.
    m_levelEntities.Watch(g_pEntityManager);
    g_pLevelSpawnLink = this;
    g_pLevelEntityLink = this;
    CreateNodeEntities(*level);
    CreateLevelBackground(level);
    const std::u16string_view video = level->m_settings.videoName;
    // Both an empty name and the word None, in any case, mean that the level has no video.
    if (g_pVideoTexture && !video.empty() && !TextEqualsNoCase(level->m_settings.videoName, u"None")) {
        g_pVideoTexture->SetLooping(true);
        g_pVideoTexture->Restart();
    }
    if (g_pGameCamera) BindLevelCameraShots(*g_pGameCamera, level->m_levelId);
    LinkWavesToMembers(level->m_waves);
    LinkLights();
    // LinkParents runs first, as its result is the argument: the last player it met becomes the
    // player link of the NPCs.
    LinkWeaponTargets(LinkParents());
    if (g_pBaseGame) g_pBaseGame->ResetTimeEffects();
    // The game state saves after a level change itself, once the players carry what they
    // brought; a save here would write the level before that.
    if (g_pHUD) g_pHUD->RescaleFonts();
    // The pool is replaced rather than reused, so no emitter is carried over from earlier play;
    // deleting a null pointer does nothing.
    delete g_pParticleEmitterPool;
    g_pParticleEmitterPool = new CParticleEmitterPool;
    g_pParticleEmitterPool->CreateEmitters();
    // Refills the behaviour records. It comes before FindBindings and the two binding passes
    // below, which all look records up, and it also drops every binding to the old ones.
    BindLevelBehaviours();
    if (g_pGame) {
        g_pGame->FindBindings();
        // Runs before entities and systems get their bindings. An entity this behaviour adds to
        // the manager is therefore still met by the binding pass that follows.
        g_pGame->RunBinding(BehaviourSlot::LevelStarted);
    }
    PrepareLevelBehaviours(level);
    BindSystemBehaviours();
    LogSystemMessage("Level Prepared\n");
}

void CNewLevelEditor::CreateGroundPlane(const CLevelMap& level) {
    if (!PhysicsScene || !level.m_settings.groundPlane) return;
    physics::ActorDesc description;
    description.shapes.push_back(
        physics::PlaneShape(GroundPlaneNormal(level.m_settings.groundPlaneAxis), level.m_settings.groundPlaneOffset));
    // Nothing keeps the plane: it goes with the scene when play ends.
    PhysicsScene->CreateActor(description);
}

// Turns nodes into runtime objects, in node order. Kinds not named here are passed over. Players
// and NPCs take the source as well as the node, because a node may borrow its content from another
// one.
void CNewLevelEditor::CreateNodeEntities(CLevelMap& level) {
    for (size_t i = 0; i < level.m_nodes.size(); ++i) {
        LevelNode& node = level.m_nodes[i];
        const LevelNode& source = level.SourceOf(node);
        if (IsNodeKind(node, LevelNodeKind::Player)) {
            CreatePlayerNode(node, source, *this, m_levelEntities);
        } else if (IsNodeKind(node, LevelNodeKind::NPC)) {
            CreateNPCNode(node, source, m_levelEntities);
        } else if (IsNodeKind(node, LevelNodeKind::Scenery) || IsNodeKind(node, LevelNodeKind::Object)) {
            CreateBodyEntity(level, node);
        } else if (IsNodeKind(node, LevelNodeKind::NPCGenerator)) {
            CreateNPCGeneratorNode(node, m_levelSystems);
        }
    }
}

void CNewLevelEditor::CreateBodyEntity(CLevelMap& level, LevelNode& node) {
    if (!g_pEntityManager) return;
    // Scenery becomes a PlainEntity and an object node an Entity; EntityOwnerCode later tells them
    // apart by kind and node.
    const bool scenery = IsNodeKind(node, LevelNodeKind::Scenery);
    node.hasRuntimeEntity = 1;
    CEntity* entity =
        g_pEntityManager->CreateEntity(static_cast<int32_t>(scenery ? EntityKind::PlainEntity : EntityKind::Entity));
    if (!entity) return;
    // The placement comes from the node itself but the body from its source, so nodes sharing one
    // source show the same model in different places.
    TakePlacement(*entity, node);
    TakeBody(*entity, level.SourceOf(node));
    entity->Activate();
    entity->AppliedUpgrades().SetCarrier(entity);
    // Copies the actions into the entity, so later changes to them do not reach the level's node.
    for (int32_t event = 0; event < kEntityEventCount; ++event)
        *entity->GetEventAction(event) = node.eventActions[event];
    // Comes after body and placement, since the primitive is made for the entity as it then
    // stands. An entity whose size is 0 gets none.
    if (EntitySize(*entity) > 0) CreatePhysXPrimitive(entity, scenery);
    // The list is what CleanupLevel destroys; an entity left out of it would not go with the
    // level's others.
    m_levelEntities.Append(entity);
}

void CNewLevelEditor::LinkLights() {
    if (!g_pLightManager) return;
    for (int32_t slot = 0; slot < g_pLightManager->GetSlotCount(); ++slot) {
        auto* light = dynamic_cast<GameLight*>(g_pLightManager->GetLight(slot));
        if (!light) continue;
        // A light follows an entity only if its UID is not negative and it belongs to the current
        // level. Otherwise it is explicitly detached, so a light of another level cannot catch an
        // entity with the same UID.
        const bool linked = CurrentLevel && g_pEntityManager && light->GetAttachedUid() >= 0 &&
                            light->GetLevelId() == CurrentLevel->m_levelId;
        light->Attach(linked ? g_pEntityManager->FindEntityByUID(light->GetAttachedUid(), false) : nullptr);
    }
}

// Sets the parent link of each entity and returns the player in the highest slot, or null if there
// is none.
CEntity* CNewLevelEditor::LinkParents() {
    CEntity* lastPlayer = nullptr;
    ForEachEntity([&lastPlayer](CEntity& entity) {
        CEntity* parent = nullptr;
        // An inactive or disabled entity, or one with a negative parent UID, gets a null link,
        // which also clears an older one.
        if (entity.GetParentUID() >= 0 && entity.IsActive() && entity.IsEnabled()) {
            parent = g_pEntityManager->FindEntityByUID(entity.GetParentUID(), false);
        }
        entity.SetParentLink(parent);
        if (!IsEntityKind(entity, EntityKind::Player)) return;
        lastPlayer = &entity;
        auto* parentPlayer = dynamic_cast<Player*>(parent);
        // The cast alone is not enough: an object of a class derived from Player may have another
        // kind. A null parent gives a null cast and ends here.
        if (parentPlayer && IsEntityKind(*parentPlayer, EntityKind::Player)) {
            parentPlayer->SetChildPlayer(static_cast<Player*>(&entity));
        }
    });
    return lastPlayer;
}

// Needs the result of LinkParents; with no player in the level, the NPCs get a null player link.
void CNewLevelEditor::LinkWeaponTargets(CEntity* lastPlayer) {
    ForEachEntity([lastPlayer](CEntity& entity) {
        if (IsEntityKind(entity, EntityKind::Player)) AimWeapons(entity);
        if (auto* npc = dynamic_cast<NPC*>(&entity); npc && IsEntityKind(entity, EntityKind::NPC)) {
            AimWeapons(*npc);
            npc->SetPlayerLink(lastPlayer);
        }
    });
    for (int32_t i = 0; g_pSystemManager && i < g_pSystemManager->GetCount(); ++i) {
        const auto* generator = dynamic_cast<const NPCGenerator*>(g_pSystemManager->GetSystem(i));
        // A generator's template is reached through its system, as the walk over the entity slots
        // cannot be relied on to meet it.
        if (generator && generator->GetTemplate()) AimWeapons(*generator->GetTemplate());
    }
}

void CNewLevelEditor::BindLevelBehaviours() {
    if (!g_pBehaviourManager) return;
    // No object may keep a binding past the records it points at.
    ForEachEntity([](CEntity& entity) { Unbind(entity); });
    if (g_pSystemManager) {
        for (int32_t i = 0; i < g_pSystemManager->GetCount(); ++i) Unbind(*g_pSystemManager->GetSystem(i));
    }
    if (g_pGame) std::fill(std::begin(g_pGame->bindings), std::end(g_pGame->bindings), nullptr);
    // A deque keeps its elements in place when more are pushed at the end, so pointers to earlier
    // records survive the filling. Clearing it ends them all, hence the unbinding above.
    std::deque<BehaviourInstance>& bindings = g_pBehaviourManager->Behaviours();
    bindings.clear();
    const auto* library = dynamic_cast<const CBehaviourLibrary*>(g_EditorPages.pages[kBehaviourLibraryPage]);
    // Without a library page or a current level the records stay empty, so lookups after this have
    // nothing to find.
    if (!library || !CurrentLevel) return;
    for (int32_t i = 0; i < library->GetBehaviourCount(); ++i) {
        const CBehaviour* behaviour = library->GetBehaviour(i);
        // Takes only behaviours of the current level that have at least one instruction; an empty
        // one would occupy a record and do nothing.
        if (behaviour && !behaviour->instructions.empty() && behaviour->levelId == CurrentLevel->m_levelId) {
            bindings.push_back(BindingOf(*behaviour));
        }
    }
}

void CNewLevelEditor::BindSystemBehaviours() {
    if (!g_pBehaviourManager || !g_pSystemManager) return;
    for (int32_t i = 0; i < g_pSystemManager->GetCount(); ++i) {
        CSystem* system = g_pSystemManager->GetSystem(i);
        // A missing system and a type without an owner code both end as nullopt and are left
        // unbound, as BindLevelBehaviours left them.
        if (const std::optional<int32_t> code = system ? SystemOwnerCode(system->GetType()) : std::nullopt) {
            BindEvents(*system, *code);
        }
    }
}

void CNewLevelEditor::PrepareLevelBehaviours(CLevelMap* level) {
    ZOVK_TRACE_AUTO("CNewLevelEditor::PrepareLevelBehaviours");
    if (!level) {
        LogSystemMessage("Error: No level found.\n");
        return;
    }
    if (!g_pBehaviourManager) return;
    ForEachEntity([level](CEntity& entity) {
        // The node lookup is by the UID that TakePlacement copied; entities without an owner code
        // keep their slots as they are.
        if (const std::optional<int32_t> code = EntityOwnerCode(entity, level->GetNodeFromUID(entity.GetUID()))) {
            BindEvents(entity, *code);
        }
    });
}

// Binds again for the level in play; with none, the null reaches the check above and is logged.
void CNewLevelEditor::PrepareLevelBehaviours() { PrepareLevelBehaviours(CurrentLevel); }

// Undoes PrepareLevel, and the order counts: the background is released while CurrentLevel is
// still set, and the sounds are faded while their systems still exist.
void CNewLevelEditor::CleanupLevel() {
    ZOVK_TRACE_AUTO("CNewLevelEditor::CleanupLevel");
    // The running step ends before any actor goes.
    if (PhysicsScene) PhysicsScene->FetchResults();
    ClearPostProcessChain();
    if (CurrentLevel) CurrentLevel->ReleaseBackground();
    if (g_pVideoTexture) g_pVideoTexture->Close();
    if (g_pSystemManager && g_pAudioManager) {
        for (int32_t i = 0; i < g_pSystemManager->GetCount(); ++i) {
            auto* sound = dynamic_cast<Sound*>(g_pSystemManager->GetSystem(i));
            if (sound && sound->IsActive() && sound->IsEnabled()) g_pAudioManager->FadeOutVoice(sound->GetVoice(), 0);
        }
    }
    // Both links go before the entities do, so no caller that goes through them reaches this page
    // while its list is being emptied.
    g_pLevelSpawnLink = nullptr;
    g_pLevelEntityLink = nullptr;
    m_levelEntities.DestroyAll();
    m_levelEntities.StopWatching();
    DeleteLevelSystems();
    DestroyLiveBullets();
    // Publishing after this falls back to the page's own current level, so the shared rules are
    // again those of the level being edited, or defaults if there is none.
    CurrentLevel = nullptr;
    PublishCurrentLevel();
    delete g_pParticleEmitterPool;
    g_pParticleEmitterPool = nullptr;
    if (g_pGameCamera) g_pGameCamera->StopShake();
    if (g_pBaseGame) g_pBaseGame->ResetTimeEffects();
}

// Goes through the entity manager by kind instead of the level's list, which catches bullets that
// were never appended to it. Inactive bullets are left alone.
void CNewLevelEditor::DestroyLiveBullets() {
    if (!g_pEntityManager) return;
    g_pEntityManager->DestroyEntitiesWhere(
        [](const CEntity& entity) { return entity.IsActive() && IsEntityKind(entity, EntityKind::Bullet); });
}

void CNewLevelEditor::DeleteLevelSystems() {
    for (CSystem* system : m_levelSystems) {
        // A system deleted during play is not deleted twice.
        for (int32_t i = 0; g_pSystemManager && i < g_pSystemManager->GetCount(); ++i) {
            // Compares addresses only. A system deleted during play leaves a dangling pointer in
            // m_levelSystems, which must not be followed until the manager is seen to hold it.
            if (g_pSystemManager->GetSystem(i) != system) continue;
            g_pSystemManager->DeleteSystem(system);
            break;
        }
    }
    m_levelSystems.clear();
}

// Entities spawned in play join the same list as those from nodes, so CleanupLevel removes both
// together. They are never treated as scenery.
void CNewLevelEditor::AddSpawnedEntity(CEntity& entity) {
    CreatePhysXPrimitive(&entity, false);
    m_levelEntities.Append(&entity);
}
