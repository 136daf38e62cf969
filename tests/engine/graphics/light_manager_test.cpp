/*
 * Checks how CLightManager ranks, judges, finds and frees its lights. SlotManager::Place writes
 * straight into the manager's slots, used bits and slot count, so each test starts from a layout
 * it fully controls. Update(group) then builds the nearest list around CameraTarget and stores the
 * group filter, with -1 taking all groups. IsLightRelevant uses that filter but looks at the slots
 * as they stand, so lights changed after Update count at once.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/graphics/graphics_globals.h"
#include "engine/graphics/light.h"
#include "engine/graphics/light_manager.h"
#include "tests/basics/log_fixture.h"

namespace {

// Levels store the lit mark; the tests set it directly.
class LitLight : public CLight {
public:
    void SetLit(bool lit) { m_lit = lit ? 1 : 0; }
    // Makes the index a light stores disagree with the slot that really holds it, a state Destroy
    // has to cope with.
    void SetStoredSlot(int16_t slot) { m_slotIndex = slot; }
};

// Places lights as the game's manager does: a slot, its used bit, one more slot to scan.
class SlotManager : public CLightManager {
public:
    // The default range of 100 reaches the origin from the distances used for point lights here,
    // so range decides only where a test passes its own.
    LitLight* Place(int32_t slot, int32_t kind, const CVector3& position, float range = 100.0f, int32_t levelId = 0,
                    int32_t uid = 0) {
        auto* light = new LitLight;
        light->Create(uid, 1, 1, 1, 1, kind, range, static_cast<int16_t>(slot), levelId);
        // Must follow Create, which clears the light block and the dirty mark. Setting the
        // position marks the light dirty again, and the Update tests need that to see whether the
        // mark is cleared or kept.
        light->SetPosition(position);
        light->Enable();
        light->SetLit(true);
        // Refilling a slot destroys its former light, so pointers returned earlier for the same
        // slot must not be used afterwards.
        delete m_lights[slot];
        m_lights[slot] = light;
        m_usedMask[slot] = true;
        // Counts calls, not the highest slot. One light placed in slot 5 gives a count of 1, which
        // does not cover slot 5; tests that leave gaps set the count themselves.
        ++m_slotCount;
        return light;
    }
    void SetSlotCount(int32_t count) { m_slotCount = count; }
};

class LightManager : public zovk::test::LogFixture {
protected:
    // Point lights on the x axis at the given distances from the origin, slot by slot.
    std::vector<LitLight*> PlaceRow(const std::vector<float>& distances, int32_t firstSlot = 0) {
        std::vector<LitLight*> lights;
        for (size_t i = 0; i < distances.size(); ++i) {
            lights.push_back(m_manager.Place(firstSlot + static_cast<int32_t>(i), kLightPoint, CVector3(distances[i], 0, 0)));
        }
        return lights;
    }

    // Lights are told apart by their x, in list order. With CameraTarget at the origin, x is also
    // the distance of a point light on the axis.
    std::vector<float> NearestPositions() const {
        std::vector<float> out;
        for (int32_t i = 0; i < m_manager.GetNearestCount(); ++i) out.push_back(m_manager.GetNearest(i)->GetPosition().x);
        return out;
    }

    SlotManager m_manager;
};

// Eleven lights compete for eight places. The sun stands at 500 but ranks as distance 0, so it
// comes first, 1 to 7 take the other places, and 8, 9 and 10 drop out.
TEST_F(LightManager, TheNearestEightAreListedNearestFirstWithDirectionalLightsAtZero) {
    PlaceRow({10, 3, 7, 1, 9, 5, 2, 8, 6, 4});
    LitLight* sun = m_manager.Place(10, kLightDirectional, CVector3(500, 0, 0));
    m_manager.Update(-1);
    ASSERT_EQ(m_manager.GetNearestCount(), 8);
    EXPECT_EQ(m_manager.GetNearest(0), sun);
    EXPECT_EQ(NearestPositions(), (std::vector<float>{500, 1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(m_manager.GetNearest(8), nullptr);
    EXPECT_FALSE(sun->IsDirty());
}

// Measured from x = 5, the lights at 7 and 3 are both 2 away and the one at (5, 1, 0) is 1 away.
// Measured from the origin the order would be slots 1, 2, 0 instead, so the result shows which
// centre was used.
TEST_F(LightManager, EqualDistancesKeepSlotOrderAndTheCameraTargetCounts) {
    CameraTarget = CVector3(5, 0, 0);
    LitLight* first = m_manager.Place(0, kLightPoint, CVector3(7, 0, 0));
    LitLight* second = m_manager.Place(1, kLightPoint, CVector3(3, 0, 0));
    LitLight* nearest = m_manager.Place(2, kLightPoint, CVector3(5, 1, 0));
    m_manager.Update(-1);
    ASSERT_EQ(m_manager.GetNearestCount(), 3);
    EXPECT_EQ(m_manager.GetNearest(0), nearest);
    EXPECT_EQ(m_manager.GetNearest(1), first);
    EXPECT_EQ(m_manager.GetNearest(2), second);
}

// Slots 0 and 2 belong to level 3, slot 1 to level 4. Being disabled does not take a light off the
// nearest list; it matters only to IsLightRelevant.
TEST_F(LightManager, TheGroupFilterChoosesByLevelAndDisabledLightsStillCount) {
    m_manager.Place(0, kLightPoint, CVector3(1, 0, 0), 100, 3);
    LitLight* other = m_manager.Place(1, kLightPoint, CVector3(2, 0, 0), 100, 4);
    LitLight* off = m_manager.Place(2, kLightPoint, CVector3(3, 0, 0), 100, 3);
    off->Disable();
    m_manager.Update(3);
    EXPECT_EQ(m_manager.GetGroupFilter(), 3);
    EXPECT_EQ(NearestPositions(), (std::vector<float>{1, 3}));
    EXPECT_TRUE(other->IsDirty()) << "lights outside the group keep their mark";
    EXPECT_FALSE(off->IsDirty());
    m_manager.Update(-1);
    EXPECT_EQ(NearestPositions(), (std::vector<float>{1, 2, 3}));
}

// Both lights have range 10, so 9 is within reach and 11 is not, but range is ignored for the
// directional one. Both kinds must also be enabled and lit.
TEST_F(LightManager, ALightOutOfReachIsNotRelevantUnlessDirectional) {
    LitLight* lamp = m_manager.Place(0, kLightPoint, CVector3(0, 0, 0), 10.0f);
    LitLight* sun = m_manager.Place(1, kLightDirectional, CVector3(0, 0, 0), 10.0f);
    m_manager.Update(-1);
    EXPECT_TRUE(m_manager.IsLightRelevant(CVector3(9, 0, 0), 0));
    EXPECT_FALSE(m_manager.IsLightRelevant(CVector3(11, 0, 0), 0));
    EXPECT_TRUE(m_manager.IsLightRelevant(CVector3(11, 0, 0), 1));
    lamp->Disable();
    EXPECT_FALSE(m_manager.IsLightRelevant(CVector3(1, 0, 0), 0));
    sun->SetLit(false);
    EXPECT_FALSE(m_manager.IsLightRelevant(CVector3(1, 0, 0), 1));
    // Slots run from 0 to 255, so -1 and 256 are the first indices outside on either side and must
    // give false without a read.
    EXPECT_FALSE(m_manager.IsLightRelevant(CVector3(1, 0, 0), 7)) << "an empty slot";
    EXPECT_FALSE(m_manager.IsLightRelevant(CVector3(1, 0, 0), -1));
    EXPECT_FALSE(m_manager.IsLightRelevant(CVector3(1, 0, 0), 256));
}

TEST_F(LightManager, ALightLosesWhenEightOthersAreStrictlyNearer) {
    // The object sits at the origin; the light asked about is in slot 0 at distance 9 and
    // seven lit lights are nearer. An eighth in slot 8 decides.
    m_manager.Place(0, kLightPoint, CVector3(9, 0, 0));
    PlaceRow({1, 2, 3, 4, 5, 6, 7}, 1);
    // Stores 0 as the group filter, without which the level 4 light of the last case would compete
    // too. No further Update follows, so each case is judged from the live slots.
    m_manager.Update(0);
    EXPECT_TRUE(m_manager.IsLightRelevant(CVector3(0, 0, 0), 0));
    struct Case {
        const char* name;
        float distance;
        float range;
        int32_t levelId;
        bool enabled;
        bool lit;
        bool relevant;
    };
    // Only a competitor that is enabled, lit, in the group, within its own range and strictly
    // nearer counts. At 8.5 against 9 it is the eighth and pushes slot 0 out; at 9 it ties and
    // does not; at 8.5 with range 8 it fails to reach the origin.
    const Case cases[] = {
        {"nearer", 8.5f, 100.0f, 0, true, true, false},
        {"as near", 9.0f, 100.0f, 0, true, true, true},
        {"disabled", 8.5f, 100.0f, 0, false, true, true},
        {"not lit", 8.5f, 100.0f, 0, true, false, true},
        {"out of its own reach", 8.5f, 8.0f, 0, true, true, true},
        {"of another group", 8.5f, 100.0f, 4, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each pass deletes the light of the pass before and puts a fresh one in slot 8, so no
        // disabled or unlit state carries over.
        LitLight* eighth = m_manager.Place(8, kLightPoint, CVector3(c.distance, 0, 0), c.range, c.levelId);
        if (!c.enabled) eighth->Disable();
        eighth->SetLit(c.lit);
        EXPECT_EQ(m_manager.IsLightRelevant(CVector3(0, 0, 0), 0), c.relevant);
    }
}

TEST_F(LightManager, DestroyFreesTheSlotAndShrinksTheCount) {
    PlaceRow({1, 2, 3, 4});
    EXPECT_EQ(m_manager.GetSlotCount(), 4);
    CLight* top = m_manager.GetLight(3);
    EXPECT_TRUE(m_manager.Destroy(top));
    EXPECT_FALSE(top->IsEnabled());
    EXPECT_FALSE(m_manager.IsSlotUsed(3));
    EXPECT_EQ(m_manager.GetLight(3), top) << "the object stays";
    EXPECT_EQ(m_manager.GetSlotCount(), 3);
    EXPECT_FALSE(m_manager.Destroy(top)) << "its slot is free already";
    EXPECT_EQ(m_manager.GetSlotCount(), 3);
    // Slot 2 stays used but no longer holds up the count. After slot 0 is freed, the highest
    // enabled light is in slot 1, giving 2; once that goes too, none is enabled and the count is
    // 0.
    m_manager.GetLight(2)->Disable();
    EXPECT_TRUE(m_manager.Destroy(m_manager.GetLight(0)));
    EXPECT_EQ(m_manager.GetSlotCount(), 2) << "one past the highest enabled light";
    EXPECT_TRUE(m_manager.Destroy(m_manager.GetLight(1)));
    EXPECT_EQ(m_manager.GetSlotCount(), 0);
    // The refused second Destroy above is silent, unlike that of a light the manager does not
    // hold.
    EXPECT_EQ(SystemLog(), "");
}

TEST_F(LightManager, DestroyOfAStrangerIsLoggedAndChangesNothing) {
    PlaceRow({1});
    CLight stranger;
    EXPECT_FALSE(m_manager.Destroy(&stranger));
    EXPECT_FALSE(m_manager.Destroy(nullptr));
    EXPECT_EQ(SystemLog(), "LightManager cannot find the light to be destroyed.");
    EXPECT_TRUE(m_manager.IsSlotUsed(0));
    EXPECT_EQ(m_manager.GetSlotCount(), 1);
}

// Going by the stored index would free slot 0 for the light in slot 1, and would refuse the light
// in slot 2 because slot 9 is already free.
TEST_F(LightManager, TheSlotHoldingTheLightIsFreedWhateverItsStoredIndexSays) {
    std::vector<LitLight*> lights = PlaceRow({1, 2, 3});
    lights[1]->SetStoredSlot(0);
    EXPECT_TRUE(m_manager.Destroy(lights[1]));
    EXPECT_TRUE(m_manager.IsSlotUsed(0)) << "the light in slot 0 keeps its slot";
    EXPECT_FALSE(m_manager.IsSlotUsed(1));
    lights[2]->SetStoredSlot(9);
    EXPECT_TRUE(m_manager.Destroy(lights[2])) << "slot 9 is free, slot 2 is not";
    EXPECT_FALSE(m_manager.IsSlotUsed(2));
}

TEST_F(LightManager, UsedLightsAreCountedBySetBitsAndFoundById) {
    m_manager.Place(2, kLightPoint, CVector3(1, 0, 0), 100, 0, 70);
    m_manager.Place(5, kLightPoint, CVector3(1, 0, 0), 100, 0, 71);
    // The two placings leave a count of 2, which covers neither slot 2 nor slot 5; 6 is one past
    // the highest.
    m_manager.SetSlotCount(6);
    EXPECT_EQ(m_manager.GetUsedLight(0)->GetUID(), 70);
    EXPECT_EQ(m_manager.GetUsedLight(1)->GetUID(), 71);
    EXPECT_EQ(m_manager.GetUsedLight(2), nullptr);
    EXPECT_EQ(m_manager.GetUsedLight(-1), nullptr);
    EXPECT_EQ(m_manager.FindLightByID(71)->GetUID(), 71);
    EXPECT_EQ(m_manager.FindLightByID(72), nullptr);
    m_manager.SetSlotCount(5);
    EXPECT_EQ(m_manager.FindLightByID(71), nullptr) << "beyond the slot count";
    EXPECT_EQ(m_manager.GetLight(-1), nullptr);
    EXPECT_EQ(m_manager.GetLight(256), nullptr);
}

TEST_F(LightManager, ASlotCountPastTheSlotsReadsNoFurther) {
    // Creations after a destroy below the top count on past the highest slot.
    m_manager.Place(255, kLightPoint, CVector3(1, 0, 0), 100, 0, 9);
    m_manager.SetSlotCount(400);
    m_manager.Update(-1);
    EXPECT_EQ(m_manager.GetNearestCount(), 1);
    EXPECT_EQ(m_manager.FindLightByID(9)->GetUID(), 9);
    // A search that finds nothing has to run to the end of its range, so this one shows that the
    // scan stops at the last slot and not at 400.
    EXPECT_EQ(m_manager.FindLightByID(10), nullptr);
    EXPECT_TRUE(m_manager.IsLightRelevant(CVector3(0, 0, 0), 255));
}

}  // namespace
