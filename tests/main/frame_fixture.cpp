/*
 * Builds the stage for frame tests: a recording game, a light manager and a texture manager in the
 * globals, the device callbacks registered, and a null device on demand. Passes and sprites append
 * text to one shared event list, so their relative order within a frame is kept. A test may change
 * the program folder after SetUp, then calls MakeDevice, and only after that RecordSprites.
 */
#include "tests/main/frame_fixture.h"

#include "engine/graphics/texture_manager.h"
#include "engine/models/model_render_state.h"
#include "engine/models/models_globals.h"
#include "engine/render/post_process.h"
#include "engine/render/render_globals.h"
#include "main/device_callbacks.h"
#include "main/entry_globals.h"
#include "main/frame_resources.h"
#include "platform/framework/callbacks.h"
#include "platform/framework/device_creation.h"
#include "platform/os/text.h"

namespace zovk::test {

os::Result RecordingSprite::Begin(uint32_t flags) {
    m_events.push_back(m_name + ":begin " + os::FormatNarrow("0x%X", flags));
    return os::S_OK;
}

os::Result RecordingSprite::End() {
    m_events.push_back(m_name + ":end");
    return os::S_OK;
}

os::Result RecordingSprite::GetTransform(gfx::Matrix* transform) const {
    // Always the identity, since SetTransform drops the matrix it is given.
    if (transform) *transform = gfx::MatrixIdentity();
    return os::S_OK;
}

os::Result RecordingSprite::Draw(gfx::Texture*, const gfx::Rect*, const gfx::Vec3*, const gfx::Vec3*, uint32_t) {
    m_events.push_back(m_name + ":draw");
    return os::S_OK;
}

void RecordingGame::Note(const std::string& pass) {
    // The globals are read at the moment of the pass, which gives for example "RenderModels
    // flags=0x2 layer=0 space=0 model=0". The note precedes the hook, so whatever onPass changes
    // does not show in it.
    m_events.push_back(os::FormatNarrow("%s flags=0x%X layer=%d space=%d model=%d", pass.c_str(), RenderPassFlags,
                                        CurrentSpriteLayer, CurrentSpriteSpace, g_ModelRenderState.passNumber));
    if (onPass) onPass(pass);
}

CLight* ShadowLightManager::Place(int32_t slot, int32_t kind, bool castsShadow) {
    auto* light = new ShadowLight;
    light->Create(slot, 1, 1, 1, 1, kind, 100.0f, static_cast<int16_t>(slot), 0);
    light->SetSpotCone(1.0f, 0.25f, 0.4f);
    light->SetCastsShadow(castsShadow);
    // A light already in the slot is replaced and freed. The new one belongs to the manager;
    // callers may alter it but must not delete it. The slot is not range-checked.
    delete m_lights[slot];
    m_lights[slot] = light;
    m_usedMask[slot] = true;
    ++m_slotCount;
    return light;
}

std::filesystem::path FrameFixture::PlayerFolder() { return std::filesystem::path(ZOVK_PLAYER).parent_path(); }

void FrameFixture::SetUp() {
    GameFixture::SetUp();
    game = new RecordingGame(events);
    g_pBaseGame = game;
    programFolder = os::Utf8ToUtf16(PlayerFolder().string() + "/");
    lights = new ShadowLightManager;
    g_pLightManager = lights;
    g_pTextureManager = new CTextureManager;
    // The post-process chain is global, so it is emptied here and again in the teardown to keep
    // tests apart.
    ClearPostProcessChain();
    framework::SetCallbackDeviceCreated(OnCreateDevice);
    framework::SetCallbackDeviceReset(OnResetDevice);
    framework::SetCallbackDeviceLost(OnLostDevice);
    framework::SetCallbackDeviceDestroyed(OnDestroyDevice);
}

void FrameFixture::TearDown() {
    // The device goes first, while the managers its callbacks may use still exist.
    framework::Shutdown();
    ClearPostProcessChain();
    delete lights;
    delete g_pTextureManager;
    GameFixture::TearDown();
}

gfx::NullDevice& FrameFixture::MakeDevice() {
    // Set here and not in SetUp, so that a folder chosen by the test takes effect.
    game->SetProgramFolder(programFolder.c_str());
    const os::Result made = framework::CreateDevice(0, true, 64, 48, {}, {});
    EXPECT_EQ(made, os::S_OK) << SystemLog();
    auto* device = dynamic_cast<gfx::NullDevice*>(framework::GetDevice());
    // A reference cannot be null, so a missing device or one of another type ends the test with an
    // exception.
    if (device == nullptr) throw std::runtime_error("no null device");
    return *device;
}

void FrameFixture::RecordSprites() {
    // Device creation fills both pointers, so the old sprites are released before the recorders
    // take their place. A later loss releases the text recorder, and the reset makes an ordinary
    // sprite again.
    gfx::ReleaseAndClear(g_pSharedSprite);
    g_pSharedSprite = m_shared = new RecordingSprite("sprite", events);
    gfx::ReleaseAndClear(g_FrameResources.textSprite);
    g_FrameResources.textSprite = m_text = new RecordingSprite("text", events);
}

Events FrameFixture::TakeEvents() {
    Events taken;
    // Swapping empties the list in place; the recorders keep their reference to the same vector.
    taken.swap(events);
    return taken;
}

}  // namespace zovk::test
