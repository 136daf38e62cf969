#pragma once
// Level-map files (".zvm") in the layout of a chosen version: the model information, the map
// elements with their objects' records, the levels with their nodes, settings, waves,
// post-processing steps and team matrix, the editor camera and state, and the trailer.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/binary_writer.h"
#include "tests/support/model_info_writer.h"
#include "tests/support/wave_record_writer.h"

namespace testsupport {

constexpr const char* kLevelMapMagic = "ZelvoraMap000.001";

// The eight weapon slots of a node, each as the record stores it.
struct NodeWeaponSlots {
    std::array<int32_t, 8> definitions{};
    std::array<int32_t, 8> attachTags{-1, -1, -1, -1, -1, -1, -1, -1};
    std::array<int32_t, 8> fireTags{-1, -1, -1, -1, -1, -1, -1, -1};
    std::array<int32_t, 8> targets{-1, -1, -1, -1, -1, -1, -1, -1};
    std::array<int32_t, 8> fireButtons{};
    std::array<uint8_t, 8> enabled{1, 1, 1, 1, 1, 1, 1, 1};
};

// A movement step as a node stores it: the A.I. type, then nine words.
using NodeStepWords = std::array<int32_t, 10>;

struct NodeRecordFields {
    int32_t uid = 10;
    uint8_t enabled = 1;
    std::u16string name = u"Ship";
    std::optional<int32_t> nameLength;  // the name's length unless set
    int32_t cloneSource = -1;
    int32_t templateId = -1;
    int32_t kind = 4;
    int32_t spriteId = -1;
    int32_t modelInfoId = -1;
    std::array<float, 3> position{1, 2, 3};
    std::array<float, 3> rotation{0.1f, 0.2f, 0.3f};
    std::array<float, 3> scale{2, 3, 4};
    int32_t definition = 6;
    int32_t team = 2;
    int32_t firstWeapon = 7;
    // Written in place of firstWeapon and the fixed slot values when set.
    std::optional<NodeWeaponSlots> weaponSlots;
    // Kind 5 only: the generator's record as its class reads it.
    std::vector<uint8_t> generatorRecord;
    // The first state's first step; the other steps are zero.
    int32_t firstStepType = 3;
    // State by state, four steps each, written in place of firstStepType when set.
    std::optional<std::array<NodeStepWords, 16>> steps;
    // The four states' names (from version 46 on); each "Roam" unless set.
    std::optional<std::array<std::u16string, 4>> stateNames;
    // Kind, movement, action and trigger UID.
    std::array<int32_t, 4> activeArea{2, 1, 3, -1};
    int32_t parentUID = 44;
    int32_t movementSpline = 45;
    // Written in place of the event actions' count from version 33 on; all records are written.
    std::optional<int32_t> eventActionCount;
    int32_t eventActions = 2;
    uint8_t hidden = 1;
    int32_t inputController = 3;
    int32_t shieldDefinition = 8;
    int32_t shieldTag = 2;
    uint8_t shieldEnabled = 0;
};

struct LevelRecordFields {
    int32_t id = 1;
    std::vector<NodeRecordFields> nodes;
    std::optional<int32_t> nodeCount;  // the list's size unless set
    std::u16string name = u"Caverns";
    uint8_t oneContactPerFrame = 1;
    uint8_t gravityOn = 1;
    uint8_t groundPlane = 1;  // on the y axis, 2.5 up
    std::array<float, 4> backgroundColour{0.1f, 0.2f, 0.3f, 1.0f};
    // The sprite layers' sprite ids (the first eight) and the generated layers' (the last eight).
    std::array<int32_t, 16> layerSprites{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
    std::array<int32_t, 3> completionMasks{1, 0, 0};
    float levelClearedTime = 4.0f;
    std::array<float, 4> ambientColour{0.2f, 0.2f, 0.2f, 1.0f};
    float ambientIntensity = 0.5f;
    // Bloom, depth of field, tone mapping and scan lines.
    std::array<uint8_t, 4> postProcessing{1, 0, 1, 1};
    float chainTime = 4.5f;
    int32_t musicCue = 12;
    int32_t spriteLayerCount = 3;
    int32_t spriteLayerMovement0 = 2;
    float spriteLayerSpeed0 = 6.5f;
    // The first sprite layer's turn, from version 42; its z is an angle in radians.
    std::array<float, 3> spriteLayerRotation0{1.5f, 1.5f, 1.5f};
    int32_t startPage = 5;
    std::optional<int32_t> endPage;  // the start page's successor unless set
    std::u16string videoName = u"intro.ogv";  // the background video, from version 29
    // Four custom post-processing steps by effect name; an empty name is written as count 0.
    std::array<std::u16string, 4> postProcessNames{u"", u"None", u"", u""};
    std::optional<int32_t> firstPostProcessLength;  // written in place of step 0's length
    std::u16string firstWaveName = u"Swarm";
    std::optional<int32_t> firstWaveMemberCount;  // written in place of wave 0's count
    // When set, these waves first and empty ones after, in place of the first wave's fields.
    std::optional<std::vector<WaveRecordFields>> waves;
    // Every stored team-matrix byte takes this value, unless the whole matrix is given.
    uint8_t teamMatrixFill = 7;
    std::optional<std::vector<uint8_t>> teamMatrix;
};

struct ElementRecordFields {
    int32_t uid = 20;
    int32_t kind = 6;
    int32_t levelId = 1;
    std::vector<uint8_t> record;  // the object's record, as its reader takes it
    std::array<float, 3> position{5, 6, 7};
    std::array<float, 3> rotation{0.5f, 0.6f, 0.7f};
    std::array<float, 3> scale{1, 2, 3};
};

struct LevelMapFields {
    int32_t version = 50;
    std::vector<ModelInfoRecord> modelInfos;
    int32_t nextModelInfoId = 1;
    std::vector<ElementRecordFields> elements;
    std::vector<LevelRecordFields> levels{LevelRecordFields{}};
    std::optional<int32_t> levelCount;  // the list's size unless set
    std::array<float, 3> eye{0, 50, -100};
    std::array<float, 3> target{0, 0, 0};
    int32_t selectedNode = 3;
    int32_t selectedElement = 4;
    int32_t nextUID = 90;
    bool trailer = true;
};

BinaryWriter NodeRecord(int32_t version, const NodeRecordFields& fields = {});
BinaryWriter LevelRecord(int32_t version, const LevelRecordFields& fields = {});
BinaryWriter LevelMapFile(const LevelMapFields& fields = {});

}  // namespace testsupport
