// The lights of a level's light elements and of the default map, made in the game's light
// manager, chosen for the level and handed to the effects of its models.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/graphics/graphics_globals.h"
#include "engine/model_info/auto_parameters.h"
#include "engine/model_info/shared_effect_table.h"
#include "engine/models/model_hierarchy_allocator.h"
#include "engine/models/skinned_model.h"
#include "flow/game_light.h"
#include "flow/game_light_manager.h"
#include "platform/gfx/null/null_device.h"
#include "tests/engine/model_test_parts.h"
#include "tests/flow/level/level_container_fixture.h"
#include "tests/support/level_element_writer.h"
#include "tests/support/level_map_writer.h"

namespace {

using namespace testsupport;

// Declares the light array and the count under the names by which the test reads them back after
// the model is drawn.
constexpr const char* kLitEffect = R"(
struct Light { int iType; bool bEnabled; float4 vPosition; float4 colour; };
Light light[8];
int iNumberOfLights;
technique Main { pass P0 {} }
)";

// The version given here must be the one in the map's header, because the light record's layout
// depends on it and a mismatch would put the reader out of step.
ElementRecordFields LightElement(int32_t uid, const LightRecordFields& light, const GameLightFields& game,
                                 int32_t version = 50) {
    ElementRecordFields element;
    element.uid = uid;
    element.kind = 1;
    element.record = GameLightRecord(version, light, game).Data();
    return element;
}

// A sun and a lamp on level 1, a lamp of level 2, and a position marker after them.
LevelMapFields LitMap(int32_t version = 50) {
    LightRecordFields sun;
    sun.name = u"Sun";
    sun.kind = 0;
    sun.levelId = 1;
    sun.slot = 0;
    sun.flags = {1, 1, 0, 0};
    // Each light starts as a copy of the one before: the lamp keeps the sun's level and flags, and
    // the third light keeps the lamp's kind, position and cone. Slots are set apart by hand, since
    // the tests look lights up by slot.
    LightRecordFields lamp = sun;
    lamp.name = u"Lamp";
    lamp.kind = 1;
    lamp.position = {10, 0, 0};
    lamp.slot = 1;
    lamp.cone = {50, 0, 0, 0};
    LightRecordFields other = lamp;
    other.name = u"Elsewhere";
    other.levelId = 2;
    other.slot = 2;
    LevelMapFields map;
    map.version = version;
    // The lamp alone has fields of its own here: 7 is the attached UID, 2 the tag index and 1 the
    // option.
    map.elements = {LightElement(101, sun, {}, version), LightElement(102, lamp, {7, 2, 1}, version),
                    LightElement(103, other, {}, version)};
    ElementRecordFields marker;
    // The marker comes last on purpose. If a light record were read a few bytes too long or too
    // short, its UID and kind would come out wrong.
    marker.uid = 104;
    marker.kind = 8;
    marker.record = PositionRecord(104, u"Spawn", {1, 2, 3}).Data();
    map.elements.push_back(marker);
    return map;
}

// Adds the game's light manager to the container fixture, so that light elements get real lights.
class LevelLights : public levels::LevelContainer {
protected:
    void SetUp() override {
        // The base fixture initialises the container first; the light manager only has to be in
        // place before a map is loaded. The base TearDown shuts the container down while lights
        // still exists, because members are destroyed after TearDown.
        LevelContainer::SetUp();
        g_pLightManager = &lights;
        g_pLevelLightLink = &lights;
    }

    GameLightManager lights;
};

TEST_F(LevelLights, TheLightElementsOfALevelMakeItsLightsAndTheRecordsAfterThemReadOn) {
    Load(LevelMapFile(LitMap()));
    EXPECT_FALSE(Logged("Unexpected end of Level Map file.")) << log;
    ASSERT_EQ(container.GetElementCount(), 4);
    const char16_t* names[] = {u"Sun", u"Lamp", u"Elsewhere"};
    // LitMap numbers slots in element order, so one index serves both the container and the
    // manager: slot 2 is element 2, UID 103, "Elsewhere".
    for (int32_t slot = 0; slot < 3; ++slot) {
        SCOPED_TRACE(slot);
        SPHEREELEMENT& element = *container.GetSphere(slot);
        // The dynamic cast shows that the manager made the game's own light type and not just the
        // engine's base light.
        auto* light = dynamic_cast<GameLight*>(lights.GetLight(slot));
        ASSERT_NE(light, nullptr);
        EXPECT_EQ(element.light, light);
        EXPECT_TRUE(lights.IsSlotUsed(slot));
        EXPECT_EQ(light->GetUID(), 101 + slot);
        EXPECT_EQ(std::u16string(light->GetName()), names[slot]);
        EXPECT_TRUE(light->IsEnabled());
        EXPECT_TRUE(light->IsLit());
        EXPECT_TRUE(light->IsGameLight());
        EXPECT_EQ(element.rotation.x, light->GetRotation().x) << "the element turns as its light";
    }
    const auto* lamp = static_cast<GameLight*>(lights.GetLight(1));
    EXPECT_EQ(lamp->GetKind(), kLightPoint);
    EXPECT_EQ(lamp->GetAttachedUid(), 7);
    EXPECT_EQ(lamp->GetTagIndex(), 2);
    EXPECT_EQ(lamp->GetOption(), 1);
    EXPECT_EQ(lamp->GetLevelId(), 1);
    const SPHEREELEMENT& marker = *container.GetSphere(3);
    EXPECT_EQ(marker.uid, 104);
    EXPECT_EQ(marker.kind, 8);
    EXPECT_TRUE(marker.HasObject());
    EXPECT_FLOAT_EQ(marker.scale.z, 3.0f);
}

// Each version's lights take the game light's own fields it stores, and the marker and the second
// level after them are read in place.
TEST_F(LevelLights, EachVersionsLightsTakeTheirOwnFieldsAndTheRecordsAfterThemReadOn) {
    // The versions lie on both sides of each change. Version 19 has neither the attached UID nor
    // the tag index, 20 has both but no option yet, and 21 has all three; a field that is not
    // stored keeps its default of -1, or 0 for the option.
    for (int32_t version : {17, 19, 20, 21, 35, 50}) {
        SCOPED_TRACE(version);
        log.clear();
        LevelMapFields map = LitMap(version);
        // The second level is a copy of the first with its own id, so reading id 2 back shows that
        // the elements and the first level ended where they should.
        map.levels.push_back(map.levels[0]);
        map.levels[1].id = 2;
        map.levels[1].name = u"Second";
        Load(LevelMapFile(map));
        EXPECT_FALSE(Logged("Unexpected end of Level Map file.")) << log;
        ASSERT_EQ(container.GetElementCount(), 4);
        const auto* lamp = dynamic_cast<GameLight*>(container.GetSphere(1)->light);
        ASSERT_NE(lamp, nullptr);
        // Each pass loads over the previous map, so the element and the manager's slot must agree
        // on the newly made lamp.
        EXPECT_EQ(lamp, lights.GetLight(1));
        EXPECT_EQ(lamp->GetAttachedUid(), version >= 20 ? 7 : -1);
        EXPECT_EQ(lamp->GetTagIndex(), version >= 20 ? 2 : -1);
        EXPECT_EQ(lamp->GetOption(), version >= 21 ? 1 : 0);
        EXPECT_EQ(container.GetSphere(3)->uid, 104);
        EXPECT_FLOAT_EQ(container.GetSphere(3)->scale.z, 3.0f);
        ASSERT_EQ(container.GetLevelCount(), 2);
        EXPECT_EQ(container.GetLevelMap(1)->m_levelId, 2);
    }
}

TEST_F(LevelLights, TheLevelsLightsReachTheEffectsOfItsModels) {
    Load(LevelMapFile(LitMap()));
    // The lights are chosen for level 1 before anything is drawn: the sun and the lamp, but not
    // the one on level 2.
    lights.Update(1);
    ASSERT_EQ(lights.GetNearestCount(), 2) << "the other level's lamp is not chosen";

    gfx::NullDevice device{gfx::Caps{}, zovk::test::SmallBackBuffer()};
    CModelHierarchyAllocator allocator;
    CSkinnedModel model;
    ASSERT_EQ(allocator.CreateFrame("Root", &model.m_rootFrame), os::S_OK);
    gfx::Mesh* mesh = zovk::test::MaterialStrip(1);
    ASSERT_EQ(allocator.CreateMeshContainer("Mesh", mesh, std::vector<gfx::Material>(1), {}, {}, nullptr,
                                            &model.m_rootFrame->meshContainer),
              os::S_OK);
    // The test gives up its own reference; the model goes on using the mesh through the mesh
    // container.
    mesh->Release();
    model.SetupMeshContainers(&device, model.m_rootFrame, false);
    SharedEffect& shared = g_SharedEffects[0];
    ASSERT_EQ(gfx::CreateEffectFromText(&device, kLitEffect, "lit.fx", shared.m_effect, nullptr), os::S_OK);
    // The masks are worked out from the effect's parameters, so the effect must have been created
    // by now.
    shared.m_masks = GetEffectAutoParameterFlags(shared.m_effect.get());
    // Overrides count from 1, so 1 picks g_SharedEffects[0], the entry filled above.
    model.m_effectOverride = 1;
    // The model stands 5 units from the lamp at x = 10, yet the sun must still come first in the
    // light list.
    model.SetPosition({5, 0, 0});
    ASSERT_EQ(device.BeginScene(), os::S_OK);
    model.Render(&device);

    gfx::Effect& effect = *shared.m_effect;
    int32_t count = 0;
    effect.GetInt("iNumberOfLights", count);
    EXPECT_EQ(count, 2);
    for (int32_t slot = 0; slot < 2; ++slot) {
        bool enabled = false;
        effect.GetBool("light[" + std::to_string(slot) + "].bEnabled", enabled);
        EXPECT_TRUE(enabled) << slot;
    }
    EXPECT_EQ(model.m_lightIds[0][0], 101) << "the sun, nearest as every directional light";
    EXPECT_EQ(model.m_lightIds[0][1], 102);
    model.Destroy();
}

TEST_F(LevelLights, TheDefaultMapLightsItsLevelWithOneNamedLight) {
    // No such file exists in the temporary folder, so the container falls back to its default map
    // with one light element.
    container.LoadMap(folder.Wide() + u"/absent.zvm");
    ASSERT_EQ(container.GetElementCount(), 1);
    const SPHEREELEMENT& element = *container.GetSphere(0);
    const CLight* light = element.light;
    ASSERT_NE(light, nullptr);
    EXPECT_EQ(light, lights.GetLight(0));
    EXPECT_EQ(light->GetUID(), 2);
    EXPECT_EQ(std::u16string(light->GetName()), u"Light_1");
    EXPECT_EQ(light->GetLevelId(), 1);
    EXPECT_EQ(light->GetKind(), kLightDirectional);
    EXPECT_FLOAT_EQ(light->GetRange(), 100.0f);
    EXPECT_FLOAT_EQ(light->GetOuterCone(), 0.5f);
    EXPECT_TRUE(light->IsEnabled());
    EXPECT_TRUE(light->IsLit());
    EXPECT_FLOAT_EQ(element.position.x, -65.0f);
    // Position and rotation are checked on the element, which must agree with the light it
    // carries.
    EXPECT_FLOAT_EQ(element.rotation.y, light->GetRotation().y);
    // The default light belongs to level 1, so choosing for that level finds exactly one.
    lights.Update(1);
    EXPECT_EQ(lights.GetNearestCount(), 1);
    EXPECT_TRUE(lights.IsLightRelevant({0, 0, 0}, 0));
}

}  // namespace
