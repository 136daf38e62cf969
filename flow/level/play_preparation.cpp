/*
 * Switches the editor between editing and play. PrepareGame picks the level, saves the editor
 * camera, creates the physics scene, copies what play may change, and then prepares the level and
 * its systems. CleanupGame undoes this: it clears the level, releases runtime instances, writes
 * the copies back and restores the camera. The m_gamePrepared flag pairs the two calls, and
 * ResetGame runs one after the other on the first level.
 */
#include "basics/error_context.h"
#include "basics/logging.h"
#include "engine/audio/audio_globals.h"
#include "engine/audio/audio_manager.h"
#include "engine/camera/camera.h"
#include "engine/graphics/graphics_globals.h"
#include "engine/graphics/render_target.h"
#include "engine/model_info/model_info_globals.h"
#include "engine/model_info/model_info_manager.h"
#include "engine/models/mesh_cache.h"
#include "engine/models/models_globals.h"
#include "engine/physics/physics_globals.h"
#include "flow/base_game.h"
#include "flow/flow_globals.h"
#include "flow/front_end/front_end.h"
#include "flow/level/new_level_editor.h"
#include "flow/editor_link/event_log.h"
#include "flow/physics/physx_contact_report.h"
#include "game/definitions/game_definitions.h"
#include "game/definitions/sound_bank.h"
#include "game/definitions/variable_list.h"
#include "game/definitions/weapon_def.h"
#include "game/entities/entity.h"
#include "game/entities/entity_manager.h"
#include "game/game_globals.h"
#include "game/kinds/bullet.h"
#include "game/systems/npc_formation.h"
#include "game/systems/system.h"
#include "game/systems/system_manager.h"
#include "platform/framework/window.h"
#include "platform/physics/contact_report.h"
#include "platform/physics/sdk.h"

ZOVK_TRACE_SOURCE("newleveleditor");

namespace {

constexpr int32_t kCollisionRenderTargetSize = 160;
constexpr int32_t kMusicFadeMilliseconds = 500;

// Level preparation loads the definitions' instances; they are the definition's to give back.
template <class Holder>
void ReleaseModelInstance(Holder& holder) {
    // The instance leaves the mesh cache before it is deleted, and the holder is set to null so
    // that a second release finds nothing to do.
    CSkinnedModel* instance = holder.GetModel();
    if (!instance) return;
    if (g_pMeshCache) g_pMeshCache->ReleaseInstance(instance);
    delete instance;
    holder.SetModel(nullptr);
}

// The count is read again on each round and empty places are skipped, so visitors receive only
// existing systems.
template <class Visit>
void ForEachSystem(Visit visit) {
    if (!g_pSystemManager) return;
    for (int32_t i = 0; i < g_pSystemManager->GetCount(); ++i) {
        if (CSystem* system = g_pSystemManager->GetSystem(i)) visit(*system);
    }
}

}  // namespace

void CNewLevelEditor::PrepareGame(bool keepCurrentLevel) {
    ZOVK_TRACE_AUTO("CNewLevelEditor::PrepareGame");
    LogSystemMessage("Preparing the Game\n");
    // A second preparation would copy everything twice and leak the first scene.
    if (m_gamePrepared) CleanupGame();
    m_gamePrepared = true;
    CurrentLevel = m_currentLevel;
    // Play starts at the first level unless the caller keeps the current one; with no levels at
    // all the editor's current level stands.
    if (!keepCurrentLevel && !m_levels.empty()) CurrentLevel = m_levels.front().get();
    PublishCurrentLevel();
    LevelMusicVoice = -1;
    LevelMusicCue = -1;
    CarriedLevelMusicCue = -1;
    GameStarted = false;
    // CleanupGame deletes the model infos added after this mark, so it has to be set before the
    // level is prepared.
    if (g_pModelInfoManager) g_pModelInfoManager->SetMark();
    if (auto* eventLog = dynamic_cast<CEventLog*>(g_pEventLog)) eventLog->Clear();
    if (g_pGameCamera) {
        m_editorCameraPosition = *g_pGameCamera->GetPosition();
        m_editorCameraTarget = *g_pGameCamera->GetTarget();
    }
    // Needs CurrentLevel to be chosen already, since the scene's gravity comes from that level's
    // settings.
    CreatePhysicsScene();
    // Taken before the formation flags below and the level preparation touch the live objects, so
    // the copies hold the state from before play.
    m_runtimeCopies.Take(g_pLightManager, g_pGameCamera, g_pSystemManager);
    if (g_pSoundBank) g_pSoundBank->CreateInstances();
    // A formation's first update in play re-centres it on the slots its NPCs took, and the
    // first NPC to join it hands its motion to the lead.
    ForEachSystem([](CSystem& system) {
        auto* formation = dynamic_cast<NPCFormation*>(&system);
        if (!formation) return;
        formation->MarkForRecentre();
        formation->SetCopyMotionToLeader(true);
    });
    PrepareLevel(CurrentLevel);
    ForEachSystem([](CSystem& system) { system.PrepareRuntime(); });
    if (g_pVariableList) g_pVariableList->ResetValues();
    if (g_pBaseGame) g_pBaseGame->ConfigureInputMap();
    if (g_pFrontEnd) g_pFrontEnd->RescaleFonts();
    CreateCollisionRenderTarget();
    framework::SetCursorSettings(false, true);
    ConfineCursorForMouseControls();
    LogSystemMessage("Game Prepared\n");
}

void CNewLevelEditor::CreatePhysicsScene() {
    if (!PhysicsSDK) return;
    // Gravity stays zero when there is no level or the level has gravity turned off.
    physics::SceneDescriptor descriptor{{0.0f, 0.0f, 0.0f}};
    if (CurrentLevel && CurrentLevel->m_settings.gravityOn) {
        const CVector3& gravity = CurrentLevel->m_settings.gravity;
        descriptor.gravity = {gravity.x, gravity.y, gravity.z};
    }
    PhysicsScene = PhysicsSDK->CreateScene(descriptor);
    if (!PhysicsScene) return;
    // The report keeps no state, so one serves every scene of the run.
    static PhysXContactReport report;
    InstallContactReport(*PhysicsScene, report);
    // Shapes described without a material of their own fall back to this one, so its values decide
    // how they slide: no bounce and equal static and dynamic friction.
    if (physics::Material* material = PhysicsScene->GetMaterial(physics::kDefaultMaterial)) {
        material->restitution = 0.0f;
        material->staticFriction = 0.5f;
        material->dynamicFriction = 0.5f;
    }
}

void CNewLevelEditor::CreateCollisionRenderTarget() {
    if (!CollisionRenderTarget) CollisionRenderTarget = new CRenderTarget;
    // Made now so its texture exists before the first contact needs it.
    if (CollisionRenderTarget->Begin(kCollisionRenderTargetSize, kCollisionRenderTargetSize, false, true, 1, 1, 1, 0)) {
        CollisionRenderTarget->End();
    }
}

void CNewLevelEditor::CleanupGame() {
    ZOVK_TRACE_AUTO("CNewLevelEditor::CleanupGame");
    // Makes the call harmless when nothing is prepared, which lets ResetGame call it without
    // asking first.
    if (!m_gamePrepared) return;
    CleanupLevel();
    if (g_pAudioManager) g_pAudioManager->FadeOutVoice(LevelMusicVoice, kMusicFadeMilliseconds);
    if (g_pSoundBank) g_pSoundBank->ReleaseInstances();
    DeleteRenderTarget(CollisionRenderTarget);
    ClearRuntimeEntityMarks();
    ReleaseDefinitionInstances();
    // Systems let go of their runtime state before the write-back below puts their saved settings
    // in place.
    ForEachSystem([](CSystem& system) { system.ReleaseRuntime(); });
    // Entities still in a slot after the level's cleanup lose their parent link. The manager is
    // tested in the loop condition, so a null one means no rounds.
    for (int32_t slot = 0; g_pEntityManager && slot < g_pEntityManager->GetSlotCount(); ++slot) {
        if (CEntity* entity = g_pEntityManager->GetEntity(slot)) entity->SetParentLink(nullptr);
    }
    m_runtimeCopies.WriteBack(g_pLightManager, g_pGameCamera, g_pSystemManager);
    if (g_pModelInfoManager) g_pModelInfoManager->DeleteSinceMark();
    // The pointer is cleared even when there was nothing to release, so CurrentPhysicsScene
    // returns null after cleanup.
    if (PhysicsScene && PhysicsSDK) PhysicsSDK->ReleaseScene(PhysicsScene);
    PhysicsScene = nullptr;
    if (g_pGameCamera) {
        // The camera's shots were written back above, so shot 0 is selected from its restored
        // data. The saved editor position and target are set afterwards so that they have the last
        // word.
        g_pGameCamera->SelectCameraShot(0, false);
        g_pGameCamera->SetPosition(m_editorCameraPosition);
        g_pGameCamera->SetFollowTarget(m_editorCameraTarget);
    }
    framework::SetCursorSettings(true, true);
    if (auto* eventLog = dynamic_cast<CEventLog*>(g_pEventLog)) eventLog->AddSummary();
    m_gamePrepared = false;
}

void CNewLevelEditor::ClearRuntimeEntityMarks() {
    for (std::unique_ptr<CLevelMap>& level : m_levels) {
        for (LevelNode& node : level->m_nodes) node.hasRuntimeEntity = 0;
    }
}

void CNewLevelEditor::ReleaseDefinitionInstances() {
    if (!g_pGameDefinitions) return;
    // The definitions are found by id and not by index, so each index is first turned into its id.
    for (int32_t i = 0; i < g_pGameDefinitions->GetBulletCount(); ++i) {
        if (Bullet* bullet = g_pGameDefinitions->FindBullet(g_pGameDefinitions->GetBulletIdAt(i))) {
            ReleaseModelInstance(*bullet);
        }
    }
    for (int32_t i = 0; i < g_pGameDefinitions->GetWeaponCount(); ++i) {
        if (WeaponDef* weapon = g_pGameDefinitions->FindWeapon(g_pGameDefinitions->GetWeaponIdAt(i))) {
            ReleaseModelInstance(*weapon);
        }
    }
}

void CNewLevelEditor::ResetGame() {
    ZOVK_TRACE_AUTO("CNewLevelEditor::ResetGame");
    CleanupGame();
    // Set between the two calls because PrepareGame(true) starts from m_currentLevel instead of
    // choosing a level itself.
    m_currentLevel = GetLevelMap(0);
    PrepareGame(true);
}
