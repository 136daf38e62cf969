#pragma once
// A bullet definition: the entity record and the bullet's own fields in the layout of a file
// version, with distinct values so that a field read from the wrong place shows.
#include <array>
#include <cstdint>
#include <string>

#include "tests/support/binary_writer.h"
#include "tests/support/entity_record_writer.h"

namespace testsupport {

struct BulletRecordFields {
    std::u16string name = u"Plasma";
    int32_t templateId = 21;
    float range = 250.0f;
    float speed = 45.0f;
    float damageMultiplier = 1.5f;
    int32_t soundCueId = 3;
    int32_t trailParticleId = 7;
    std::array<float, 3> trailScale{2.0f, 3.0f, 4.0f};
    int32_t impactParticleId = 9;
    std::array<float, 3> impactScale{5.0f, 6.0f, 7.0f};
    int32_t homingType = 4;  // one byte, as stored, in versions 7 to 9
    float turnRate = 2.5f;
    std::array<float, 3> scaleChange{100.0f, 50.0f, 0.0f};
    float scaleChangeDuration = 2.0f;
    std::array<uint8_t, 3> options{1, 2, 3};
    uint8_t inheritActiveArea = 1;
    int32_t areaActionOverride = 6;
};

// The entity record of the version, then the bullet's fields of that version.
BinaryWriter BulletRecord(int32_t version, const BulletRecordFields& fields);
// The same after an entity record of the given fields.
BinaryWriter BulletRecord(int32_t version, const BulletRecordFields& fields, const EntityRecordFields& entity);

}  // namespace testsupport
