/*
 * Checks an event action twice over: how its record is read from stored bytes, and what it does
 * when executed for an entity and an optional other. Execution reaches the game through the global
 * game state, which records the objects switched on and off, the modes and the completion, and
 * reaches entities through their health and parents. The switch lists work independently of the
 * action's type, so an action without a usable target still switches its objects. Switching an
 * object on can run another action, which is why nesting has a limit.
 */
#include "game/entities/event_action.h"

#include <gtest/gtest.h>

#include "basics/data/binary_reader.h"
#include "tests/support/binary_writer.h"

namespace {

// Writes the record in stored order: four ids, eight objects to switch on, eight to switch off,
// two counts and the type. That is 23 integers, or 24 above version 28, where the pop-up is added
// at the end. The two lists start at 100 and 200, so a field read from the wrong place shows up in
// its value.
testsupport::BinaryWriter StoredAction(int32_t version) {
    testsupport::BinaryWriter out;
    out.Int32(4).Int32(5).Int32(6).Int32(7);
    for (int32_t i = 0; i < 8; ++i) out.Int32(100 + i);
    for (int32_t i = 0; i < 8; ++i) out.Int32(200 + i);
    out.Int32(3).Int32(12).Int32(7);
    if (version > 28) out.Int32(900);
    return out;
}

TEST(EventActionRecord, ReadsItsFieldsInStoredOrderWithThePopUpLast) {
    for (int32_t version : {28, 29}) {
        SCOPED_TRACE(version);
        testsupport::BinaryWriter bytes = StoredAction(version);
        // This marker follows the record directly. It reads back correctly only if Load took
        // exactly the bytes of its version: one integer too many in version 28 would swallow it.
        bytes.Int32(0x5EA1);
        CBinaryReader file(bytes.Data());
        EventAction action;
        ASSERT_TRUE(action.Load(file, version));
        EXPECT_EQ(action.selfUpgrade, 4);
        EXPECT_EQ(action.otherUpgrade, 5);
        EXPECT_EQ(action.spareIds[1], 7);
        EXPECT_EQ(action.switchOn[7], 107);
        EXPECT_EQ(action.switchOff[0], 200);
        EXPECT_EQ(action.switchOnCount, 3);
        // The count comes back as stored, although the list holds only eight entries. Limiting it
        // is left to the execution, as a later test shows.
        EXPECT_EQ(action.switchOffCount, 12);
        EXPECT_EQ(action.actionType, 7);
        // An older record has no pop-up, and the field then holds -1, which means none.
        EXPECT_EQ(action.hudPopUp, version > 28 ? 900 : -1);
        int32_t sentinel = 0;
        file.ReadInt32(sentinel);
        EXPECT_EQ(sentinel, 0x5EA1);
    }
}

}  // namespace

#include "engine/model_info/model_info.h"
#include "tests/game/entities/entity_frames.h"
#include "tests/game/recording_hud.h"

namespace {

class EventActions : public frames::EntityFrames {
protected:
    EventAction Action(EventActionType type) {
        EventAction action;
        action.actionType = static_cast<int32_t>(type);
        return action;
    }
};

TEST_F(EventActions, KillingActionsDamageTheirTargetWithNoSource) {
    auto& self = Create<probe::Scenery>(0).Place(1);
    auto& other = Create<probe::NPC>(2).Place(2);
    Action(EventActionType::KillOther).Execute(&self, &other);
    EXPECT_LE(other.GetHealth(), 0);
    // The first entity set the action off but is not recorded as the source of the damage.
    EXPECT_EQ(other.GetLastDamageSource(), nullptr);
    EXPECT_GT(self.GetHealth(), 0);
    Action(EventActionType::KillSelf).Execute(&self, &other);
    EXPECT_LE(self.GetHealth(), 0);
}

TEST_F(EventActions, WithoutItsTargetAnActionStillSwitchesItsLists) {
    auto& self = Create<probe::Scenery>(0).Place(1);
    EventAction action = Action(EventActionType::KillOther);
    action.switchOnCount = 3;
    // Four ids are filled in but the count is 3, so 13 must not be switched on.
    std::copy_n(std::begin({10, 11, 12, 13}), 4, action.switchOn);
    // The count of 40 goes far beyond the list. Execution has to stop at its eight entries, 20 to
    // 27, and not read past the array.
    action.switchOffCount = 40;
    for (int32_t i = 0; i < kEventSwitchListLength; ++i) action.switchOff[i] = 20 + i;
    action.Execute(&self, nullptr);
    EXPECT_EQ(gameState.switchedOn, (std::vector<int32_t>{10, 11, 12}));
    EXPECT_EQ(gameState.switchedOff.size(), 8u);
    EXPECT_EQ(gameState.switchedOff.back(), 27);
    // There is no player in this test, so the action finds no target and must not fall back on the
    // entity that runs it.
    Action(EventActionType::KillFirstPlayer).Execute(&self, nullptr);
    EXPECT_GT(self.GetHealth(), 0);
    // A missing first entity is accepted too, and with no lists filled in the record of switched
    // objects stays at three.
    Action(EventActionType::None).Execute(nullptr, &self);
    EXPECT_EQ(gameState.switchedOn.size(), 3u);
}

TEST_F(EventActions, ModesCompletionAndQuitGoToTheGame) {
    auto& self = Create<probe::Scenery>(0).Place(1);
    Action(EventActionType::GameOver).Execute(&self, nullptr);
    Action(EventActionType::BackToMenu).Execute(&self, nullptr);
    Action(EventActionType::CompleteLevel).Execute(&self, nullptr);
    // The modes are recorded in the order of the calls, and completing the level adds none: it is
    // reported separately.
    EXPECT_EQ(gameState.modes, (std::vector<int32_t>{4, 0}));
    EXPECT_EQ(gameState.completion, 1);
}

TEST_F(EventActions, OnlyAPlayerTakesOthersOnAndNeverIntoALoop) {
    auto& player = Create<probe::PlayerEntity>(1).SetNumber(1);
    player.Place(1);
    auto& scenery = Create<probe::Scenery>(0).Place(2);
    auto& rider = Create<probe::NPC>(2).Place(3);
    Action(EventActionType::AttachOther).Execute(&scenery, &rider);
    EXPECT_EQ(rider.GetParent(), nullptr);
    Action(EventActionType::AttachOther).Execute(&player, &rider);
    EXPECT_EQ(rider.GetParent(), &player);
    // The player now riding its own rider would make each the other's parent.
    player.AttachTo(&rider, -1, 0);
    // The rider must be free before the next attempt; otherwise its old parent would hide whether
    // the attachment was refused.
    rider.Detach();
    Action(EventActionType::AttachOther).Execute(&player, &rider);
    EXPECT_EQ(rider.GetParent(), nullptr);
    // With the player no longer riding the rider, the same attachment is allowed again.
    player.Detach();

    Action(EventActionType::AttachOther).Execute(&player, &rider);
    // No other entity is passed, so the riders have to be found from the player itself.
    Action(EventActionType::DetachAll).Execute(&player, nullptr);
    EXPECT_EQ(rider.GetParent(), nullptr);
    EXPECT_FLOAT_EQ(player.GetEffectTimer(), 0.8f);
}

// A game state that switches objects on by activating them, so that two enabled actions
// that switch each other on would call each other for ever.
class SwitchingState : public frames::RecordedGameState {
public:
    void ActivateObject(int32_t uid) override {
        // The uid is recorded before the activation, which may come back into this method. Every
        // nested step is therefore counted, even the deepest.
        RecordedGameState::ActivateObject(uid);
        if (CEntity* entity = g_pEntityManager->FindEntityByUID(uid, true)) entity->Activate();
    }
};

TEST_F(EventActions, ActionsThatSwitchEachOtherOnStopNestingAndSaySo) {
    SwitchingState switching;
    // The local state replaces the fixture's own and has to be swapped back at the end, before it
    // goes out of scope.
    g_pGameState = &switching;
    auto& a = Create<probe::Scenery>(0).Place(1);
    auto& b = Create<probe::Scenery>(0).Place(2);
    // Effects, and so their actions, play only for entities with model information.
    CModelInfo info{1};
    a.SetModelInfo(&info);
    b.SetModelInfo(&info);
    a.GetEventAction(EventNumber(EntityEvent::Enabled))->switchOnCount = 1;
    // The ids in the lists are the numbers given to Place, so the first entity names the second
    // and the second names the first.
    a.GetEventAction(EventNumber(EntityEvent::Enabled))->switchOn[0] = 2;
    b.GetEventAction(EventNumber(EntityEvent::Enabled))->switchOnCount = 1;
    b.GetEventAction(EventNumber(EntityEvent::Enabled))->switchOn[0] = 1;
    // Activating the first plays its Enabled effect, whose action activates the second, whose
    // action activates the first again. Only the nesting limit ends this, and it must leave a
    // message in the log.
    a.Activate();
    EXPECT_NE(log.find("nested too deeply"), std::string::npos) << log;
    // Each level of nesting records one uid, so the length of the list bounds the depth that was
    // reached.
    EXPECT_LE(switching.switchedOn.size(), 17u);
    // The entities come from Create while the model information is a local, so they must not keep
    // pointing at it.
    a.SetModelInfo(nullptr);
    b.SetModelInfo(nullptr);
    g_pGameState = &gameState;
}

TEST_F(EventActions, AnActionStartsItsHudPopUpWhenItNamesOne) {
    auto& self = Create<probe::Scenery>(0).Place(1);
    // Zero is a valid pop-up, so only a negative number means none. A test for non-zero would get
    // both 0 and -1 wrong.
    for (int32_t popUp : {12, 0, -1}) {
        SCOPED_TRACE(popUp);
        zovk::test::RecordingHud hud;
        EventAction action = Action(EventActionType::None);
        action.hudPopUp = popUp;
        action.Execute(&self, nullptr);
        EXPECT_EQ(hud.popUps, popUp >= 0 ? std::vector<int32_t>{popUp} : std::vector<int32_t>{});
    }
}

}  // namespace
