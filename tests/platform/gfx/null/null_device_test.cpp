/*
 * Checks the null device and the null graphics system by the result codes they return and by the
 * state a caller can read back afterwards. The device tests share a fixture that builds a fresh
 * 800 x 600 device for each test, then mix accepted and refused calls and compare the counters, so
 * a refused call must leave no trace. The graphics system tests go from adapter queries to format
 * checks to device creation, the last two driven by tables of cases.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/gfx/backend/backend_choice.h"
#include "platform/gfx/null/null_device.h"
#include "platform/gfx/null/null_graphics_system.h"

namespace {

using gfx::Format;
using gfx::ResourceType;

// The defaults give parameters the device accepts. Tests pass a zero width or height to get a set
// that Reset and CreateDevice must refuse.
gfx::PresentParameters Parameters(uint32_t width = 800, uint32_t height = 600) {
    gfx::PresentParameters parameters;
    parameters.backBufferWidth = width;
    parameters.backBufferHeight = height;
    parameters.backBufferFormat = Format::X8R8G8B8;
    return parameters;
}

// GoogleTest builds a new fixture for each test, so counters start at zero and no scene is open.
class NullDeviceTest : public ::testing::Test {
protected:
    gfx::NullDevice m_device{gfx::Caps{}, Parameters()};
};

// The order of calls matters here, as each expectation depends on the scene state left by the one
// before it.
TEST_F(NullDeviceTest, ScenesMustBeBracketed) {
    EXPECT_EQ(m_device.EndScene(), os::D3DERR_INVALIDCALL);
    EXPECT_EQ(m_device.BeginScene(), os::S_OK);
    // A nested BeginScene is refused but must not close or restart the open scene; IsInScene and
    // the successful EndScene below confirm that.
    EXPECT_EQ(m_device.BeginScene(), os::D3DERR_INVALIDCALL);
    EXPECT_EQ(m_device.Present(), os::D3DERR_INVALIDCALL);
    EXPECT_EQ(m_device.Reset(Parameters()), os::D3DERR_INVALIDCALL);
    EXPECT_TRUE(m_device.IsInScene());
    EXPECT_EQ(m_device.EndScene(), os::S_OK);
    EXPECT_EQ(m_device.Present(), os::S_OK);
    // Accepted calls alone are counted: two BeginScene, two EndScene and two Present calls were
    // made, yet each counter stands at 1, and the refused Reset leaves its counter at 0.
    const gfx::NullDevice::Counters& counters = m_device.GetCounters();
    EXPECT_EQ(counters.scenesBegun, 1u);
    EXPECT_EQ(counters.scenesEnded, 1u);
    EXPECT_EQ(counters.presents, 1u);
    EXPECT_EQ(counters.resets, 0u);
}

TEST_F(NullDeviceTest, ClearKeepsTheLastCall) {
    // Parameters() leaves the depth buffer setting at its default. The depth flag is accepted
    // here, so that default must provide a depth buffer.
    EXPECT_EQ(m_device.Clear(gfx::kClearTarget | gfx::kClearZBuffer, 0x004B4B55, 1.0f, 0), os::S_OK);
    // A clear must name at least one thing to clear, and the next call shows that a flag bit the
    // device does not know is refused too.
    EXPECT_EQ(m_device.Clear(0, 0, 1.0f, 0), os::D3DERR_INVALIDCALL);
    EXPECT_EQ(m_device.Clear(0x8, 0, 1.0f, 0), os::D3DERR_INVALIDCALL);
    // The two refused clears had colour 0, so finding 0x004B4B55 shows that they neither counted
    // nor overwrote the stored call.
    EXPECT_EQ(m_device.GetCounters().clears, 1u);
    EXPECT_EQ(m_device.GetLastClear().flags, gfx::kClearTarget | gfx::kClearZBuffer);
    EXPECT_EQ(m_device.GetLastClear().colour, 0x004B4B55u);
}

TEST_F(NullDeviceTest, ResetTakesNewParameters) {
    // One zero dimension is enough for a refusal, even when the other is valid.
    EXPECT_EQ(m_device.Reset(Parameters(0, 600)), os::D3DERR_INVALIDCALL);
    gfx::PresentParameters unknownFormat = Parameters();
    unknownFormat.backBufferFormat = Format::Unknown;
    EXPECT_EQ(m_device.Reset(unknownFormat), os::D3DERR_INVALIDCALL);
    // Both refusals come before the accepted reset, so a count of 1 further down can only stem
    // from the 1024 x 768 call.
    EXPECT_EQ(m_device.GetCounters().resets, 0u);
    EXPECT_EQ(m_device.Reset(Parameters(1024, 768)), os::S_OK);
    EXPECT_EQ(m_device.GetCounters().resets, 1u);
    // The back buffer description must follow the new parameters: the device started at 800 x 600,
    // so stale values would show up here.
    EXPECT_EQ(m_device.GetBackBufferDesc().width, 1024u);
    EXPECT_EQ(m_device.GetBackBufferDesc().height, 768u);
    EXPECT_EQ(m_device.GetBackBufferDesc().format, Format::X8R8G8B8);
}

TEST_F(NullDeviceTest, ALostDeviceComesBackWithReset) {
    // The simulated loss goes straight to the state in which a reset is possible.
    // TestCooperativeLevel therefore reports "not reset" while Present reports "lost", and callers
    // have to handle both codes.
    m_device.SimulateLoss();
    EXPECT_EQ(m_device.TestCooperativeLevel(), os::D3DERR_DEVICENOTRESET);
    EXPECT_EQ(m_device.Present(), os::D3DERR_DEVICELOST);
    EXPECT_EQ(m_device.GetCounters().presents, 0u);
    // Resetting with the same parameters as before is enough to bring the device back; nothing
    // about the size has to change.
    EXPECT_EQ(m_device.Reset(Parameters()), os::S_OK);
    EXPECT_EQ(m_device.TestCooperativeLevel(), os::S_OK);
    EXPECT_EQ(m_device.Present(), os::S_OK);
}

TEST(NullGraphicsSystem, OneShaderModelThreeAdapter) {
    // Created through the factory and used through the interface, so the choice of backend is
    // tested along with the adapter queries.
    const std::unique_ptr<gfx::GraphicsSystem> graphics = gfx::CreateGraphicsSystem(gfx::Backend::Null);
    EXPECT_EQ(graphics->GetAdapterCount(), 1u);
    EXPECT_EQ(graphics->GetAdapterDescription(0), "Null device");
    // An adapter index past the end gives an empty description, whereas GetDeviceCaps below
    // reports the same mistake with an error code.
    EXPECT_EQ(graphics->GetAdapterDescription(1), "");
    gfx::Caps caps;
    ASSERT_EQ(graphics->GetDeviceCaps(0, gfx::DeviceType::Ref, &caps), os::S_OK);
    // The caps repeat the device type that was asked for, here Ref, instead of a fixed one.
    EXPECT_EQ(caps.deviceType, gfx::DeviceType::Ref);
    // Direct3D shader versions carry the shader kind in the high word and major and minor numbers
    // in the low one, so 0x0300 is version 3.0 for both kinds.
    EXPECT_EQ(caps.pixelShaderVersion, 0xFFFF0300u);
    EXPECT_EQ(caps.vertexShaderVersion, 0xFFFE0300u);
    EXPECT_NE(caps.devCaps & gfx::kDevCapsHardwareTransformAndLight, 0u);
    EXPECT_GE(caps.maxVertexBlendMatrices, 2u);
    EXPECT_EQ(graphics->GetDeviceCaps(1, gfx::DeviceType::Hal, &caps), os::D3DERR_INVALIDCALL);
    gfx::DisplayMode mode;
    ASSERT_EQ(graphics->GetAdapterDisplayMode(0, &mode), os::S_OK);
    EXPECT_EQ(mode.format, Format::X8R8G8B8);
}

TEST(NullGraphicsSystem, FormatChecks) {
    struct Case {
        uint32_t adapter;
        Format adapterFormat;
        uint32_t usage;
        ResourceType type;
        Format format;
        os::Result expected;
    };
    // Depth formats are refused as render targets and colour formats as depth buffers. A8R8G8B8 is
    // accepted as a resource format in the second row but refused as an adapter format in the
    // sixth. An unsupported combination gives "not available", while an adapter that does not
    // exist is an invalid call.
    const Case cases[] = {
        {0, Format::X8R8G8B8, gfx::kUsageQueryPostPixelShaderBlending, ResourceType::Texture, Format::X8R8G8B8,
         os::S_OK},
        {0, Format::X8R8G8B8, gfx::kUsageRenderTarget, ResourceType::CubeTexture, Format::A8R8G8B8, os::S_OK},
        {0, Format::X8R8G8B8, gfx::kUsageDepthStencil, ResourceType::Surface, Format::D24S8, os::S_OK},
        {0, Format::X8R8G8B8, gfx::kUsageRenderTarget, ResourceType::Texture, Format::D24S8, os::D3DERR_NOTAVAILABLE},
        {0, Format::X8R8G8B8, gfx::kUsageDepthStencil, ResourceType::Texture, Format::A8R8G8B8,
         os::D3DERR_NOTAVAILABLE},
        {0, Format::A8R8G8B8, gfx::kUsageRenderTarget, ResourceType::Texture, Format::A8R8G8B8,
         os::D3DERR_NOTAVAILABLE},
        {0, Format::X8R8G8B8, 0, ResourceType::Texture, Format::Unknown, os::D3DERR_NOTAVAILABLE},
        {1, Format::X8R8G8B8, 0, ResourceType::Texture, Format::A8R8G8B8, os::D3DERR_INVALIDCALL},
    };
    gfx::NullGraphicsSystem graphics;
    for (const Case& c : cases) {
        // The streamed text names the format and usage, as the loop would otherwise not tell which
        // row failed.
        EXPECT_EQ(
            graphics.CheckDeviceFormat(c.adapter, gfx::DeviceType::Hal, c.adapterFormat, c.usage, c.type, c.format),
            c.expected)
            << gfx::FormatName(c.format) << " usage " << c.usage;
    }
}

TEST(NullGraphicsSystem, ARefusedFormatStaysRefused) {
    gfx::NullGraphicsSystem graphics;
    // A refusal applies to the combination of usage, resource type and format. The same texture
    // format used as a render target is still accepted below.
    graphics.RefuseFormat(gfx::kUsageQueryPostPixelShaderBlending, ResourceType::Texture, Format::X8R8G8B8);
    EXPECT_EQ(
        graphics.CheckDeviceFormat(0, gfx::DeviceType::Hal, Format::X8R8G8B8, gfx::kUsageQueryPostPixelShaderBlending,
                                   ResourceType::Texture, Format::X8R8G8B8),
        os::D3DERR_NOTAVAILABLE);
    EXPECT_EQ(graphics.CheckDeviceFormat(0, gfx::DeviceType::Hal, Format::X8R8G8B8, gfx::kUsageRenderTarget,
                                         ResourceType::Texture, Format::X8R8G8B8),
              os::S_OK);
}

TEST(NullGraphicsSystem, DevicesNeedFlagsTheCapsAllow) {
    struct Case {
        const char* name;
        uint32_t devCaps;
        uint32_t flags;
        gfx::PresentParameters parameters;
        os::Result expected;
    };
    constexpr uint32_t tl = gfx::kDevCapsHardwareTransformAndLight;
    constexpr uint32_t sw = gfx::kCreateSoftwareVertexProcessing;
    constexpr uint32_t hw = gfx::kCreateHardwareVertexProcessing;
    // A device needs exactly one vertex processing kind: none and two at once both fail. Hardware
    // processing needs the transform and light cap, and a pure device needs its own cap as well as
    // hardware processing. Software processing works with no device caps at all.
    const Case cases[] = {
        {"software", 0, sw, Parameters(), os::S_OK},
        {"mixed", tl, gfx::kCreateMixedVertexProcessing, Parameters(), os::S_OK},
        {"pure", tl | gfx::kDevCapsPureDevice, hw | gfx::kCreatePureDevice, Parameters(), os::S_OK},
        {"no kind", tl, 0, Parameters(), os::D3DERR_INVALIDCALL},
        {"two kinds", tl, sw | hw, Parameters(), os::D3DERR_INVALIDCALL},
        {"pure software", tl | gfx::kDevCapsPureDevice, sw | gfx::kCreatePureDevice, Parameters(),
         os::D3DERR_INVALIDCALL},
        {"unknown bit", tl, hw | 0x2, Parameters(), os::D3DERR_INVALIDCALL},
        {"hardware without transform and light", 0, hw, Parameters(), os::D3DERR_INVALIDCALL},
        {"pure without the cap", tl, hw | gfx::kCreatePureDevice, Parameters(), os::D3DERR_INVALIDCALL},
        {"no size", tl, hw, Parameters(0, 0), os::D3DERR_INVALIDCALL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new graphics system per row keeps the caps set for one case from reaching the next.
        gfx::NullGraphicsSystem graphics;
        gfx::Caps caps;
        // Starting from the reported caps and replacing devCaps alone means that a refusal can be
        // put down to the flags in the row.
        graphics.GetDeviceCaps(0, gfx::DeviceType::Hal, &caps);
        caps.devCaps = c.devCaps;
        graphics.SetCaps(caps);
        std::unique_ptr<gfx::Device> device;
        EXPECT_EQ(graphics.CreateDevice(0, gfx::DeviceType::Hal, nullptr, c.flags, c.parameters, &device), c.expected);
        // The output pointer must stay null on each refusal, so callers can test either the result
        // or the pointer.
        EXPECT_EQ(device != nullptr, c.expected == os::S_OK);
        if (device) {
            EXPECT_EQ(device->GetPresentParameters().backBufferWidth, c.parameters.backBufferWidth);
        }
    }
}

}  // namespace
