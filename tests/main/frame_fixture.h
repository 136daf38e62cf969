#pragma once
// A device made through the framework with the player's device callbacks, the player's effect
// files beside it, and a base game whose render passes and sprite batches note what they
// see into one list of events.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/graphics/graphics_globals.h"
#include "engine/graphics/light.h"
#include "engine/graphics/light_manager.h"
#include "platform/gfx/draw2d/sprite.h"
#include "platform/gfx/null/null_device.h"
#include "platform/gfx/resources/ref_counted.h"
#include "tests/flow/game_fixture.h"

namespace zovk::test {

using Events = std::vector<std::string>;

// A batch that notes its begins and ends.
class RecordingSprite : public gfx::WithRefCount<gfx::Sprite> {
public:
    RecordingSprite(std::string name, Events& events) : m_name(std::move(name)), m_events(events) {}
    os::Result Begin(uint32_t flags) override;
    os::Result End() override;
    os::Result SetTransform(const gfx::Matrix&) override { return os::S_OK; }
    os::Result GetTransform(gfx::Matrix* transform) const override;
    os::Result SetWorldViewLH(const gfx::Matrix*, const gfx::Matrix*) override { return os::S_OK; }
    os::Result Draw(gfx::Texture*, const gfx::Rect*, const gfx::Vec3*, const gfx::Vec3*, uint32_t) override;
    os::Result OnLostDevice() override { return os::S_OK; }
    os::Result OnResetDevice() override { return os::S_OK; }

private:
    std::string m_name;
    Events& m_events;
};

// The base game's passes note "<pass> flags=<hex> layer=<n> space=<n> model=<n>".
class RecordingGame : public CBaseGame {
public:
    explicit RecordingGame(Events& events) : m_events(events) {}
    void RenderModels() override { Note("RenderModels"); }
    void RenderFlaggedModels() override { Note("RenderFlaggedModels"); }
    void RenderEffects() override { Note("RenderEffects"); }
    void RenderSpritesAndInterface() override { Note("RenderSpritesAndInterface"); }

    // Called in every pass after its note.
    std::function<void(const std::string& pass)> onPass;

private:
    void Note(const std::string& pass);
    Events& m_events;
};

class ShadowLight : public CLight {
public:
    void SetCastsShadow(bool casts) { m_castsShadow = casts ? 1 : 0; }
};

// Lights placed straight into slots, with their shadow mark.
class ShadowLightManager : public CLightManager {
public:
    CLight* Place(int32_t slot, int32_t kind, bool castsShadow);
};

class FrameFixture : public GameFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // The framework's device, made with the player's callbacks; the effects come from
    // programFolder (the player's own "fx" folder unless a test chose another).
    gfx::NullDevice& MakeDevice();
    // The shared sprite and the text sprite replaced by recording ones.
    void RecordSprites();
    // Events of the base game's passes and the sprites, from the next frame on.
    Events TakeEvents();

    static std::filesystem::path PlayerFolder();

    Events events;
    RecordingGame* game = nullptr;
    ShadowLightManager* lights = nullptr;
    std::u16string programFolder;

private:
    RecordingSprite* m_shared = nullptr;
    RecordingSprite* m_text = nullptr;
};

}  // namespace zovk::test
