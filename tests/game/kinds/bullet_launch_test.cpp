/*
 * Fires real weapons and checks what each bullet takes over at launch: flight values from the
 * weapon's definition, place from the owner, look and homing from the bullet template. The fixture
 * wires these together once, with a player as owner, and a test changes one part before it calls
 * Fire. Because the definition points at the template, a change to either shows in the next shot.
 * The manager owns the entities, while the definition, the template and the model data belong to
 * the test and have to outlast the bullets that use them.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "basics/angles.h"
#include "basics/asset_folders.h"
#include "engine/model_info/collision_shape.h"
#include "engine/model_info/model_info.h"
#include "engine/models/mesh_cache.h"
#include "engine/models/models_globals.h"
#include "engine/models/skinned_model.h"
#include "engine/physics/physics_globals.h"
#include "game/definitions/weapon_def.h"
#include "game/entities/entity_action.h"
#include "game/entities/entity_kinds.h"
#include "game/game_globals.h"
#include "game/kinds/bullet.h"
#include "game/kinds/npc.h"
#include "game/kinds/weapon.h"
#include "game/particles/particle_emitter.h"
#include "platform/gfx/mesh/animation_controller.h"
#include "platform/physics/actor.h"
#include "tests/game/entities/entity_frames.h"
#include "tests/support/temp_folder.h"
#include "tests/support/x_file_writer.h"

namespace {

// Makes protected settings assignable by name. It adds no data of its own, so a weapon uses it
// like any other WeaponDef.
class Definition : public WeaponDef {
public:
    using WeaponDef::m_bulletSpeed;
    using WeaponDef::m_bulletTemplate;
    using WeaponDef::m_fireRange;
    using WeaponDef::m_positionOffset;
    using WeaponDef::m_projectileDamage;
};

// A template whose launch settings the test gives.
class Template : public Bullet {
public:
    using Bullet::m_homingType;
    using CEntity::m_animationTrack;
    using Bullet::m_trailParticleId;
    using CEntity::m_health;
    using CEntity::m_team;
};

// Holds one armed player. Its values are chosen to be told apart in a bullet: range 300, speed 40,
// damage 25, health 3, team 6 and scale 2.
class BulletLaunch : public frames::EntityFrames {
protected:
    void SetUp() override {
        EntityFrames::SetUp();
        // Set after the base set-up and before the first entity is created, so that code going
        // through the global reaches this fixture's manager.
        g_pEntityManager = &game;
        definition.m_bulletTemplate = &bulletTemplate;
        definition.m_fireRange = 300.0f;
        definition.m_bulletSpeed = 40.0f;
        definition.m_projectileDamage = 25.0f;
        definition.m_positionOffset = {0, 1, 0};
        bulletTemplate.m_health = 3;
        bulletTemplate.m_team = 6;
        bulletTemplate.SetScale({2, 2, 2});
        owner = game.CreateEntity(KindNumber(EntityKind::Player));
        owner->SetPosition({10, 0, 0});
        weapon = static_cast<Weapon*>(owner->CreateWeapon(&definition, 0));
        // The pose is worked out once the owner stands at x 10 and the definition has its offset,
        // before any test fires.
        weapon->UpdatePose();
    }
    void TearDown() override {
        // The manager is declared first among the members and so is destroyed last, after the
        // definition and the template. Emptying it here removes weapons and bullets while what
        // they point at still exists.
        game.DestroyAll();
        EntityFrames::TearDown();
    }
    // The manager keeps ownership of the entity; the reference is good until that entity is
    // destroyed.
    CEntity& Place(EntityKind kind, const CVector3& at) {
        CEntity& entity = *game.CreateEntity(KindNumber(kind));
        entity.SetPosition(at);
        return entity;
    }

    CEntityManager game{GameEntityKinds()};
    Definition definition;
    Template bulletTemplate;
    CEntity* owner = nullptr;
    Weapon* weapon = nullptr;
};

TEST_F(BulletLaunch, AShotTakesTheDefinitionsFlightTheOwnersPlaceAndTheTemplatesLook) {
    Bullet* bullet = weapon->Fire();
    ASSERT_NE(bullet, nullptr);
    EXPECT_TRUE(bullet->IsLaunched());
    EXPECT_EQ(bullet->GetRange(), 300.0f);
    EXPECT_EQ(bullet->GetSpeed(), 40.0f);
    EXPECT_EQ(bullet->GetDamage(), 25.0f);
    EXPECT_EQ(bullet->GetWeapon(), weapon);
    EXPECT_EQ(bullet->GetOwnerUID(), owner->GetUID());
    EXPECT_EQ(weapon->ActiveBullets().back(), bullet);
    EXPECT_EQ(std::u16string(bullet->GetName()), u"Bullet");
    EXPECT_EQ(bullet->GetHealth(), 3);
    EXPECT_EQ(bullet->GetTeam(), 6);
    EXPECT_EQ(bullet->GetScale().y, 2.0f);
    EXPECT_EQ(bullet->GetPosition().x, 10.0f);
    // The owner's y of 0 plus the definition's offset of 1.
    EXPECT_EQ(bullet->GetPosition().y, 1.0f);
    EXPECT_EQ(bullet->GetTrailEmitter(), nullptr);  // trail id -1
}

// A shot belongs to the level being played, whatever level its weapon was made for.
TEST_F(BulletLaunch, AShotTakesTheCurrentLevelsId) {
    weapon->SetLevelId(4);
    // Differs from the weapon's level 4, so the id on the bullet shows which of the two was used.
    // The rules are global and are put back at the end.
    g_CurrentLevelRules.levelId = 9;
    Bullet* bullet = weapon->Fire();
    ASSERT_NE(bullet, nullptr);
    EXPECT_EQ(bullet->GetLevelId(), 9);
    g_CurrentLevelRules = LevelRules{};
}

TEST_F(BulletLaunch, WithoutATemplateNoBulletIsMade) {
    definition.m_bulletTemplate = nullptr;
    // Comparing the slot count shows that the refused shot does not even reserve a slot.
    const int32_t before = game.GetSlotCount();
    EXPECT_EQ(weapon->Fire(), nullptr);
    EXPECT_EQ(game.GetSlotCount(), before);
}

TEST_F(BulletLaunch, TheHeadingAddsTheWeaponsTurnUnlessTheOwnerIsFlat) {
    owner->SetRotation({0.5f, 0, 0});
    weapon->SetRotation({0.25f, 0, 0});
    Bullet* turned = weapon->Fire();
    ASSERT_NE(turned, nullptr);
    // The owner's 0.5 plus the weapon's 0.25. For a flat owner the weapon's share is left out and
    // 0.5 remains.
    EXPECT_NEAR(turned->GetRotation().x, 0.75f, 1e-5f);
    EXPECT_FALSE(turned->IsTwoDimensional());
    owner->SetTwoDimensional(true);
    Bullet* flat = weapon->Fire();
    ASSERT_NE(flat, nullptr);
    EXPECT_NEAR(flat->GetRotation().x, 0.5f, 1e-5f);
    EXPECT_TRUE(flat->IsTwoDimensional());
}

// From x 10 the two candidates ahead are about 8 and 30 away. The NPC behind is only 3 away and
// the player 2, so distance alone would choose wrongly; direction and kind have to rule them out
// first.
TEST_F(BulletLaunch, AHomingPlayerShotTakesTheNearestNPCInFront) {
    bulletTemplate.m_homingType = 1;
    Place(EntityKind::NPC, {10, 0, -3});  // behind
    CEntity& far = Place(EntityKind::NPC, {10, 0, 30});
    CEntity& near = Place(EntityKind::NPC, {12, 0, 8});
    Place(EntityKind::Player, {10, 0, 2});  // not a target of a player's shot
    Bullet* bullet = weapon->Fire();
    ASSERT_NE(bullet, nullptr);
    EXPECT_EQ(bullet->GetHomingTarget(), &near);
    // A disabled NPC drops out of the search, which leaves the one at z 30.
    near.SetEnabled(false);
    EXPECT_EQ(weapon->Fire()->GetHomingTarget(), &far);
}

// The NPC to be skipped stands at z 5, nearer than the hostile one at z 20. Giving it the neutral
// team afterwards makes it the target, which shows that its team, and not its place, had kept it
// out.
TEST_F(BulletLaunch, AHomingPlayerShotPassesOverNPCsOfTeamFive) {
    bulletTemplate.m_homingType = 1;
    auto& untargeted = static_cast<NPC&>(Place(EntityKind::NPC, {10, 0, 5}));
    untargeted.SetTargetingTeam(kUntargetedNPCTeam);
    auto& hostile = static_cast<NPC&>(Place(EntityKind::NPC, {10, 0, 20}));
    hostile.SetTargetingTeam(2);
    EXPECT_EQ(weapon->Fire()->GetHomingTarget(), &hostile);
    untargeted.SetTargetingTeam(kNeutralNPCTeam);
    EXPECT_EQ(weapon->Fire()->GetHomingTarget(), &untargeted);
}

TEST_F(BulletLaunch, AHomingNPCShotWithoutALivePlayerHasNoTarget) {
    bulletTemplate.m_homingType = 2;
    CEntity& npc = Place(EntityKind::NPC, {0, 0, 0});
    Weapon* npcWeapon = static_cast<Weapon*>(npc.CreateWeapon(&definition, 0));
    // The fixture's owner is the one player in this test, so disabling it leaves none to aim at.
    // The shot is still fired, just without a target.
    owner->SetEnabled(false);
    Bullet* bullet = npcWeapon->Fire();
    ASSERT_NE(bullet, nullptr);
    EXPECT_EQ(bullet->GetHomingTarget(), nullptr);
    owner->SetEnabled(true);
    owner->SetPosition({0, 0, 20});
    EXPECT_EQ(npcWeapon->Fire()->GetHomingTarget(), owner);
}

TEST_F(BulletLaunch, WeaponTargetHomingFollowsTheWeaponsTargetAndFixedPointHomingItsPlace) {
    CEntity& target = Place(EntityKind::NPC, {10, 0, 4});
    weapon->SetTarget(&target);
    bulletTemplate.m_homingType = 4;
    EXPECT_EQ(weapon->Fire()->GetHomingTarget(), &target);
    // Type 4 keeps the entity itself as target. Type 5 keeps the place it had at launch, so moving
    // the target afterwards must not draw the bullet away.
    bulletTemplate.m_homingType = 5;
    Bullet* fixed = weapon->Fire();
    ASSERT_NE(fixed, nullptr);
    target.SetPosition({100, 0, 100});
    // At speed 40 an update covers about 0.67 units, so ten cover about 6.7: enough for a point 4
    // units ahead, and far too few for the target's new place.
    for (int i = 0; i < 10 && !fixed->IsFinished(); ++i) fixed->Update();
    EXPECT_TRUE(fixed->IsFinished());  // within 1.0 of where the target was at launch
}

// AimBehind takes the length of the emitter's velocity and replaces its direction with the reverse
// of the weapon's heading. A speed of 5 along z becomes -5.
TEST_F(BulletLaunch, TrailsPointBackwardsAlongTheWeaponsHeading) {
    ParticleEmitter emitter;
    emitter.SetLaunchVelocity({0, 0, 5});
    weapon->SetRotation({0, 0, 0});
    Bullet::AimBehind(emitter, *weapon);
    EXPECT_NEAR(emitter.GetLaunchVelocity().z, -5.0f, 1e-5f);
    weapon->SetRotation({kPi / 2, 0, 0});
    // This velocity points up, yet after a quarter turn of the weapon the whole speed of 3 lies
    // along x. The sign is left open by comparing the absolute value.
    emitter.SetLaunchVelocity({0, 3, 0});
    Bullet::AimBehind(emitter, *weapon);
    EXPECT_NEAR(emitter.GetLaunchVelocity().Length(), 3.0f, 1e-5f);
    EXPECT_NEAR(std::fabs(emitter.GetLaunchVelocity().x), 3.0f, 1e-5f);
}

// Each shot of a template whose collision shape is of the primitive gets a body of its own.
TEST_F(BulletLaunch, ATemplatesCollisionShapeGivesEachShotABodyOfItsOwn) {
    struct Case {
        int32_t primitive;
        physics::ShapeType shape;
        float mass;
    };
    // The sphere weighs what its model information says; the box, of half extents 1 from the
    // template's scale of 2, weighs its volume at the shape's own density of 1, while the actor
    // keeps the shot's density.
    for (const Case& c : {Case{kCollisionSphere, physics::ShapeType::Sphere, 10.0f},
                          Case{kCollisionSphereAndBox, physics::ShapeType::Box, 8.0f}}) {
        SCOPED_TRACE(c.primitive);
        // Each case has a physics world of its own, and the global scene pointer is cleared before
        // that world goes out of scope.
        frames::PhysicsWorld physics;
        PhysicsScene = physics.scene;
        CModelInfo info(-1);
        info.m_sphereRadius = 0.5f;
        info.m_collisionShapes[0].m_primitive = c.primitive;
        info.m_collisionShapes[0].m_scale = {1, 1, 1};
        bulletTemplate.SetModelInfo(&info);
        Bullet* bullet = weapon->Fire();
        ASSERT_NE(bullet, nullptr);
        ASSERT_NE(bullet->GetActor(), nullptr);
        // One shape is expected in both cases: the primitive that names a sphere and a box gives
        // just the box.
        EXPECT_EQ(bullet->GetActor()->GetShapeCount(), 1u);
        EXPECT_EQ(bullet->GetActor()->GetShapeType(0), c.shape);
        EXPECT_EQ(bullet->GetActor()->GetUserData(), bullet);
        EXPECT_FLOAT_EQ(bullet->GetActor()->GetDensity(), 10.0f);
        EXPECT_FLOAT_EQ(bullet->GetActor()->GetMass(), c.mass);
        // The bullet is destroyed while its scene and the local model information still exist; the
        // template then lets go of that information too.
        game.DestroyEntity(bullet);
        bulletTemplate.SetModelInfo(nullptr);
        PhysicsScene = nullptr;
    }
}

// The template's animation number counts the model's sets from 1; the shot's model plays that
// set on its first track, and 0 leaves the model's own.
TEST_F(BulletLaunch, AShotsModelPlaysTheSetOfItsTemplatesAnimationNumber) {
    testsupport::TempFolder folder;
    // Builds a set with a single rotation key, cosine and sine forming a turn about y. The check
    // compares set pointers, so the angle does not matter to it.
    const auto turn = [](const char* name, float angle) {
        return testsupport::XAnimationSet{
            name, {{"Spin", testsupport::XKeyType::Rotation, {{0, {std::cos(angle), 0, std::sin(angle), 0}}}}}};
    };
    folder.Write("models/Spin.x",
                 testsupport::XText({{testsupport::XFrame{
                                        "Spin", testsupport::kXIdentity, {testsupport::XSquare("SpinMesh")}, {}}},
                                     {turn("Still", 0), turn("Turned", 0.5f)},
                                     100}));
    SetAssetFolders(folder.Wide().c_str(), nullptr, nullptr);
    CMeshCache cache;
    g_pMeshCache = &cache;
    bulletTemplate.SetModel(cache.LoadModelFile(u"Spin.x", 1));
    ASSERT_NE(bulletTemplate.GetModel(), nullptr);
    // Number 2 means set index 1 and number 1 means index 0. Number 0 makes no choice, and the
    // model's own set is index 0 as well.
    for (const auto& [number, set] : {std::pair{2, 1u}, std::pair{1, 0u}, std::pair{0, 0u}}) {
        SCOPED_TRACE(number);
        bulletTemplate.m_animationTrack = number;
        Bullet* bullet = weapon->Fire();
        ASSERT_NE(bullet, nullptr);
        const gfx::AnimationController* controller = bullet->GetModel()->m_animationController;
        ASSERT_NE(controller, nullptr);
        // Both pointers come from the shot's own controller, so this compares which set is playing
        // and not merely equal content.
        EXPECT_EQ(controller->GetTrackAnimationSet(0), controller->GetAnimationSet(set));
    }
    // Bullets with models made from the template's go first, then the template's instance is
    // released and deleted, and the cache is emptied last.
    game.DestroyAll();
    CSkinnedModel* model = bulletTemplate.GetModel();
    bulletTemplate.SetModel(nullptr);
    cache.ReleaseInstance(model);
    delete model;
    cache.ReleaseAll();
    g_pMeshCache = nullptr;
}

TEST_F(BulletLaunch, FiringThroughTheFireActionLaunchesARealBullet) {
    // A fixed clock keeps the firing decision independent of real time.
    g_WeaponClock = [] { return 5.0; };
    weapon->HandleAction(ActionCode(EntityAction::Fire1), 1.0f, 0.0f, 1.0f, {0, 0}, {0, 0}, true);
    ASSERT_EQ(weapon->ActiveBullets().size(), 1u);
    Bullet* bullet = weapon->ActiveBullets().front();
    for (int i = 0; i < 60; ++i) bullet->Update();
    // Sixty updates make one second at speed 40, far short of the range of 300, so the bullet is
    // still in flight when it is measured.
    EXPECT_NEAR(bullet->GetPosition().z, 40.0f, 0.01f);
}

}  // namespace

namespace {

// With a weapon set, a particle that is born triggers a shot and holds the bullet as its carried
// entity.
TEST_F(BulletLaunch, EachParticleOfAStreamFiresTheWeaponAndCarriesTheBullet) {
    auto& stream = static_cast<ParticleEmitter&>(Place(EntityKind::ParticleEmitter, {3, 4, 5}));
    // Ready, with one default layer of one particle a second.
    stream.RegisterProperties();
    stream.Activate();
    stream.SetWeapon(weapon);
    stream.UpdateParticles(frames::kFrameTime);
    // A reference into the layer's storage that is read again after Restart, so Restart must clear
    // the particle in place.
    const EmittedParticle& particle = stream.GetLayer(0).m_particles[0];
    ASSERT_TRUE(particle.alive);
    auto* bullet = dynamic_cast<Bullet*>(particle.carriedEntity);
    ASSERT_NE(bullet, nullptr);
    EXPECT_TRUE(particle.carriesEntity);
    EXPECT_EQ(bullet->GetWeapon(), weapon);
    // The bullet stands at the stream's x of 3 and not at the owner's x of 10: a carried shot
    // starts where its particle is.
    EXPECT_FLOAT_EQ(bullet->GetPosition().x, 3.0f);
    EXPECT_FLOAT_EQ(bullet->GetPosition().z, 5.0f);
    // The particle's end takes its bullet with it.
    stream.Restart();
    EXPECT_EQ(particle.carriedEntity, nullptr);
}

}  // namespace
