#pragma once
// Particle definition files (".zvt") and their records, in the layout of a chosen file version:
// fields that version does not store are left out. Counts are written from the lists unless a
// test sets one of its own, so a damaged file is one field away.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/binary_writer.h"
#include "tests/support/model_info_writer.h"

namespace testsupport {

constexpr const char* kParticleDefMagic = "ZelvoraPar000.001";
constexpr size_t kParticlePreviewBytes = 80 * 60 * 4;

struct ParticleKeyframeRecord {
    std::array<float, 4> colour = {1.0f, 1.0f, 1.0f, 1.0f};
    std::array<float, 3> size = {1.0f, 1.0f, 1.0f};
    std::array<float, 3> spin = {0.0f, 0.0f, 0.0f};
    std::array<float, 3> directionChange = {0.0f, 0.0f, 0.0f};  // version 3 on
    float speedChange = 0.0f;                                   // version 3 on
    float start = 0.0f;
    float end = 1.0f;
    float collisionSize = 0.0f;  // version 4 on
};

struct ParticleLayerRecord {
    uint8_t modelFlag = 0;
    int32_t spareInt = 0;
    int32_t emitterShape = 0;
    std::array<float, 3> emitterSize = {0.0f, 0.0f, 0.0f};
    std::u16string modelFileName;
    std::optional<int32_t> modelFileNameLength;  // the name's size unless set
    std::u16string secondName;
    float spareFloat = 1.0f;
    // Its record version is written as the file version calls for.
    ModelInfoRecord modelInfo = ParticleModelInfo();
    std::array<float, 3> spareVector = {0.0f, 0.0f, 0.0f};
    int32_t spriteGroup = 1;
    int32_t spriteId = 0;
    int32_t maximumParticles = 16;
    int32_t burstCount = 1;
    uint8_t oneShot = 0;
    float emissionInterval = 1.0f;
    float life = 5.0f;
    float baseSize = 1.0f;
    std::array<float, 4> baseColour = {1.0f, 1.0f, 1.0f, 1.0f};
    std::array<float, 3> spareVector2 = {0.0f, 0.0f, 0.0f};
    std::array<float, 3> launchVelocity = {0.0f, 15.0f, 0.0f};
    std::array<float, 3> spread = {0.2f, 0.2f, 0.2f};
    uint8_t randomSpread = 1;  // version 4 on, with randomSpin
    uint8_t randomSpin = 0;
    std::array<float, 3> emitterVectorA = {1.0f, 1.0f, 1.0f};
    std::array<float, 3> emitterVectorB = {0.0f, 0.0f, 0.0f};
    std::array<float, 4> secondColour = {1.0f, 1.0f, 1.0f, 1.0f};
    uint8_t spareByte = 0;
    float sizeVariation = 0.2f;
    float trailPointLife = 1.0f;  // version 3 on, with trailWidth
    float trailWidth = 1.0f;
    std::vector<ParticleKeyframeRecord> keyframes = std::vector<ParticleKeyframeRecord>(1);
    std::optional<int32_t> keyframeCount;
    int32_t physicsMode = 0;  // version 4 on

    // A model information record of no model, one collision sphere and no lists.
    static ModelInfoRecord ParticleModelInfo();
};

struct ParticleDefRecord {
    int32_t id = 0;
    std::u16string name = u"Spark";
    std::optional<int32_t> nameLength;
    std::vector<ParticleLayerRecord> layers = {ParticleLayerRecord{}};
    std::optional<int32_t> layerCount;  // version 6 on
    // 80 x 60 pixels of 4 bytes; a pattern of the id unless set.
    std::vector<uint8_t> preview;
};

// A record with every other field at its default.
ParticleKeyframeRecord KeyframeSpanning(float start, float end);
ParticleDefRecord ParticleDefOf(int32_t id, std::u16string name = u"Spark",
                                std::vector<ParticleLayerRecord> layers = {ParticleLayerRecord{}});

void WriteParticleKeyframe(BinaryWriter& out, const ParticleKeyframeRecord& record, int32_t version);
void WriteParticleLayer(BinaryWriter& out, const ParticleLayerRecord& record, int32_t version);
// The definition record and its preview block.
void WriteParticleDef(BinaryWriter& out, const ParticleDefRecord& record, int32_t version);
// The header, the count (the list's size unless set) and every definition.
BinaryWriter ParticleDefFile(int32_t version, const std::vector<ParticleDefRecord>& definitions,
                             std::optional<uint32_t> count = std::nullopt);

// The preview bytes WriteParticleDef writes for a definition without its own.
std::vector<uint8_t> ParticlePreviewPattern(int32_t id);

}  // namespace testsupport
