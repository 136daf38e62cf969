/*
 * Draws a level's background: sprite layers, the video, generated layers, and then the node
 * sprites that lie flat in the world. SortBackgroundLayers must run first, because the order lists
 * it fills decide which layers are drawn at all, and it sets the base positions and clears the
 * offsets that RenderSpriteLayer works from. Each layer is drawn at its present place and then
 * advanced by the frame time, so a movement shows on the next run. Sprite layers keep their motion
 * in the offset and angle arrays, while generated layers move their stored positions directly.
 */
#include <algorithm>
#include <numeric>
#include <string_view>

#include "basics/frame_time.h"
#include "basics/vector3.h"
#include "engine/graphics/graphics_globals.h"
#include "engine/graphics/sprite.h"
#include "engine/graphics/sprite_frame.h"
#include "engine/model_info/model_info.h"
#include "engine/render/render_globals.h"
#include "engine/video/video_globals.h"
#include "engine/video/video_texture.h"
#include "game/entities/entity.h"
#include "game/entities/entity_kind.h"
#include "game/entities/entity_manager.h"
#include "game/game_globals.h"
#include "game/level/background_layer_motion.h"
#include "game/level/level_map.h"
#include "platform/framework/device_creation.h"
#include "platform/os/case_fold.h"

namespace {

constexpr float kLayerDepth = 1.0f;
constexpr float kVideoTargetDepth = 0.99f;

struct BufferSize {
    float width = 0.0f;
    float height = 0.0f;
};

BufferSize CurrentBufferSize() {
    const gfx::SurfaceDesc desc = framework::GetBackBufferSurfaceDesc();
    return {static_cast<float>(desc.width), static_cast<float>(desc.height)};
}

// The count is clamped to 0 to 8, so the indices always fit the layer arrays. Equal depths keep
// their index order: depths 0.5, 0.9, 0.5 with a count of 3 give 1, 0, 2.
std::vector<int32_t> OrderByDepth(const LayerFloats& depth, int32_t count) {
    std::vector<int32_t> order(static_cast<size_t>(std::clamp(count, 0, kBackgroundLayerCount)));
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&depth](int32_t a, int32_t b) { return depth[a] > depth[b]; });
    return order;
}

// Without an entity manager or a player the direction is zero, which makes a layer with
// ScrollPlayerDirection stand still.
LayerDirection PlayerUp() {
    if (!g_pEntityManager) return {};
    const CEntity* player = g_pEntityManager->FindEntityOfKind(KindNumber(EntityKind::Player), false, -1);
    if (!player) return {};
    const CVector3 up = player->GetRotation().UpFromAngles();
    return {up.x, up.y};
}

bool IsTurning(int32_t movement) {
    return movement == static_cast<int32_t>(LayerMovement::RotateClockwise) ||
           movement == static_cast<int32_t>(LayerMovement::RotateCounterClockwise);
}

}  // namespace

void CLevelMap::SortBackgroundLayers() {
    // All eight slots are reset whatever the layer counts say; the counts limit only the order
    // lists below.
    for (int32_t i = 0; i < kBackgroundLayerCount; ++i) {
        m_layerOffsetX[i] = m_layerOffsetY[i] = m_layerAngle[i] = 0.0f;
        if (m_spriteLayerSprites[i]) m_spriteLayerSprites[i]->SetPosition(0.0f, 0.0f, kLayerDepth, kSpriteSpaceScreen);
    }
    m_spriteLayerOrder = OrderByDepth(m_settings.spriteLayerDepth, m_settings.spriteLayerCount);
    m_generatedLayerOrder = OrderByDepth(m_settings.generatedLayerDepth, m_settings.generatedLayerCount);
}

bool CLevelMap::ShowsBackground() const { return !EditorModeFlag || m_settings.showBackgroundInEditor != 0; }

void CLevelMap::RenderBackgroundLayers() {
    if (ShowsBackground()) {
        for (int32_t layer : m_spriteLayerOrder) RenderSpriteLayer(layer);
        RenderBackgroundVideo();
        for (int32_t layer : m_generatedLayerOrder) RenderGeneratedLayer(layer);
    }
    // Outside the condition on purpose of order and visibility: node sprites come last and are
    // drawn even when the editor hides the background.
    RenderFlatNodeSprites();
}

// Draws the layer scaled to cover the buffer, adds a second copy for the four fixed scroll
// directions, then advances its offset and angle. The sprite's own position serves as the base and
// has to be the same on leaving as on entering.
void CLevelMap::RenderSpriteLayer(int32_t layer) {
    CSprite* sprite = m_spriteLayerSprites[layer];
    const float fw = sprite ? static_cast<float>(sprite->GetFrameWidth()) : 0.0f;
    const float fh = sprite ? static_cast<float>(sprite->GetFrameHeight()) : 0.0f;
    // A sprite without frames has no size to cover the screen with.
    if (fw <= 0.0f || fh <= 0.0f) return;
    const BufferSize buffer = CurrentBufferSize();
    const int32_t movement = m_settings.spriteLayerMovement[layer];
    const float px = sprite->GetX(), py = sprite->GetY(), pz = sprite->GetZ();

    float angle = m_settings.spriteLayerRotation[layer].z;
    // The stored angle is the sum of time times speed, scaled by 0.01 here: speed 50 for 2 seconds
    // stores 100 and turns the layer by 1.0.
    if (movement == static_cast<int32_t>(LayerMovement::RotateClockwise)) angle += m_layerAngle[layer] * 0.01f;
    if (movement == static_cast<int32_t>(LayerMovement::RotateCounterClockwise)) angle -= m_layerAngle[layer] * 0.01f;
    const LayerCover cover = CoverScale(movement, fw, fh, buffer.width, buffer.height);
    sprite->SetScale(cover.x, cover.y);
    sprite->SetRotation(angle);

    // Codes 3 and 4 scroll vertically and 1 and 2 horizontally, so an axis the layer does not
    // scroll along is centred. A stretched axis is centred too.
    const bool centreX = movement == 0 || movement == 3 || movement == 4 || cover.x > 1.0f;
    const bool centreY = movement == 0 || movement == 1 || movement == 2 || cover.y > 1.0f;
    // With a base of 0, a frame 512 wide and a buffer 1280 wide, this gives 0 - (256 - 640) = 384,
    // which puts the middle of the unscaled frame at 640, the middle of the buffer.
    const float x0 = centreX ? px - (fw * 0.5f - buffer.width * 0.5f) : px;
    const float y0 = centreY ? py - (fh * 0.5f - buffer.height * 0.5f) : py;
    const LayerDirection direction = MovementDirection(movement, PlayerUp());
    // The span is the scaled frame size, so wrapping moves the layer by exactly one picture. The
    // call may change the stored offset.
    const float x = ScrollAlong(x0, direction.x, fw * cover.x, m_layerOffsetX[layer]);
    const float y = ScrollAlong(y0, direction.y, fh * cover.y, m_layerOffsetY[layer]);

    const auto draw = [&](float atX, float atY) {
        sprite->SetPosition(atX, atY, pz, kSpriteSpaceScreen);
        sprite->SetBillboard(false);
        // This tests the layer's index, not its place in the depth order: index 0 goes to sprite
        // layer 0 and the others to 1.
        sprite->SetLayer(layer > 0 ? 1 : 0);
        sprite->Render();
    };
    draw(x, y);
    // For the scrolls below this equals the span given to ScrollAlong: 512 * 2.5 = 1280 is the
    // buffer width when stretched, and the plain frame width when the scale is 1. The copy
    // therefore joins the first picture without a gap.
    const float seamWidth = cover.x > 1.0f ? buffer.width : fw;
    const float seamHeight = cover.y > 1.0f ? buffer.height : fh;
    switch (static_cast<LayerMovement>(movement)) {
        case LayerMovement::ScrollLeft:
            // The copy follows on the side the layer is leaving: after a move of 100 to the left,
            // it fills the 100 that opened on the right.
            draw(x + seamWidth, y);
            break;
        case LayerMovement::ScrollRight:
            draw(x - seamWidth, y);
            break;
        case LayerMovement::ScrollUp:
            draw(x, y + seamHeight);
            break;
        case LayerMovement::ScrollDown:
            draw(x, y - seamHeight);
            break;
        default:
            break;
    }

    // Advancing after the draw leaves wrapping to the next ScrollAlong call. The angle grows for
    // every moving layer, but only the two rotations read it.
    if (movement > 0) {
        const float t = GetFrameTime();
        const float speed = m_settings.spriteLayerSpeed[layer];
        m_layerOffsetX[layer] += t * direction.x * speed;
        m_layerOffsetY[layer] += t * direction.y * speed;
        m_layerAngle[layer] += t * speed;
    }
    // Without this the scrolled position would become the next base and the offset would be added
    // again on each run.
    sprite->SetPosition(px, py, pz, kSpriteSpaceScreen);
}

// The player draws only in the screen pass of layer 1, so the clip moves on there, once a
// frame, and not once for every pass that draws sprites.
void CLevelMap::RenderBackgroundVideo() {
    const std::u16string_view name = m_settings.videoName;
    // An empty name and "none" in any letter case both mean that the level has no video.
    if (!g_pVideoTexture || name.empty() || os::ToLowerSimple(name) == u"none") return;
    if (CurrentSpriteLayer != 1 || CurrentSpriteSpace != kSpriteSpaceScreen) return;
    CVideoTexture& video = *g_pVideoTexture;
    const float width = static_cast<float>(video.GetWidth());
    const float height = static_cast<float>(video.GetHeight());
    if (width <= 0.0f || height <= 0.0f) return;
    // The level target is the fixed-size picture the pass draws into.
    const BufferSize area =
        LevelTargetPass ? BufferSize{static_cast<float>(LevelTargetWidth), static_cast<float>(LevelTargetHeight)}
                        : CurrentBufferSize();
    // The centring below overwrites the position, so it is kept and put back after drawing;
    // otherwise the shift would add up from frame to frame.
    const CVector3 placed = video.Position;
    // A 640 by 360 video in a 1280 by 720 area gets scale 2 on both axes, and its position moves
    // by 320 and 180.
    video.Scale = CVector2(area.width / width, area.height / height);
    video.Position = CVector3(placed.x - (width * 0.5f - area.width * 0.5f),
                              placed.y - (height * 0.5f - area.height * 0.5f),
                              LevelTargetPass ? kVideoTargetDepth : placed.z);
    // In the editor the clip is drawn but does not advance.
    if (!EditorModeFlag && SceneCleared) video.Update();
    video.Draw();
    video.Position = placed;
}

// One sprite is drawn once for each stored position. The positions are changed through the
// reference, so the movement carries over to the next frame, and a copy that leaves the region is
// moved rather than removed.
void CLevelMap::RenderGeneratedLayer(int32_t layer) {
    CSprite* sprite = m_generatedLayerSprites[layer];
    if (!sprite) return;
    const BufferSize buffer = CurrentBufferSize();
    const float step = GetFrameTime() * m_settings.generatedLayerSpeed[layer];
    const int32_t movement = m_settings.generatedLayerMovement[layer];
    // Turning layers get a zero direction, so their copies stay in place.
    const LayerDirection direction = IsTurning(movement) ? LayerDirection{} : MovementDirection(movement, PlayerUp());
    for (CVector3& p : m_generatedLayerPositions[layer]) {
        sprite->SetPosition(p.x, p.y, p.z, kSpriteSpaceScreen);
        sprite->SetBillboard(false);
        sprite->SetLayer(1);
        sprite->Render();
        p.x = WrapAcross(p.x + direction.x * step, buffer.width);
        p.y = WrapAcross(p.y + direction.y * step, buffer.height);
    }
}

// Billboard node sprites are drawn with the effects; these lie flat in the world.
void CLevelMap::RenderFlatNodeSprites() {
    m_nodeCount = static_cast<int32_t>(m_nodes.size());
    for (LevelNode& node : m_nodes) {
        const CModelInfo* info = node.modelInfo;
        if (node.cloneSource != -1) {
            // The first node with the UID supplies the information, unlike in RenderNodeSprites,
            // which takes the last.
            const LevelNode* source = FindCloneSource(node, false);
            info = source ? source->modelInfo : node.modelInfo;
        }
        // The flag test is the reverse of the one in RenderNodeSprites, so a node that is not a
        // clone has its sprite drawn by just one of the two.
        if (!node.sprite || !info || (info->m_spriteFlags & kBillboardSpriteFlag) || node.hasRuntimeEntity) continue;
        if (node.kind == static_cast<int32_t>(LevelNodeKind::NPCGenerator)) continue;
        node.sprite->SetPosition(node.position.x, node.position.y, node.position.z, kSpriteSpaceWorld);
        node.sprite->SetRotation(node.rotation.z);
        node.sprite->SetScale(node.scale.x, node.scale.y);
        node.sprite->SetBillboard(false);
        node.sprite->Render();
    }
}
