#pragma once
// A texture manager and a base game whose project, data and program folders lie in a fresh
// temporary folder, over a device made by the framework on SDL's offscreen driver (the null
// device unless MakeDevice says otherwise), with the logs captured.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "basics/asset_folders.h"
#include "engine/engine_globals_reset.h"
#include "engine/graphics/graphics_globals.h"
#include "engine/graphics/texture_manager.h"
#include "platform/framework/device_creation.h"
#include "platform/framework/framework_log.h"
#include "platform/framework/init.h"
#include "platform/gfx/null/null_device.h"
#include "tests/basics/log_fixture.h"
#include "tests/platform/framework/framework_fixture.h"
#include "tests/support/image_writer.h"

namespace zovk::test {

class GraphicsFixture : public LogFixture {
protected:
    GraphicsFixture() : m_driver("SDL_VIDEODRIVER", "offscreen") {}

    void SetUp() override {
        LogFixture::SetUp();
        framework::SetLogSink([](const char*) {});
        SetAssetFolders(folder.Wide(u"project").c_str(), folder.Wide(u"data").c_str(),
                        folder.Wide(u"program").c_str());
        g_pErrorLog = new CErrorLog;
        g_pTextureManager = new CTextureManager;
        MakeDevice();
    }

    // A 64 x 64 windowed device of the framework's graphics system.
    virtual void MakeDevice() { ASSERT_EQ(framework::CreateDevice(0, true, 64, 64, {}, {}), os::S_OK); }

    void TearDown() override {
        delete g_pTextureManager;
        delete g_pErrorLog;
        ResetEngineGlobals();
        if (const auto* null = dynamic_cast<const gfx::NullDevice*>(framework::GetDevice())) {
            EXPECT_EQ(null->GetLiveResources().live, 0u) << "every texture was released";
        }
        framework::Shutdown();
        framework::SetLogSink(nullptr);
        LogFixture::TearDown();
    }

    static gfx::NullDevice& Null() { return dynamic_cast<gfx::NullDevice&>(*framework::GetDevice()); }

    // Writes <place>/textures/<name>; place is "project", "data" or "program".
    void WriteTexture(const std::string& place, const std::string& name, const std::vector<uint8_t>& bytes) const {
        folder.Write(place + "/textures/" + name, std::string(bytes.begin(), bytes.end()));
    }

    // A small PNG of one colour (r, g, b, a).
    static std::vector<uint8_t> Png(int width, int height, std::vector<uint8_t> rgba = {255, 0, 0, 255}) {
        return testsupport::EncodeImage(testsupport::ImageKind::Png, width, height, 4,
                                        testsupport::SolidPixels(width, height, std::move(rgba)));
    }

private:
    ScopedEnvironment m_driver;
};

}  // namespace zovk::test
