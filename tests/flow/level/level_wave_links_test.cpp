/*
 * Checks that LinkWavesToMembers hands each NPC the wave listing its UID and clears the wave's
 * kill marks. The entities live in a local manager that the linking reaches through
 * g_pEntityManager, so that global has to be set first and cleared again before the manager goes
 * out of scope.
 */
#include "flow/level/level_wave_links.h"

#include <gtest/gtest.h>

#include "flow/flow_globals.h"
#include "game/entities/entity_kind.h"
#include "game/entities/entity_kinds.h"
#include "game/entities/entity_manager.h"
#include "game/game_globals.h"
#include "game/kinds/npc.h"

namespace {

TEST(LevelWaveLinks, EachNPCMemberLearnsItsWaveAndTheWavesStartAgain) {
    ResetFlowGlobals();
    CEntityManager entities{GameEntityKinds()};
    g_pEntityManager = &entities;
    auto* first = static_cast<NPC*>(entities.CreateEntity(KindNumber(EntityKind::NPC)));
    first->SetUID(10);
    auto* second = static_cast<NPC*>(entities.CreateEntity(KindNumber(EntityKind::NPC)));
    second->SetUID(11);
    auto* unlisted = static_cast<NPC*>(entities.CreateEntity(KindNumber(EntityKind::NPC)));
    unlisted->SetUID(12);
    // Wave 0 lists this UID as its second member, so the linking also meets a UID whose entity
    // exists but is no NPC.
    entities.CreateEntity(KindNumber(EntityKind::PlainEntity))->SetUID(13);

    Wave waves[kLevelWaves];
    waves[0].memberCount = 2;
    waves[0].memberUIDs[0] = 10;
    waves[0].memberUIDs[1] = 13;
    waves[0].killed[0] = 1;
    waves[5].memberCount = 2;
    waves[5].memberUIDs[0] = 99;
    waves[5].memberUIDs[1] = 11;
    LinkWavesToMembers(waves);

    EXPECT_EQ(first->GetWave(), &waves[0]);
    EXPECT_EQ(second->GetWave(), &waves[5]) << "a UID that names nothing is passed over";
    EXPECT_EQ(unlisted->GetWave(), nullptr);
    EXPECT_EQ(waves[0].killed[0], 0) << "the wave starts again";

    entities.DestroyAll();
    g_pEntityManager = nullptr;
    ResetFlowGlobals();
}

}  // namespace
