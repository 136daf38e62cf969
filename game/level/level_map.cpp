/*
 * Holds a level's nodes and background objects, finds nodes by UID, and draws the parts that are
 * not background layers. A clone node stores only the UID of its source, so the drawing methods
 * look the source up on every pass and combine its model or model information with the clone's own
 * position, rotation and scale. Nodes that have a runtime entity are left out of the node drawing
 * here. Clear releases the background first and then the nodes, and leaves the settings, waves and
 * team matrix as they were.
 */
#include "game/level/level_map.h"

#include "basics/error_context.h"
#include "basics/frame_time.h"
#include "engine/camera/camera.h"
#include "engine/graphics/graphics_globals.h"
#include "engine/graphics/sprite.h"
#include "engine/graphics/sprite_frame.h"
#include "engine/graphics/texture_manager.h"
#include "engine/model_info/model_info.h"
#include "engine/model_info/model_info_globals.h"
#include "engine/model_info/model_info_manager.h"
#include "engine/models/skinned_model.h"
#include "engine/render/sky_box_binding.h"
#include "game/entities/world_resources.h"
#include "game/game_globals.h"
#include "game/systems/spline.h"
#include "game/systems/system.h"
#include "game/systems/system_manager.h"
#include "platform/framework/device_creation.h"
#include "platform/gfx/device/device.h"
#include "platform/gfx/device/render_state.h"

ZOVK_TRACE_SOURCE("levelmap");

namespace {

// The model background is advanced by a fixed step, not the frame time.
constexpr double kModelBackgroundStep = 0.1;
// Every node is selected.
constexpr int32_t kAllNodesSelected = -2;

}  // namespace

LayerVectors LevelSettings::UnitScales() {
    LayerVectors scales;
    scales.fill(CVector3{1, 1, 1});
    return scales;
}

CLevelMap::CLevelMap() {
    for (Wave& wave : m_waves) wave.Reset();
}

void CLevelMap::Clear() {
    ReleaseBackground();
    // The nodes hold the only pointers used here to reach these instances, so they must be
    // released before the list is emptied. The generator is owned by its node and deleted
    // directly.
    for (LevelNode& node : m_nodes) {
        ReleaseModelInstance(node.model);
        ReleaseModelInstance(node.collisionModel);
        delete node.generator;
        node.generator = nullptr;
        ReleaseSprite(node.sprite);
    }
    m_nodes.clear();
    m_nodeCount = 0;
}

void CLevelMap::ReleaseBackground() {
    ReleaseSprite(m_modelBackgroundSprite);
    for (CSprite*& sprite : m_spriteLayerSprites) ReleaseSprite(sprite);
    for (CSprite*& sprite : m_generatedLayerSprites) ReleaseSprite(sprite);
    if (m_modelBackgroundInfo && g_pModelInfoManager) g_pModelInfoManager->Delete(m_modelBackgroundInfo);
    m_modelBackgroundInfo = nullptr;
    ReleaseModelInstance(m_modelBackground);
    // The sky box has to let go of the cube map while the pointer is still valid, so this comes
    // before the texture is released and the field is set to null.
    UnbindSkyBoxShowing(m_cubeMap);
    if (m_cubeMap && g_pTextureManager) g_pTextureManager->ReleaseTexture(m_cubeMap);
    m_cubeMap = nullptr;
}

void CLevelMap::Update() {
    ZOVK_TRY("CLevelMap::Update");
    m_nodeCount = static_cast<int32_t>(m_nodes.size());
    ZOVK_END_TRY_AND_CONTINUE();
}

// The result points into m_nodes, so it must not be kept across Clear. The search is linear, and
// with duplicate UIDs the earliest node wins.
LevelNode* CLevelMap::GetNodeFromUID(int32_t uid) {
    for (LevelNode& node : m_nodes) {
        if (node.uid == uid) return &node;
    }
    return nullptr;
}

const char16_t* CLevelMap::GetNodeName(int32_t uid) {
    const LevelNode* node = GetNodeFromUID(uid);
    return node ? node->name : nullptr;
}

LevelRules CLevelMap::Rules() const {
    LevelRules rules;
    rules.levelId = m_levelId;
    rules.chainTime = m_settings.chainTime;
    rules.gravityOn = m_settings.gravityOn != 0;
    rules.gravity = m_settings.gravity;
    rules.screenSpaceCollision = m_settings.oneContactPerFrame != 0;
    rules.teamMatrix = m_teamMatrix;
    return rules;
}

// With lastMatch the loop runs through the whole list and keeps overwriting the result; without it
// the first hit ends the search. The two differ only when several nodes share a UID. Null means
// that no node has the UID.
const LevelNode* CLevelMap::FindCloneSource(const LevelNode& clone, bool lastMatch) const {
    const LevelNode* found = nullptr;
    for (const LevelNode& node : m_nodes) {
        if (node.uid != clone.cloneSource) continue;
        found = &node;
        if (!lastMatch) break;
    }
    return found;
}

// Only one step is followed: if the source is itself a clone, that clone is returned and not its
// own source.
const LevelNode& CLevelMap::SourceOf(const LevelNode& node) const {
    const LevelNode* source = node.cloneSource != -1 ? FindCloneSource(node, false) : nullptr;
    return source ? *source : node;
}

void CLevelMap::RenderModels() {
    if (m_modelBackground && g_pGameCamera) {
        // Moving the model to the eye before each draw keeps it at the same distance however far
        // the camera travels.
        m_modelBackground->SetPosition(*g_pGameCamera->GetPosition());
        m_modelBackground->Update(kModelBackgroundStep);
        m_modelBackground->Render(framework::GetDevice());
    }
    if (EditorModeFlag) RenderNodeModels();
    if (!g_pSystemManager) return;
    for (int32_t i = 0; i < g_pSystemManager->GetCount(); ++i) {
        // The cast gives null for systems of other types, which are then skipped.
        const auto* spline = dynamic_cast<const Spline*>(g_pSystemManager->GetSystem(i));
        if (spline && spline->IsRenderedInGame()) spline->DrawPath();
    }
}

void CLevelMap::RenderNodeModels() {
    gfx::Device* device = framework::GetDevice();
    m_nodeCount = static_cast<int32_t>(m_nodes.size());
    for (int32_t i = 0; i < m_nodeCount; ++i) {
        LevelNode& node = m_nodes[i];
        if (node.kind == static_cast<int32_t>(LevelNodeKind::NPCGenerator)) continue;
        uint32_t savedFill = gfx::kFillSolid;
        // The fill mode is read before it is changed, so that the line at the end of the loop body
        // can put it back. For a node that is not selected savedFill stays solid.
        if (device && (i == m_selectedNode || m_selectedNode == kAllNodesSelected)) {
            device->GetRenderState(gfx::RenderState::FillMode, &savedFill);
            device->SetRenderState(gfx::RenderState::FillMode, gfx::kFillWireframe);
        }
        // A clone whose source exists uses the source's model, even when that is null, and is then
        // not drawn. Its own model is the fallback only when no node has the named UID.
        const LevelNode* source = node.cloneSource != -1 ? FindCloneSource(node, false) : nullptr;
        CSkinnedModel* model = source ? source->model : node.model;
        if (model && !node.hasRuntimeEntity) {
            // Clones share one model instance with their source, so the placement has to be
            // written again before each draw.
            model->SetPosition(node.position);
            model->SetRotation(node.rotation);
            model->SetScale(node.scale);
            // A model out of view is neither updated nor drawn, so its animation waits until it is
            // visible. Without a camera there is no culling.
            if (!g_pGameCamera || g_pGameCamera->IsSphereVisible(node.position, model->GetBoundingRadius())) {
                model->Update(GetFrameTime());
                model->Render(device);
            }
        }
        if (device && m_selectedNode != -1) device->SetRenderState(gfx::RenderState::FillMode, savedFill);
    }
}

void CLevelMap::RenderNodeSprites() {
    for (LevelNode& node : m_nodes) {
        const CModelInfo* info = node.modelInfo;
        if (node.cloneSource != -1) {
            // The last node with the UID is used here, while the model pass takes the first.
            const LevelNode* source = FindCloneSource(node, true);
            if (source) info = source->modelInfo;
        }
        // The sprite is the node's own, but the billboard flag comes from the source's information
        // when the node is a clone. Flat sprites are left for RenderFlatNodeSprites.
        if (!node.sprite || !info || !(info->m_spriteFlags & kBillboardSpriteFlag) || node.hasRuntimeEntity) continue;
        node.sprite->SetPosition(node.position.x, node.position.y, node.position.z, kSpriteSpaceWorld);
        node.sprite->SetRotation(node.rotation.z);
        node.sprite->SetScale(node.scale.x, node.scale.y);
        node.sprite->SetBillboard(true);
        node.sprite->Render();
    }
}
