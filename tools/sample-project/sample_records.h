#pragma once
// The plain records the sample's files are made of, without the writers' fixture values: an
// entity's body, a gun and its shot, a level node and its steps, a path and a map element, and
// the team matrix. Other generated projects build on them too.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/binary_writer.h"
#include "tests/support/entity_record_writer.h"
#include "tests/support/level_element_writer.h"
#include "tests/support/level_map_writer.h"
#include "tools/sample-project/sample_ids.h"

namespace sample {

inline constexpr int32_t kDefinitionsVersion = 28;
inline constexpr int32_t kMapVersion = 50;
// The entity action a button fires with, and the control block's first button entry.
inline constexpr int32_t kFire1 = 19;
inline constexpr size_t kFirstButtonEntry = 12;
enum AIStep : int32_t { kFire = 1, kMoveDown = 5, kFollowSpline = 29, kFormationStep = 30 };

// What every body of the sample shares: flat, at rest, without the fixture values of the writer.
testsupport::EntityRecordFields EntityBody(int32_t uid, std::u16string name, int32_t kind);

// What tells one gun from another: who carries it decides where its shots start and how hard
// they hit.
struct GunSettings {
    int32_t uid;
    std::u16string name;
    float speed;
    float damage;
    int32_t maxActiveBullets;
    double chamberTime;
    float muzzleOffset;  // along y, up the screen
    int32_t bulletId;
    float fireRange = 400.0f;
    int32_t muzzleParticleId = kSparkParticles;
};

// Held down, the first button fires it on at its chamber time.
testsupport::BinaryWriter Gun(const GunSettings& settings);
// A shot flies along its heading, which the pitch turns from into the screen to up it (a quarter
// turn down) or down it (up); it bursts into the explosion where it hits.
testsupport::BinaryWriter Shot(int32_t uid, std::u16string name, int32_t templateId, int32_t team, float pitch,
                               int32_t trailParticleId = -1);

// A step of full weighting (word 1, a float) with its target and option (words 5 and 6).
testsupport::NodeStepWords Step(int32_t type, int32_t target = 0, int32_t option = 0);
// A "Fire" step for the first fire button, at any angle and range, once in every interval
// drawn between the two times (words 8 and 9).
testsupport::NodeStepWords FireEvery(float shortest, float longest);
// A node without the writer's fixture values: enabled, shown, unparented, without weapons.
testsupport::NodeRecordFields Node(int32_t uid, std::u16string name, int32_t kind, std::array<float, 3> position);

// A map element of a level, unturned and unscaled, around its record.
testsupport::ElementRecordFields Element(int32_t uid, int32_t kind, int32_t level, std::vector<uint8_t> record,
                                         std::array<float, 3> position);
// A path of the level through the points, not drawn in play.
testsupport::ElementRecordFields Path(int32_t uid, std::u16string name, std::vector<std::array<float, 3>> points,
                                      int32_t level);

// Every team meets every other; none meets itself.
std::vector<uint8_t> TeamMatrix();

}  // namespace sample
