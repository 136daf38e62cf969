/*
 * Owns the levels and map elements of the level page and answers queries about them by UID. Two
 * pointers decide which level is meant: m_currentLevel is the page's own, and the global
 * CurrentLevel, while set, takes precedence through LookupLevel. PublishCurrentLevel passes the
 * outcome to the game as globals, so it has to follow any change of either pointer. Levels are
 * owned by m_levels, and the rest of the code holds plain pointers into it, which is why play is
 * cleaned up before the levels are freed.
 */
#include "flow/level/new_level_editor.h"

#include <algorithm>

#include "basics/error_context.h"
#include "basics/logging.h"
#include "engine/camera/camera.h"
#include "engine/graphics/light.h"
#include "flow/flow_globals.h"
#include "flow/front_end/front_end.h"
#include "flow/level/numbered_name.h"
#include "flow/editor_link/editor_link.h"
#include "game/game_globals.h"
#include "game/kinds/input_map.h"
#include "game/level/level_lights.h"
#include "game/systems/npc_generator.h"
#include "platform/framework/device_creation.h"
#include "platform/framework/window.h"
#include "platform/gfx/device/device.h"

ZOVK_TRACE_SOURCE("newleveleditor");

namespace {

const CVector3 kEditorEye{0, 80, -200};
const CVector3 kEditorTarget{0, 0, 0};
constexpr std::u16string_view kLevelNamePrefix = u"Level ";

void PlaceEditorCamera() {
    if (!g_pGameCamera) return;
    g_pGameCamera->SetPosition(kEditorEye);
    g_pGameCamera->SetFollowTarget(kEditorTarget);
}

// Cuts the name to fit and always ends it: with 4 units, "Empty" becomes "Emp" and a terminator.
// The size must be at least 1, since 0 - 1 would wrap to a huge count.
void CopyName(char16_t* out, size_t units, std::u16string_view name) {
    const size_t kept = std::min(name.size(), units - 1);
    std::copy_n(name.begin(), kept, out);
    out[kept] = u'\0';
}

}  // namespace

CNewLevelEditor::CNewLevelEditor() { g_pLevelPlay = this; }

// A page deleted without its uninitialise still gives back what it holds.
CNewLevelEditor::~CNewLevelEditor() {
    // Play ends first because its objects refer to the levels freed below. After Uninitialise the
    // later steps find empty lists and do nothing more.
    CleanupGame();
    // Cleared only if it still points here, so a page created later keeps its registration.
    if (g_pLevelPlay == this) g_pLevelPlay = nullptr;
    CleanUpLevels();
    ReleaseElements();
    if (g_pCurrentLevelObjects == this) g_pCurrentLevelObjects = nullptr;
}

void CNewLevelEditor::Initialise() {
    ZOVK_TRACE("CNewLevelEditor::Initialise", "Initialise Variables");
    ShowRotationRows = 1;
    m_uidCounter = 1;
    ResetSelection();
    m_selectedNodeKind = 0;
    m_selectedMapElementKind = 0;
    m_gridFilled = 0;
    // m_elementCount mirrors the vector's size, which is not emptied here; code that changes
    // m_elements has to keep the two equal.
    m_elementCount = static_cast<int32_t>(m_elements.size());
    ZOVK_TRACE("CNewLevelEditor::Initialise", "Clean-up Levels");
    CleanUpLevels();
    auto level = std::make_unique<CLevelMap>();
    CopyName(level->m_settings.name, kLevelNameUnits, u"Empty");
    // The page starts with one level, which AppendLevel also makes the current one. CleanUpLevels
    // must come before it, or it would be freed again at once.
    AppendLevel(std::move(level));
    PlaceEditorCamera();
    m_defaultHandler = std::make_unique<CDefaultHandler>();
    m_paneMode = 0;
    m_placementMode = 0;
    if (g_pEditorLink) {
        g_pEditorLink->ClearPaneVariables();
        g_pEditorLink->BuildBackgroundSettings(*this);
    }
    PublishCurrentLevel();
}

void CNewLevelEditor::Uninitialise() {
    ZOVK_TRACE_AUTO("CNewLevelEditor::Uninitialise");
    CleanupGame();
    CleanUpLevels();
    ReleaseElements();
    m_defaultHandler.reset();
    PublishCurrentLevel();
}

void CNewLevelEditor::CleanUpLevels() {
    for (std::unique_ptr<CLevelMap>& level : m_levels) {
        // The current pointer follows the level being cleared, so it never names one already done;
        // it is reset once the vector is empty.
        m_currentLevel = level.get();
        level->Clear();
    }
    m_levels.clear();
    m_currentLevel = nullptr;
    // The game's level is one of these; left set it would point at freed memory.
    CurrentLevel = nullptr;
}

void CNewLevelEditor::ReleaseElements() {
    // Each element lets go of its object first, because clearing the vector alone is not relied on
    // to do that.
    for (SPHEREELEMENT& element : m_elements) element.ReleaseObject();
    m_elements.clear();
    m_elementCount = 0;
}

void CNewLevelEditor::ResetSelection() {
    m_selectedNode = -1;
    m_selectedMapElement = -1;
}

// Empties the page without adding a level, unlike Initialise, so m_currentLevel is null afterwards
// and publishing resets the shared pointer and rules.
void CNewLevelEditor::CleanUpEditor() {
    ZOVK_TRACE_AUTO("CNewLevelEditor::CleanUpEditor");
    CleanUpLevels();
    ReleaseElements();
    PlaceEditorCamera();
    ResetSelection();
    m_uidCounter = 1;
    PublishCurrentLevel();
}

void CNewLevelEditor::AppendLevel(std::unique_ptr<CLevelMap> level) {
    // The address is taken before the move, which leaves the parameter empty; the object itself
    // does not move.
    m_currentLevel = level.get();
    m_levels.push_back(std::move(level));
}

// The level in play wins; without one the page's own current level is used, and the result is null
// when neither is set.
CLevelMap* CNewLevelEditor::LookupLevel() const { return CurrentLevel ? CurrentLevel : m_currentLevel; }

// The rules are built as a value at this moment, so a later change to the level's settings is seen
// only after the next call.
void CNewLevelEditor::PublishCurrentLevel() {
    const CLevelMap* level = LookupLevel();
    g_pCurrentLevelObjects = level ? this : nullptr;
    g_CurrentLevelRules = level ? level->Rules() : LevelRules{};
}

// Takes two UIDs in turn, one for the level and one for its light, so the two never share a
// number.
void CNewLevelEditor::CreateDefaultLevelMap() {
    ZOVK_TRACE_AUTO("CNewLevelEditor::CreateDefaultLevelMap");
    auto level = std::make_unique<CLevelMap>();
    level->m_levelId = NextUID();
    CreateLevelName(level->m_settings.name, kCreatedNameUnits);
    AppendLevel(std::move(level));
    CreateDefaultLight(NextUID());
    PublishCurrentLevel();
}

void CNewLevelEditor::CreateDefaultLight(int32_t lightUID) {
    const CVector3 position{-65, 0, -50};
    const int32_t index =
        AddSphere(static_cast<int32_t>(MapElementKind::Light), position, {0.7853982f, -0.6427876f, -0.3835557f});
    // This reference holds only while m_elements does not grow, so nothing below may add another
    // element.
    SPHEREELEMENT& element = m_elements[index];
    element.uid = lightUID;
    LevelLightRequest request;
    request.uid = lightUID;
    request.range = 100.0f;
    request.levelId = 1;
    CLight* light = CreateLevelLight(request);
    // If no light could be made, the element stays with its UID but without an object, which
    // GetMapItemName skips.
    if (!light) return;
    light->SetPosition(position);
    light->SetDirection({0.3675685f, -0.7281266f, 0.5785542f});
    light->SetRotation(0.5659879f, 0.8155850f, 0.5585054f);
    light->SetSpotCone(0, 0.45f, 0.5f);
    light->Enable();
    light->SetLit(true);
    char16_t name[kCreatedNameUnits] = {};
    CreateName(name, element.kind);
    light->SetName(name);
    element.light = light;
    // Read back from the light instead of reusing the constants, so the element shows what the
    // light really holds.
    element.rotation = light->GetRotation();
    element.position = light->GetPosition();
}

// Counts on from the highest number in use: with "Level 1" and "Level 4" present the new name is
// "Level 5". Gaps are not filled.
void CNewLevelEditor::CreateLevelName(char16_t* name, size_t units) const {
    ZOVK_TRACE_AUTO("CNewLevelEditor::CreateLevelName");
    int32_t highest = 0;
    for (const std::unique_ptr<CLevelMap>& level : m_levels) {
        highest = std::max(highest, NumberAfterPrefix(level->m_settings.name, kLevelNamePrefix));
    }
    WriteNumberedName(name, units, kLevelNamePrefix, highest + 1);
}

CLevelMap* CNewLevelEditor::GetLevelMap(int32_t index) const {
    ZOVK_TRACE_AUTO("CNewLevelEditor::GetLevelMap");
    return index >= 0 && index < GetLevelCount() ? m_levels[index].get() : nullptr;
}

// Compares addresses, so it gives -1 when the level in play is not one of this page's, as well as
// when there is none.
int32_t CNewLevelEditor::GetCurrentLevelIndex() const {
    ZOVK_TRACE_AUTO("CNewLevelEditor::GetCurrentLevelIndex");
    const CLevelMap* level = LookupLevel();
    for (int32_t i = 0; i < GetLevelCount(); ++i) {
        if (m_levels[i].get() == level) return i;
    }
    return -1;
}

int32_t CNewLevelEditor::GetNodeIndexFromUID(int32_t uid) const {
    ZOVK_TRACE_AUTO("CNewLevelEditor::GetNodeIndexFromUID");
    const CLevelMap* level = LookupLevel();
    if (!level) return -1;
    const std::deque<LevelNode>& nodes = level->m_nodes;
    for (size_t i = 0; i < nodes.size(); ++i) {
        if (nodes[i].uid == uid) return static_cast<int32_t>(i);
    }
    return -1;
}

LevelNode* CNewLevelEditor::NodeOfUID(int32_t uid) const {
    const int32_t index = GetNodeIndexFromUID(uid);
    // The level needs no null check: an index of 0 or more is returned only when LookupLevel found
    // one.
    return index >= 0 ? &LookupLevel()->m_nodes[index] : nullptr;
}

// Uses the page's own level and not the one in play, since m_selectedNode is an index into the
// former. An index left over from a longer node list gives null.
LevelNode* CNewLevelEditor::GetSelectedMapElement() const {
    ZOVK_TRACE_AUTO("CNewLevelEditor::GetSelectedMapElement");
    if (!m_currentLevel || m_selectedNode < 0) return nullptr;
    if (m_selectedNode >= static_cast<int32_t>(m_currentLevel->m_nodes.size())) return nullptr;
    return &m_currentLevel->m_nodes[m_selectedNode];
}

int32_t CNewLevelEditor::GetEntityUID() const {
    ZOVK_TRACE_AUTO("CNewLevelEditor::GetEntityUID");
    // No selection gives 0, while a selection that no longer leads to a node gives -1; callers can
    // tell the two apart.
    if (m_selectedNode < 0) return 0;
    const LevelNode* node = GetSelectedMapElement();
    return node ? node->uid : -1;
}

bool CNewLevelEditor::IsSelectedNodeAClone() const {
    ZOVK_TRACE_AUTO("CNewLevelEditor::IsSelectedNodeAClone");
    const LevelNode* node = GetSelectedMapElement();
    return node && node->cloneSource != -1;
}

bool CNewLevelEditor::IsSelectedNodeALibraryItemInstance() const {
    ZOVK_TRACE_AUTO("CNewLevelEditor::IsSelectedNodeALibraryItemInstance");
    const LevelNode* node = GetSelectedMapElement();
    return node && node->templateId != -1;
}

CSkinnedModel* CNewLevelEditor::GetMeshForUID(int32_t uid) {
    ZOVK_TRACE_AUTO("CNewLevelEditor::GetMeshForUID");
    const LevelNode* node = NodeOfUID(uid);
    return node ? node->model : nullptr;
}

CSkinnedModel* CNewLevelEditor::GetCollisionMeshForUID(int32_t uid) {
    ZOVK_TRACE_AUTO("CNewLevelEditor::GetCollisionMeshForUID");
    const LevelNode* node = NodeOfUID(uid);
    return node ? node->collisionModel : nullptr;
}

CSprite* CNewLevelEditor::GetSpriteForUID(int32_t uid) {
    ZOVK_TRACE_AUTO("CNewLevelEditor::GetSpriteForUID");
    const LevelNode* node = NodeOfUID(uid);
    return node ? node->sprite : nullptr;
}

// Returns a pointer into live data, so the caller can change the rotation through it. It is good
// only as long as the node or generator exists.
CVector3* CNewLevelEditor::GetRotationForUID(int32_t uid) {
    ZOVK_TRACE_AUTO("CNewLevelEditor::GetRotationForUID");
    LevelNode* node = NodeOfUID(uid);
    if (!node) return nullptr;
    const int32_t spawnPoint = g_pEditorLink ? g_pEditorLink->GetCurrentSpawnPoint() : 0;
    auto* generator = node->kind == static_cast<int32_t>(LevelNodeKind::NPCGenerator)
                          ? dynamic_cast<NPCGenerator*>(node->generator)
                          : nullptr;
    // Spawn point 0 stands for the node itself; higher numbers choose one of the generator's
    // second spawn points. Other node kinds ignore the number.
    if (generator && spawnPoint > 0) return &generator->GetSecondSpawnPoint(spawnPoint);
    return &node->rotation;
}

CVector3* CNewLevelEditor::GetScaleForUID(int32_t uid) {
    ZOVK_TRACE_AUTO("CNewLevelEditor::GetScaleForUID");
    LevelNode* node = NodeOfUID(uid);
    return node ? &node->scale : nullptr;
}

const char16_t* CNewLevelEditor::GetMapItemName(int32_t uid) const {
    ZOVK_TRACE("CNewLevelEditor::GetMapItemName", "GetMapItemName");
    if (!m_currentLevel) {
        LogSystemMessage("Error: %s\n", "GetMapItemName - No map.");
        return nullptr;
    }
    // Nodes are asked first, so a node's name wins over that of a map element with the same UID.
    if (const char16_t* name = m_currentLevel->GetNodeName(uid)) return name;
    ZOVK_TRACE("CNewLevelEditor::GetMapItemName", "GetMapItem(2)");
    for (const SPHEREELEMENT& element : m_elements) {
        if (element.uid == uid && element.HasObject()) return element.ObjectName();
    }
    return nullptr;
}

bool CNewLevelEditor::IsMouseMapped() const {
    ZOVK_TRACE_AUTO("CNewLevelEditor::IsMouseMapped");
    return std::any_of(g_InputMap.entries.begin(), g_InputMap.entries.end(), [](const InputBinding& binding) {
        return binding.device == static_cast<int32_t>(MappedDevice::Mouse);
    });
}

void CNewLevelEditor::ConfineCursorForMouseControls() const {
    // The windowed test comes first, so the input bindings are searched only when confining would
    // matter.
    if (framework::IsWindowed() && IsMouseMapped()) framework::ConfineCursorToClientArea();
}

void CNewLevelEditor::OnDestroyLostReset() {
    if (EditorModeFlag) {
        framework::SetCursorSettings(true, true);
        // Editor mode leaves here, so its cursor is not confined even when the mouse is mapped.
        return;
    }
    if (g_pFrontEnd) framework::SetCursorSettings(g_pFrontEnd->IsInteractive(), true);
    ConfineCursorForMouseControls();
}

ViewportRect CNewLevelEditor::GetViewport() const {
    // With the viewport flag set, the authoring tool's 3D view window would give the rectangle;
    // nothing here makes that window, so the flag stays 0 and the back buffer is the viewport.
    const gfx::Device* device = framework::GetDevice();
    if (!device) return {};
    const gfx::SurfaceDesc backBuffer = device->GetBackBufferDesc();
    return {0, 0, static_cast<int32_t>(backBuffer.width), static_cast<int32_t>(backBuffer.height)};
}

std::optional<int32_t> CNewLevelEditor::FindLevelNodeKind(int32_t uid) const {
    const LevelNode* node = NodeOfUID(uid);
    if (!node) return std::nullopt;
    return node->kind;
}

std::optional<int32_t> CNewLevelEditor::FindMapElementKind(int32_t uid) const {
    const CLevelMap* level = LookupLevel();
    if (!level) return std::nullopt;
    for (const SPHEREELEMENT& element : m_elements) {
        // The UID alone is not enough, because m_elements holds the elements of all levels
        // together; one from another level is passed over.
        if (element.uid == uid && element.levelId == level->m_levelId) return element.kind;
    }
    return std::nullopt;
}

CLevelMap* LevelContainerCurrentLevel() {
    const auto* container = dynamic_cast<const CNewLevelEditor*>(g_EditorPages.pages[kLevelEditorPage]);
    // Without the level page the answer is null, even while a level is in play.
    if (!container) return nullptr;
    // Play may run another level than the container's own current one, which stays as it was.
    return CurrentLevel ? CurrentLevel : container->GetCurrentLevel();
}
