/*
 * Makes and releases the device objects held in g_FrameResources. The shadow map and text sprite
 * are rebuilt by the Create functions on a device reset and dropped by ReleaseFrameTargets, while
 * the effects stay until ReleaseFrameResources. Each Create function releases the old object
 * first, so repeating it does not leak. The sky-box vertices are plain memory and need no device.
 */
#include "main/frame_resources.h"

#include <string>

#include "basics/asset_folders.h"
#include "basics/logging.h"
#include "engine/render/effect_file.h"
#include "engine/render/render_globals.h"
#include "main/entry_globals.h"
#include "platform/gfx/draw2d/sprite.h"
#include "platform/os/printable_name.h"
#include "platform/os/text.h"

std::unique_ptr<gfx::Effect> LoadProgramEffect(gfx::Device& device, const char16_t* name, const char* failureMessage) {
    const std::u16string path = os::FormatWide(u"%sfx\\%s", AssetFolderPath(AssetFolder::Program), name);
    std::unique_ptr<gfx::Effect> effect;
    if (os::Failed(CreateEffectFromFileLogged(&device, path, effect))) {
        std::string message(failureMessage);
        // Drops one trailing newline so that the path stays on the same log line: "Bad.\n" is
        // logged as "Error: Bad. (path)".
        if (!message.empty() && message.back() == '\n') message.pop_back();
        LogSystemMessage("Error: %s (%s)\n", message.c_str(), os::Utf16ToUtf8(os::PrintableName(path)).c_str());
        return nullptr;
    }
    return effect;
}

// Stops at the first failure and returns its code; a texture already made stays in place until
// ReleaseFrameTargets or the next call.
os::Result CreateShadowMap(gfx::Device& device) {
    FrameRenderResources& frame = g_FrameResources;
    LogSystemMessage("OnResetDevice: Create ShadowMap Texture.\n");
    gfx::ReleaseAndClear(frame.shadowTexture);
    os::Result result = device.CreateTexture(kShadowMapSize, kShadowMapSize, 1, gfx::kUsageRenderTarget,
                                             gfx::Format::R32F, gfx::Pool::Default, &frame.shadowTexture);
    if (os::Failed(result)) return result;
    LogSystemMessage("OnResetDevice: Create ShadowMap Stencil.\n");
    gfx::ReleaseAndClear(frame.shadowDepthSurface);
    // Same size as the texture, so that the two can be bound together.
    result = device.CreateDepthStencilSurface(kShadowMapSize, kShadowMapSize,
                                              device.GetPresentParameters().autoDepthStencilFormat,
                                              &frame.shadowDepthSurface);
    if (os::Failed(result)) return result;
    LogSystemMessage("OnResetDevice: Create ShadowMap Projection.\n");
    // One radian of view; the aspect ratio of 1 matches the square map.
    frame.lightProjection = gfx::MatrixPerspectiveFovLH(1.0f, 1.0f, 0.01f, 100.0f);
    return os::S_OK;
}

os::Result CreateTextSprite(gfx::Device& device) {
    gfx::ReleaseAndClear(g_FrameResources.textSprite);
    return device.CreateSprite(&g_FrameResources.textSprite);
}

void ReleaseFrameTargets() {
    gfx::ReleaseAndClear(g_FrameResources.shadowDepthSurface);
    gfx::ReleaseAndClear(g_FrameResources.shadowTexture);
    gfx::ReleaseAndClear(g_FrameResources.textSprite);
}

// InitApp also calls this before any device exists, so it has to work while the pointers are still
// null.
void ReleaseFrameResources() {
    ReleaseFrameTargets();
    g_FrameResources.shadowEffect.reset();
    // Cleared before the owner destroys the effect, so the global is not left pointing at a freed
    // one.
    SkyBoxEffect = nullptr;
    g_FrameResources.skyBoxEffect.reset();
    // The frame only borrows the level target's texture record.
    g_FrameResources.levelTargetFrame.SetTexture(nullptr);
}

void SetUpSkyBoxVertices() {
    // Faces z = -1, y = 1, z = 1, x = -1, x = 1, y = -1, two triangles each.
    constexpr float kCorners[36][3] = {
        {1, 1, -1},  {-1, 1, -1}, {1, -1, -1}, {-1, 1, -1}, {-1, -1, -1}, {1, -1, -1},
        {1, 1, -1},  {1, 1, 1},   {-1, 1, -1}, {-1, 1, -1}, {1, 1, 1},    {-1, 1, 1},
        {-1, 1, 1},  {1, 1, 1},   {1, -1, 1},  {-1, 1, 1},  {1, -1, 1},   {-1, -1, 1},
        {-1, 1, -1}, {-1, 1, 1},  {-1, -1, 1}, {-1, 1, -1}, {-1, -1, 1},  {-1, -1, -1},
        {1, 1, -1},  {1, -1, -1}, {1, -1, 1},  {1, 1, -1},  {1, -1, 1},   {1, 1, 1},
        {-1, -1, -1}, {-1, -1, 1}, {1, -1, 1}, {-1, -1, -1}, {1, -1, 1},  {1, -1, -1},
    };
    // Fills 36 of the 40 slots, 12 triangles of 3 corners; the last four stay zero.
    for (size_t i = 0; i < 36; ++i) {
        g_FrameResources.skyBoxVertices[i] =
            SkyBoxVertex{kCorners[i][0], kCorners[i][1], kCorners[i][2], 1.0f, 0xFFFFFFFF, 0.0f, 0.0f};
    }
}
