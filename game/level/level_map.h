#pragma once
// One level of the game: its placed nodes, its stored settings, its 24 NPC waves and its
// team matrix, and the runtime objects of its background while it is shown.
#include <array>
#include <cstdint>
#include <deque>
#include <vector>

#include "basics/vector3.h"
#include "game/level/level_node.h"
#include "game/level/level_rules.h"
#include "game/level/wave.h"

class CBinaryReader;
class CModelInfo;
class CSkinnedModel;
class CSprite;
class CTexture;

constexpr int32_t kLevelNameUnits = 64;
constexpr int32_t kLevelFileNameUnits = 260;
constexpr int32_t kBackgroundLayerCount = 8;
constexpr int32_t kCustomPostProcessSteps = 4;
constexpr int32_t kCompletionMaskCount = 3;
// A front-end page number outside 0..63: the level shows no page.
constexpr int32_t kNoLevelPage = 0xFFFF;
// Bit 0 of a model information's sprite flags: the node's sprite faces the camera.
constexpr int32_t kBillboardSpriteFlag = 1;

using LayerVectors = std::array<CVector3, kBackgroundLayerCount>;
using LayerFloats = std::array<float, kBackgroundLayerCount>;
using LayerInts = std::array<int32_t, kBackgroundLayerCount>;

// What a level stores of itself beside its nodes, waves and team matrix.
struct LevelSettings {
    char16_t name[kLevelNameUnits] = {};
    uint8_t gravityOn = 0;
    CVector3 gravity{0, 0, 0};
    uint8_t groundPlane = 0;
    int32_t groundPlaneAxis = 0;
    float groundPlaneOffset = 0.0f;
    int32_t musicCue = -1;
    int32_t settingD = 0;
    int32_t modelBackgroundTemplate = -1;
    char16_t cubeMapName[kLevelFileNameUnits] = {};
    LayerInts spriteLayerSprite{-1, -1, -1, -1, -1, -1, -1, -1};
    LayerInts generatedLayerSprite{-1, -1, -1, -1, -1, -1, -1, -1};
    float backgroundColour[4] = {0, 0, 0, 1};
    char16_t videoName[kLevelFileNameUnits] = {};
    int32_t settingE = 0;
    uint8_t showBackgroundInEditor = 0;
    std::array<int32_t, kCustomPostProcessSteps> postProcessEffect{-1, -1, -1, -1};
    float postProcessParameters[kCustomPostProcessSteps][4] = {};
    uint8_t bloomOn = 0;
    uint8_t depthOfFieldOn = 0;
    uint8_t toneMappingOn = 0;
    uint8_t scanLinesOn = 0;
    float bloomBlur = 1.5f;
    float depthOfFieldDistance = 200.0f;
    float toneMappingLevel = 0.08f;
    float brightPassThreshold = 0.08f;
    LayerVectors spriteLayerScale = UnitScales();
    LayerVectors spriteLayerRotation{};
    LayerVectors generatedLayerScale = UnitScales();
    LayerVectors generatedLayerRotation{};
    LayerVectors modelBackgroundScale = UnitScales();
    LayerVectors modelBackgroundRotation{};
    std::array<int32_t, kCompletionMaskCount> completionMasks{};
    uint8_t oneContactPerFrame = 0;
    uint8_t preciseSpriteCollision = 0;
    float ambientColour[4] = {1, 1, 1, 1};
    float ambientIntensity = 1.0f;
    uint8_t settingF = 0;
    float levelClearedTime = 3.0f;
    float chainTime = 2.0f;
    LayerInts spriteLayerMovement{};
    LayerFloats spriteLayerSpeed{1, 1, 1, 1, 1, 1, 1, 1};
    std::array<uint8_t, kBackgroundLayerCount> spriteLayerWrap{};
    LayerFloats spriteLayerDepth{0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f};
    LayerInts generatedLayerMovement{};
    LayerFloats generatedLayerSpeed{1, 1, 1, 1, 1, 1, 1, 1};
    LayerFloats generatedLayerDepth{0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f};
    LayerFloats generatedLayerDensity{5, 5, 5, 5, 5, 5, 5, 5};
    int32_t startPage = kNoLevelPage;
    int32_t endPage = kNoLevelPage;
    int32_t spriteLayerCount = 1;
    int32_t generatedLayerCount = 1;
    float settingG = 3.0f;

    static LayerVectors UnitScales();
};

class CLevelMap {
public:
    CLevelMap();
    CLevelMap(const CLevelMap&) = delete;
    CLevelMap& operator=(const CLevelMap&) = delete;
    ~CLevelMap() = default;

    // Releases the runtime background and every node's instances, then empties the nodes.
    void Clear();
    // The node list's size becomes the node count.
    void Update();

    // The level's parts of the map file. False when the file cannot be followed past them.
    bool LoadNodes(CBinaryReader& file, int32_t version);
    bool LoadSettings(CBinaryReader& file, int32_t version);

    // The model background at the eye, then in editor mode the node models, then the
    // splines drawn in game.
    void RenderModels();
    // The billboard sprites of nodes without a runtime entity.
    void RenderNodeSprites();

    // Where a node's body comes from: the first node of the UID its clone source names, else
    // the node itself.
    const LevelNode& SourceOf(const LevelNode& node) const;
    // Every layer sprite back at the screen's corner, the layer offsets and angles at 0, and
    // the layers ordered farthest (largest depth) first.
    void SortBackgroundLayers();
    // Moves and draws the sprite layers, then the generated layers, then the node sprites that
    // are not billboards; each run advances the layers by one frame time.
    void RenderBackgroundLayers();
    // Deletes what the background's creation made; every runtime field becomes null.
    void ReleaseBackground();

    // The first node with the UID, or null.
    LevelNode* GetNodeFromUID(int32_t uid);
    const char16_t* GetNodeName(int32_t uid);

    // What entities follow in play while this level is current.
    LevelRules Rules() const;

    int32_t m_levelId = 0;
    std::deque<LevelNode> m_nodes;
    int32_t m_nodeCount = 0;
    LevelSettings m_settings;
    Wave m_waves[kLevelWaves];
    TeamMatrix m_teamMatrix = AllTeamsCollide();
    CSprite* m_modelBackgroundSprite = nullptr;
    std::array<CSprite*, kBackgroundLayerCount> m_spriteLayerSprites{};
    std::array<CSprite*, kBackgroundLayerCount> m_generatedLayerSprites{};
    std::vector<int32_t> m_spriteLayerOrder;
    std::vector<int32_t> m_generatedLayerOrder;
    CSkinnedModel* m_modelBackground = nullptr;
    CModelInfo* m_modelBackgroundInfo = nullptr;
    CTexture* m_cubeMap = nullptr;
    std::array<std::vector<CVector3>, kBackgroundLayerCount> m_generatedLayerPositions;
    int32_t m_selectedNode = -1;
    uint8_t m_settingH = 1;
    LayerFloats m_layerOffsetX{};
    LayerFloats m_layerOffsetY{};
    LayerFloats m_layerAngle{};

private:
    void RenderNodeModels();
    void RenderSpriteLayer(int32_t layer);
    void RenderGeneratedLayer(int32_t layer);
    void RenderBackgroundVideo();
    void RenderFlatNodeSprites();
    bool ShowsBackground() const;
    // The node whose UID a clone names: the first match, or the last.
    const LevelNode* FindCloneSource(const LevelNode& clone, bool lastMatch) const;
};
