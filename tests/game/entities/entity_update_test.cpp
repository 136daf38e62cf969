/*
 * Drives entities one update at a time and checks what each update leaves behind: the effects
 * played, as pairs of event number and on or off, plus health, actor state and position. A test
 * sets controls or fields, runs a frame and then looks for pairs in the returned list. Many
 * effects depend on the frame before, so the order of frames within a test matters. The level
 * rules, the camera direction and the recorded game state are shared globals or fixture state. A
 * test that points one of them, or an entity, at a local object has to undo that before the local
 * goes out of scope.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/camera/camera_globals.h"
#include "engine/model_info/event_effect.h"
#include "engine/model_info/model_info.h"
#include "game/entities/entity_action.h"
#include "tests/game/entities/entity_frames.h"

namespace {

using frames::Buttons;
using frames::Driven;
using frames::Stick;

class EntityUpdate : public frames::EntityFrames {
protected:
    // One frame with the next control state; the effects played in it.
    static std::vector<std::pair<int32_t, bool>> Frame(Driven& entity, const ControlState& controls = {}) {
        // The list is cleared after the controls are set and just before the update, so the result
        // holds this update's effects alone. Anything played by calls between two frames, such as
        // SetEnabled or ApplyDamage, is dropped here.
        entity.Controls(controls);
        entity.played.clear();
        entity.Update();
        return entity.played;
    }
};

// Both the number and the state must match, and order and repeats are ignored. A false result for
// on therefore still allows the same event to have been played off.
bool Played(const std::vector<std::pair<int32_t, bool>>& played, EntityEvent event, bool on) {
    for (const auto& [number, state] : played) {
        if (number == EventNumber(event) && state == on) return true;
    }
    return false;
}

TEST_F(EntityUpdate, HealthBandsAreTakenFromTheHealthAsAFractionOfItsMaximum) {
    // The cases sit on the edges of the bands: 75 of 100 falls in one band and 76 in the next, and
    // 25 still belongs to the lowest one listed. 1 of 3 is about 0.33 and so shares a band with 30
    // of 100, which shows that the ratio counts and not the raw health. A maximum of zero or below
    // gives no band at all, though the entity still counts as alive.
    const struct {
        int32_t health, maximum;
        std::vector<EntityEvent> bands;
    } cases[] = {
        {30, 100, {EntityEvent::Damaged25To50}},
        {75, 100, {EntityEvent::Damaged0To25}},
        {76, 100, {EntityEvent::DamagedSecondBand}},
        {25, 100, {EntityEvent::Damaged50To75}},
        {1, 3, {EntityEvent::Damaged25To50}},
        {50, 0, {}},
        {50, -10, {}},
    };
    const EntityEvent all[] = {EntityEvent::Damaged0To25, EntityEvent::Damaged25To50, EntityEvent::Damaged50To75,
                               EntityEvent::DamagedSecondBand};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.health << " of " << c.maximum);
        Driven entity(EntityKind::NPC);
        // Current and previous health start equal, so the frame sees no loss and the Damage effect
        // must stay silent, whichever band is played.
        entity.m_health = entity.m_previousHealth = c.health;
        entity.m_maximumHealth = c.maximum;
        const auto played = Frame(entity);
        for (const EntityEvent band : all) {
            // Every band is checked in every case, so a health that lit two bands at once would
            // fail as well as one that lit the wrong band.
            const bool wanted = std::find(c.bands.begin(), c.bands.end(), band) != c.bands.end();
            EXPECT_EQ(Played(played, band, true), wanted) << EventNumber(band);
        }
        EXPECT_TRUE(Played(played, EntityEvent::Alive, true));
        EXPECT_FALSE(Played(played, EntityEvent::Damage, true));
    }
}

TEST_F(EntityUpdate, HoldingAFireButtonPlaysDownOnceThenHoldEachFrameThenUp) {
    Driven player(EntityKind::Player);
    player.MapButton(2, ActionCode(EntityAction::Fire1));
    // Three pressed frames split into one down and two holds, because the frame of the press does
    // not count as a hold. The release gives one up and one hold played off. The second zero at
    // the end shows that neither is repeated while the button stays at rest.
    const float presses[] = {0, 1, 1, 1, 0, 0};
    int down = 0, hold = 0, up = 0, holdOff = 0;
    for (const float value : presses) {
        const auto played = Frame(player, Buttons(2, value));
        down += Played(played, EntityEvent::Fire1Down, true);
        hold += Played(played, EntityEvent::Fire1Hold, true);
        up += Played(played, EntityEvent::Fire1Up, true);
        holdOff += Played(played, EntityEvent::Fire1Hold, false);
    }
    EXPECT_EQ(down, 1);
    EXPECT_EQ(hold, 2);
    EXPECT_EQ(up, 1);
    EXPECT_EQ(holdOff, 1);
}

TEST_F(EntityUpdate, FireFiveCountsAsTheFirstFireButtonAndTheFifth) {
    Driven npc(EntityKind::NPC);
    // No slot is mapped to Fire1, so the Fire1Down expected below can come only from these two
    // actions.
    npc.MapButton(0, ActionCode(EntityAction::Fire5));
    npc.MapButton(1, ActionCode(EntityAction::Fire6));
    ControlState both;
    both.buttons[0] = both.buttons[1] = 1;
    const auto played = Frame(npc, both);
    EXPECT_TRUE(Played(played, EntityEvent::Fire1Down, true));
    EXPECT_TRUE(Played(played, EntityEvent::Fire5Down, true));
    EXPECT_TRUE(Played(played, EntityEvent::Fire6Down, true));
    // Fire6 has no such double role: it plays its own event and does not stand in for the second
    // fire button.
    EXPECT_FALSE(Played(played, EntityEvent::Fire2Down, true));
}

TEST_F(EntityUpdate, TheMovementStickPlaysItsDirectionHoldAndRelease) {
    Driven player(EntityKind::Player);
    // The steps run on one player in this order, and each is judged against the stick of the step
    // before. Left is new in the first step, so there is no hold yet; in the second it is played
    // again together with its hold, while up begins. Centring the stick releases both directions:
    // ControlLeftUp is the release of left, not a diagonal. The last step shows that a deflection
    // as small as 0.01 already counts as a direction, and that the release is not played a second
    // time.
    const struct {
        ControlState controls;
        std::vector<std::pair<EntityEvent, bool>> expected;
        std::vector<EntityEvent> absent;
    } steps[] = {
        {Stick(-1, 0), {{EntityEvent::ControlLeft, true}}, {EntityEvent::ControlLeftHold, EntityEvent::ControllerIdle}},
        {Stick(-1, 0.5f),
         {{EntityEvent::ControlLeft, true}, {EntityEvent::ControlLeftHold, true}, {EntityEvent::ControlUp, true}},
         {EntityEvent::ControlRight}},
        {Stick(0, 0),
         {{EntityEvent::ControlLeftUp, true},
          {EntityEvent::ControlLeftHold, false},
          {EntityEvent::ControlUpUp, true},
          {EntityEvent::ControllerIdle, true}},
         {EntityEvent::ControlLeft}},
        {Stick(0.01f, -0.02f),
         {{EntityEvent::ControlRight, true}, {EntityEvent::ControlDown, true}},
         {EntityEvent::ControlLeftUp}},
    };
    int frame = 0;
    for (const auto& step : steps) {
        SCOPED_TRACE(frame++);
        const auto played = Frame(player, step.controls);
        for (const auto& [event, on] : step.expected) EXPECT_TRUE(Played(played, event, on)) << EventNumber(event);
        // Only the on state is ruled out here; an absent event may still be played off in the same
        // frame.
        for (const EntityEvent event : step.absent) EXPECT_FALSE(Played(played, event, true)) << EventNumber(event);
    }
}

TEST_F(EntityUpdate, ADeadEntityPlaysItsControlEffectsOffAndDiesOnce) {
    Driven npc(EntityKind::NPC);
    npc.MapButton(0, ActionCode(EntityAction::Fire1));
    npc.MapButton(1, ActionCode(EntityAction::Thrust1));
    npc.m_health = 0;
    // A previous health above the current one is what makes this frame count as damage, so Damage
    // is expected next to Dead and Destroyed.
    npc.m_previousHealth = 20;
    auto played = Frame(npc, Buttons(0, 1));
    // Fire1 is held down, yet its effect is played off. Death overrides the controls and turns
    // their effects off instead of merely leaving them unplayed.
    EXPECT_TRUE(Played(played, EntityEvent::Fire1Down, false));
    EXPECT_FALSE(Played(played, EntityEvent::Fire1Down, true));
    EXPECT_TRUE(Played(played, EntityEvent::Thrust, false));
    EXPECT_TRUE(Played(played, EntityEvent::Accelerate, false));
    EXPECT_TRUE(Played(played, EntityEvent::ControlLeft, false));
    EXPECT_TRUE(Played(played, EntityEvent::Dead, true));
    EXPECT_TRUE(Played(played, EntityEvent::Destroyed, true));
    EXPECT_TRUE(Played(played, EntityEvent::Damage, true));
    EXPECT_FALSE(Played(played, EntityEvent::Alive, true));

    // Dead is a state and is played again in each of these frames, while Destroyed marks the
    // moment of dying and must not come back in the second one.
    played = Frame(npc, Buttons(0, 1));
    EXPECT_TRUE(Played(played, EntityEvent::Dead, true));
    EXPECT_FALSE(Played(played, EntityEvent::Destroyed, true));
}

TEST_F(EntityUpdate, ThrustPlaysForEveryThrustSlotWhileAnyThrustIsDown) {
    Driven player(EntityKind::Player);
    player.MapButton(0, ActionCode(EntityAction::Thrust1));
    player.MapButton(5, ActionCode(EntityAction::Thrust4));
    player.MapButton(7, ActionCode(EntityAction::Thrust2Impulse));
    // Only slot 5 is pressed, but all three mapped thrust slots play, so the count is 3 and not 1.
    // The half press of 0.5 counts as down, while the 0.1 of the next frame does not.
    Frame(player, Buttons(5, 0.5f));
    EXPECT_EQ(player.Count(EntityEvent::Thrust, true), 3);
    EXPECT_EQ(player.Count(EntityEvent::Thrust, false), 0);
    Frame(player, Buttons(5, 0.1f));
    EXPECT_EQ(player.Count(EntityEvent::Thrust, false), 3) << "an impulse slot at rest thrusts nothing";
    // The impulse slot sets off the effect for all three slots too, once it is really pressed.
    Frame(player, Buttons(7, 1));
    EXPECT_EQ(player.Count(EntityEvent::Thrust, true), 3);
}

TEST_F(EntityUpdate, MovingAlongAnAxisPlaysOnOnlyAsTheMovementBegins) {
    Driven npc(EntityKind::NPC);
    npc.SetVelocity({0.5f, -0.5f, 0});
    auto played = Frame(npc);
    EXPECT_TRUE(Played(played, EntityEvent::MovingPlusX, true));
    EXPECT_TRUE(Played(played, EntityEvent::MovingMinusY, true));
    EXPECT_FALSE(Played(played, EntityEvent::MovingMinusX, true));
    EXPECT_FALSE(Played(played, EntityEvent::MovingPlusZ, true));
    // Making the step's start velocity equal to the current one tells the entity that it was
    // already moving this way. The next frame then sees no beginning and plays MovingPlusX off,
    // although the velocity is unchanged.
    npc.m_stepStartVelocity = npc.GetVelocity();
    played = Frame(npc);
    EXPECT_TRUE(Played(played, EntityEvent::MovingPlusX, false));
    EXPECT_FALSE(Played(played, EntityEvent::MovingPlusX, true));
}

TEST_F(EntityUpdate, OnlyPlayersAndNPCsDriveTheEffectsTable) {
    for (const EntityKind kind : {EntityKind::Entity, EntityKind::Weapon, EntityKind::Bullet, EntityKind::Shield}) {
        Driven entity(kind);
        entity.MapButton(0, ActionCode(EntityAction::Fire1));
        entity.m_health = 30;
        // A pressed Fire1 plays effects for an NPC, so an empty list for these kinds means that
        // the whole table was passed over and not just that nothing was due.
        EXPECT_TRUE(Frame(entity, Buttons(0, 1)).empty()) << KindNumber(kind);
    }
}

// There are two depths of stopping. A disabled entity still has its health clamped, from -5 to 0,
// and then stops before any effect; a deactivated one stops before the clamp, so the same -5 is
// left as it is.
TEST_F(EntityUpdate, AnInactiveOrDisabledEntityStopsEarly) {
    Driven npc(EntityKind::NPC);
    npc.m_health = -5;
    npc.SetEnabled(false);
    EXPECT_TRUE(Frame(npc).empty());
    EXPECT_EQ(npc.GetHealth(), 0) << "health is clamped before the stop";
    npc.Deactivate();
    npc.m_health = -5;
    Frame(npc);
    EXPECT_EQ(npc.GetHealth(), -5);
}

TEST_F(EntityUpdate, TheChainRunsOutWithItsTimer) {
    g_CurrentLevelRules.chainTime = 0.5f;
    Driven player(EntityKind::Player), victim;
    player.CountChainHit(&victim);
    player.CountChainHit(&victim);
    EXPECT_EQ(player.GetChainCount(), 2);
    // A chain of 0.5 seconds lasts about 30 frames at 60 a second. Checking after 29 and again
    // after 31 keeps the test clear of rounding in the frame that lands on the limit.
    ForFrames(29, [&] { Frame(player); });
    EXPECT_EQ(player.GetChainCount(), 2);
    ForFrames(2, [&] { Frame(player); });
    EXPECT_EQ(player.GetChainCount(), 0);
    player.CountChainHit(&victim);
    EXPECT_EQ(player.GetChainCount(), 1) << "a kill after the chain ran out starts a new one";
}

TEST_F(EntityUpdate, TheActorSleepsWithoutCollisionWhileTheEntityIsDisabled) {
    frames::PhysicsWorld physics;
    Driven entity;
    physics::Actor* actor = physics.Ball({0, 0, 0});
    entity.SetActor(actor);
    entity.SetEnabled(false);
    // The actor follows the enabled state during the update, so a frame has to run after each
    // change before the actor is looked at.
    Frame(entity);
    EXPECT_TRUE(actor->IsCollisionDisabled());
    EXPECT_TRUE(actor->IsSleeping());
    entity.SetEnabled(true);
    Frame(entity);
    EXPECT_FALSE(actor->IsCollisionDisabled());
    EXPECT_FALSE(actor->IsSleeping());
    entity.SetActor(nullptr);
}

TEST_F(EntityUpdate, AKilledEntityThatIsRemovedLosesItsCollisionInTheFrameItDies) {
    frames::PhysicsWorld physics;
    // Both rounds kill the entity in the same way and differ only in the removal flag, so the lost
    // collision is tied to the removal and not to the death. One frame is enough: the entity is
    // disabled and its actor stops colliding within the same update.
    for (const bool remove : {true, false}) {
        SCOPED_TRACE(remove);
        Driven npc(EntityKind::NPC);
        physics::Actor* actor = physics.Ball({0, 0, 0});
        npc.SetActor(actor);
        npc.m_removeWhenKilled = remove;
        npc.m_health = 0;
        Frame(npc);
        EXPECT_EQ(npc.IsEnabled(), !remove);
        EXPECT_EQ(actor->IsCollisionDisabled(), remove);
        npc.SetActor(nullptr);
    }
}

TEST_F(EntityUpdate, AnEffectsBankIsReachedAtTheBankingSpeedWithoutPassingIt) {
    CModelInfo info{1};
    info.EditEventEffect(EventNumber(EntityEvent::Accelerate))->m_bank = CVector3(0, 0, 1);
    info.EditEventEffect(EventNumber(EntityEvent::Accelerate))->m_rotationOffset = CVector3(0.25f, 0, 0);
    Driven npc(EntityKind::NPC);
    npc.SetModelInfo(&info);
    npc.m_turnRate = 1;
    // The movement is what keeps the Accelerate effect, and with it the bank, in force. Setting
    // the velocity back to zero further down is how the test takes the effect away.
    npc.SetVelocity({0, 0, 3});
    ForFrames(30, [&] { Frame(npc); });
    // With a turn rate of 1 the bank moves one unit a second, so 30 frames bring it to 0.5.
    EXPECT_NEAR(npc.m_bankAngles.z, 0.5f, 1e-4f);
    EXPECT_EQ(npc.GetRotationOffset().x, 0.25f);
    ForFrames(60, [&] { Frame(npc); });
    // Ninety frames would add up to 1.5, but the bank stops at the effect's 1.0. The comparison is
    // exact because the value has to land on the target, not near it.
    EXPECT_EQ(npc.m_bankAngles.z, 1.0f);
    npc.SetVelocity({0, 0, 0});
    ForFrames(15, [&] { Frame(npc); });
    // The way back uses the same speed: 15 frames take 0.25 off 1.0.
    EXPECT_NEAR(npc.m_bankAngles.z, 0.75f, 1e-4f) << "without the effect the bank goes back";
    npc.SetModelInfo(nullptr);
}

TEST_F(EntityUpdate, SwitchingAnEntityOnAndOffPlaysItsEnabledAndDisabledEffects) {
    Driven entity;
    entity.Deactivate();
    entity.Activate();
    // No frame runs here, so nothing clears the list. Comparing all of it checks the order of the
    // two effects and that switching plays nothing else.
    EXPECT_EQ(entity.played, (std::vector<std::pair<int32_t, bool>>{{EventNumber(EntityEvent::Disabled), true},
                                                                    {EventNumber(EntityEvent::Enabled), true}}));
}

TEST_F(EntityUpdate, InScreenSpaceTheActorMetAlongTheViewCollidesWithTheEntity) {
    frames::PhysicsWorld physics;
    g_CurrentLevelRules.screenSpaceCollision = true;
    CVector3 view(0, 0, 1);
    g_pCameraDirection = &view;
    Driven self(EntityKind::NPC);
    self.SetActor(physics.Ball({0, 0, 0}));
    auto& target = Create<probe::NPC>(KindNumber(EntityKind::NPC));
    // The target stands five units away along the view, so it is met by the sweep and not by
    // touching.
    target.SetActor(physics.Ball({0, 0, 5}));
    Frame(self);
    EXPECT_EQ(self.GetFrameFlags(), kFrameCollided);
    EXPECT_LT(self.GetHealth(), 100);
    EXPECT_LT(target.GetHealth(), 100) << "both entities collide";
    // The global points at this local vector, so writing to it turns the view without setting the
    // pointer again. The target now lies behind.
    view = CVector3(0, 0, -1);
    FrameCounter = 1;
    // Full health is restored first, so that an unchanged 100 after the frame proves that no
    // collision took place.
    self.SetHealth(100, false);
    Frame(self);
    EXPECT_EQ(self.GetHealth(), 100) << "nothing along the view";
    // The target was made through Create and is not a local of this test, unlike the physics world
    // its actor comes from, so it must let go of the actor here.
    target.SetActor(nullptr);
    self.SetActor(nullptr);
    g_pCameraDirection = nullptr;
}

TEST_F(EntityUpdate, AnEntityKilledInItsOwnSweepDiesInItsNextUpdateLikeOneKilledBetweenUpdates) {
    frames::PhysicsWorld physics;
    g_CurrentLevelRules.screenSpaceCollision = true;
    CVector3 view(0, 0, 1);
    g_pCameraDirection = &view;
    CModelInfo info{1};
    constexpr int32_t kSwitchedOnByDeath = 77;
    // Health can reach zero inside the entity's own update, after the point where death is
    // handled, or between two updates. Either way the next update must run the whole death:
    // effects, removal, lost collision and event action.
    for (const bool ownSweep : {true, false}) {
        SCOPED_TRACE(ownSweep ? "killed in its own sweep" : "killed between its updates");
        // The game state is shared by both rounds. Without clearing it, the 77 recorded in the
        // first round would satisfy the check in the second.
        gameState.switchedOn.clear();
        Driven self(EntityKind::NPC);
        self.SetModelInfo(&info);
        EventAction& death = *self.GetEventAction(EventNumber(EntityEvent::Destroyed));
        death.switchOn[0] = kSwitchedOnByDeath;
        death.switchOnCount = 1;
        self.m_removeWhenKilled = 1;
        physics::Actor* actor = physics.Ball({0, 0, 0});
        self.SetActor(actor);
        // With one point of health left, a single hit kills, whether it is the ram or the 5 points
        // applied by hand.
        self.SetHealth(1, false);
        // The ram along the view does 2000 damage, Acceleration 10 each.
        CEntity* ram = ownSweep ? &Create<probe::NPC>(KindNumber(EntityKind::NPC)) : nullptr;
        if (ram) ram->SetActor(physics.Ball({0, 0, 5}));
        Frame(self);
        if (!ownSweep) self.ApplyDamage(5, nullptr);
        // The entity is at zero health but has not yet gone through its death. If this fails, the
        // rest of the round would test nothing, so the test stops.
        ASSERT_EQ(self.GetHealth(), 0);

        auto played = Frame(self);
        EXPECT_FALSE(self.IsEnabled()) << "removed when killed";
        EXPECT_TRUE(actor->IsCollisionDisabled());
        EXPECT_TRUE(Played(played, EntityEvent::Destroyed, true));
        EXPECT_TRUE(Played(played, EntityEvent::Damage, true));
        EXPECT_NE(std::find(gameState.switchedOn.begin(), gameState.switchedOn.end(), kSwitchedOnByDeath),
                  gameState.switchedOn.end())
            << "the death's event action ran";
        played = Frame(self);
        EXPECT_FALSE(Played(played, EntityEvent::Destroyed, true)) << "it dies once";

        if (ram) ram->SetActor(nullptr);
        self.SetActor(nullptr);
        self.SetModelInfo(nullptr);
    }
    g_pCameraDirection = nullptr;
}

// Whether or not the level sweeps along the view first.
TEST_F(EntityUpdate, AStoppingEntityThatOverlapsGoesBackToItsLastPosition) {
    frames::PhysicsWorld physics;
    CVector3 view(0, 0, 1);
    g_pCameraDirection = &view;
    for (const bool screenSpace : {false, true}) {
        g_CurrentLevelRules.screenSpaceCollision = screenSpace;
        // Response 5 is the one that stops and goes back; response 0 is the control case, in which
        // the entity stays where it was put.
        for (const int32_t response : {5, 0}) {
            SCOPED_TRACE(screenSpace ? "sweeping along the view" : "no sweep along the view");
            Driven self;
            self.m_collisionResponse = response;
            self.SetActor(physics.Ball({0, 0, 0}));
            // This runs while the entity is still at the origin, the position it is later expected
            // to return to. It has to come before the move.
            self.ProcessControls(false);
            self.SetPosition({0, 0, 0.5f});
            // The ball's centre is half a unit from the moved entity, close enough for the two to
            // overlap when the frame runs.
            physics.Ball({0, 0, 1});
            Frame(self);
            EXPECT_EQ(self.GetPosition().z, response == 5 ? 0.0f : 0.5f) << response;
            self.SetActor(nullptr);
        }
    }
    g_pCameraDirection = nullptr;
}

TEST_F(EntityUpdate, AnEffectThatStartsSetsOffTheGamesSlowMotionAndMicroPause) {
    CModelInfo info{1};
    CEventEffect& effect = *info.EditEventEffect(EventNumber(EntityEvent::Damage));
    effect.m_useSlowMotion = 1;
    effect.m_slowMotionDuration = 2.5f;
    effect.m_slowMotionSpeed = 0.25f;
    effect.m_useMicroPause = 1;
    Driven npc(EntityKind::NPC);
    npc.SetModelInfo(&info);
    // Playing the effect off must leave both timers alone; only a start may set them.
    npc.PlayEffect(EventNumber(EntityEvent::Damage), false);
    EXPECT_EQ(gameState.slowMotionTime, 0.0f);
    EXPECT_EQ(gameState.microPauseTime, 0.0f);
    npc.PlayEffect(EventNumber(EntityEvent::Damage), true);
    EXPECT_EQ(gameState.slowMotionTime, 2.5f);
    EXPECT_EQ(gameState.slowMotionScale, 0.25f);
    // The effect only switches the micro pause on and carries no length set by this test, unlike
    // the slow motion, whose time and speed are taken from its fields.
    EXPECT_EQ(gameState.microPauseTime, 0.06f);
    npc.SetModelInfo(nullptr);
}

}  // namespace
