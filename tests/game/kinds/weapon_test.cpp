/*
 * Drives a weapon frame by frame on a hand-moved clock and counts its shots. A test changes the
 * definition, gives it to the weapon with Arm and then calls Hold, Release or Frame; for every
 * frame these move the clock, pass the button value to HandleAction and call Update.
 * CountingWeapon replaces the real firing, so bursts, chamber time, clips and bullet limits can be
 * checked without a bullet in flight. Two tests at the end work without the fixture and cover the
 * action code ranges and the making of a weapon by an entity.
 */
#include "game/kinds/weapon.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "basics/angles.h"
#include "game/behaviours/behaviour_manager.h"
#include "game/definitions/weapon_def.h"
#include "game/entities/entity_action.h"
#include "game/entities/entity_kinds.h"
#include "game/kinds/bullet.h"
#include "game/kinds/weapon_action.h"
#include "tests/game/entities/entity_frames.h"

namespace {

using frames::kFrameTime;

constexpr int32_t kFire1 = ActionCode(EntityAction::Fire1);
constexpr int32_t kReload = ActionCode(EntityAction::Reload);

// Time moves only where a test adds to it, so shot counts do not depend on the speed of the
// machine.
double g_now = 0.0;
double TestClock() { return g_now; }

class Definition : public WeaponDef {
public:
    using WeaponDef::m_bulletsPerPress;
    using WeaponDef::m_bulletTemplate;
    using WeaponDef::m_chamberTime;
    using WeaponDef::m_clipAmmo;
    using WeaponDef::m_clipMode;
    using WeaponDef::m_maxActiveBullets;
    using WeaponDef::m_maxAmmo;
    using WeaponDef::m_reloadTime;
    using WeaponDef::m_unlimitedAmmo;
};

class Shot : public Bullet {
public:
    // Sets the flag itself, so a test can end a bullet without simulating its flight.
    void Finish() { m_finished = 1; }
};

// Counts its shots; each one a bullet of the test's, which the test may finish.
class CountingWeapon : public Weapon {
public:
    // The count goes up before the check, so a call that returns null is a shot too. The weapon
    // gets a plain pointer through AddBullet; the vector here keeps the ownership.
    Bullet* Fire() override {
        ++shots;
        if (!makeBullets) return nullptr;
        bullets.push_back(std::make_unique<Shot>());
        AddBullet(bullets.back().get());
        return bullets.back().get();
    }
    int shots = 0;
    bool makeBullets = false;
    std::vector<std::unique_ptr<Shot>> bullets;
};

class WeaponFiring : public frames::EntityFrames {
protected:
    void SetUp() override {
        EntityFrames::SetUp();
        g_now = 10.0;
        g_WeaponClock = &TestClock;
        definition.m_bulletTemplate = &bulletTemplate;
        definition.m_maxActiveBullets = 0;
        weapon.SetOwner(&owner);
    }
    // Takes things down in the reverse order of SetUp: the weapon is cleaned up while the base
    // fixture still stands.
    void TearDown() override {
        weapon.Cleanup();
        EntityFrames::TearDown();
    }
    void Arm() { weapon.SetDefinition(&definition); }
    // One frame of the fire button at the value, after the value of the frame before.
    void Frame(float value, float previous, int32_t code = kFire1) {
        // The clock has to move first: with no chamber time a weapon fires once per clock value,
        // so frames sharing a value would give one shot between them.
        g_now += kFrameTime;
        weapon.HandleAction(code, value, previous, 1.0f, {0, 0}, {0, 0}, value > 0.5f);
        weapon.Update();
    }
    // The button held for the frames, the first of them a fresh press.
    void Hold(int frames, float value = 1.0f) {
        // Only the first frame has 0 as the value before it, which makes it a press; on later
        // frames both values are equal and the button counts as held.
        for (int i = 0; i < frames; ++i) Frame(value, i == 0 ? 0.0f : value);
    }
    void Release(int frames) {
        for (int i = 0; i < frames; ++i) Frame(0.0f, 0.0f);
    }

    Definition definition;
    Bullet bulletTemplate;
    frames::Driven owner{EntityKind::Player};
    CountingWeapon weapon;
};

// With shots 13 frames apart, the second row fires on held frames 1, 14, 27, 40 and 53, which is
// five in 60. The third row has no chamber time, so only its limit of one per press stops it.
TEST_F(WeaponFiring, BurstSizeAndChamberTimeDecideHowOftenAHeldButtonFires) {
    struct Case {
        int32_t perPress;
        double chamber;
        int heldFrames;
        int shots;
    } cases[] = {
        {3, 0.2, 120, 3},  // three shots 0.2 s apart, then nothing while held
        {0, 0.2, 60, 5},   // no burst limit: every chamber interval (13 frames)
        {1, 0.0, 60, 1},
        {0, 0.0, 10, 10},  // one shot per clock value
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.perPress << " per press, chamber " << c.chamber);
        definition.m_bulletsPerPress = c.perPress;
        definition.m_chamberTime = c.chamber;
        Arm();
        weapon.shots = 0;
        // Half a second with the button up ends the burst of the case before and outlasts its 0.2
        // s chamber time, so each case starts from rest.
        Release(30);
        Hold(c.heldFrames);
        EXPECT_EQ(weapon.shots, c.shots);
    }
}

TEST_F(WeaponFiring, EachShotRunsTheOwnersFireGraph) {
    BehaviourInstance graph;
    // The instruction has no effect of its own; its executed count tells how often the graph ran.
    Instruction& mark = graph.instructions.emplace_back();
    mark.type = static_cast<int32_t>(InstructionType::Nothing);
    CBehaviourManager manager;
    g_pBehaviourManager = &manager;
    owner.SetBehaviour(SlotNumber(BehaviourSlot::WeaponFired), &graph);
    Arm();
    Release(1);
    EXPECT_EQ(mark.executed, 0);
    Hold(1);
    EXPECT_EQ(weapon.shots, 1);
    EXPECT_EQ(mark.executed, 1);
    // Graph and manager are locals of this test and the owner outlives them, so both pointers are
    // taken back before the test ends.
    owner.SetBehaviour(SlotNumber(BehaviourSlot::WeaponFired), nullptr);
    g_pBehaviourManager = nullptr;
}

TEST_F(WeaponFiring, ABurstStartsAgainOnlyAfterTheButtonIsReleased) {
    definition.m_bulletsPerPress = 3;
    definition.m_chamberTime = 0.2;
    Arm();
    // A burst needs frames 1, 14 and 27, so either hold is long enough for a whole one: 3 + 3 = 6.
    // The single frame at the end has 1 as its previous value and starts no third burst.
    Hold(120);
    Hold(60);  // pressed again without a release in between: the press of Hold's first frame
    EXPECT_EQ(weapon.shots, 6);
    Frame(1.0f, 1.0f);
    EXPECT_EQ(weapon.shots, 6);
}

TEST_F(WeaponFiring, AValueInsideTheDeadZoneNeverFires) {
    Arm();
    // The threshold lies above 0.2 and no higher than 0.25. The value 0.25 fires although the last
    // argument of HandleAction, value > 0.5, is false for it.
    Hold(60, 0.2f);
    EXPECT_EQ(weapon.shots, 0);
    Hold(1, 0.25f);
    EXPECT_EQ(weapon.shots, 1);
}

TEST_F(WeaponFiring, TheActiveBulletLimitHoldsAShotUntilABulletHasFinished) {
    definition.m_bulletsPerPress = 0;
    definition.m_maxActiveBullets = 2;
    Arm();
    weapon.makeBullets = true;
    Hold(30);
    EXPECT_EQ(weapon.shots, 2);
    // The button stays held and there is no burst limit, so the freed place alone lets the next
    // frame fire.
    weapon.bullets[0]->Finish();
    Frame(1.0f, 1.0f);
    EXPECT_EQ(weapon.shots, 3);
}

TEST_F(WeaponFiring, AnAutomaticClipReloadsWhenItEmptiesAndRefillsFromTheAmmoLeft) {
    definition.m_clipMode = 2;
    definition.m_clipAmmo = 5;
    definition.m_maxAmmo = 7;
    definition.m_unlimitedAmmo = 0;
    definition.m_bulletsPerPress = 0;
    definition.m_reloadTime = 0.5;
    // Five of the seven rounds empty the clip and leave ammo 2, which starts the 0.5 s reload
    // without a Reload action. The 20 held and 15 released frames make 35, more than the 30 it
    // takes, and the clip gets min(5, 2) = 2. Those two bring the shots to 7.
    Arm();
    Hold(5);
    EXPECT_EQ(weapon.shots, 5);
    EXPECT_EQ(weapon.GetCurrentClipAmmo(), 0);
    EXPECT_EQ(weapon.GetCurrentAmmo(), 2);
    EXPECT_GT(weapon.GetReloadTimeRemaining(), 0.4f);
    Hold(20);  // a third of a second: still reloading
    EXPECT_EQ(weapon.shots, 5);
    Release(15);
    EXPECT_EQ(weapon.GetCurrentClipAmmo(), 2);
    Hold(10);
    EXPECT_EQ(weapon.shots, 7);
}

TEST_F(WeaponFiring, ClipModesDecideWhatAShotSpendsAndWhatReloadDoes) {
    struct Case {
        int32_t clipMode;
        uint8_t unlimited;
        int32_t ammoAfter, clipAfter;
        bool reloads;
    } cases[] = {
        {0, 0, 10, 3, false},  // no clips: nothing is spent and Reload changes nothing
        {1, 1, 10, 0, true},   // unlimited ammo: the clip still empties and needs a Reload
        {1, 0, 7, 0, true},
    };
    for (const Case& c : cases) {
        // Mode and flag in one number: 11 is clip mode 1 with unlimited ammo.
        SCOPED_TRACE(c.clipMode * 10 + c.unlimited);
        definition.m_clipMode = c.clipMode;
        definition.m_unlimitedAmmo = c.unlimited;
        definition.m_maxAmmo = 10;
        definition.m_clipAmmo = 3;
        definition.m_bulletsPerPress = 0;
        Arm();
        weapon.shots = 0;
        Hold(3);
        EXPECT_EQ(weapon.GetCurrentAmmo(), c.ammoAfter);
        EXPECT_EQ(weapon.GetCurrentClipAmmo(), c.clipAfter);
        // In mode 1 the clip is empty by now and holding fire does not refill it, so the count
        // stays at 3; mode 0 goes on to 6.
        Hold(3);
        EXPECT_EQ(weapon.shots, c.clipMode == 0 ? 6 : 3);
        Frame(1.0f, 0.0f, kReload);
        EXPECT_EQ(weapon.GetReloadTimeRemaining() > 0, c.reloads);
        Release(90);
        EXPECT_EQ(weapon.GetCurrentClipAmmo(), c.clipMode == 0 ? 3 : std::min(3, c.ammoAfter));
    }
}

TEST_F(WeaponFiring, AnOwnerWithoutHealthFiresNothing) {
    Arm();
    owner.m_health = 0;
    Hold(30);
    EXPECT_EQ(weapon.shots, 0);
    // Health is put back so that only the disabled owner can stop the second hold.
    owner.m_health = 100;
    owner.SetEnabled(false);
    Hold(30);
    EXPECT_EQ(weapon.shots, 0);
}

TEST_F(WeaponFiring, AWeaponWithoutABulletTemplateNeverFires) {
    definition.m_bulletTemplate = nullptr;
    Arm();
    Hold(30);
    EXPECT_EQ(weapon.shots, 0);
}

TEST_F(WeaponFiring, AShotThatMadeNoBulletStillSpendsItsAmmoAndChamberTime) {
    definition.m_clipMode = 1;
    definition.m_clipAmmo = 5;
    definition.m_maxAmmo = 5;
    definition.m_chamberTime = 1.0;
    definition.m_bulletsPerPress = 0;
    Arm();
    // makeBullets is still false, so Fire returns null. The 30 frames are half of the 1 s chamber
    // time, which leaves room for one shot, and the clip goes from 5 to 4.
    Hold(30);
    EXPECT_EQ(weapon.shots, 1);
    EXPECT_EQ(weapon.GetCurrentClipAmmo(), 4);
}

TEST_F(WeaponFiring, AMoveActionShiftsOnlyTheOffsetAndTheWeaponStillFollowsItsOwner) {
    Arm();
    owner.SetPosition({5, 0, 0});
    // Six frames are 0.1 s and shift the offset by 1, so the speed is 10 units per second. The
    // owner's later jump to 20 then puts the weapon at 20 + 1 = 21.
    for (int i = 0; i < 6; ++i) Frame(1.0f, 1.0f, ActionCode(EntityAction::MovePlusX));
    EXPECT_NEAR(weapon.GetPositionOffset().x, 1.0f, 1e-4f);
    owner.SetPosition({20, 0, 0});
    weapon.Update();
    EXPECT_NEAR(weapon.GetPosition().x, 21.0f, 1e-4f);
}

TEST_F(WeaponFiring, DirectionalFireTurnsTheBulletToTheStick) {
    Arm();
    weapon.makeBullets = true;
    struct Case {
        CVector2 aim;
        float roll;
    } cases[] = {{{0, 1}, 0.0f}, {{-1, 0}, kPi / 2}, {{1, 0}, -kPi / 2}};
    // Roll is counted from straight up and grows to the left: up is 0, left a quarter turn, right
    // a quarter turn the other way.
    for (const Case& c : cases) {
        weapon.FireInDirection(ActionCode(EntityAction::Fire1Direction2D), c.aim, {0, 0, 0});
        EXPECT_NEAR(weapon.bullets.back()->GetRotation().z, c.roll, 1e-5f);
    }
}

TEST_F(WeaponFiring, TheOwnersStickRelaysItsMappedFireAction) {
    Arm();
    definition.m_bulletsPerPress = 1;
    owner.m_controls->block[2] = kFire1;  // movement stick +y
    owner.Controls(frames::Stick(0, 1));
    g_now += kFrameTime;
    weapon.Update();
    EXPECT_EQ(weapon.shots, 1);
    // The same stick push now maps to a movement action, and no shot is added: the mapping
    // decides, not the stick.
    owner.m_controls->block[2] = ActionCode(EntityAction::MovePlusX);
    owner.Controls(frames::Stick(0, 1));
    g_now += kFrameTime;
    weapon.Update();
    EXPECT_EQ(weapon.shots, 1);
}

TEST(WeaponActions, TheWeaponCodesAreTheFireReloadChoiceAndDirectionalCodes) {
    // Going through every code also catches one that is wrongly accepted. Codes 24 to 27 are
    // weapon actions outside both fire groups.
    for (int32_t code = 0; code < kEntityActionCount; ++code) {
        SCOPED_TRACE(code);
        const bool fire = (code >= 19 && code <= 23) || (code >= 69 && code <= 75);
        const bool directional = code >= 41 && code <= 48;
        EXPECT_EQ(IsFireCode(code), fire);
        EXPECT_EQ(IsDirectionalFireCode(code), directional);
        EXPECT_EQ(IsWeaponAction(code), fire || directional || (code >= 24 && code <= 27));
    }
}

TEST(CreateWeapon, MakesAWeaponOfTheDefinitionInTheSlotThatForgetsItsOwner) {
    CEntityManager entities(GameEntityKinds());
    g_pEntityManager = &entities;
    Definition definition;
    definition.m_maxAmmo = 9;
    CEntity& owner = *entities.CreateEntity(0);
    auto* weapon = dynamic_cast<Weapon*>(owner.CreateWeapon(&definition, 2));
    ASSERT_NE(weapon, nullptr);
    EXPECT_EQ(owner.GetWeapon(2), weapon);
    EXPECT_EQ(std::u16string(weapon->GetName()), u"Weapon2");
    EXPECT_EQ(weapon->GetOwner(), &owner);
    EXPECT_EQ(weapon->GetCurrentAmmo(), 9);
    EXPECT_EQ(owner.CreateWeapon(&definition, 8), nullptr);
    // The weapon outlives its owner here, so it has to drop the pointer; it is read once more
    // before DestroyAll.
    entities.DestroyEntity(&owner);
    EXPECT_EQ(weapon->GetOwner(), nullptr);
    // Runs while the definition still exists: declared after the manager, the definition would be
    // destroyed before it at the end of the test.
    entities.DestroyAll();
    g_pEntityManager = nullptr;
}

}  // namespace
