/*
 * Checks the two functions given to CreateDevice: IsDeviceAcceptable, which turns down a device
 * and logs why, and ModifyDeviceSettings, which rewrites the vertex processing and the
 * presentation interval of the chosen one. Most tests call them directly over tables of cases; two
 * pass them through a real device creation to show that the framework heeds their answers.
 * Acceptance depends on the installed null graphics system as well as on the capabilities, so a
 * system has to be in place before the call. The settings tests pass capabilities by hand and need
 * none.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "flow/base_game.h"
#include "flow/flow_globals.h"
#include "main/device_choice.h"
#include "platform/framework/device_creation.h"
#include "platform/framework/main_loop_guards.h"
#include "platform/gfx/device/graphics_system.h"
#include "platform/gfx/device/present_parameters.h"
#include "platform/gfx/null/null_graphics_system.h"
#include "platform/gfx/resources/resource_usage.h"
#include "tests/flow/game_fixture.h"

namespace {

constexpr uint32_t kSoftware = gfx::kCreateSoftwareVertexProcessing;
constexpr uint32_t kHardware = gfx::kCreateHardwareVertexProcessing;
constexpr uint32_t kPure = gfx::kCreatePureDevice;
constexpr uint32_t kMixed = gfx::kCreateMixedVertexProcessing;

// Capabilities that pass without a log line. Vertex shader 1.1 and two blend matrices are also the
// lowest values tested that keep hardware processing: 1.0 or a single matrix falls back to
// software. Tests copy this and spoil one value at a time.
gfx::Caps GoodCaps() {
    gfx::Caps caps;
    caps.devCaps = gfx::kDevCapsHardwareTransformAndLight | gfx::kDevCapsPureDevice;
    caps.vertexShaderVersion = gfx::VertexShaderVersion(1, 1);
    caps.pixelShaderVersion = gfx::PixelShaderVersion(3, 0);
    caps.maxVertexBlendMatrices = 2;
    return caps;
}

// One format query the null graphics system answers with a refusal; usage, type and format are
// passed on together to RefuseFormat.
struct Refusal {
    uint32_t usage;
    gfx::ResourceType type;
    gfx::Format format;
};

class DeviceChoice : public zovk::test::GameFixture {
protected:
    // The null graphics system, refusing what it is told to.
    gfx::NullGraphicsSystem& InstallGraphics(const std::vector<Refusal>& refusals = {}) {
        auto graphics = std::make_unique<gfx::NullGraphicsSystem>();
        for (const Refusal& refusal : refusals) graphics->RefuseFormat(refusal.usage, refusal.type, refusal.format);
        // Taken before the move: the unique_ptr changes hands but the object stays where it is, so
        // the reference holds for as long as the framework keeps the system.
        gfx::NullGraphicsSystem& installed = *graphics;
        EXPECT_TRUE(framework::SetGraphicsSystem(std::move(graphics)));
        return installed;
    }
};

const Refusal kNoBlending{gfx::kUsageQueryPostPixelShaderBlending, gfx::ResourceType::Texture, gfx::Format::X8R8G8B8};
const Refusal kNoCubeTargets{gfx::kUsageRenderTarget, gfx::ResourceType::CubeTexture, gfx::Format::A8R8G8B8};

TEST_F(DeviceChoice, RefusesWhatTheGameCannotDrawWith) {
    const std::string blending = "Error: Backbuffer doesn't support alpha blending.\n  D3DERR_NOTAVAILABLE\n";
    const std::string cubes = "Error: 32 bit integers are not supported.\n  D3DERR_NOTAVAILABLE\n";
    const std::string noShader3 =
        "Warning: Pixel Shader 3.0 could not be found.  Attempting to use Pixel Shader 2.0 instead.\n";
    const std::string noShader2 = "Error: Pixel Shader 2.0 could not be found.  Aborting.\n";
    // The log column fixes the order of the checks as well as their results. In "neither",
    // blending, cube targets and the shader version would each fail, yet only the blending error
    // is logged, so the first error ends the checks. A shader below 3.0 merely warns, and one
    // below 2.0 adds the error after that warning.
    const struct {
        const char* name;
        std::vector<Refusal> refusals;
        uint32_t pixelShader;
        bool accepted;
        std::string log;
    } cases[] = {
        {"everything", {}, gfx::PixelShaderVersion(3, 0), true, ""},
        {"no blending", {kNoBlending}, gfx::PixelShaderVersion(3, 0), false, blending},
        {"no cube targets", {kNoCubeTargets}, gfx::PixelShaderVersion(3, 0), false, cubes},
        {"neither", {kNoBlending, kNoCubeTargets}, gfx::PixelShaderVersion(1, 1), false, blending},
        {"shader 2.0", {}, gfx::PixelShaderVersion(2, 0), true, noShader3},
        {"shader 2.b", {}, gfx::PixelShaderVersion(2, 1), true, noShader3},
        {"shader 1.4", {}, gfx::PixelShaderVersion(1, 4), false, noShader3 + noShader2},
        {"no shaders", {}, 0, false, noShader3 + noShader2},
        // Blending is asked of the back buffer's format, cube targets of cube textures only.
        {"A8R8G8B8 not blended",
         {{gfx::kUsageQueryPostPixelShaderBlending, gfx::ResourceType::Texture, gfx::Format::A8R8G8B8}},
         gfx::PixelShaderVersion(3, 0), true, ""},
        {"no flat targets",
         {{gfx::kUsageRenderTarget, gfx::ResourceType::Texture, gfx::Format::A8R8G8B8}},
         gfx::PixelShaderVersion(3, 0), true, ""},
    };
    for (const auto& c : cases) {
        framework::Shutdown();
        // The log is compared whole, so the lines of the previous case must not remain in it.
        std::filesystem::remove(folder.Path() / "SystemLog.txt");
        InstallGraphics(c.refusals);
        gfx::Caps caps = GoodCaps();
        caps.pixelShaderVersion = c.pixelShader;
        EXPECT_EQ(IsDeviceAcceptable(caps, gfx::Format::X8R8G8B8, gfx::Format::X8R8G8B8, true), c.accepted) << c.name;
        EXPECT_EQ(SystemLog(), c.log) << c.name;
    }
}

TEST_F(DeviceChoice, ADisplayFormatWithoutBlendingIsRefused) {
    InstallGraphics();
    // Nothing is refused by request and the capabilities are good, so the answer comes from the
    // first format alone: with X8R8G8B8 in its place the "everything" case above is accepted.
    EXPECT_FALSE(IsDeviceAcceptable(GoodCaps(), gfx::Format::A8R8G8B8, gfx::Format::X8R8G8B8, true));
}

TEST_F(DeviceChoice, RefusingEveryDeviceFailsTheDeviceCreation) {
    // The back buffer format cannot blend, so no candidate passes and the creation ends with an
    // error code, no device and the reason in the log.
    InstallGraphics({kNoBlending});
    EXPECT_EQ(framework::CreateDevice(0, true, 64, 64, IsDeviceAcceptable, ModifyDeviceSettings),
              os::D3DERR_NOTAVAILABLE);
    EXPECT_FALSE(framework::HasDevice());
    EXPECT_NE(SystemLog().find("Backbuffer doesn't support alpha blending."), std::string::npos) << SystemLog();
}

TEST_F(DeviceChoice, WeakHardwareFallsBackToSoftwareAndHardwareBecomesMixed) {
    gfx::Caps noTransform = GoodCaps();
    noTransform.devCaps = 0;
    gfx::Caps oldVertexShader = GoodCaps();
    oldVertexShader.vertexShaderVersion = gfx::VertexShaderVersion(1, 0);
    gfx::Caps oneBlendMatrix = GoodCaps();
    oneBlendMatrix.maxVertexBlendMatrices = 1;
    gfx::Caps strong = GoodCaps();
    strong.vertexShaderVersion = gfx::VertexShaderVersion(3, 0);
    strong.maxVertexBlendMatrices = 4;
    // Each weak set differs from the good one in a single value, which shows that any one of the
    // three is enough to force software. Otherwise plain hardware turns into mixed and the pure
    // flag is dropped, even for strong capabilities; software and mixed stay as they are.
    const struct {
        const char* name;
        gfx::Caps caps;
        uint32_t flags;
        uint32_t expected;
    } cases[] = {
        {"hardware", GoodCaps(), kHardware, kMixed},
        {"pure hardware", GoodCaps(), kHardware | kPure, kMixed},
        {"strong pure hardware", strong, kHardware | kPure, kMixed},
        {"software kept", GoodCaps(), kSoftware, kSoftware},
        {"mixed kept", GoodCaps(), kMixed, kMixed},
        {"no transform and light", noTransform, kHardware, kSoftware},
        {"vertex shader 1.0", oldVertexShader, kHardware | kPure, kSoftware},
        {"one blend matrix", oneBlendMatrix, kMixed, kSoftware},
    };
    for (const auto& c : cases) {
        // Fresh settings for each case, since the call changes them in place.
        framework::DeviceSettings settings;
        settings.behaviourFlags = c.flags;
        EXPECT_TRUE(ModifyDeviceSettings(settings, c.caps)) << c.name;
        EXPECT_EQ(settings.behaviourFlags, c.expected) << c.name;
    }
}

TEST_F(DeviceChoice, OnlyAFullScreenGameWaitsForTheRetrace) {
    // Of the four cases, only a base game in full screen outside editor mode gets the default
    // interval; the last row differs from it in the editor flag alone.
    const struct {
        const char* name;
        bool baseGame;
        bool fullScreen;
        bool editorMode;
        uint32_t expected;
    } cases[] = {
        {"no base game", false, false, false, gfx::kPresentIntervalImmediate},
        {"windowed game", true, false, false, gfx::kPresentIntervalImmediate},
        {"full-screen game", true, true, false, gfx::kPresentIntervalDefault},
        {"full screen in editor mode", true, true, true, gfx::kPresentIntervalImmediate},
    };
    for (const auto& c : cases) {
        // Frees the game of the previous case; on the first round the pointer may be null, which
        // delete allows.
        delete g_pBaseGame;
        g_pBaseGame = c.baseGame ? new CBaseGame : nullptr;
        if (g_pBaseGame) g_pBaseGame->Settings.FullScreen = c.fullScreen ? 1 : 0;
        EditorModeFlag = c.editorMode;
        framework::DeviceSettings settings;
        settings.behaviourFlags = kHardware;
        // Starts from a value that no case expects, so a match proves that the call wrote the
        // interval and did not just leave it.
        settings.presentParameters.presentationInterval = gfx::kPresentIntervalOne;
        EXPECT_TRUE(ModifyDeviceSettings(settings, GoodCaps())) << c.name;
        EXPECT_EQ(settings.presentParameters.presentationInterval, c.expected) << c.name;
    }
}

TEST_F(DeviceChoice, TheCreatedDeviceUsesMixedVertexProcessingAndPresentsImmediately) {
    InstallGraphics();
    // Allows all four kinds of vertex processing, so the mixed result below is not forced by a
    // narrow choice. The test makes no base game, which gives the immediate interval.
    framework::SetPossibleVertexProcessing(true, true, true, true);
    ASSERT_EQ(framework::CreateDevice(0, true, 64, 64, IsDeviceAcceptable, ModifyDeviceSettings), os::S_OK);
    EXPECT_EQ(framework::GetDeviceSettings().behaviourFlags, kMixed);
    EXPECT_EQ(framework::GetDeviceSettings().presentParameters.presentationInterval, gfx::kPresentIntervalImmediate);
    EXPECT_EQ(SystemLog(), "");
}

// Whether the reference-rasteriser warning shows depends on the calls made before in the
// process, so each order runs in a process of its own, which exits with the number of warnings.
int RefWarningsAfter(std::initializer_list<gfx::DeviceType> types) {
    int warnings = 0;
    // The sink holds a reference to the local counter, so no message box may be raised after the
    // return; the callers exit the process at once.
    os::SetMessageBoxSink([&](std::u16string_view, std::u16string_view, os::MessageBoxIcon icon) {
        if (icon == os::MessageBoxIcon::Warning) ++warnings;
    });
    for (const gfx::DeviceType type : types) {
        framework::DeviceSettings settings;
        settings.deviceType = type;
        settings.behaviourFlags = kSoftware;
        ModifyDeviceSettings(settings, GoodCaps());
    }
    return warnings;
}

TEST_F(DeviceChoice, TheReferenceRasteriserIsWarnedOfOnlyOnTheFirstCall) {
    // The threadsafe style starts the test program anew for each death test. A plain fork would
    // inherit the calls that earlier tests have already made in this process, and the first call
    // would no longer be the first.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // _Exit hands the count over as the exit code without running destructors or exit handlers.
    // Two reference calls give one warning; in the next check the hardware call comes first and
    // uses up the chance, so the reference call after it gives none.
    EXPECT_EXIT(std::_Exit(RefWarningsAfter({gfx::DeviceType::Ref, gfx::DeviceType::Ref})),
                testing::ExitedWithCode(1), "");
    EXPECT_EXIT(std::_Exit(RefWarningsAfter({gfx::DeviceType::Hal, gfx::DeviceType::Ref})),
                testing::ExitedWithCode(0), "");
    EXPECT_EXIT(std::_Exit(RefWarningsAfter({gfx::DeviceType::Hal})), testing::ExitedWithCode(0), "");
}

}  // namespace
