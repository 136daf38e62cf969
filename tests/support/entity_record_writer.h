#pragma once
// The entity record as a definition or level file stores it, in the layout of a file version,
// with distinct values in every field so that a field read from the wrong place shows.
#include <array>
#include <cstdint>
#include <string>

#include "tests/support/binary_writer.h"

namespace testsupport {

using Floats3 = std::array<float, 3>;

struct EntityRecordFields {
    int32_t uid = 501;
    uint8_t active = 1;
    uint8_t enabled = 0;
    std::u16string name = u"Saucer";
    int32_t sourceNode = 77;
    int32_t kind = 2;
    Floats3 rotationOffset{0.1f, 0.2f, 0.3f};
    Floats3 position{1, 2, 3};
    Floats3 rotation{0.4f, 0.5f, 0.6f};
    Floats3 scale{2, 3, 4};
    int32_t effectNumber = 5;
    uint8_t spareByte = 6;
    int32_t spareInt = 7;
    int32_t health = 55;
    int32_t unused = 8;
    int32_t obsolete = 999;  // files of version 10 and older
    int32_t collisionResponse = 3;
    Floats3 velocity{9, 10, 11};
    float maxSpeed = 12;
    int32_t movementType = 4;
    float acceleration = 13;  // seconds to top speed below version 22
    float brake = 14;
    float damping = 0.15f;
    Floats3 angularVelocity{16, 17, 18};
    float turnRate = 19;
    float angularAcceleration = 20;
    float angularBraking = 21;
    int32_t additiveVelocityOn = 0;
    Floats3 additiveVelocity{22, 23, 24};
    float additiveForwardVelocity = 25;
    std::array<uint8_t, 4> controlOptions{0, 1, 0, 1};
    float minimumTurnSpeed = 26;
    uint8_t controlFlag = 0;
    uint8_t alternativeControls = 1;
    std::array<uint8_t, 24> secondArea{};
    Floats3 areaMinimum{-5, -6, -7};
    Floats3 areaMaximum{5, 6, 7};
    std::array<int32_t, 4> areaSettings{1, 2, 3, 44};
    int32_t killScore = 250;
    int32_t storedIntA = 27;
    Floats3 storedVectorA{28, 29, 30};
    Floats3 storedVectorB{31, 32, 33};
    int32_t storedIntB = 34;
    uint8_t removeWhenKilled = 0;
    uint8_t storedFlagA = 1;
    uint8_t restartFlag = 1;  // from version 19
    uint8_t disableOutOfView = 0;
    uint8_t enableWhenInView = 1;
    float stepSize = 35;
    float stepInterval = 0.75f;
    std::array<int32_t, 27> controlBlock{};
    int32_t team = 3;
};

// The record's fields present in that version, in file order.
BinaryWriter EntityRecord(int32_t version, const EntityRecordFields& fields = {});

}  // namespace testsupport
