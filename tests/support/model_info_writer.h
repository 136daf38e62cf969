#pragma once
// Stored model-information records and the small records inside them, in the layouts the
// model-information reader takes, for the level map, entity library and particle tests.
// Counts are written from the lists unless a test sets one of its own, so a damaged record
// (a count past what follows, or past a table) is one field away.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/binary_writer.h"

namespace testsupport {

struct ShaderParamRecord {
    std::string name = "fValue";
    std::optional<int32_t> nameLength;  // the name's size unless set
    int32_t kind = 4;
    // Kinds 1 to 5: the value bytes as stored (16, 64, 64, 64 or 128 of them), zeros past
    // what is given.
    std::vector<uint8_t> values;
    std::string text;              // kind 7
    std::u16string textureName;    // kinds 6 and 8
    std::optional<int32_t> textLength;  // the text's or texture name's size unless set
    int32_t elementCount = 1;
    uint8_t automatic = 0;
    uint8_t applied = 1;
};

// Stored values of kinds 2 to 4 from numbers.
std::vector<uint8_t> Int32Values(const std::vector<int32_t>& values);
std::vector<uint8_t> FloatValues(const std::vector<float>& values);

struct TagPointRecord {
    std::u16string name = u"Muzzle";
    std::optional<int32_t> nameLength;
    int32_t type = 0;
    std::array<float, 3> position = {0.0f, 0.0f, 0.0f};
    std::array<float, 3> rotation = {0.0f, 0.0f, 0.0f};
    int32_t bone = 0;
    int32_t keptValue = 0;
    uint32_t vertexIndex = 0;
    uint32_t faceIndex = 0;
    int32_t meshContainerNumber = 0;
};

// Every field of the newest layout; an older record version writes the fields it has.
struct EventEffectRecord {
    int32_t eventIndex = 0;
    int32_t particleDefinition = -1;
    std::array<float, 3> particleRotation = {0.0f, 0.0f, 0.0f};
    std::array<float, 3> particleScale = {1.0f, 1.0f, 1.0f};
    std::array<float, 3> rotationOffset = {0.0f, 0.0f, 0.0f};
    std::array<float, 3> secondScale = {1.0f, 1.0f, 1.0f};
    std::array<float, 3> bank = {0.0f, 0.0f, 0.0f};
    int32_t soundCue = -1;
    int32_t animation = -1;
    int32_t tagPoint = -1;
    uint8_t useOuterGlow = 0;
    uint8_t useInnerGlow = 0;
    float outerGlowDuration = 0.1f;
    float innerGlowDuration = 0.1f;
    std::array<int32_t, 3> keptValues = {-1, -1, -1};
    int32_t spriteGroup = -1;
    int32_t spriteIndex = -1;
    uint8_t selfRighting = 0;
    uint8_t useMicroPause = 0;
    uint8_t useCameraShake = 0;
    uint8_t cameraRoll = 0;
    float cameraShakeDuration = 1.0f;
    float cameraShakeSeverity = 0.2f;
    uint8_t useSlowMotion = 0;
    float slowMotionDuration = 1.5f;
    float slowMotionSpeed = 0.2f;
    int32_t cameraShot = -1;
    uint8_t keptByte = 0;
    std::array<float, 4> keptFloats = {1.0f, 1.0f, 1.0f, 1.0f};
    float keptFloat = 0.1f;
};

struct CollisionShapeRecord {
    int32_t primitive = 1;
    std::array<float, 3> offset = {0.0f, 0.0f, 0.0f};
    std::array<float, 3> rotation = {0.0f, 0.0f, 0.0f};
    std::array<float, 3> scale = {1.0f, 1.0f, 1.0f};
    int32_t keptValue = 0;
};

struct MaterialBlockRecord {
    int32_t level = 0;
    int32_t material = 0;
    std::u16string effectName;
    std::vector<ShaderParamRecord> parameters;
    std::optional<int32_t> parameterCount;
};

struct ModelInfoRecord {
    // Written first when set, as the file version and record kind call for.
    std::optional<int32_t> recordVersion = 10;
    int32_t id = 0;
    std::u16string modelFileName = u"ship.x";
    std::u16string collisionMeshName = u"ship_collision.x";
    std::u16string effectName;
    std::vector<ShaderParamRecord> mainParameters;
    std::optional<int32_t> mainParameterCount;
    std::vector<MaterialBlockRecord> materialBlocks;
    std::optional<int32_t> materialBlockCount;
    uint8_t physicsEnabled = 1;
    // Mass, density, restitution, static and dynamic friction, linear and angular damping.
    std::array<float, 7> physics = {2.0f, 3.0f, 0.5f, 0.25f, 0.125f, 0.1f, 0.2f};
    uint8_t physics2D = 0;
    std::array<float, 3> defaultForce = {0.0f, -9.8f, 0.0f};
    std::array<float, 5> thrustForces = {1.0f, 2.0f, 3.0f, 4.0f, 5.0f};
    std::vector<CollisionShapeRecord> collisionShapes = {CollisionShapeRecord{}};
    std::optional<int32_t> collisionShapeCount;
    int32_t collisionGroup = 2;
    float sphereRadius = 4.0f;
    std::array<float, 3> damage = {50.0f, 10.0f, 90.0f};  // record version 4 on
    uint8_t useSpriteMask = 1;
    uint8_t spriteFlags = 0x3;
    int32_t visualDirections = 3;  // record version 10 on
    int32_t directionMethod = 1;
    std::vector<TagPointRecord> tagPoints;
    std::optional<int32_t> tagPointCount;
    // Versions up to 4 hold no count: they must list 24 (up to 2) or 28 records.
    std::vector<EventEffectRecord> eventEffects;
    std::optional<int32_t> eventEffectCount;
};

void WriteShaderParam(BinaryWriter& out, const ShaderParamRecord& record);
void WriteTagPoint(BinaryWriter& out, const TagPointRecord& record);
void WriteEventEffect(BinaryWriter& out, const EventEffectRecord& record, int32_t recordVersion);
void WriteCollisionShape(BinaryWriter& out, const CollisionShapeRecord& record, int32_t recordVersion);
void WriteModelInfo(BinaryWriter& out, const ModelInfoRecord& record);

// Event effects 0, 1, 2, ... with nothing else set.
std::vector<EventEffectRecord> NumberedEventEffects(int count);

}  // namespace testsupport
