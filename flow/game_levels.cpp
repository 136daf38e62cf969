/*
 * Moves the game from level to level and puts a running level back to its start. `NextLevel` and
 * `GoToLevel` clean up the old level, prepare the new one, look up the event bindings, run the
 * level-started one and then prepare the level's behaviours, in that order. `StartLevel` prepares
 * nothing and resets players, NPCs, systems and music in place; `Restart` builds on it. The
 * per-frame updates count the time without enemies and start level music, which the code
 * coordinates through the global playing cue, carried cue and voice.
 */
#include <cstdint>
#include <optional>
#include <vector>

#include "basics/error_context.h"
#include "basics/frame_time.h"
#include "engine/audio/audio_globals.h"
#include "engine/audio/audio_manager.h"
#include "flow/base_game.h"
#include "flow/flow_globals.h"
#include "flow/front_end/front_end_pages.h"
#include "flow/game.h"
#include "flow/level/carried_player.h"
#include "flow/level/level_camera_shots.h"
#include "flow/level/level_play.h"
#include "game/definitions/sound_bank.h"
#include "game/definitions/sound_cue.h"
#include "game/definitions/upgrade.h"
#include "game/entities/entity_manager.h"
#include "game/game_globals.h"
#include "game/kinds/npc.h"
#include "game/kinds/player.h"
#include "game/kinds/shield.h"
#include "game/kinds/weapon.h"
#include "game/level/level_map.h"
#include "game/particles/particle_emitter.h"
#include "game/systems/level_points.h"
#include "game/systems/npc_formation.h"
#include "game/systems/npc_generator.h"
#include "game/systems/system_manager.h"
#include "game/systems/system_type.h"
#include "game/systems/timer.h"
#include "platform/os/text_cut.h"

ZOVK_TRACE_SOURCE("game");

namespace {

constexpr int32_t kSoundFadeMilliseconds = 500;

// Zero without level play, so `NextLevel` then finds every index past the end.
int32_t LevelCount() { return g_pLevelPlay ? g_pLevelPlay->GetLevelCount() : 0; }

bool WrapsLevels() { return g_pBaseGame && g_pBaseGame->Settings.WrapLevels != 0; }

// Stops at the largest value, since adding one to it would overflow a signed integer, which is
// undefined.
int32_t Following(int32_t index) { return index < INT32_MAX ? index + 1 : index; }

template <typename Visit>
void ForEachPlayer(Visit visit) {
    // Walks the entity manager's slots, which may be empty, and not the level's runtime entities.
    // The kind number is what makes the static cast valid.
    if (!g_pEntityManager) return;
    for (int32_t slot = 0; slot < g_pEntityManager->GetSlotCount(); ++slot) {
        CEntity* entity = g_pEntityManager->GetEntity(slot);
        if (entity && entity->GetKind() == KindNumber(EntityKind::Player)) visit(*static_cast<Player*>(entity));
    }
}

const std::vector<CEntity*>& RuntimeEntities() {
    // The function returns a reference, so the empty case needs a list that outlives the call.
    static const std::vector<CEntity*> kNone;
    return g_pLevelPlay ? g_pLevelPlay->GetRuntimeEntities() : kNone;
}

template <typename Visit>
void ForEachLiveGenerator(Visit visit) {
    if (!g_pSystemManager) return;
    for (int32_t index = 0; index < g_pSystemManager->GetCount(); ++index) {
        auto* generator = dynamic_cast<NPCGenerator*>(g_pSystemManager->GetSystem(index));
        if (generator && generator->IsActive() && generator->IsEnabled()) visit(*generator);
    }
}

void KillEffectParticles(const CEntity& entity) {
    for (int32_t event = 0; event < kEntityEventCount; ++event) {
        for (CEntity* emitter : entity.EffectEmitters(event).emitters) {
            if (auto* particles = dynamic_cast<ParticleEmitter*>(emitter)) particles->KillParticles();
        }
    }
}

void StopEffectEmitters(const CEntity& entity) {
    for (int32_t event = 0; event < kEntityEventCount; ++event) {
        for (CEntity* emitter : entity.EffectEmitters(event).emitters) {
            if (auto* particles = dynamic_cast<ParticleEmitter*>(emitter)) particles->SetStopped(true);
        }
    }
}

// A generated NPC leaves the level; any other goes back to its start state and draws its
// movement's random values again.
void RestartNPC(NPC& npc) {
    // Effect emitters are stopped before the NPC is disabled. It is not destroyed here, so its
    // entry is still there for the caller that is walking the runtime entities.
    if (npc.IsGenerated()) {
        StopEffectEmitters(npc);
        npc.SetEnabled(false);
        return;
    }
    npc.RestoreStartValues();
    npc.RestoreStartPlacement();
    // Comes after the placement is restored, so the actor takes the start pose and not the one the
    // NPC had reached.
    npc.SyncActorPose();
    npc.Movement().DrawRandomValuesAgain();
    npc.ClearViewCount();
}

// Weapons that aim at a target end any stream burst.
void EndTargetedStreams(const NPC& npc) {
    for (int32_t slot = 0; slot < kEntityWeaponSlots; ++slot) {
        auto* weapon = dynamic_cast<Weapon*>(npc.GetWeapon(slot));
        if (weapon && weapon->GetTarget()) weapon->EndStreamBurst();
    }
}

void ResetShieldOf(Player& player) {
    auto* shield = dynamic_cast<Shield*>(player.GetShield());
    if (shield && shield->IsActive()) shield->Reset();
}

// A level start passes true for `withAmmo`, a respawn false.
void RefillWeapons(const Player& player, bool withAmmo) {
    for (int32_t slot = 0; slot < kEntityWeaponSlots; ++slot) {
        if (auto* weapon = dynamic_cast<Weapon*>(player.GetWeapon(slot))) weapon->Refill(withAmmo);
    }
}

}  // namespace

// A menu start takes the level from `startLevel`, a play start from the level that level play has
// current; a negative index, such as -1, becomes 0. The mode and `menuPage` are set before the
// page switch because the page shown depends on the mode. No level is prepared here.
void CGame::Start(bool play) {
    ZOVK_TRACE_AUTO("CGame::Start");
    m_mode = ModeNumber(play ? GameMode::Play : GameMode::Menu);
    menuPage = 0;
    if (g_pFrontEndPages) g_pFrontEndPages->SwitchToPage(GetShownPage());
    level = startLevel;
    timeInMode = 0.0f;
    levelClearedTimer = 0.0f;
    if (play && g_pLevelPlay) level = g_pLevelPlay->GetCurrentLevelIndex();
    if (level < 0) level = 0;
    if (play) GameStarted = true;
    TakeCurrentLevelName();
}

void CGame::TakeCurrentLevelName() {
    // Without a current level the old name stays.
    if (const LevelFacts* current = CurrentLevelFacts()) os::CopyCutUtf16(levelName, current->name);
}

bool CGame::NextLevel() {
    ZOVK_TRACE_AUTO("CGame::NextLevel");
    level = Following(level);
    // A requested level overrides the normal step, and the request moves on with it. With `level`
    // 2 and `nextLevel` 5 this call goes to 5 and leaves `nextLevel` at 6, so the call after it
    // goes to 6. A negative value means no request.
    if (nextLevel >= 0) {
        level = nextLevel;
        nextLevel = Following(level);
    }
    // With 8 levels, leaving index 7 gives 8: the game is then complete, or starts over at 0 if
    // levels wrap.
    if (level >= LevelCount()) {
        if (!WrapsLevels()) {
            SetMode(ModeNumber(GameMode::GameComplete));
            return true;
        }
        level = 0;
    }
    if (m_mode == ModeNumber(GameMode::GameComplete)) return false;
    // Has to run before the cleanup, while the old level's NPCs and generators are still the
    // current ones.
    ResetNPCsAndGenerators();
    // Remembers the cue of the level being left, so that `UpdateLevelMusic` does not start the
    // same cue again in the new level.
    CarriedLevelMusicCue = LevelMusicCue;
    std::optional<CarriedPlayer> carried;
    // Copied out before the cleanup, because the player is looked up afresh once the new level is
    // prepared.
    if (const Player* player = FindPlayerOne()) carried = CarriedPlayer::Take(*player);
    if (g_pLevelPlay) {
        g_pLevelPlay->CleanupLevel();
        g_pLevelPlay->PrepareLevel(level);
    }
    FindBindings();
    RunBinding(BehaviourSlot::LevelStarted);
    if (g_pLevelPlay) g_pLevelPlay->PrepareLevelBehaviours();
    Player* arrived = FindPlayerOne();
    if (carried && arrived) {
        carried->GiveTo(*arrived, false);
        // A player carried over with health and `unused` both below 1 pays a life: 3 carried lives
        // become 2. This is written after `GiveTo`, so it is the count that stands and the one
        // that is saved below.
        if (carried->health < 1 && carried->unused < 1) {
            if (int32_t* lives = IntProperty(*arrived, u"Lives")) *lives = carried->lives - 1;
        }
    }
    // Saved once the player is in the new level with what it carried, so a load resumes here.
    SaveGame();
    m_mode = ModeNumber(GameMode::LevelStart);
    timeInMode = 0.0f;
    return false;
}

// Generated NPCs are left out; for generators it is the count of what they have made that is
// reset.
void CGame::ResetNPCsAndGenerators() {
    ForEachLiveGenerator([](NPCGenerator& generator) { generator.ResetGeneratedCount(); });
    for (CEntity* entity : RuntimeEntities()) {
        const auto* npc = dynamic_cast<const NPC*>(entity);
        if (npc && !npc->IsGenerated()) entity->RestoreStartValues();
    }
}

// Takes a level's id, not its index, and searches for the first level that has it. Unlike
// `NextLevel` it carries no player state over, saves nothing and leaves the mode alone.
void CGame::GoToLevel(int32_t levelId) {
    ZOVK_TRACE_AUTO("CGame::GoToLevel");
    if (!g_pLevelPlay) return;
    g_pLevelPlay->CleanupLevel();
    int32_t target = 0;
    for (int32_t index = 0; index < g_pLevelPlay->GetLevelCount(); ++index) {
        const LevelFacts* facts = g_pLevelPlay->GetLevelFacts(index);
        if (facts && facts->levelId == levelId) {
            target = index;
            level = index;
            break;
        }
    }
    const LevelFacts* facts = g_pLevelPlay->GetLevelFacts(target);
    if (!facts) return;
    os::CopyCutUtf16(levelName, facts->name);
    g_pLevelPlay->PrepareLevel(target);
    FindBindings();
    RunBinding(BehaviourSlot::LevelStarted);
    g_pLevelPlay->PrepareLevelBehaviours();
}

// Bullets in flight are destroyed, while other entities stay and are reset. With `keep`, only NPCs
// that restart with the level go back to their start and formations are left as they are; without
// it, every runtime NPC restarts.
void CGame::StartLevel(bool keep) {
    ZOVK_TRACE_AUTO("CGame::StartLevel");
    ResetPlayersForStart();
    if (g_pGameCamera && CurrentLevel) StartLevelCameraShot(*g_pGameCamera, CurrentLevel->m_levelId);
    if (g_pEntityManager) {
        g_pEntityManager->DestroyEntitiesWhere([](const CEntity& entity) {
            return entity.IsActive() && entity.GetKind() == KindNumber(EntityKind::Bullet);
        });
        for (int32_t slot = 0; slot < g_pEntityManager->GetSlotCount(); ++slot) {
            if (CEntity* entity = g_pEntityManager->GetEntity(slot)) entity->ClearViewCount();
        }
    }
    for (CEntity* entity : RuntimeEntities()) {
        KillEffectParticles(*entity);
        entity->SetVelocity({0, 0, 0});
        auto* npc = dynamic_cast<NPC*>(entity);
        if (!npc) continue;
        if (npc->RestartsWithLevel() || !keep) RestartNPC(*npc);
        // Applies to spared NPCs too, so a burst aimed at a player's old position does not run on
        // after the reset.
        EndTargetedStreams(*npc);
    }
    ResetSystemsForStart(keep);
    if (g_pLevelPlay) g_pLevelPlay->DeactivateWaves();
    SetLevelMusicForStart();
    // Cleared last, so a flag set by one of the steps above cannot complete the level that has
    // just restarted.
    completionFlags = 0;
}

void CGame::ResetPlayersForStart() {
    for (CEntity* entity : RuntimeEntities()) {
        auto* player = dynamic_cast<Player*>(entity);
        if (!player) continue;
        player->TakeRespawnTransform();
        player->RestoreStartValues();
        player->StartInvulnerability();
        ResetShieldOf(*player);
        // Needs the respawn transform from above, since the nearest point on the spline depends on
        // where the player stands.
        player->PlaceSplineFollowerNearest();
        RefillWeapons(*player, true);
    }
}

void CGame::ResetSystemsForStart(bool keep) {
    if (!g_pSystemManager) return;
    for (int32_t index = 0; index < g_pSystemManager->GetCount(); ++index) {
        CSystem* system = g_pSystemManager->GetSystem(index);
        // Inactive or disabled systems are left untouched, so a timer that is switched off keeps
        // its time.
        if (!system || !system->IsActive() || !system->IsEnabled()) continue;
        const int32_t type = system->GetType();
        if (type == static_cast<int32_t>(SystemType::Timer)) ResetTimerForStart(*static_cast<Timer*>(system));
        if (type == static_cast<int32_t>(SystemType::NPCFormation) && !keep) {
            // Back to the slots as placed, to be re-centred on those its NPCs hold now.
            if (g_pLevelPlay) g_pLevelPlay->RestoreFormations();
            static_cast<NPCFormation*>(system)->MarkForRecentre();
        }
        if (type == static_cast<int32_t>(SystemType::Sound) && g_pAudioManager) {
            g_pAudioManager->FadeOutVoice(static_cast<Sound*>(system)->GetVoice(), kSoundFadeMilliseconds);
        }
    }
}

// For a timer that started at 60, stood at 42 at the last checkpoint and is now at 10, `ResetTime`
// gives 60, `TimeAtLastCheckpoint` gives 42 and `Continue` leaves 10.
void CGame::ResetTimerForStart(Timer& timer) {
    const int32_t mode = timer.GetResetMode();
    if (mode == static_cast<int32_t>(TimerResetMode::ResetTime)) timer.SetTime(timer.GetStartTime());
    if (mode == static_cast<int32_t>(TimerResetMode::TimeAtLastCheckpoint)) {
        timer.SetTime(timer.GetTimeAtLastCheckpoint());
    }
    // Switching it on again clears its expiry; a timer that continues keeps its time.
    if (mode != static_cast<int32_t>(TimerResetMode::Continue)) timer.OnEnabled();
}

void CGame::SetLevelMusicForStart() {
    const LevelFacts* current = CurrentLevelFacts();
    if (!current) return;
    const int32_t cue = current->musicCue;
    // A different cue is only faded out here. `UpdateLevelMusic` starts the new one when the voice
    // has gone silent. If the level's cue is the one already playing, neither branch runs and the
    // music plays on through the restart.
    if (LevelMusicCue >= 0 && LevelMusicCue != cue) {
        if (g_pAudioManager) g_pAudioManager->FadeOutVoice(LevelMusicVoice, 1000);
    } else if (cue >= 0 && LevelMusicCue == -1) {
        if (g_pAudioManager) g_pAudioManager->FadeOutVoice(LevelMusicVoice, 500);
        PlayLevelMusic(cue);
    }
}

// The timer holds the seconds for which no enemy has been left, and a single enemy sets it back to
// zero. Only active, enabled, living NPCs of a hostile team count.
void CGame::UpdateLevelCleared() {
    bool enemiesLeft = false;
    for (const CEntity* entity : RuntimeEntities()) {
        const auto* npc = dynamic_cast<const NPC*>(entity);
        if (npc && npc->IsActive() && npc->IsEnabled() && npc->GetHealth() > 0 && npc->IsHostileTeam()) {
            enemiesLeft = true;
        }
    }
    // A generator with NPCs still to make counts as an enemy, so the gap between two waves does
    // not pass for a cleared level.
    ForEachLiveGenerator([&enemiesLeft](NPCGenerator& generator) {
        if (generator.HasNPCsLeftToMake()) enemiesLeft = true;
    });
    levelClearedTimer = enemiesLeft ? 0.0f : levelClearedTimer + GetFrameTime();
}

void CGame::UpdateLevelMusic() {
    const LevelFacts* current = CurrentLevelFacts();
    // A cue carried over from the level before is not started again, even when its voice has
    // ended.
    if (!current || current->musicCue < 0 || current->musicCue == CarriedLevelMusicCue) return;
    if (g_pAudioManager && g_pAudioManager->IsVoicePlaying(LevelMusicVoice)) return;
    if (m_mode != ModeNumber(GameMode::Play) && g_pFrontEndPages) {
        const int32_t page = GetShownPage();
        if (page >= 0) {
            const FrontEndPageFacts facts = g_pFrontEndPages->GetPageFacts(page);
            // Outside play, a page with elements, music of its own and no duration holds the level
            // music back. A page shown for 3 seconds does not, so the level music can start under
            // it.
            if (facts.elementCount > 0 && facts.musicCue >= 0 && facts.duration <= 0.0001f) return;
        }
    }
    // The carried cue blocks only until another cue starts; from here on the level's own cue may
    // be played again whenever its voice ends.
    CarriedLevelMusicCue = -1;
    PlayLevelMusic(current->musicCue);
}

void CGame::PlayLevelMusic(int32_t cue) {
    SoundCue* found = g_pSoundBank ? g_pSoundBank->FindCue(cue) : nullptr;
    // An unknown cue leaves the voice and cue globals as they are.
    if (!found) return;
    // Music outranks every effect for a voice, as the front end's page music does.
    found->priority = 1.0f;
    LevelMusicVoice = found->Play();
    LevelMusicCue = cue;
}

// Lives come from the player's base definition, so a player without one keeps its present count.
// The level restarts with `keep` set, which spares the NPCs that do not restart with it.
void CGame::Restart() {
    ZOVK_TRACE_AUTO("CGame::Restart");
    Player* last = nullptr;
    ForEachPlayer([&last](Player& player) {
        last = &player;
        const Player* definition =
            g_pUpgradeSource ? g_pUpgradeSource->FindPlayerDefinition(player.GetBaseDefinition()) : nullptr;
        if (!definition) return;
        if (int32_t* lives = IntProperty(player, u"Lives")) *lives = definition->GetLives();
    });
    StartLevel(true);
    if (last) {
        if (int32_t* score = IntProperty(*last, u"Score")) *score = 0;
    }
}

void CGame::ResetToFirstLevel() {
    level = 0;
    if (g_pLevelPlay) g_pLevelPlay->ResetGame();
}

// Changes only the given player; NPCs, systems and music carry on. Unlike a level start it also
// enables the player, and it refills weapons without ammo.
void CGame::RespawnPlayer(Player& player) {
    player.TakeRespawnTransform();
    player.RestoreStartValues();
    player.SetEnabled(true);
    player.StartInvulnerability();
    ResetShieldOf(player);
    RefillWeapons(player, false);
}
