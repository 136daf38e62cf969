/*
 * Places players and NPCs inside or outside a trigger's sphere and checks who sets it off, how
 * often, and what firing does. It also covers the trigger's record at several map versions, shapes
 * that follow an entity, and the checkpoint's effect on players and timers. Made loads the
 * fixture's trigger from bytes, At creates the entities, and an Update call then looks for them in
 * the shape. Results show in gameState, in a RecordingHud or on the entities. Tests that loop over
 * entity cases destroy the entities first, because the fixture lasts through the whole loop.
 */
#include "game/systems/trigger.h"

#include <gtest/gtest.h>

#include "basics/data/binary_reader.h"
#include "basics/data/binary_writer.h"
#include "engine/model_info/model_info.h"
#include "game/systems/checkpoint.h"
#include "game/systems/system_kinds.h"
#include "game/systems/timer.h"
#include "tests/game/entities/entity_frames.h"
#include "tests/game/recording_hud.h"
#include "tests/support/trigger_record_writer.h"

namespace {

using testsupport::TriggerRecordFields;

class Triggers : public frames::EntityFrames {
protected:
    // A trigger at the origin of radius 10 read from its record.
    Trigger& Made(TriggerRecordFields fields = {}) {
        testsupport::BinaryWriter bytes = TriggerRecord(50, fields);
        CBinaryReader file(bytes.Data());
        EXPECT_TRUE(trigger.Load(file, 50));
        return trigger;
    }
    template <typename Probe>
    Probe& At(int32_t kind, CVector3 where, int32_t uid) {
        Probe& entity = Create<Probe>(kind);
        entity.Place(uid);
        entity.SetPosition(where);
        return entity;
    }
    // This trigger is a plain member that no system manager holds. A test that gives its shape a
    // parent must clear that pointer itself.
    Trigger trigger;
};

TEST_F(Triggers, OnlyTheActivatorKindAndNeverTeam28SetItOff) {
    struct Case {
        const char* what;
        int32_t activator;
        bool npcInside, playerInside, playerTeam28;
        bool fires;
    } cases[] = {
        {"players only: an NPC inside", 0, true, false, false, false},
        {"players only: a player inside", 0, false, true, false, true},
        {"players only: a player of team 28", 0, false, true, true, false},
        {"NPCs only", 1, true, false, false, true},
        {"any", 4, true, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        entities.DestroyAll();
        gameState.switchedOn.clear();
        TriggerRecordFields fields;
        fields.activator = c.activator;
        Made(fields);
        // Both entities exist in each case, and the one not meant to count stands 50 units away,
        // well beyond the radius of 10. The result thus depends on who is inside, not on who
        // exists.
        At<probe::NPC>(2, c.npcInside ? CVector3{3, 0, 0} : CVector3{50, 0, 0}, 1);
        auto& player = At<probe::PlayerEntity>(1, c.playerInside ? CVector3{0, 4, 0} : CVector3{0, 50, 0}, 2);
        // Cases two and three differ in the team alone, so the refusal in the third can come from
        // nothing else.
        player.SetTeam(c.playerTeam28 ? 28 : 0);
        trigger.Update();
        EXPECT_EQ(trigger.IsTriggered(), c.fires);
        EXPECT_EQ(gameState.switchedOn.size(), c.fires ? 1u : 0u);
    }
}

TEST_F(Triggers, ItFiresOnEachEntryUnlessOnceOnly) {
    for (uint8_t onceOnly : {0, 1}) {
        SCOPED_TRACE(onceOnly);
        entities.DestroyAll();
        gameState.switchedOn.clear();
        TriggerRecordFields fields;
        fields.onceOnly = onceOnly;
        Made(fields);
        auto& player = At<probe::PlayerEntity>(1, {0, 0, 0}, 1);
        // The player is inside, still inside, out at 90, then inside again. That makes two
        // entries, at the first and fourth steps; the second step must not fire again. With
        // onceOnly set, the first entry is the last that counts.
        for (CVector3 where : {CVector3{0, 0, 0}, CVector3{1, 0, 0}, CVector3{90, 0, 0}, CVector3{0, 0, 0}}) {
            player.SetPosition(where);
            trigger.Update();
        }
        EXPECT_EQ(gameState.switchedOn.size(), onceOnly ? 1u : 2u);
        EXPECT_TRUE(trigger.IsTriggered());
    }
}

TEST_F(Triggers, KillingActionsAndTheLevelGoToTheirTargets) {
    TriggerRecordFields fields;
    fields.activator = 4;
    fields.action = 1;
    Made(fields);
    auto& npc = At<probe::NPC>(2, {0, 0, 0}, 1);
    trigger.Update();
    // Action 1 kills whoever set the trigger off. Activator 4 is what lets an NPC do so.
    EXPECT_LE(npc.GetHealth(), 0);
    fields.action = 4;
    // The fields are read at Load, so the changed action needs a new record. The NPC, already
    // without health, is the one entity placed here and still sets this trigger off, which
    // completes the level.
    Trigger second;
    testsupport::BinaryWriter bytes = TriggerRecord(50, fields);
    CBinaryReader file(bytes.Data());
    second.Load(file, 50);
    second.Update();
    EXPECT_EQ(gameState.completion, 1);
}

TEST_F(Triggers, TheRecordOfEachMapVersionAndItsBadCounts) {
    struct Case {
        int32_t version;
        std::vector<int32_t> disabled;
        int32_t parentUID;
    } cases[] = {{13, {6}, -1}, {14, {6, 7}, -1}, {30, {6, 7}, -1}, {31, {6, 7}, 9}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        TriggerRecordFields fields;
        fields.disableTargets = c.disabled;
        // Version 13 is given a count of 2 with one target behind it, and the sentinel must still
        // line up afterwards.
        if (c.version < 14) fields.disableCount = 2;
        testsupport::BinaryWriter bytes = TriggerRecord(c.version, fields);
        bytes.Int32(0x5EA1);
        CBinaryReader file(bytes.Data());
        Trigger loaded;
        EXPECT_TRUE(loaded.Load(file, c.version));
        int32_t sentinel = 0;
        file.ReadInt32(sentinel);
        EXPECT_EQ(sentinel, 0x5EA1);
        // The parent's UID is read at version 31 but not at 30, where it stays at -1.
        EXPECT_EQ(loaded.Shape().parentUID, c.parentUID);
        EXPECT_EQ(std::u16string(loaded.GetName()), u"Gate");
    }
    TriggerRecordFields bad;
    bad.enableCount = 33;
    bad.enableTargets.clear();
    testsupport::BinaryWriter bytes = TriggerRecord(50, bad);
    CBinaryReader file(bytes.Data());
    Trigger refused;
    // A count of 33 makes Load return false. Timer differs here: it logs a bad count and still
    // reports success.
    EXPECT_FALSE(refused.Load(file, 50));
    EXPECT_NE(log.find("Error: Trigger::Load(2) - Invalid Length\n"), std::string::npos) << log;
}

TEST_F(Triggers, ASavedTriggerReadsBackTheSame) {
    Made();
    CBinaryWriter saved;
    trigger.Save(saved);
    CBinaryReader file(saved.Data());
    Trigger again;
    ASSERT_TRUE(again.Load(file, 50));
    EXPECT_EQ(file.Remaining(), 0u);
    CBinaryWriter resaved;
    again.Save(resaved);
    EXPECT_EQ(resaved.Data(), saved.Data());
}

TEST_F(Triggers, AFollowedEntityThatGoesLeavesTheShapeWhereItStands) {
    Made();
    auto& leader = At<probe::NPC>(2, {100, 0, 0}, 1);
    trigger.Shape().parent = &leader;
    CSystemManager game(GameSystemKinds());
    // As a reference holder, the manager gets to clear pointers to an entity that is destroyed.
    // That is how the parent of the trigger it holds becomes null below.
    entities.AddReferenceHolder(&game);
    auto* held = static_cast<Trigger*>(game.CreateSystem(7));
    ASSERT_NE(held, nullptr);
    held->Shape().parent = &leader;
    // The leader stands at x = 100, and its position is added to the point given. Once it is gone
    // the same call returns the bare point, 0.
    EXPECT_FLOAT_EQ(held->Shape().Where({0, 0, 0}).x, 100.0f);
    entities.DestroyEntity(&leader);
    EXPECT_EQ(held->Shape().parent, nullptr);
    EXPECT_FLOAT_EQ(held->Shape().Where({0, 0, 0}).x, 0.0f);
    // The fixture's trigger is not among the systems of `game`, so its parent pointer is cleared
    // by hand.
    trigger.Shape().parent = nullptr;
    // `game` is local and dies with this test, so the entity manager must stop referring to it
    // first.
    entities.RemoveReferenceHolder(&game);
}

TEST_F(Triggers, ACheckpointTakesThePlayersTransformAndFixesTheTimers) {
    CModelInfo info{1};
    info.m_sphereRadius = 1;
    // Radius 10 at the origin and a player of radius 1 at 30: apart; at 10: touching.
    auto& player = At<probe::PlayerEntity>(1, {30, 0, 0}, 1);
    player.SetModelInfo(&info);
    CSystemManager game(GameSystemKinds());
    // The checkpoint is not handed any timers; pointing the global at `game` puts this one within
    // its reach. The fixture's manager is put back at the end, before `game` is destroyed.
    g_pSystemManager = &game;
    auto* timer = static_cast<Timer*>(game.CreateSystem(11));
    ASSERT_NE(timer, nullptr);
    timer->Activate();
    timer->SetEnabled(true);
    timer->SetTime(50);
    Checkpoint checkpoint;
    testsupport::BinaryWriter bytes = testsupport::CheckpointRecord(50);
    CBinaryReader file(bytes.Data());
    ASSERT_TRUE(checkpoint.Load(file, 50));
    // The timer is updated before the checkpoint. In the opposite order, the time the checkpoint
    // notes would lag one frame behind and the comparison below would fail.
    ForFrames(30, [&] {
        timer->Update();
        checkpoint.Update();
    });
    EXPECT_FALSE(checkpoint.IsTriggered());
    // Until the checkpoint is reached, the noted time keeps following the running one.
    EXPECT_FLOAT_EQ(timer->GetTimeAtLastCheckpoint(), timer->GetTime());
    player.SetPosition({10, 0, 0});
    checkpoint.Update();
    EXPECT_TRUE(checkpoint.IsTriggered());
    EXPECT_FLOAT_EQ(player.GetCheckpointPosition().x, 10.0f);
    const float reachedAt = timer->GetTime();
    ForFrames(30, [&] {
        timer->Update();
        checkpoint.Update();
    });
    // Once reached, the noted time stays fixed. The check after it shows that the clock did run
    // on, so the mark is not merely equal because the timer stopped.
    EXPECT_FLOAT_EQ(timer->GetTimeAtLastCheckpoint(), reachedAt);
    EXPECT_LT(timer->GetTime(), reachedAt);
    // The player belongs to the fixture and outlives the local `info`, so the pointer to it has to
    // go.
    player.SetModelInfo(nullptr);
    g_pSystemManager = &systems;
}

TEST_F(Triggers, FiringStartsThePopUpThatItNames) {
    for (int32_t popUp : {40, -1}) {
        SCOPED_TRACE(popUp);
        entities.DestroyAll();
        zovk::test::RecordingHud hud;
        TriggerRecordFields fields;
        fields.popUp = popUp;
        Made(fields);
        At<probe::PlayerEntity>(1, {0, 0, 0}, 1);
        // One update with the player inside is enough: the pop-up starts in the same call that
        // fires, and -1 names none.
        trigger.Update();
        EXPECT_EQ(hud.popUps, popUp >= 0 ? std::vector<int32_t>{40} : std::vector<int32_t>{});
    }
}

}  // namespace
