// What an entity's event effects and its debug drawing show: the effect's sprite, and the
// outline of the collision shape while the debug collision drawing is on.
#include <gtest/gtest.h>

#include "engine/graphics/lines.h"
#include "engine/graphics/sprite.h"
#include "engine/model_info/collision_shape.h"
#include "engine/model_info/event_effect.h"
#include "engine/model_info/model_info.h"
#include "engine/models/skinned_model.h"
#include "game/entities/entity.h"
#include "game/game_globals.h"
#include "tests/engine/graphics/line_fixture.h"
#include "tests/game/definitions/particle_fixture.h"

namespace {

// Adds nothing to the particle fixture; it gives these tests a suite name of their own.
class EntityEffectLook : public zovk::test::ParticleFixture {};

// The effect is edited and played under this same number, so the two uses must agree.
constexpr int32_t kEvent = 7;

// The frame count tells the sprites apart: the empty one has 0 frames and the effect's has 1.
// Playing with off must leave it at 0, and playing with on must bring in the effect's group and
// id.
TEST_F(EntityEffectLook, AnEffectsSpriteReplacesTheEntitysUnlessItShowsItAlready) {
    CModelInfo info(1);
    CEventEffect& effect = *info.EditEventEffect(kEvent);
    effect.m_spriteGroup = zovk::test::kParticleSpriteGroup;
    effect.m_spriteIndex = zovk::test::kParticleSpriteId;
    CEntity entity;
    entity.SetModelInfo(&info);
    entity.SetSprite(manager->CreateEmptySprite());
    entity.GetSprite()->SetPosition(4, 5, 0, 0);

    entity.PlayEffect(kEvent, false);
    EXPECT_EQ(entity.GetSprite()->GetFrameCount(), 0) << "only an effect played on shows it";
    entity.PlayEffect(kEvent, true);
    // Taken after the effect has played, so it refers to whatever sprite the entity holds from
    // then on.
    CSprite& sprite = *entity.GetSprite();
    EXPECT_EQ(sprite.GetLibraryGroup(), zovk::test::kParticleSpriteGroup);
    EXPECT_EQ(sprite.GetSpriteId(), zovk::test::kParticleSpriteId);
    EXPECT_EQ(sprite.GetFrameCount(), 1);
    EXPECT_TRUE(sprite.IsPlaying());
    // Shown already: playing the effect again does not start it over.
    sprite.SetAnimationTime(0.5f);
    // A restart would set the animation time back, so finding 0.5 still there shows that the
    // second play left the running sprite alone.
    entity.PlayEffect(kEvent, true);
    EXPECT_FLOAT_EQ(sprite.GetAnimationTime(), 0.5f);
    entity.SetModelInfo(nullptr);
    // The sprite is deleted through the manager that made it, while the entity can still name it.
    // The pointer is cleared right after, so the entity does not keep a deleted sprite.
    manager->DeleteSprite(entity.GetSprite());
    entity.SetSprite(nullptr);
}

// Counts the line vertices that reach the null device, so a test can tell whether an update queued
// debug lines.
class EntityDebugDrawing : public zovk::test::LineFixture {
protected:
    // The 3D lines of set 0 that a scene flushing it draws.
    static size_t DrawnLineVertices() {
        gfx::Device& device = Null();
        // The method returns a value, so the fatal ASSERT macros cannot be used here.
        EXPECT_EQ(device.BeginScene(), os::S_OK);
        FlushLineSet(device, 0);
        device.EndScene();
        size_t vertices = 0;
        for (const auto& draw : Null().GetDrawLog()) {
            // The stride picks out the draws made with 3D line vertices. The logged vertices are
            // raw bytes, so dividing by the vertex size gives their number; a single line counts
            // as 2.
            if (draw.stride == sizeof(WorldLineVertex)) vertices += draw.vertices.size() / sizeof(WorldLineVertex);
        }
        return vertices;
    }
};

TEST_F(EntityDebugDrawing, TheCollisionDrawingOutlinesTheCollisionShapeAsTheEntityUpdates) {
    CModelInfo info(1);
    info.m_sphereRadius = 2.0f;
    info.m_collisionShapes[0].m_primitive = kCollisionSphere;
    CSkinnedModel model;
    CEntity entity;
    entity.Activate();
    entity.SetModelInfo(&info);
    entity.SetModel(&model);
    entity.Update();
    EXPECT_EQ(DrawnLineVertices(), 0u);
    // The flag is global, so it is on for just one update. The lines are queued during that update
    // and still get drawn by the flush after the flag is off again.
    DebugCollisionDrawing = true;
    entity.Update();
    DebugCollisionDrawing = false;
    EXPECT_GT(DrawnLineVertices(), 0u);
    // The model and its information are locals, so the entity lets go of them before they are
    // destroyed.
    entity.SetModel(nullptr);
    entity.SetModelInfo(nullptr);
}

}  // namespace
