// The game's own kinds note every link they set, so that a destroy clears each pointer to the
// entity that goes, however it was set, and tells nobody who never held one.
#include "game/entities/entity_back_links.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/entities/entity_kinds.h"
#include "game/entities/entity_manager.h"
#include "game/game_globals.h"
#include "game/kinds/bullet.h"
#include "game/kinds/npc.h"
#include "game/kinds/player.h"
#include "game/kinds/shield.h"
#include "game/kinds/weapon.h"
#include "platform/os/debugger_output.h"

namespace {

// Each test gets a manager of its own, published through g_pEntityManager for code that looks it
// up there, and a log that collects the text sent to the debugger output.
class EntityBackLinksTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The lambda captures this, so it may stay installed only as long as the fixture lives.
        os::SetDebuggerOutputSink([this](std::string_view text) { log += text; });
        g_pEntityManager = &entities;
    }
    void TearDown() override {
        // The entities go while g_pEntityManager and the sink are still set, so whatever runs
        // during their destruction finds both.
        entities.DestroyAll();
        g_pEntityManager = nullptr;
        // An empty function replaces the lambda, which would otherwise append to the log of a
        // fixture that is gone.
        os::SetDebuggerOutputSink({});
    }
    template <typename Kind>
    Kind& Create(EntityKind kind) {
        // The pointer form of dynamic_cast gives null when the created entity is of another class,
        // and the result is dereferenced at once, so Kind and kind must name the same class.
        return *dynamic_cast<Kind*>(entities.CreateEntity(KindNumber(kind)));
    }

    CEntityManager entities{GameEntityKinds()};
    std::string log;
};

// Each way a kind links to another, set through the kind's own code; the link read back after
// the target is destroyed.
TEST_F(EntityBackLinksTest, EveryLinkAKindSetsIsClearedWhenItsTargetIsDestroyed) {
    // Both functions take plain CEntity references so that one table can cover holders of
    // different classes. The static_casts in the rows are valid only because holderKind and
    // targetKind create exactly the classes cast to, so a row's kinds and casts must change
    // together.
    struct Case {
        const char* what;
        EntityKind holderKind, targetKind;
        std::function<void(CEntity& holder, CEntity& target)> link;
        std::function<bool(const CEntity& holder)> stillLinked;
    };
    const Case cases[] = {
        {"damage source", EntityKind::NPC, EntityKind::Bullet,
         [](CEntity& h, CEntity& t) { h.ApplyDamage(1.0f, &t); },
         [](const CEntity& h) { return h.GetLastDamageSource() != nullptr; }},
        {"parent", EntityKind::Entity, EntityKind::NPC, [](CEntity& h, CEntity& t) { h.AttachTo(&t, -1, 0); },
         [](const CEntity& h) { return h.GetParent() != nullptr; }},
        {"linked entity", EntityKind::Player, EntityKind::NPC, [](CEntity& h, CEntity& t) { h.SetLinkedEntity(&t); },
         [](const CEntity& h) { return h.GetLinkedEntity() != nullptr; }},
        {"weapon's owner", EntityKind::Weapon, EntityKind::NPC,
         [](CEntity& h, CEntity& t) { static_cast<Weapon&>(h).SetOwner(&t); },
         [](const CEntity& h) { return static_cast<const Weapon&>(h).GetOwner() != nullptr; }},
        {"weapon's target", EntityKind::Weapon, EntityKind::Player,
         [](CEntity& h, CEntity& t) { static_cast<Weapon&>(h).SetTarget(&t); },
         [](const CEntity& h) { return static_cast<const Weapon&>(h).GetTarget() != nullptr; }},
        {"weapon's active bullet", EntityKind::Weapon, EntityKind::Bullet,
         [](CEntity& h, CEntity& t) { static_cast<Weapon&>(h).AddBullet(&static_cast<Bullet&>(t)); },
         [](const CEntity& h) { return !static_cast<const Weapon&>(h).ActiveBullets().empty(); }},
        {"bullet's weapon", EntityKind::Bullet, EntityKind::Weapon,
         [](CEntity& h, CEntity& t) { static_cast<Bullet&>(h).SetWeapon(&static_cast<Weapon&>(t), 7); },
         [](const CEntity& h) { return static_cast<const Bullet&>(h).GetWeapon() != nullptr; }},
        {"bullet's homing target", EntityKind::Bullet, EntityKind::NPC,
         [](CEntity& h, CEntity& t) { static_cast<Bullet&>(h).SetHomingTarget(&t); },
         [](const CEntity& h) { return static_cast<const Bullet&>(h).GetHomingTarget() != nullptr; }},
        {"NPC's current enemy", EntityKind::NPC, EntityKind::Player,
         [](CEntity& h, CEntity& t) { static_cast<NPC&>(h).SetCurrentEnemy(&t); },
         [](const CEntity& h) { return static_cast<const NPC&>(h).GetCurrentEnemy() != nullptr; }},
        {"NPC's player link", EntityKind::NPC, EntityKind::Player,
         [](CEntity& h, CEntity& t) { static_cast<NPC&>(h).SetPlayerLink(&t); },
         [](const CEntity& h) { return static_cast<const NPC&>(h).GetPlayerLink() != nullptr; }},
        {"shield's owner", EntityKind::Shield, EntityKind::Player,
         [](CEntity& h, CEntity& t) { static_cast<Shield&>(h).SetOwner(&t); },
         [](const CEntity& h) { return static_cast<const Shield&>(h).GetOwner() != nullptr; }},
        {"player's shield", EntityKind::Player, EntityKind::Shield,
         [](CEntity& h, CEntity& t) { static_cast<Player&>(h).SetShield(&t); },
         [](const CEntity& h) { return static_cast<const Player&>(h).GetShield() != nullptr; }},
        {"player's child", EntityKind::Player, EntityKind::Player,
         [](CEntity& h, CEntity& t) { static_cast<Player&>(h).SetChildPlayer(&static_cast<Player&>(t)); },
         [](const CEntity& h) { return static_cast<const Player&>(h).GetChildPlayer() != nullptr; }},
    };
    // A fresh pair for each row keeps a link set by one row from affecting the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CEntity* holder = entities.CreateEntity(KindNumber(c.holderKind));
        CEntity* target = entities.CreateEntity(KindNumber(c.targetKind));
        ASSERT_TRUE(holder && target);
        c.link(*holder, *target);
        // Without this check a setter that did nothing would pass, since the link would read as
        // cleared from the start.
        ASSERT_TRUE(c.stillLinked(*holder));
        ASSERT_TRUE(entities.DestroyEntity(target));
        // The target is gone by now, so stillLinked may compare the pointer with null or look at
        // the container's size, but must not follow it.
        EXPECT_FALSE(c.stillLinked(*holder));
        ASSERT_TRUE(entities.DestroyEntity(holder));
    }
}

// The sanitizers watch: a holder that goes first leaves no trace in its target's list, and a
// link moved on is not cleared by the one it left.
TEST_F(EntityBackLinksTest, AHolderDestroyedFirstOrALinkMovedOnIsLeftAlone) {
    auto& enemy = Create<Player>(EntityKind::Player);
    auto& hunter = Create<NPC>(EntityKind::NPC);
    hunter.SetCurrentEnemy(&enemy);
    // The reference hunter dangles from here on; what is read next is the list kept by enemy. Had
    // hunter stayed in it, destroying enemy in TearDown would reach an entity that no longer
    // exists.
    ASSERT_TRUE(entities.DestroyEntity(&hunter));
    EXPECT_TRUE(enemy.BackLinks().Holders().empty());

    auto& first = Create<Player>(EntityKind::Player);
    auto& second = Create<Player>(EntityKind::Player);
    auto& shot = Create<Bullet>(EntityKind::Bullet);
    shot.SetHomingTarget(&first);
    // Setting a second target replaces the first, so the later destroy of first must leave the
    // pointer to second untouched, while the destroy of second must clear it.
    shot.SetHomingTarget(&second);
    ASSERT_TRUE(entities.DestroyEntity(&first));
    EXPECT_EQ(shot.GetHomingTarget(), &second);
    ASSERT_TRUE(entities.DestroyEntity(&second));
    EXPECT_EQ(shot.GetHomingTarget(), nullptr);
    // Nothing ever pointed at shot. Being a holder of links puts an entity in its targets' lists,
    // not in its own.
    EXPECT_TRUE(shot.BackLinks().Holders().empty());
}

// Only the entities that hold a link hear of a destroy: the rest of the level is not walked.
TEST_F(EntityBackLinksTest, ADestroyTellsOnlyTheEntitiesThatHeldALink) {
    auto& weapon = Create<Weapon>(EntityKind::Weapon);
    auto& owner = Create<NPC>(EntityKind::NPC);
    weapon.SetOwner(&owner);
    std::vector<Bullet*> shots;
    for (int i = 0; i < 3; ++i) {
        auto& shot = Create<Bullet>(EntityKind::Bullet);
        // The two calls link shot and weapon in both directions: shot becomes a holder of weapon
        // here, and weapon a holder of shot through AddBullet. The owner is passed as a UID, not a
        // pointer, so shot does not become one of the owner's holders.
        shot.SetWeapon(&weapon, owner.GetUID());
        weapon.AddBullet(&shot);
        shots.push_back(&shot);
    }
    // The comparison is exact, so the holders must stand in the order in which they were linked,
    // with no duplicates.
    EXPECT_EQ(weapon.BackLinks().Holders(), std::vector<CEntity*>(shots.begin(), shots.end()));
    ASSERT_TRUE(entities.DestroyEntity(shots[1]));
    // Removing the middle shot keeps the order of the other two.
    EXPECT_EQ(weapon.ActiveBullets(), (std::deque<Bullet*>{shots[0], shots[2]}));
    // The weapon is the owner's sole holder, which confirms that the shots' UIDs left no back
    // link.
    EXPECT_EQ(owner.BackLinks().Holders(), std::vector<CEntity*>{&weapon});
    EXPECT_EQ(log, "");
}

}  // namespace
