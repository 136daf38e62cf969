#pragma once
// Editor page 2, the level container: every level of the game and every map element, read
// from the level-map file or made as the default map; the UID counter of the map; the
// editor's selection; the answers to queries by UID. It answers game objects' lookups for
// its current level.
#include <cstdint>
#include <deque>
#include <memory>
#include <string_view>
#include <vector>

#include "basics/vector3.h"
#include "flow/level/level_entity_list.h"
#include "flow/level/level_play.h"
#include "flow/level/runtime_copies.h"
#include "flow/editor_link/default_handler.h"
#include "flow/editor_link/shader_editor.h"
#include "game/level/level_entity_link.h"
#include "game/level/level_map.h"
#include "game/level/level_object_lookup.h"
#include "game/level/level_spawn_link.h"
#include "game/level/map_element.h"

class CBinaryReader;

constexpr int kLevelEditorPage = 2;
constexpr int32_t kCreatedNameUnits = 24;

struct ViewportRect {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
};

class CNewLevelEditor : public CShaderEditor, public LevelObjectLookup, public LevelPlay, public LevelSpawnLink,
                        public LevelEntityLink {
public:
    CNewLevelEditor();
    ~CNewLevelEditor() override;

    void Initialise() override;
    bool Update() override { return false; }
    void Uninitialise() override;
    bool AllowFlaggedModelPass() const override { return false; }
    void Reset() override {}
    // A new or reset device: the cursor settings of the editor or the front end's page again.
    void OnDestroyLostReset() override;

    // Every level and element released; the UID counter back to 1.
    void CleanUpEditor();
    // The map used when there is no map file: one level and one light.
    void CreateDefaultLevelMap();
    // "Level %d", one past the highest number of the levels' names.
    void CreateLevelName(char16_t* name, size_t units) const;
    // Reads the whole level-map file into the container; an empty path does nothing.
    void LoadMap(std::u16string_view path);

    // Appends an element of the current level without an object; its index.
    int32_t AddSphere(int32_t kind, const CVector3& position, const CVector3& rotation);
    // The next free default name of the kind; a kind without one leaves the buffer alone.
    void CreateName(char16_t* name, int32_t kind) const;
    SPHEREELEMENT* GetSphere(int32_t index);
    // Null, with a log line, when no element has the UID.
    SPHEREELEMENT* GetSphereFromUID(int32_t uid);
    int32_t GetSphereIndexFromUID(int32_t uid) const;

    CLevelMap* GetLevelMap(int32_t index) const;
    int32_t GetLevelCount() const override { return static_cast<int32_t>(m_levels.size()); }
    CLevelMap* GetCurrentLevel() const { return m_currentLevel; }
    // The index of the level being played, else of the container's current level.
    int32_t GetCurrentLevelIndex() const override;

    // Play: the first level (or, keeping it, the container's current one) turned into a running
    // game with runtime copies of what play changes; each PrepareGame takes one CleanupGame,
    // which writes the copies back and releases what play made.
    void PrepareGame(bool keepCurrentLevel);
    void CleanupGame();
    void ResetGame() override;
    bool IsGamePrepared() const { return m_gamePrepared; }
    // One level's runtime entities, links, bindings and emitter pool, and their release.
    void PrepareLevel(CLevelMap* level);
    void CleanupLevel() override;
    void PrepareLevelBehaviours(CLevelMap* level);
    const LevelEntityList& LevelEntities() const { return m_levelEntities; }
    // The generator systems of the prepared level, in the order they were made.
    const std::vector<CSystem*>& LevelSystems() const { return m_levelSystems; }
    // A generated NPC gets its actor and joins the level's entities.
    void AddSpawnedEntity(CEntity& entity) override;
    const std::vector<CEntity*>& GetLevelEntities() const override { return m_levelEntities.Entities(); }
    void RemoveLevelEntity(const CEntity& entity) override { m_levelEntities.Remove(entity); }

    // What the game state asks of the levels.
    const LevelFacts* GetLevelFacts(int32_t index) const override;
    void PrepareLevel(int32_t index) override;
    void PrepareLevelBehaviours() override;
    bool FindNode(int32_t uid, CSystem*& runtimeSystem) const override;
    void DeactivateWaves() override;
    void RestoreFormations() override;
    const std::vector<CEntity*>& GetRuntimeEntities() const override { return m_levelEntities.Entities(); }
    int32_t GetNodeIndexFromUID(int32_t uid) const;
    LevelNode* GetSelectedMapElement() const;
    bool IsSelectedNodeAClone() const;
    bool IsSelectedNodeALibraryItemInstance() const;
    const char16_t* GetMapItemName(int32_t uid) const;
    bool IsMouseMapped() const;
    // In a window with a player control on the mouse, the cursor stays in the client area.
    void ConfineCursorForMouseControls() const;
    ViewportRect GetViewport() const;

    int32_t GetEntityUID() const override;
    CSkinnedModel* GetMeshForUID(int32_t uid) override;
    CSkinnedModel* GetCollisionMeshForUID(int32_t uid) override;
    CSprite* GetSpriteForUID(int32_t uid) override;
    CVector3* GetRotationForUID(int32_t uid) override;
    CVector3* GetScaleForUID(int32_t uid) override;
    // A node of the current level takes the sprite, placed, turned and scaled as the node; the
    // sprite pane shows the edited sprite.
    void SpriteChangedCallback(int32_t uid, CSprite* sprite) override;
    // The model pane shows the node's rotation and scale.
    void MeshChangedCallback(int32_t uid) override;

    std::optional<int32_t> FindLevelNodeKind(int32_t uid) const override;
    std::optional<int32_t> FindMapElementKind(int32_t uid) const override;

    // The counter's value, then one more.
    int32_t NextUID() { return m_uidCounter++; }
    int32_t GetUIDCounter() const { return m_uidCounter; }
    int32_t GetElementCount() const { return m_elementCount; }
    int32_t GetSelectedNode() const { return m_selectedNode; }
    int32_t GetSelectedMapElementIndex() const { return m_selectedMapElement; }
    int32_t GetSelectedNodeKind() const { return m_selectedNodeKind; }
    int32_t GetSelectedMapElementKind() const { return m_selectedMapElementKind; }
    int32_t GetPlacementMode() const { return m_placementMode; }
    // 2 while the authoring tool places a node, which the generator pane shows.
    void SetPlacementMode(int32_t mode) { m_placementMode = mode; }
    int32_t GetPaneMode() const { return m_paneMode; }
    // Editor mode: the current level's node and the map element of the UID become the
    // selection, each with its property grid built through the editor link.
    void SelectEntityForUID(int32_t uid);
    bool IsGridFilled() const { return m_gridFilled != 0; }
    void SetGridFilled() { m_gridFilled = 1; }
    bool HasSeveralLevels() const { return m_severalLevels != 0; }

private:
    void CleanUpLevels();
    void ReleaseElements();
    void ResetSelection();
    void SelectNode(int32_t index);
    void SelectMapElement(int32_t index);
    void AppendLevel(std::unique_ptr<CLevelMap> level);
    // The game objects look up, and follow the rules of, the current level.
    void PublishCurrentLevel();
    LevelNode* NodeOfUID(int32_t uid) const;
    void CreateDefaultLight(int32_t lightUID);
    // The map file's body after its header; false where it could not be followed.
    bool ReadMapBody(CBinaryReader& file, int32_t version);
    bool ReadLevel(CBinaryReader& file, int32_t version);
    void ReadEditorCamera(CBinaryReader& file);
    // The level the game objects look up: the one being played, else the current one.
    CLevelMap* LookupLevel() const;

    // Play preparation steps.
    void CreatePhysicsScene();
    void CreateCollisionRenderTarget();
    // Level preparation steps.
    void CreateGroundPlane(const CLevelMap& level);
    void CreateNodeEntities(CLevelMap& level);
    void CreateBodyEntity(CLevelMap& level, LevelNode& node);
    void LinkLights();
    // The player in the highest entity slot, or null.
    CEntity* LinkParents();
    void LinkWeaponTargets(CEntity* lastPlayer);
    void BindLevelBehaviours();
    void BindSystemBehaviours();
    // Level clean-up steps.
    void DestroyLiveBullets();
    void DeleteLevelSystems();
    void ClearRuntimeEntityMarks();
    void ReleaseDefinitionInstances();

    uint8_t m_viewportFlag = 0;
    int32_t m_paneMode = 0;
    int32_t m_placementMode = 0;
    uint8_t m_gridFilled = 0;
    int32_t m_selectedNodeKind = 0;
    int32_t m_selectedNode = -1;
    int32_t m_selectedMapElementKind = 0;
    int32_t m_selectedMapElement = -1;
    std::unique_ptr<CDefaultHandler> m_defaultHandler;
    std::deque<std::unique_ptr<CLevelMap>> m_levels;
    CLevelMap* m_currentLevel = nullptr;
    std::deque<SPHEREELEMENT> m_elements;
    int32_t m_elementCount = 0;
    CVector3 m_editorCameraPosition{0, 0, 0};
    CVector3 m_editorCameraTarget{0, 0, 0};
    RuntimeCopies m_runtimeCopies;
    LevelEntityList m_levelEntities;
    std::vector<CSystem*> m_levelSystems;
    mutable std::deque<LevelFacts> m_levelFacts;
    bool m_gamePrepared = false;
    uint8_t m_severalLevels = 0;
    int32_t m_uidCounter = 1;
};

// The level being played, else the current level of the level container (page 2); null
// without the container or a level.
CLevelMap* LevelContainerCurrentLevel();
