#pragma once
// The graphics fixture with the device's sprite batch as the shared sprite, a sprite
// manager, the camera and sprite-pass globals at their start, and writers for sheets and
// solid textures in the project folder.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/graphics/graphics_globals.h"
#include "engine/graphics/sprite_manager.h"
#include "platform/gfx/null/null_sprite.h"
#include "tests/engine/graphics/graphics_fixture.h"
#include "tests/support/sprite_sheet_writer.h"

namespace zovk::test {

class SpriteFixture : public GraphicsFixture {
protected:
    void SetUp() override {
        GraphicsFixture::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        ASSERT_EQ(framework::GetDevice()->CreateSprite(&g_pSharedSprite), os::S_OK);
        manager = std::make_unique<CSpriteManager>();
        CameraEye = CVector3(0.0f, 0.0f, -10.0f);
    }

    void TearDown() override {
        if (manager) {
            for (int32_t group = 0; group < kSpriteLibraryGroupCount; ++group) manager->UnloadLibraryGroup(group);
        }
        manager.reset();
        gfx::ReleaseAndClear(g_pSharedSprite);
        GraphicsFixture::TearDown();
    }

    static gfx::NullSprite& SharedSprite() { return dynamic_cast<gfx::NullSprite&>(*g_pSharedSprite); }

    // <place>/<name>; place is "project" or "program".
    void WriteSheet(const std::string& place, const std::string& name, const testsupport::SpriteSheet& sheet) const {
        const std::vector<uint8_t> bytes = sheet.Bytes();
        folder.Write(place + "/" + name, std::string(bytes.begin(), bytes.end()));
    }

    // A PNG of one colour in the project's textures folder.
    void WriteSolidTexture(const std::string& name, int width, int height, std::vector<uint8_t> rgba) const {
        WriteTexture("project", name, Png(width, height, std::move(rgba)));
    }

    std::unique_ptr<CSpriteManager> manager;
};

}  // namespace zovk::test
