/*
 * Checks that lights are handed out from a fixed number of slots, follow the entity they are
 * attached to, and come back from a saved record. The fixture gives each test its own manager, and
 * Make asks it for white lights that differ in uid, kind and range. Update then marks attached
 * lights as dirty, and IsSphereLit answers from the lights the manager holds at that moment. The
 * save test uses lights outside the manager and goes through a real file, whose last bytes it
 * replaces before loading.
 */
#include "flow/game_light.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "basics/data/binary_reader.h"
#include "engine/graphics/graphics_globals.h"
#include "flow/game_light_manager.h"
#include "game/entities/entity.h"
#include "platform/os/file.h"
#include "tests/basics/log_fixture.h"

namespace {

class GameLightTest : public zovk::test::LogFixture {
protected:
    GameLight* Make(int32_t uid, int32_t kind = kLightPoint, float range = 10.0f) {
        return lights.CreateLight(uid, 1, 1, 1, 1, kind, range, 0);
    }

    GameLightManager lights;
};

TEST_F(GameLightTest, LightsTakeTheFirstFreeSlotUntilAllAreUsed) {
    for (int32_t uid = 0; uid < 3; ++uid) Make(uid);
    GameLight* fourth = Make(3);
    ASSERT_NE(fourth, nullptr);
    EXPECT_EQ(fourth->GetSlotIndex(), 3);
    EXPECT_TRUE(fourth->IsGameLight());
    EXPECT_EQ(fourth->GetAttachedUid(), -1);
    EXPECT_EQ(fourth->GetColour()[0], 1.0f);

    lights.Clear();
    EXPECT_EQ(lights.GetSlotCount(), 0);
    EXPECT_EQ(lights.GetGroupFilter(), -1);
    EXPECT_EQ(Make(9)->GetSlotIndex(), 0);

    // Uid 9 already holds a slot, so one light fewer than kLightSlotCount fills the rest; the next
    // request gets null and a log entry.
    for (int32_t uid = 10; uid < 10 + kLightSlotCount - 1; ++uid) ASSERT_NE(Make(uid), nullptr);
    EXPECT_EQ(Make(999), nullptr);
    EXPECT_NE(SystemLog().find("Error: Error: Too many Lights."), std::string::npos);
    lights.DeleteAllLights();
    EXPECT_EQ(lights.GetSlotCount(), 0);
    EXPECT_EQ(Make(1)->GetSlotIndex(), 0);
}

TEST_F(GameLightTest, AnAttachedLightFollowsItsEntityAndIsRefreshedEachFrame) {
    CEntity ship;
    ship.SetPosition(CVector3(3, 4, 5));
    ship.SetRotation(CVector3(0.5f, 0, 0));
    GameLight* attached = Make(1);
    GameLight* loose = Make(2);
    // Attaching hides this position without overwriting it: reads come from the ship while it is
    // attached, and x is 100 again once the ship is forgotten.
    attached->SetPosition(CVector3(100, 0, 0));
    loose->SetPosition(CVector3(7, 0, 0));
    attached->Attach(&ship);

    EXPECT_EQ(attached->GetPosition().y, 4.0f);
    EXPECT_EQ(attached->GetRotation().x, 0.5f);
    EXPECT_EQ(loose->GetPosition().x, 7.0f);
    lights.Update(0);
    EXPECT_TRUE(attached->IsDirty());
    EXPECT_FALSE(loose->IsDirty());

    ship.SetPosition(CVector3(-1, 0, 0));
    EXPECT_EQ(attached->GetPosition().x, -1.0f);

    lights.ForgetEntities(EntitySet(&ship));
    EXPECT_EQ(attached->GetAttached(), nullptr);
    EXPECT_EQ(attached->GetPosition().x, 100.0f);
}

TEST_F(GameLightTest, ASphereIsLitOnlyByANearAttachedLightThatIsNotDirectional) {
    CEntity lamp;
    lamp.SetPosition(CVector3(0, 0, 0));
    // A range of 10 and a sphere radius of 2 together reach 12, so a distance of 11 is lit and 13
    // is not.
    struct Case {
        int32_t kind;
        bool attached;
        float distance;
        bool lit;
    } cases[] = {
        {kLightPoint, true, 11.0f, true},       {kLightPoint, true, 13.0f, false}, {kLightPoint, false, 1.0f, false},
        {kLightDirectional, true, 1.0f, false}, {kLightSpot, true, 1.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        // A light left from the case before could light the sphere and hide a wrong answer.
        lights.DeleteAllLights();
        GameLight* light = Make(1, c.kind, 10.0f);
        if (c.attached) light->Attach(&lamp);
        lights.Update(0);
        EXPECT_EQ(lights.IsSphereLit(CVector3(c.distance, 0, 0), 2.0f), c.lit);
    }
}

TEST_F(GameLightTest, TheAttachmentIsSavedAfterTheEngineRecord) {
    GameLight saved;
    saved.Create(5, 0.5f, 0.6f, 0.7f, 0.8f, kLightPoint, 25.0f, 17, 2);
    {
        // The block ends the file's lifetime before the bytes are read back.
        os::File file(folder.Wide(u"light.bin"), os::File::Mode::Write);
        ASSERT_TRUE(saved.Save(file));
    }
    std::vector<uint8_t> bytes = *os::ReadWholeFile(folder.Wide(u"light.bin"));
    ASSERT_GE(bytes.size(), 12u);
    // Reads one of the last three 32-bit values; field 1, for instance, starts 8 bytes before the
    // end.
    const auto tail = [&bytes](int field) {
        int32_t value = 0;
        std::memcpy(&value, bytes.data() + bytes.size() - 12 + 4 * field, 4);
        return value;
    };
    EXPECT_EQ(tail(0), -1);
    EXPECT_EQ(tail(1), -1);
    EXPECT_EQ(tail(2), 0);
    // An attachment to UID 8 at tag 2 with option 3 in their place.
    bytes.resize(bytes.size() - 12);
    for (int32_t value : {8, 2, 3}) {
        // The low byte goes first, so 8 is stored as 8, 0, 0, 0.
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
    }

    GameLight loaded;
    CBinaryReader reader(bytes);
    ASSERT_TRUE(loaded.Load(reader, 35));
    EXPECT_EQ(loaded.GetAttachedUid(), 8);
    EXPECT_EQ(loaded.GetTagIndex(), 2);
    EXPECT_EQ(loaded.GetOption(), 3);
    // Zero bytes left shows that Load read the record through to the three replaced values.
    EXPECT_EQ(reader.Remaining(), 0u);
    EXPECT_EQ(loaded.GetLevelId(), 2);
}

}  // namespace
