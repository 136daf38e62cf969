#pragma once
// A weapon definition record, after the system's base record, in the layout of a definition
// file's version, with distinct values in every field so that a field read from the wrong place
// shows.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "tests/support/binary_writer.h"
#include "tests/support/system_record_writer.h"

namespace testsupport {

struct WeaponDefFields {
    SystemRecordFields base;
    std::u16string name = u"Blaster";
    // Written as it stands; the stored length is name.size() unless this overrides it.
    int32_t nameLength = -1;
    int32_t clipMode = 2;  // one byte, 0 or 1, before version 23
    uint8_t unlimitedAmmo = 0;
    int32_t maxAmmo = 40;
    int32_t clipAmmo = 5;
    float fireRange = 150.0f;
    float speed = 30.0f;
    float damage = 12.5f;
    int32_t maxActiveBullets = 3;
    int32_t bulletsPerPress = 2;
    double chamberTime = 0.25;
    double reloadTime = 1.5;
    std::array<float, 3> positionOffset{1.0f, 2.0f, 3.0f};
    int32_t bulletId = 77;
    int32_t movementType = 2;
    int32_t controlWordBase = 100;  // word i holds base + i
    std::optional<std::array<int32_t, 27>> controlBlock;  // in place of the numbered words when set
    int32_t templateId = 9;
    std::array<float, 3> rotationOffset{0.1f, 0.2f, 0.3f};
    std::array<float, 3> scale{2.0f, 2.5f, 3.0f};
    int32_t fireSoundId = 4;
    int32_t reloadSoundId = 6;
    int32_t muzzleParticleId = 8;
    uint8_t flag = 1;
    int32_t intValue = 55;
    int32_t streamParticleId = 13;
    float minimumStreamTime = 0.5f;
    float maximumStreamTime = 2.0f;
};

BinaryWriter WeaponDefRecord(const WeaponDefFields& fields, int32_t version);

}  // namespace testsupport
