#pragma once
// Camera-shot records as the level map stores them at a version: a fixture with distinct values
// in every field, so that a field read from the wrong place shows, or a shot of chosen fields.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "tests/support/binary_writer.h"

namespace testsupport {

BinaryWriter CameraShotRecord(int version, std::u16string_view name = u"Intro");

// The base record's fields in file order, then the game camera's followed object.
struct CameraShotFields {
    std::u16string name = u"Shot";
    float distance = 100.0f;
    std::array<float, 3> position{0, 0, 0};
    std::array<float, 3> angles{0, 0, 0};  // yaw, pitch, roll
    float fieldOfView = 0.7853982f;
    int32_t movementStyle = 0;
    int32_t trackingStyle = 0;
    float catchUpDistance = 0.0f;
    std::array<float, 3> angleTolerance{0, 0, 0};
    std::array<float, 3> targetOffset{0, 0, 0};
    std::array<float, 3> areaA{0, 0, 0};
    std::array<float, 3> areaB{0, 0, 0};
    int32_t transition = 0;
    int32_t keptValue = 0;
    float speed = 1.0f;
    std::array<float, 3> velocity{0, 0, 0};
    uint8_t startingShot = 0;
    int32_t trackedEntity = -1;
    int32_t pathSpline = -1;
    int32_t cameraArea = -1;
    int32_t targetArea = -1;
    std::array<uint8_t, 3> locks{0, 0, 0};
    int32_t followedUid = -1;
    int32_t tagIndex = -1;
    int32_t option = 0;
};

BinaryWriter CameraShotRecord(int version, const CameraShotFields& shot);

}  // namespace testsupport
