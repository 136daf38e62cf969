#pragma once
// The model-information tests' surroundings: the logs captured in a temporary folder and
// the shared effect table empty, filled from ".fx" files the tests write. The texture
// fixture adds a device, a base game whose folders are the temporary folder and a texture
// manager, so that texture parameters load real files.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "basics/asset_folders.h"
#include "basics/data/binary_reader.h"
#include "engine/graphics/graphics_globals.h"
#include "engine/graphics/texture_manager.h"
#include "engine/model_info/model_info_globals.h"
#include "engine/model_info/shared_effect_table.h"
#include "platform/framework/device_creation.h"
#include "platform/framework/init.h"
#include "platform/gfx/effect/effect.h"
#include "platform/os/text.h"
#include "tests/basics/log_fixture.h"
#include "tests/platform/framework/framework_fixture.h"
#include "tests/support/binary_writer.h"
#include "tests/support/dds_writer.h"
#include "tests/support/image_writer.h"

namespace zovk::test {

class ModelInfoTest : public LogFixture {
protected:
    // Writes the text as "fx/<name>" and reads it into the table at the 1-based position.
    gfx::Effect* AddSharedEffect(int32_t position, std::u16string_view name, std::string_view text) {
        const std::string file = "fx/" + os::Utf16ToUtf8(name);
        folder.Write(file, text);
        SharedEffect& entry = g_SharedEffects[position - 1];
        std::copy(name.begin(), name.end(), entry.m_fileName);
        entry.m_fileName[name.size()] = u'\0';
        std::string errors;
        const std::u16string path = folder.Wide(u"fx\\" + std::u16string(name));
        EXPECT_EQ(gfx::CreateEffectFromFile(nullptr, path, entry.m_effect, &errors), os::S_OK) << errors;
        entry.m_masks = GetEffectAutoParameterFlags(entry.m_effect.get());
        return entry.m_effect.get();
    }

    static CBinaryReader Reader(const testsupport::BinaryWriter& writer) { return CBinaryReader(writer.Data()); }
};

class TextureTest : public ModelInfoTest {
protected:
    TextureTest() : m_driver("SDL_VIDEODRIVER", "offscreen") {}

    void SetUp() override {
        ModelInfoTest::SetUp();
        ASSERT_EQ(framework::CreateDevice(0, true, 64, 64, {}, {}), os::S_OK);
        SetAssetFolders(folder.Wide().c_str(), folder.Wide().c_str(), folder.Wide().c_str());
        g_pTextureManager = new CTextureManager;
    }
    void TearDown() override {
        delete g_pTextureManager;
        framework::Shutdown();
        ModelInfoTest::TearDown();
    }

    // A small image as "textures/<name>".
    void WriteTexture(const std::string& name) const {
        const std::vector<uint8_t> pixels = testsupport::SolidPixels(4, 4, {9, 8, 7, 255});
        const std::vector<uint8_t> png = testsupport::EncodeImage(testsupport::ImageKind::Png, 4, 4, 4, pixels);
        folder.Write("textures/" + name, std::string_view(reinterpret_cast<const char*>(png.data()), png.size()));
    }

    // A 4 x 4 cube map as "textures/<name>".
    void WriteCubeTexture(const std::string& name) const {
        const std::vector<uint8_t> faces(6 * 4 * 4 * 4, 0x40);
        std::filesystem::create_directories(folder.Path() / "textures");
        testsupport::DdsWriter(4, 4).Masks(32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000).Cube().Surface(faces).WriteToFile(
            folder.Path() / "textures", name);
    }

private:
    ScopedEnvironment m_driver;
};

}  // namespace zovk::test
