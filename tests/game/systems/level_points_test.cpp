/*
 * Loads level systems from hand-built byte records and checks what they do with them. The position
 * system must read and write the same bytes, the sound system must cope with a missing cue, and
 * the particle system makes an emitter in PrepareRuntime, may move it in Update and gives it up in
 * ReleaseRuntime. The game variables system instead exposes values that live outside it.
 */
#include "game/systems/level_points.h"

#include <gtest/gtest.h>

#include "basics/data/binary_reader.h"
#include "basics/data/binary_writer.h"
#include "engine/camera/camera.h"
#include "engine/graphics/camera_look_at.h"
#include "game/entities/entity_kinds.h"
#include "game/particles/particle_emitter.h"
#include "game/systems/game_variables.h"
#include "tests/game/entities/entity_frames.h"
#include "tests/support/binary_writer.h"

namespace {

// Writes the start shared by the sound and particle records: the name's length in UTF-16 units,
// not bytes, then the name, then the place (4, 5, 6).
testsupport::BinaryWriter NameAndPlace(std::u16string_view name) {
    testsupport::BinaryWriter out;
    out.Int32(static_cast<int32_t>(name.size())).Units(name).Vector3(4, 5, 6);
    return out;
}

TEST(PositionSystem, ItsPositionPropertyIsItsOwnPoint) {
    testsupport::BinaryWriter bytes;
    bytes.Int32(12).Int32(4).Units(u"Goal").Vector3(7, 8, 9);
    CBinaryReader file(bytes.Data());
    Position position;
    ASSERT_TRUE(position.Load(file));
    EXPECT_EQ(file.Remaining(), 0u);
    EXPECT_EQ(position.GetUID(), 12);
    const int32_t index = position.FindProperty(u"Position");
    ASSERT_GE(index, 0);
    EXPECT_EQ(position.GetProperty(index)->value, &position.GetPoint());
    EXPECT_FLOAT_EQ(position.GetPoint().y, 8.0f);
    CBinaryWriter saved;
    position.Save(saved);
    // Saving must give back the input exactly, so a change to field order or width on one side
    // alone shows up here.
    EXPECT_EQ(saved.Data(), bytes.Data());
}

TEST(SoundSystem, ACueThatIsNotThereNeverPlaysNorCountsAsPlayed) {
    testsupport::BinaryWriter bytes = NameAndPlace(u"Bell");
    bytes.Int32(3).Byte(1);
    CBinaryReader file(bytes.Data());
    Sound sound;
    ASSERT_TRUE(sound.Load(file));
    EXPECT_EQ(std::u16string(sound.GetName()), u"Bell");
    EXPECT_TRUE(sound.IsEnabled());
    sound.PrepareRuntime();
    sound.Update();
    EXPECT_FALSE(sound.HasPlayed());
    sound.ReleaseRuntime();
}

class ParticleSystem : public frames::EntityFrames {
protected:
    // The bytes given must fit the map version: 14 expects the camera flag and offset, 13 does
    // not. The marker written after the record reads back correctly only if Load consumed exactly
    // its own fields.
    Particle& Loaded(int32_t mapVersion, bool withCamera) {
        testsupport::BinaryWriter bytes = NameAndPlace(u"Smoke");
        bytes.Int32(-1).Byte(1);
        if (withCamera) bytes.Byte(1).Vector3(0, 0, 100);
        bytes.Int32(0x5EA1);
        CBinaryReader file(bytes.Data());
        EXPECT_TRUE(particle.Load(file, mapVersion));
        int32_t sentinel = 0;
        file.ReadInt32(sentinel);
        EXPECT_EQ(sentinel, 0x5EA1);
        return particle;
    }
    CEntityManager game{GameEntityKinds()};
    Particle particle;
};

TEST_F(ParticleSystem, AnOldRecordHasNoCameraFieldsAndAPreparedOneMakesItsEmitter) {
    g_pEntityManager = &game;
    Loaded(13, false);
    particle.SetLevelId(4);
    particle.PrepareRuntime();
    ASSERT_NE(particle.GetEmitter(), nullptr);
    EXPECT_EQ(particle.GetEmitter()->GetLevelId(), 4);
    EXPECT_FLOAT_EQ(particle.GetEmitter()->GetPosition().z, 6.0f);
    EXPECT_TRUE(particle.GetEmitter()->IsEnabled());
    particle.ReleaseRuntime();
    EXPECT_EQ(particle.GetEmitter(), nullptr);
    EXPECT_EQ(game.GetEntity(0), nullptr);
    // Hands the global back to the fixture's own manager before the fixture is torn down.
    g_pEntityManager = &entities;
}

// The eye is at z -50 looking along +z, so an offset of 100 ahead puts the emitter at 50. An x of
// 0 shows that the record's own place, with x 4, is not used.
TEST_F(ParticleSystem, AnEmitterOnTheCameraSitsItsOffsetBeforeTheEye) {
    g_pEntityManager = &game;
    CCamera camera;
    camera.SetPosition({0, 0, -50});
    *camera.GetTarget() = CVector3(0, 0, 50);
    g_pGameCamera = &camera;
    SetCameraLookAt(*camera.GetPosition(), *camera.GetTarget(), {0, 1, 0});
    Loaded(14, true);
    particle.PrepareRuntime();
    particle.Update();
    const CVector3& where = particle.GetEmitter()->GetPosition();
    EXPECT_NEAR(where.x, 0.0f, 1e-3f);
    EXPECT_NEAR(where.z, 50.0f, 1e-3f);
    particle.ReleaseRuntime();
    g_pGameCamera = nullptr;
    g_pEntityManager = &entities;
}

TEST(GameVariablesSystem, ItsPropertiesAreTheGamesOwnValues) {
    int32_t level = 3;
    float volume = 0.5f;
    // The pointers have to be set before the system is made, because it registers its properties
    // from them on construction.
    g_GameVariableValues.level = &level;
    g_GameVariableValues.userVolume = &volume;
    GameVariables variables;
    const int32_t index = variables.FindProperty(u"Level");
    ASSERT_GE(index, 0);
    *static_cast<int32_t*>(variables.GetProperty(index)->value) = 7;
    EXPECT_EQ(level, 7);
    EXPECT_EQ(variables.GetProperty(variables.FindProperty(u"User Volume"))->value, &volume);
    // Both pointers lead to locals of this test and must not outlive it.
    g_GameVariableValues = {};
}

}  // namespace
