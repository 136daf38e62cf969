// What an entity's event effects and its debug drawing show: the effect's sprite, and the
// collision model while the debug collision drawing is on.
#include <gtest/gtest.h>

#include "Halvorn/Hvn/ModelInfo/event_effect.h"
#include "Halvorn/Hvn/ModelInfo/model_info.h"
#include "Halvorn/Hvn/hvngfx/sprite.h"
#include "app/app_globals.h"
#include "app/mesh_cache.h"
#include "app/skinned_model.h"
#include "game/entity.h"
#include "game/game_globals.h"
#include "tests/game/particle_fixture.h"
#include "tests/support/x_file_writer.h"

namespace {

class EntityEffectLook : public zovk::test::ParticleFixture {};

constexpr int32_t kEvent = 7;

TEST_F(EntityEffectLook, AnEffectsSpriteReplacesTheEntitysUnlessItShowsItAlready) {
    // The model information is on the stack and the entity keeps a plain pointer to it, so the
    // test detaches it again at the end.
    CModelInfo info(1);
    CEventEffect& effect = *info.GetEventEffect(kEvent);
    effect.m_spriteGroup = zovk::test::kParticleSpriteGroup;
    effect.m_spriteIndex = zovk::test::kParticleSpriteId;
    CEntity entity;
    entity.SetModelInfo(&info);
    entity.SetSprite(manager->CreateEmptySprite());
    entity.GetSprite()->SetPosition(4, 5, 0, 0);

    // The frame count tells whether the effect's sprite was loaded: it is 0 for the empty sprite
    // and 1 once the library sprite has replaced its content.
    entity.PlayEffect(kEvent, false);
    EXPECT_EQ(entity.GetSprite()->GetFrameCount(), 0) << "only an effect played on shows it";
    entity.PlayEffect(kEvent, true);
    CSprite& sprite = *entity.GetSprite();
    EXPECT_EQ(sprite.GetLibraryGroup(), zovk::test::kParticleSpriteGroup);
    EXPECT_EQ(sprite.GetSpriteId(), zovk::test::kParticleSpriteId);
    EXPECT_EQ(sprite.GetFrameCount(), 1);
    EXPECT_TRUE(sprite.IsPlaying());
    // Shown already: playing the effect again does not start it over.
    sprite.SetAnimationTime(0.5f);
    // Group and id now match the effect's, so the time set to 0.5 has to survive; a restart would
    // put it back to the beginning.
    entity.PlayEffect(kEvent, true);
    EXPECT_FLOAT_EQ(sprite.GetAnimationTime(), 0.5f);
    entity.SetModelInfo(nullptr);
    // The sprite came from the manager and goes back to it. The entity's pointer is cleared
    // straight after, so that it does not outlive the sprite.
    manager->DeleteSprite(entity.GetSprite());
    entity.SetSprite(nullptr);
}

TEST_F(EntityEffectLook, TheDebugCollisionDrawingDrawsTheCollisionModelAsTheEntityUpdates) {
    folder.Write("project/models/hull.x",
                 testsupport::XText(
                     {{testsupport::XFrame{"Hull", testsupport::kXIdentity, {testsupport::XSquare("HullMesh")}, {}}},
                      {},
                      0}));
    CMeshCache cache;
    // The global points at a cache on this test's stack and must be cleared before the test
    // returns.
    g_pMeshCache = &cache;
    CSkinnedModel* hull = cache.LoadModelFile(u"hull.x", 1);
    ASSERT_NE(hull, nullptr);
    CEntity entity;
    entity.Activate();
    entity.SetCollisionModel(hull);
    ASSERT_EQ(Null().BeginScene(), os::S_OK);
    // An update with the flag off comes first: the log is still empty after it, so whatever the
    // second update logs is due to the flag.
    entity.Update();
    EXPECT_TRUE(Null().GetDrawLog().empty());
    DebugCollisionDrawing = true;
    entity.Update();
    DebugCollisionDrawing = false;
    EXPECT_FALSE(Null().GetDrawLog().empty());
    EXPECT_EQ(Null().EndScene(), os::S_OK);
    // The entity lets go of the model first, then the cache releases the instance while it still
    // exists, and only then is it deleted.
    entity.SetCollisionModel(nullptr);
    cache.ReleaseInstance(hull);
    delete hull;
    cache.ReleaseAll();
    g_pMeshCache = nullptr;
}

}  // namespace
