#pragma once
// The records of the map-element objects that have no writer of their own (lights, position
// markers, sounds, particles), as level maps of a version store them.
#include <array>
#include <cstdint>
#include <string>

#include "tests/support/binary_writer.h"

namespace testsupport {

struct LightRecordFields {
    std::u16string name = u"Lamp";
    int32_t kind = 2;
    int32_t levelId = 3;
    std::array<float, 4> colour{0.1f, 0.2f, 0.3f, 0.4f};
    std::array<float, 3> position{1, 2, 3};
    std::array<float, 3> direction{0, 0, -1};
    std::array<float, 3> rotation{0.5f, 0.25f, 0.125f};
    int16_t slot = 9;
    std::array<float, 4> cone{40, 1, 0.45f, 0.5f};
    std::array<uint8_t, 4> flags{1, 0, 1, 7};
    uint8_t lit = 1;
    uint8_t castsShadow = 1;
};

BinaryWriter LightRecord(int32_t mapVersion, const LightRecordFields& fields = {});
// The game's light: the light record, then from version 20 the attached UID and tag index and
// from version 21 the option.
struct GameLightFields {
    int32_t attachedUid = -1;
    int32_t tagIndex = -1;
    int32_t option = 0;
};
BinaryWriter GameLightRecord(int32_t mapVersion, const LightRecordFields& fields = {},
                             const GameLightFields& game = {});
// A position marker: UID, counted name, point.
BinaryWriter PositionRecord(int32_t uid, std::u16string_view name, std::array<float, 3> point);
// A sound: counted name, position, cue, enabled.
BinaryWriter SoundRecord(std::u16string_view name, std::array<float, 3> position, int32_t cue);
// A particle: counted name, position, definition, enabled, then the camera fields above 13.
BinaryWriter ParticleSystemRecord(int32_t mapVersion, std::u16string_view name, int32_t definition);

}  // namespace testsupport
