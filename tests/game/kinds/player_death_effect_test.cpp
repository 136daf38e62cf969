/*
 * Kills a player and counts the updates until it loses a life, with and without a death effect
 * that can play. Kill sets up the effect and the death, FramesUntilALifeGoes runs the updates, and
 * Forget clears up before the next case. The mode changes recorded by the fixture's game state
 * show that LostLife is requested once and not while the player is still waiting.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/kinds/player.h"
#include "tests/game/entities/effect_emitter_fixture.h"

namespace {

using zovk::test::kMissingDefinition;
using zovk::test::kPuff;

const std::vector<int32_t> kLostLife = {ModeNumber(GameMode::LostLife)};

// The one player of the game, killed with its "Destroyed" effect playing the given definition.
class PlayerDeathEffect : public zovk::test::EffectEmitterFixture {
protected:
    Player& Kill(int32_t definition, bool emittersMadeWithLevel) {
        // The effect is edited before the model info reaches the player, so emitters made with the
        // level already see this definition.
        info.EditEventEffect(EventNumber(EntityEvent::Destroyed))->m_particleDefinition = definition;
        auto& player = static_cast<Player&>(*entities.CreateEntity(KindNumber(EntityKind::Player)));
        player.SetModelInfo(&info);
        if (emittersMadeWithLevel) player.CreateEffectEmitters();
        player.SetHealth(0, true);
        return player;
    }
    // Updates until the player's lives change; the frames that took, or -1 after the limit.
    int FramesUntilALifeGoes(Player& player, int limit) {
        const int32_t lives = player.GetLives();
        for (int frame = 1; frame <= limit; ++frame) {
            player.Update();
            if (player.GetLives() != lives) return frame;
            // No mode may be requested while the life is still there, which holds only if the list
            // was empty at the start.
            EXPECT_TRUE(gameState.modes.empty()) << "waiting at frame " << frame;
        }
        return -1;
    }
    void Forget(Player& player) {
        // The model info belongs to the fixture, so the player lets go of it before being
        // destroyed.
        player.SetModelInfo(nullptr);
        entities.DestroyEntity(&player);
        gameState.modes.clear();
    }

    CModelInfo info{1};
};

TEST_F(PlayerDeathEffect, ADeathEffectThatCannotStartKeepsNoOneWaiting) {
    DefinePuff(0.5f);
    const struct {
        const char* name;
        int32_t definition;
        bool madeWithLevel;
    } cases[] = {
        {"no particles", -1, false},
        {"a definition the project lacks", kMissingDefinition, false},
        {"a definition the project lacks, emitters made with the level", kMissingDefinition, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Player& player = Kill(c.definition, c.madeWithLevel);
        // The very first update takes the life; a player waiting for an emitter that never starts
        // would return -1 after 120 frames.
        EXPECT_EQ(FramesUntilALifeGoes(player, 120), 1);
        EXPECT_EQ(player.GetLives(), 2);
        EXPECT_EQ(gameState.modes, kLostLife);
        Forget(player);
    }
}

TEST_F(PlayerDeathEffect, ThePlayerWaitsWhileItsDeathParticlesLiveThenLosesALife) {
    DefinePuff(0.5f);
    // Both ways of getting an emitter must give the same timing: made on demand at death, or made
    // beforehand with the level.
    for (const bool madeWithLevel : {false, true}) {
        SCOPED_TRACE(madeWithLevel);
        Player& player = Kill(kPuff, madeWithLevel);
        player.Update();
        ParticleEmitter* emitter = EffectEmitter(player, EntityEvent::Destroyed);
        ASSERT_NE(emitter, nullptr);
        EXPECT_EQ(player.GetLives(), 3) << "started, not played yet";
        player.Update();
        EXPECT_TRUE(emitter->HasLiveParticles());
        // Two updates have already run, hence the 2 added below. Half a second at 60 frames is 30,
        // which gives 32 in all, with one frame allowed for rounding.
        const int frames = FramesUntilALifeGoes(player, 120);
        // Frame 1 starts the emitter, frame 2 bears its particle at 1/60 s, which ends half a second later.
        EXPECT_NEAR(frames + 2, 32, 1);
        EXPECT_FALSE(emitter->HasLiveParticles());
        EXPECT_EQ(player.GetLives(), 2);
        EXPECT_EQ(gameState.modes, kLostLife);
        Forget(player);
    }
}

}  // namespace
