/*
 * Builds a level's background from its settings, one helper for each part, and stores most of the
 * results in the level itself. CreateLevelBackground first releases the level's earlier objects
 * and unbinds the sky box, then runs the helpers in turn. Each helper tests its own manager and
 * its own setting and returns quietly when either is lacking, so one absent part does not stop the
 * next. The video player and the clear colour are globals, not part of the level.
 */
#include "flow/level/level_background.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string_view>
#include <thread>

#include "basics/error_context.h"
#include "engine/graphics/graphics_globals.h"
#include "engine/graphics/sprite.h"
#include "engine/graphics/sprite_frame.h"
#include "engine/graphics/sprite_manager.h"
#include "engine/graphics/texture_manager.h"
#include "engine/model_info/model_info_globals.h"
#include "engine/model_info/model_info_manager.h"
#include "engine/models/mesh_cache.h"
#include "engine/models/models_globals.h"
#include "engine/models/skinned_model.h"
#include "engine/render/render_globals.h"
#include "engine/render/sky_box_binding.h"
#include "engine/video/video_globals.h"
#include "engine/video/video_texture.h"
#include "game/definitions/entity_library.h"
#include "game/definitions/entity_template.h"
#include "game/game_globals.h"
#include "game/level/level_map.h"
#include "platform/framework/device_creation.h"
#include "platform/os/case_fold.h"
#include "platform/os/saturating_cast.h"

ZOVK_TRACE_SOURCE("newleveleditor");

namespace {

constexpr int32_t kLayerSpriteGroup = 1;
constexpr int32_t kModelTextureMipLevels = 1;
constexpr float kPictureDepth = 0.999f;
constexpr float kGeneratedDepth = 0.999999f;
constexpr int32_t kVideoFrameWaits = 11;
constexpr int32_t kMaxGeneratedCopies = 4096;

// Settings spell "no file" either as an empty name or as "none" in any mix of case.
bool NamesAFile(std::u16string_view name) { return !name.empty() && os::ToLowerSimple(name) != u"none"; }

void CreateSkyBox(CLevelMap& level) {
    if (!g_pTextureManager || !NamesAFile(level.m_settings.cubeMapName)) return;
    level.m_cubeMap = g_pTextureManager->CreateCubeFromFile(level.m_settings.cubeMapName);
    BindSkyBox(level.m_cubeMap);
}

void CreateModelBackground(CLevelMap& level) {
    const int32_t templateId = level.m_settings.modelBackgroundTemplate;
    if (templateId < 0 || !g_pEntityLibrary) return;
    EntityTemplate& source = g_pEntityLibrary->GetTemplate(templateId);
    // A template with a model file is shown as a model, and its sprite is considered only when it
    // names no file. The return below holds even if the model fails to load, so the sprite does
    // not stand in for it.
    if (std::u16string_view(source.m_modelFileName) != u"None" && source.m_modelFileName[0] != u'\0') {
        if (g_pModelInfoManager)
            level.m_modelBackgroundInfo = g_pModelInfoManager->CreateCopy(source.m_modelInfo.get());
        if (g_pMeshCache)
            level.m_modelBackground = g_pMeshCache->LoadModelFile(source.m_modelFileName, kModelTextureMipLevels);
        // The model gets the copy made for this level, not the template's own information, so the
        // template's stays separate.
        if (level.m_modelBackground) level.m_modelBackground->m_modelInfo = level.m_modelBackgroundInfo;
        return;
    }
    if (source.m_spriteId < 0 || !g_pSpriteManager) return;
    level.m_modelBackgroundSprite = g_pSpriteManager->CreateSprite(source.m_spriteGroup, source.m_spriteId);
    if (level.m_modelBackgroundSprite) {
        level.m_modelBackgroundSprite->SetPosition(0.0f, 0.0f, kPictureDepth, kSpriteSpaceScreen);
    }
}

void CreateSpriteLayers(CLevelMap& level) {
    // The count comes from the settings and is limited to the size of the level's layer arrays.
    const int32_t count = std::min(level.m_settings.spriteLayerCount, kBackgroundLayerCount);
    for (int32_t layer = 0; layer < count && g_pSpriteManager; ++layer) {
        const int32_t spriteId = level.m_settings.spriteLayerSprite[layer];
        // A negative id means no sprite for this layer; the loop goes on, so later layers are
        // still made.
        if (spriteId < 0) continue;
        CSprite* sprite = g_pSpriteManager->CreateSprite(kLayerSpriteGroup, spriteId);
        if (!sprite) continue;
        level.m_spriteLayerSprites[layer] = sprite;
        level.SortBackgroundLayers();
    }
}

void OpenVideo(const CLevelMap& level) {
    if (!g_pVideoTexture || !NamesAFile(level.m_settings.videoName)) return;
    CVideoTexture& video = *g_pVideoTexture;
    video.Open(level.m_settings.videoName, false);
    video.Play();
    // Starts from the middle of the video: one of 300 frames is sought to frame 150.
    video.SeekToFrame(video.GetFrameCount() / 2);
    // Blocks the calling thread until a frame is ready, but for no more than 11 waits of at least
    // 10 ms each, about 110 ms in all. A video that never delivers a frame therefore cannot hang
    // the level's preparation.
    for (int32_t wait = 0; wait < kVideoFrameWaits; ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        video.Update();
        if (video.IsFrameReady()) break;
    }
    // The player places its picture from these at every draw.
    video.Position = CVector3(0.0f, 0.0f, kPictureDepth);
    video.Scale = CVector2(1.0f, 1.0f);
    video.Rotation = 0.0f;
    video.Update();
}

// The copies cover a region twice the screen's size, centred on it.
void ScatterLayer(CLevelMap& level, int32_t layer) {
    const gfx::SurfaceDesc buffer = framework::GetBackBufferSurfaceDesc();
    const float width = static_cast<float>(buffer.width);
    const float height = static_cast<float>(buffer.height);
    std::vector<CVector3>& positions = level.m_generatedLayerPositions[layer];
    // Positions of an earlier scatter are dropped first, or the copies would add up.
    positions.clear();
    // The density comes from the level file: a huge one must not ask for billions of copies.
    const int32_t copies =
        std::min(os::TruncateToInt32(level.m_settings.generatedLayerDensity[layer] * 4.0f), kMaxGeneratedCopies);
    for (int32_t i = 0; i < copies; ++i) {
        // Over the generator's own range: a fixed 32767 would throw copies far off the screen
        // where RAND_MAX is larger.
        const float r1 = static_cast<float>(std::rand()) / static_cast<float>(RAND_MAX);
        const float r2 = static_cast<float>(std::rand()) / static_cast<float>(RAND_MAX);
        // With r2 from 0 to 1 and a width of 1920, x runs from -960 to 2880, half a screen beyond
        // either edge; y does the same with the height.
        positions.push_back({2.0f * r2 * width - 0.5f * width, 2.0f * r1 * height - 0.5f * height, kGeneratedDepth});
    }
}

void CreateGeneratedLayers(CLevelMap& level) {
    const int32_t count = std::min(level.m_settings.generatedLayerCount, kBackgroundLayerCount);
    // Every layer takes the first layer's scale.
    const CVector3& scale = level.m_settings.generatedLayerScale[0];
    for (int32_t layer = 0; layer < count; ++layer) {
        const int32_t spriteId = level.m_settings.generatedLayerSprite[layer];
        if (spriteId < 0) continue;
        CSprite* sprite = g_pSpriteManager ? g_pSpriteManager->CreateSprite(kLayerSpriteGroup, spriteId) : nullptr;
        if (sprite) sprite->SetScale(scale.x, scale.y);
        // Stored even when null, and the positions are still made, so the sprite and position
        // entries of a layer are both rewritten.
        level.m_generatedLayerSprites[layer] = sprite;
        ScatterLayer(level, layer);
    }
}

}  // namespace

void CreateLevelBackground(CLevelMap* level) {
    ZOVK_TRACE_AUTO("CNewLevelEditor::CreateBackground");
    if (!level) return;
    // Must come before the early return below: in the editor with the background hidden, the level
    // then ends up with none instead of keeping the old one.
    level->ReleaseBackground();
    UnbindSkyBox();
    if (EditorModeFlag && !level->m_settings.showBackgroundInEditor) return;
    CreateSkyBox(*level);
    CreateModelBackground(*level);
    CreateSpriteLayers(*level);
    std::copy(std::begin(level->m_settings.backgroundColour), std::end(level->m_settings.backgroundColour),
              BackgroundColour);
    OpenVideo(*level);
    CreateGeneratedLayers(*level);
    // CreateGeneratedLayers does not sort by itself, so the order is settled once more after it.
    level->SortBackgroundLayers();
}
