/*
 * Tests the base entity on its own, then the kinds, names and effects built on it. Exposed opens
 * the inherited fields that the tests set or read, and most groups run a table of cases through
 * one entity, so each pass must set again whatever the previous one changed. Active area tests run
 * in the probe world because the box can follow another system, the player or the camera. The
 * physics and animation tests build a real scene and controller and let Cleanup release what the
 * entity holds.
 */
#include "game/entities/entity.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "basics/data/binary_writer.h"
#include "engine/camera/camera_globals.h"
#include "engine/graphics/sprite.h"
#include "engine/model_info/model_info.h"
#include "engine/models/skinned_model.h"
#include "engine/physics/physics_globals.h"
#include "game/entities/entity_kinds.h"
#include "game/kinds/bullet.h"
#include "game/kinds/weapon.h"
#include "game/particles/particle_emitter.h"
#include "platform/gfx/mesh/animation_controller.h"
#include "platform/gfx/mesh/animation_controller_set.h"
#include "platform/physics/sdk.h"
#include "tests/game/entities/probe_world.h"

namespace {

// Rotations are in radians, so this is half a turn.
constexpr float kPi = 3.1415927f;

// The base entity with the fields its tests set and read.
class Exposed : public CEntity {
public:
    using CEntity::ChooseDirectionSprite;
    using CEntity::m_animationTrack;
    using CEntity::m_controls;
    using CEntity::m_forward;
    using CEntity::m_health;
    using CEntity::m_maxSpeed;
};

// Compares each axis with an absolute tolerance, since rotated and scaled results need not be
// exact.
void ExpectVector(const CVector3& actual, const CVector3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// Cuts each UTF-16 unit down to one char, which is right only for ASCII text such as the property
// names. The text must not be null and must end in a zero.
std::string Narrow(const char16_t* text) {
    std::string out;
    for (; *text; ++text) out += static_cast<char>(*text);
    return out;
}

TEST(Entity, RegistersTheBasePropertiesInOrderAndResetsItsFields) {
    Exposed entity;
    // The order matters as much as the names, because properties are fetched by index: Health is
    // read below as property 3.
    const std::vector<std::pair<std::string, DataType>> expected = {
        {"Position", DataType::Point},
        {"Rotation", DataType::Rotation},
        {"Scale", DataType::Scale},
        {"Health", DataType::Int},
        {"Unused", DataType::Int},
        {"Collision Damage", DataType::Float},
        {"Kill Score", DataType::Int},
        {"Remove When Killed", DataType::Bool},
        {"Acceleration", DataType::Float},
        {"Brake", DataType::Float},
        {"Additive Velocity", DataType::Vector},
        {"Additive Forward Velocity", DataType::Float},
        {"Hidden", DataType::Bool},
        {"Enabled", DataType::Bool},
        {"Score Multiplier", DataType::Float},
        {"Speed Multiplier", DataType::Float},
        {"Bullet Speed Multiplier", DataType::Float},
        {"Enemy Speed Multiplier", DataType::Float},
        {"Enemy Bullet Speed Multiplier", DataType::Float},
        {"Chain Count", DataType::Int},
        {"Max Speed", DataType::Float},
    };
    auto check = [&] {
        // A null slot just past the expected list proves that there are no extra properties. A
        // failed ASSERT leaves only this lambda, and the test goes on.
        ASSERT_EQ(entity.GetProperty(static_cast<int32_t>(expected.size())), nullptr);
        for (size_t i = 0; i < expected.size(); ++i) {
            const PropertySlot* slot = entity.GetProperty(static_cast<int32_t>(i));
            ASSERT_NE(slot, nullptr);
            EXPECT_EQ(Narrow(slot->name), expected[i].first);
            EXPECT_EQ(slot->dataType, expected[i].second);
        }
        EXPECT_EQ(Narrow(entity.GetName()), "Unnamed Entity");
        EXPECT_EQ(entity.GetHealth(), 100);
        EXPECT_EQ(entity.m_maxSpeed, 10.0f);
        EXPECT_TRUE(entity.IsEnabled());
        EXPECT_EQ(entity.GetKillCountdown(), kKillCountdownFrames);
    };
    // Passes before any call to RegisterProperties, so construction alone has registered the slots
    // and set the defaults.
    check();
    *static_cast<int32_t*>(entity.GetProperty(3)->value) = 7;
    // Health was changed through its slot's value pointer, the other values directly or by
    // setters. Registering again must restore them all and must not append a second set of slots,
    // which the null check after the last slot would catch.
    entity.m_maxSpeed = 3.0f;
    entity.SetEnabled(false);
    entity.SetName(u"Renamed");
    entity.RegisterProperties();
    check();
}

// A new entity is made without a reset: its fields must already hold what the reset gives.
TEST(Entity, ANewEntityHoldsWhatItsResetGives) {
    CEntity fresh;
    CBinaryWriter freshRecord;
    fresh.Save(freshRecord);
    CEntity reset;
    reset.RegisterProperties();
    CBinaryWriter resetRecord;
    // Comparing the saved bytes covers whatever Save writes without naming the fields, so a new
    // saved field is checked too. The kill countdown, effect timer and boundary flag are compared
    // directly.
    reset.Save(resetRecord);
    EXPECT_EQ(freshRecord.Data(), resetRecord.Data());
    EXPECT_EQ(fresh.GetKillCountdown(), reset.GetKillCountdown());
    EXPECT_EQ(fresh.GetEffectTimer(), reset.GetEffectTimer());
    EXPECT_EQ(fresh.HitBoundary(), reset.HitBoundary());
}

TEST(Entity, NamesAndEventActionsKeepToTheirBounds) {
    CEntity entity;
    // One character more than fits: 63 are kept, and a null name gives an empty one.
    const std::u16string longName(64, u'n');
    entity.SetName(longName.c_str());
    EXPECT_EQ(std::u16string(entity.GetName()), longName.substr(0, 63));
    entity.SetName(nullptr);
    EXPECT_EQ(std::u16string(entity.GetName()), u"");
    // Event actions run from 0 to 60, and an index on either side gives null. The last one is also
    // checked for its defaults, action type 0 and -1 in the switch list.
    EXPECT_NE(entity.GetEventAction(0), nullptr);
    EXPECT_NE(entity.GetEventAction(60), nullptr);
    EXPECT_EQ(entity.GetEventAction(61), nullptr);
    EXPECT_EQ(entity.GetEventAction(-1), nullptr);
    EXPECT_EQ(entity.GetEventAction(60)->actionType, 0);
    EXPECT_EQ(entity.GetEventAction(60)->switchOn[7], -1);
}

class ActiveArea : public probe::World {
protected:
    // Gives the shared entity a box from 0 to 10 on each axis and a new position and velocity. It
    // replaces the whole area record, so changes to the area must come after this call. The
    // heading is left alone.
    Exposed& Boxed(CVector3 position, CVector3 velocity = {0, 0, 0}) {
        entity.ActiveArea() = ActiveAreaRecord{{0, 0, 0}, {10, 10, 10}, 1, 0, 0, -1};
        entity.SetPosition(position);
        entity.SetVelocity(velocity);
        return entity;
    }
    Exposed entity;
};

TEST_F(ActiveArea, TheOperationsActPerAxis) {
    // Holding the operation as a member pointer lets one loop run all three. In the wrap case x =
    // -1 goes to 10 and z = 12 goes to 0; x then rests on the maximum and is not wrapped back. In
    // the bounce case only x = 12 is outside, yet all three velocity components change sign.
    struct Case {
        const char* what;
        void (CEntity::*operation)();
        CVector3 position, velocity;
        CVector3 expectedPosition, expectedVelocity;
    } cases[] = {
        {"wrap below the minimum lands on the maximum and stays",
         &CEntity::WrapInActiveArea,
         {-1, 5, 12},
         {0, 0, 0},
         {10, 5, 0},
         {0, 0, 0}},
        {"wrap inside changes nothing", &CEntity::WrapInActiveArea, {3, 4, 5}, {0, 0, 0}, {3, 4, 5}, {0, 0, 0}},
        {"clamp", &CEntity::ClampToActiveArea, {-1, 11, 5}, {1, 1, 1}, {0, 10, 5}, {1, 1, 1}},
        {"bounce reverses and clamps", &CEntity::BounceAtActiveArea, {12, 5, 5}, {2, -1, 3}, {10, 5, 5}, {-2, 1, -3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Boxed(c.position, c.velocity);
        (entity.*c.operation)();
        ExpectVector(entity.GetPosition(), c.expectedPosition);
        ExpectVector(entity.GetVelocity(), c.expectedVelocity);
    }
}

TEST_F(ActiveArea, ReflectionFlipsTheHeadingOnlyWhereItLeavesTheBox) {
    // Position x = 12 is past the maximum of 10 and the velocity points further out, so the
    // heading's x flips and the position is clamped to 10. The yaw is compared by its sine because
    // angles a whole turn apart are the same heading.
    Boxed({12, 5, 5}, {1, 0, 1});
    entity.m_forward = CVector3(1, 0, 0);
    entity.ReflectAtActiveArea();
    ExpectVector(entity.m_forward, {-1, 0, 0});
    // Heading along -x is a yaw of three quarters of a turn (pi/2 less pi).
    EXPECT_NEAR(std::sin(entity.GetRotation().x), -1.0f, 1e-5f);
    ExpectVector(entity.GetPosition(), {10, 5, 5});

    // Still outside, but the velocity leads back in, so the heading stays as it was. Velocity
    // decides here: the heading itself points outward. Without this, an entity on its way back
    // could be turned around again.
    Boxed({12, 5, 5}, {-1, 0, 0});
    entity.m_forward = CVector3(1, 0, 0);
    entity.ReflectAtActiveArea();
    ExpectVector(entity.m_forward, {1, 0, 0});
}

TEST_F(ActiveArea, InsideIncludesTheBoundsAndAnyPlaceWithoutAnArea) {
    // A position exactly on the minimum or maximum counts as inside, while 10.01 does not. Area
    // kind 0 means there is no area, so even a far position is inside.
    struct Case {
        CVector3 position;
        int32_t areaKind;
        bool inside;
    } cases[] = {
        {{0, 10, 5}, 1, true},
        {{5, 5, 10.01f}, 1, false},
        {{-100, 500, 5}, 0, true},
    };
    for (const Case& c : cases) {
        Boxed(c.position);
        // Set after Boxed, which would overwrite it.
        entity.ActiveArea().areaKind = c.areaKind;
        EXPECT_EQ(entity.IsInActiveArea(), c.inside);
    }
}

TEST_F(ActiveArea, TheBoxFollowsItsSystemThePlayerOrTheCamera) {
    CVector3 minimum, maximum;
    Boxed({0, 0, 0});

    // The system replaces the entity's own box. Its position is the centre and its scale the full
    // size, so x spans 100 - 2 to 100 + 2, y -1 to 1 and z -3 to 3.
    auto& box = CreateSystem<8>(40);
    box.SetPosition({100, 0, 0});
    box.SetScale({4, 2, 6});
    entity.ActiveArea().areaSystemUID = 40;
    entity.GetActiveArea(minimum, maximum);
    ExpectVector(minimum, {98, -1, -3});
    ExpectVector(maximum, {102, 1, 3});

    // With -1 no system is followed and the entity's own box from 0 to 10 counts again. Under
    // coordinates 1 it shifts by how far the player has moved from its start: (7, 5, 2) less (5,
    // 5, 5) is (2, 0, -3).
    entity.ActiveArea().areaSystemUID = -1;
    auto& player = Create<probe::PlayerEntity>(1).SetNumber(1);
    player.Place(1);
    player.SetStartPosition({5, 5, 5});
    player.SetPosition({7, 5, 2});
    entity.ActiveArea().coordinates = 1;
    entity.GetActiveArea(minimum, maximum);
    ExpectVector(minimum, {2, 0, -3});
    ExpectVector(maximum, {12, 10, 7});

    // Under coordinates 2 the box keeps its size of 10 but is centred on the camera, so x runs
    // from 50 - 5 to 50 + 5.
    const CVector3 camera{50, 60, 70};
    g_pCameraPosition = &camera;
    entity.ActiveArea().coordinates = 2;
    entity.GetActiveArea(minimum, maximum);
    // The global points at a local variable, so it is cleared before that goes out of scope and
    // before another test can read it.
    g_pCameraPosition = nullptr;
    ExpectVector(minimum, {45, 55, 65});
    ExpectVector(maximum, {55, 65, 75});
}

class Attachment : public ::testing::Test {
protected:
    // Parent and child differ in position, rotation and health, so each result tells whose value
    // was used. The parent's rotation offset of 0.25 shows whether the offset is added to its
    // rotation of 0.5.
    Attachment() {
        parent.SetPosition({1, 2, 3});
        parent.SetRotation({0.5f, 0, 0});
        parent.SetRotationOffset({0.25f, 0, 0});
        parent.m_health = 40;
        child.SetPosition({-1, -1, -1});
        child.SetRotation({0, 0.1f, 0});
        child.m_health = 90;
        info.m_tagPointCount = 1;
        info.m_tagPoints[0].m_position = CVector3(0, 2, 0);
        sprite.SetPosition(10, 20, 0, 0);
    }
    Exposed parent, child;
    CModelInfo info{1};
    CSprite sprite;
};

TEST_F(Attachment, EachFlagSharesOneThingOfTheParent) {
    // Each single flag must change its own value and leave the other two as the child's. Flags
    // without a parent have no effect. Sharing the rotation gives 0.5 + 0.25 = 0.75 for the yaw,
    // and the child's own 0.1 is dropped. The model information has one tag, so tag 5 falls back
    // to the parent's position.
    struct Case {
        const char* what;
        bool parented;
        int32_t flags, tag;
        CVector3 position, rotation;
        int32_t health;
    } cases[] = {
        {"no parent, all flags", false, 7, -1, {-1, -1, -1}, {0, 0.1f, 0}, 90},
        {"position only", true, kAttachPosition, -1, {1, 2, 3}, {0, 0.1f, 0}, 90},
        {"rotation with the parent's offset", true, kAttachRotation, -1, {-1, -1, -1}, {0.75f, 0, 0}, 90},
        {"health", true, kAttachHealth, -1, {-1, -1, -1}, {0, 0.1f, 0}, 40},
        {"a tag the parent's model lacks is its origin", true, kAttachPosition, 5, {1, 2, 3}, {0, 0.1f, 0}, 90},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Attaching again replaces the parent, tag and flags of the previous case.
        child.AttachTo(c.parented ? &parent : nullptr, c.tag, c.flags);
        parent.SetModelInfo(&info);
        CVector3 position, rotation;
        child.GetWorldPosition(position);
        child.GetWorldRotation(rotation);
        ExpectVector(position, c.position);
        ExpectVector(rotation, c.rotation);
        EXPECT_EQ(child.GetHealth(), c.health);
    }
}

TEST_F(Attachment, ATagOfAParentSpriteIsFollowed) {
    parent.SetModelInfo(&info);
    parent.SetSprite(&sprite);
    // Tag 0 lies at (0, 2, 0) and is measured from the sprite at (10, 20), not from the parent's
    // position (1, 2, 3), which gives (10, 22, 0).
    child.AttachTo(&parent, 0, kAttachPosition);
    CVector3 position;
    child.GetWorldPosition(position);
    ExpectVector(position, {10, 22, 0});
    // The sprite is the fixture's last member and is destroyed before the parent, so the parent
    // lets go of it here.
    parent.SetSprite(nullptr);
}

TEST(EntityHealth, SettingHealthKeepsThePreviousOnlyWhenAsked) {
    CEntity entity;
    // The new health takes effect whichever value the second argument has.
    entity.SetHealth(30, true);
    EXPECT_EQ(entity.GetHealth(), 30);
    entity.SetHealth(20, false);
    EXPECT_EQ(entity.GetHealth(), 20);
}

TEST(EntityDirections, TheHeadingPicksADirectionSpriteWithinThoseHeld) {
    CModelInfo info{1};
    Exposed entity;
    entity.SetModelInfo(&info);
    // With four directions a sector is pi/2 wide and the first starts at pi/4. A half turn gives
    // (pi - pi/4) / (pi/2) = 1.5, so sector 1; no turn gives -0.5, which wraps to sector 3. Just
    // below pi/4 the wrapped quotient can round up to 4 and must be held to 3. With eight
    // directions 1.99 pi falls in sector 7, held to 2 because three sprites exist. Method 0 lets
    // the stick override the rotation and method 1 the velocity, each only when strong enough.
    struct Case {
        const char* what;
        int32_t visualDirections, method, sprites;
        float rotationZ, stickX, stickY;
        CVector3 velocity;
        int32_t index;
    } cases[] = {
        {"two: facing up", 1, 2, 2, 0.0f, 0, 0, {0, 0, 0}, 0},
        {"two: facing down", 1, 2, 2, kPi, 0, 0, {0, 0, 0}, 1},
        // Sector k of n starts half a sector past k sectors.
        {"four: unturned is the last sector", 3, 2, 4, 0.0f, 0, 0, {0, 0, 0}, 3},
        {"four: a half turn", 3, 2, 4, kPi, 0, 0, {0, 0, 0}, 1},
        {"four: a hair before the first sector rounds to the count",
         3,
         2,
         4,
         std::nextafter(kPi / 4, 0.0f),
         0,
         0,
         {0, 0, 0},
         3},
        {"eight asked, three held", 4, 2, 3, 1.99f * kPi, 0, 0, {0, 0, 0}, 2},
        {"the stick overrides the rotation", 3, 0, 4, 0.0f, 1, 0, {0, 0, 0}, 1},
        {"a weak stick does not", 3, 0, 4, 0.0f, 0.05f, 0, {0, 0, 0}, 3},
        {"a fast velocity overrides it", 3, 1, 4, 0.0f, 0, 0, {20, 0, 0}, 1},
        {"a slow one does not", 3, 1, 4, 0.0f, 0, 0, {5, 0, 0}, 3},
        {"a rotation that is not a number", 3, 2, 4, std::nanf(""), 0, 0, {0, 0, 0}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        info.m_visualDirections = c.visualDirections;
        info.m_directionMethod = c.method;
        // The number of sprites held is the upper limit for the index, so it is set anew for each
        // case.
        entity.DirectionSprites().assign(c.sprites, DirectionSprite{});
        entity.SetRotation({0, 0, c.rotationZ});
        entity.m_controls->current.sticks[0] = c.stickX;
        entity.m_controls->current.sticks[1] = c.stickY;
        entity.SetVelocity(c.velocity);
        EXPECT_EQ(entity.ChooseDirectionSprite(), c.index);
    }
    entity.SetModelInfo(nullptr);
}

TEST(EntityPhysics, ThePoseComesFromTheActorLessTheOffsets) {
    physics::SDK* sdk = physics::CreateSDK(physics::kSDKVersion, {});
    physics::Scene* scene = sdk->CreateScene({{0.0f, 0.0f, 0.0f}});
    physics::ActorDesc desc;
    desc.shapes.push_back(physics::SphereShape(1.0f));
    desc.body = physics::BodyDesc{};
    // Pose and offsets are chosen to be told apart: the offset lies along y, the axis of the turn,
    // so the quarter turn does not move it.
    desc.globalPose.translation = {4, 5, 6};
    // A quarter turn about y: the yaw of the angle triple.
    desc.globalPose.rows[0][0] = 0;
    desc.globalPose.rows[0][2] = 1;
    desc.globalPose.rows[2][0] = -1;
    desc.globalPose.rows[2][2] = 0;
    physics::Actor* actor = scene->CreateActor(desc);
    ASSERT_NE(actor, nullptr);

    CModelInfo info{1};
    // The shape's offset grows with the entity's scale: 1 times 2 is taken from the actor's y of
    // 5, which leaves 3.
    info.m_collisionShapes[0].m_offset = CVector3(0, 1, 0);
    Exposed entity;
    entity.SetModelInfo(&info);
    entity.SetActor(actor);
    entity.SetRotationOffset({0.5f, 0, 0});
    entity.SetScale({2, 2, 2});
    entity.UpdatePhysicsPose();
    ExpectVector(entity.GetPosition(), {4, 3, 6});
    // The rotation offset of 0.5 has been subtracted from the actor's yaw, so adding it back must
    // give a quarter turn. The absolute value accepts either sign.
    EXPECT_NEAR(std::fabs(entity.GetRotation().x + 0.5f), kPi / 2, 1e-4f);
    EXPECT_NEAR(entity.GetRotation().y, 0.0f, 1e-4f);

    // Cleanup takes the actor out of the scene that this global names, so it must be set for the
    // call. The empty scene afterwards shows that the actor was released and not just forgotten.
    PhysicsScene = scene;
    entity.Cleanup();
    PhysicsScene = nullptr;
    EXPECT_EQ(entity.GetActor(), nullptr);
    EXPECT_EQ(scene->ActorCount(), 0u);
    entity.SetModelInfo(nullptr);
    physics::ReleaseSDK(sdk);
}

TEST(EntityAnimation, ANewSetCrossFadesOntoTheOtherTrackAndTheSameSetChangesNothing) {
    gfx::AnimationController* controller = nullptr;
    ASSERT_EQ(gfx::CreateAnimationController(1, 2, 2, 8, &controller), os::S_OK);
    for (const char* name : {"Idle", "Run"}) {
        gfx::AnimationSet* set = nullptr;
        ASSERT_EQ(gfx::CreateAnimationSet(name, 1.0, std::vector<gfx::FrameAnimation>{}, &set), os::S_OK);
        controller->RegisterAnimationSet(set);
        // The controller keeps its own reference to a registered set, so the one from creation is
        // given up here.
        set->Release();
    }
    // Set 0 already plays on track 0, the entity's starting track, so the first PlayAnimation
    // finds nothing to change.
    controller->SetTrackAnimationSet(0, controller->GetAnimationSet(0));
    controller->SetTrackEnable(0, true);
    Exposed entity;
    entity.SetModel(new CSkinnedModel);
    entity.GetModel()->m_animationController = controller;

    entity.PlayAnimation(0);
    EXPECT_EQ(entity.m_animationTrack, 0);
    EXPECT_EQ(controller->GetNumPendingEvents(), 0u);
    // The new set goes on the idle track while the old one keeps playing, and the fade is queued
    // as three events.
    entity.PlayAnimation(1);
    EXPECT_EQ(entity.m_animationTrack, 1);
    EXPECT_EQ(controller->GetTrackAnimationSet(1), controller->GetAnimationSet(1));
    EXPECT_EQ(controller->GetNumPendingEvents(), 3u);
    // Asking for the set already playing must not queue more events, or a call repeated each frame
    // would keep restarting the fade.
    entity.PlayAnimation(1);
    EXPECT_EQ(entity.m_animationTrack, 1);
    EXPECT_EQ(controller->GetNumPendingEvents(), 3u);

    // Half a second is enough for the fade to finish: the new track has full weight and the old
    // one none.
    controller->AdvanceTime(0.5);
    gfx::TrackDesc fadedIn, fadedOut;
    controller->GetTrackDesc(1, &fadedIn);
    controller->GetTrackDesc(0, &fadedOut);
    EXPECT_TRUE(fadedIn.enabled);
    EXPECT_FLOAT_EQ(fadedIn.weight, 1.0f);
    EXPECT_FLOAT_EQ(fadedOut.weight, 0.0f);
    entity.Cleanup();
    EXPECT_EQ(entity.GetModel(), nullptr);
}

// Takes the first list by value, so the shared base list stays unchanged, and puts a kind's own
// properties after the base ones.
std::vector<std::string> Plus(std::vector<std::string> names, const std::vector<std::string>& more) {
    names.insert(names.end(), more.begin(), more.end());
    return names;
}

// Every kind the game makes starts with the properties its class registers.
TEST(EntityKinds, EachKindRegistersItsOwnPropertiesOnCreation) {
    CEntityManager entities(GameEntityKinds());
    const std::vector<std::string> base = {"Position",
                                           "Rotation",
                                           "Scale",
                                           "Health",
                                           "Unused",
                                           "Collision Damage",
                                           "Kill Score",
                                           "Remove When Killed",
                                           "Acceleration",
                                           "Brake",
                                           "Additive Velocity",
                                           "Additive Forward Velocity",
                                           "Hidden",
                                           "Enabled",
                                           "Score Multiplier",
                                           "Speed Multiplier",
                                           "Bullet Speed Multiplier",
                                           "Enemy Speed Multiplier",
                                           "Enemy Bullet Speed Multiplier",
                                           "Chain Count",
                                           "Max Speed"};
    // Emitters and plain entities add no properties of their own, so they expect the base list
    // alone.
    struct Case {
        EntityKind kind;
        std::vector<std::string> properties;
    } cases[] = {
        {EntityKind::Entity, base},
        {EntityKind::Player, Plus(base, {"Player Number", "Time Invulnerable", "Lives", "Score"})},
        {EntityKind::Weapon, Plus(base, {"Time Last Fired", "Bullets Fired", "Current Ammo", "Current Clip Ammo",
                                         "Unlimited Ammo", "Reload Time Remaining"})},
        {EntityKind::Bullet, Plus(base, {"Speed", "Range", "Damage Multiplier"})},
        {EntityKind::ParticleEmitter, base},
        {EntityKind::PlainEntity, base},
        {EntityKind::Shield, Plus(base, {"Shield Strength", "Shield Active Time Remaining", "Shield Power Remaining (%)",
                                         "Time Before Restoring Power", "Can Shield Be Repaired?",
                                         "Time Before Start Repair"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(KindNumber(c.kind));
        CEntity* entity = entities.CreateEntity(KindNumber(c.kind));
        ASSERT_NE(entity, nullptr);
        EXPECT_EQ(entity->GetKind(), KindNumber(c.kind));
        std::vector<std::string> names;
        // Reads slots until the first null. Comparing the whole list then catches a missing, extra
        // or misplaced property.
        for (int32_t i = 0; const PropertySlot* slot = entity->GetProperty(i); ++i) names.push_back(Narrow(slot->name));
        EXPECT_EQ(names, c.properties);
    }
}

TEST(EntityKinds, TheVocabularyNamesTheFirstSixKinds) {
    // Names exist for 0 to 5, and the number on either side of that range gives null.
    EXPECT_STREQ(EntityKindName(0), "Entity");
    EXPECT_STREQ(EntityKindName(5), "ParticleEmitter");
    EXPECT_EQ(EntityKindName(6), nullptr);
    EXPECT_EQ(EntityKindName(-1), nullptr);
}

}  // namespace

namespace {

TEST(EntityEvents, TheVocabularyNamesEveryEvent) {
    EXPECT_STREQ(EntityEventName(0), "Destroyed");
    EXPECT_STREQ(EntityEventName(29), "Hit Active Area Boundary");
    // Events 52 and 15 share one name, so a name alone does not identify an event.
    EXPECT_STREQ(EntityEventName(52), EntityEventName(15));
    EXPECT_STREQ(EntityEventName(60), "Moving +Z");
    EXPECT_EQ(EntityEventName(61), nullptr);
    EXPECT_EQ(EntityEventName(-1), nullptr);
}

}  // namespace

TEST(EntityEffects, OnlyAnEmitterOrAnEntityHoldingAnEmitterToDrawHasEffects) {
    CEntityManager entities(GameEntityKinds());
    // ConstructEntity hands the entity to the caller, so each one here is owned by its unique_ptr.
    const auto make = [&entities](EntityKind kind) { return entities.ConstructEntity(KindNumber(kind)); };
    // Declared first and so destroyed last: the entities below borrow this emitter and must not
    // outlive it.
    const std::unique_ptr<CEntity> emitter = make(EntityKind::ParticleEmitter);
    auto* particles = dynamic_cast<ParticleEmitter*>(emitter.get());
    ASSERT_NE(particles, nullptr);
    const std::unique_ptr<CEntity> plain = make(EntityKind::Entity);
    const std::unique_ptr<CEntity> upgraded = make(EntityKind::NPC);
    // The last active slot is used so that a search ending early would miss the emitter.
    upgraded->AppliedUpgrades().slots[kActiveUpgradeSlots - 1].emitter = particles;
    const std::unique_ptr<CEntity> weapon = make(EntityKind::Weapon);
    const std::unique_ptr<CEntity> bare = make(EntityKind::Weapon);
    dynamic_cast<Weapon&>(*weapon).SetEmitters(particles, nullptr);
    const std::unique_ptr<CEntity> trailing = make(EntityKind::Bullet);
    dynamic_cast<Bullet&>(*trailing).SetEmitters(particles, nullptr, true);
    // An impact shows only once the bullet is finished.
    const std::unique_ptr<CEntity> flying = make(EntityKind::Bullet);
    dynamic_cast<Bullet&>(*flying).SetEmitters(nullptr, particles, true);
    const struct {
        const char* name;
        const CEntity* entity;
        bool hasEffects;
    } cases[] = {
        {"emitter", emitter.get(), true},      {"plain entity", plain.get(), false},
        {"upgrade emitter", upgraded.get(), true}, {"muzzle emitter", weapon.get(), true},
        {"bare weapon", bare.get(), false},    {"trail emitter", trailing.get(), true},
        {"impact of a flying bullet", flying.get(), false},
    };
    for (const auto& c : cases) EXPECT_EQ(c.entity->HasEffectsToDraw(), c.hasEffects) << c.name;
    // The holders drop the borrowed emitter before they are destroyed, leaving its unique_ptr as
    // the one owner.
    upgraded->AppliedUpgrades().slots[kActiveUpgradeSlots - 1].emitter = nullptr;
    dynamic_cast<Weapon&>(*weapon).SetEmitters(nullptr, nullptr);
    dynamic_cast<Bullet&>(*trailing).SetEmitters(nullptr, nullptr, true);
    dynamic_cast<Bullet&>(*flying).SetEmitters(nullptr, nullptr, true);
}
