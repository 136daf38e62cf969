/*
 * Turns a requested adapter, mode and size into a working graphics device, in steps that each feed
 * the next. CreateDevice merges the request with the options, checks the device's caps, builds the
 * settings, lets the caller change them, fits the window and only then makes the device and runs
 * its handlers. The graphics system, the device and the settings live in the shared state, where
 * the graphics system is made on first use. The graphicsFromSetting flag there decides whether
 * that system may later be swapped for another.
 */
#include "platform/framework/device_creation.h"

#include <optional>
#include <vector>

#include "platform/framework/device_lifecycle.h"
#include "platform/framework/framework_log.h"
#include "platform/framework/init.h"
#include "platform/framework/state.h"
#include "platform/framework/window.h"
#include "platform/framework/window_mode.h"
#include "platform/gfx/backend/backend_choice.h"
#include "platform/gfx/gl/gl_graphics_system.h"
#include "platform/os/message_box.h"
#include "platform/os/text.h"

namespace framework {

namespace {

struct Request {
    unsigned adapter;
    bool windowed;
    int width;
    int height;
};

// Each option replaces its own field alone: a width option of 1024 over an 800 by 600 request
// gives 1024 by 600.
Request WithOptions(Request request) {
    const Options& options = detail::GetState().options;
    request.adapter = options.adapter.value_or(request.adapter);
    request.windowed = options.windowed.value_or(request.windowed);
    request.width = options.width.value_or(request.width);
    request.height = options.height.value_or(request.height);
    return request;
}

// Pure is a modifier and not a kind of its own, so it is joined to the hardware flag: 0x40 | 0x10
// = 0x50.
uint32_t FlagsOf(VertexProcessing kind) {
    switch (kind) {
        case VertexProcessing::PureHardware: return gfx::kCreateHardwareVertexProcessing | gfx::kCreatePureDevice;
        case VertexProcessing::Hardware: return gfx::kCreateHardwareVertexProcessing;
        case VertexProcessing::Mixed: return gfx::kCreateMixedVertexProcessing;
        case VertexProcessing::Software: break;
    }
    return gfx::kCreateSoftwareVertexProcessing;
}

// Software processing needs nothing from the caps, so it is the one kind that cannot be turned
// down here.
bool CanDo(VertexProcessing kind, const gfx::Caps& caps) {
    const bool transformAndLight = (caps.devCaps & gfx::kDevCapsHardwareTransformAndLight) != 0;
    switch (kind) {
        case VertexProcessing::PureHardware: return transformAndLight && (caps.devCaps & gfx::kDevCapsPureDevice) != 0;
        case VertexProcessing::Hardware:
        case VertexProcessing::Mixed: return transformAndLight;
        case VertexProcessing::Software: break;
    }
    return true;
}

// The best kind the device can do among those allowed (a forced kind only); 0 for none.
uint32_t ChooseBehaviourFlags(const gfx::Caps& caps) {
    const detail::State& state = detail::GetState();
    // A forced kind skips the list of possible kinds and has no fallback: if the caps lack it, the
    // answer is 0 and creation fails. Every real kind has a nonzero flag, so 0 is free to mean
    // none.
    if (const std::optional<VertexProcessing> forced = state.options.vertexProcessing) {
        return CanDo(*forced, caps) ? FlagsOf(*forced) : 0;
    }
    const detail::PossibleVertexProcessing& possible = state.possibleVertexProcessing;
    const std::pair<VertexProcessing, bool> order[] = {
        {VertexProcessing::PureHardware, possible.pureHardware},
        {VertexProcessing::Hardware, possible.hardware},
        {VertexProcessing::Mixed, possible.mixed},
        {VertexProcessing::Software, possible.software},
    };
    for (const auto& [kind, allowed] : order) {
        if (allowed && CanDo(kind, caps)) return FlagsOf(kind);
    }
    return 0;
}

// Fills caps first, because both the callback and the choice of flags read them. The settings are
// written only once every check has passed; a failed query, a refusal by the callback and a lack
// of usable vertex processing all come back as the same code.
os::Result FindAcceptableDevice(const Request& request, const IsDeviceAcceptableCallback& isDeviceAcceptable,
                                DeviceSettings* settings, gfx::Caps* caps) {
    gfx::GraphicsSystem& graphics = *GetGraphicsSystem();
    const gfx::DeviceType type = detail::GetState().options.deviceType.value_or(gfx::DeviceType::Hal);
    gfx::DisplayMode mode;
    if (os::Failed(graphics.GetDeviceCaps(request.adapter, type, caps)) ||
        os::Failed(graphics.GetAdapterDisplayMode(request.adapter, &mode))) {
        return os::D3DERR_NOTAVAILABLE;
    }
    if (isDeviceAcceptable && !isDeviceAcceptable(*caps, mode.format, mode.format, request.windowed)) {
        return os::D3DERR_NOTAVAILABLE;
    }
    const uint32_t behaviourFlags = ChooseBehaviourFlags(*caps);
    if (behaviourFlags == 0) return os::D3DERR_NOTAVAILABLE;
    settings->adapterOrdinal = request.adapter;
    settings->deviceType = type;
    settings->adapterFormat = mode.format;
    settings->behaviourFlags = behaviourFlags;
    return os::S_OK;
}

gfx::PresentParameters PresentParametersFor(const Request& request, gfx::Format format) {
    WindowSize size{request.width, request.height};
    // One missing dimension discards both: 800 by 0 in a window takes the whole client size, not a
    // width of 800.
    if (size.width <= 0 || size.height <= 0) size = request.windowed ? GetClientSize() : detail::DisplaySize();
    gfx::PresentParameters parameters;
    // The size found may still be zero or less, and a negative value cast to unsigned would become
    // huge, so each side is at least 1.
    parameters.backBufferWidth = static_cast<uint32_t>(size.width > 0 ? size.width : 1);
    parameters.backBufferHeight = static_cast<uint32_t>(size.height > 0 ? size.height : 1);
    parameters.backBufferFormat = format;
    parameters.windowed = request.windowed;
    return parameters;
}

// The back buffer takes the client size the window got, which may be less than was asked.
void FitWindow(gfx::PresentParameters& parameters) {
    if (!parameters.windowed) {
        detail::SetFullScreenMode(true);
        return;
    }
    if (!IsWindowed()) detail::SetFullScreenMode(false);
    const WindowSize size = GetClientSize();
    const int width = static_cast<int>(parameters.backBufferWidth);
    const int height = static_cast<int>(parameters.backBufferHeight);
    if (size.width != width || size.height != height) detail::SetClientSize(width, height);
    // The size is read again because the window may not have taken what was asked. An empty client
    // area leaves the requested size in place, so the back buffer never becomes zero-sized.
    const WindowSize fitted = GetClientSize();
    if (fitted.width <= 0 || fitted.height <= 0) return;
    parameters.backBufferWidth = static_cast<uint32_t>(fitted.width);
    parameters.backBufferHeight = static_cast<uint32_t>(fitted.height);
}

// Hands the result back unchanged so that a caller can report and return in one statement. The log
// line is written even when message boxes are turned off.
os::Result Refuse(os::Result result, const char* logLine, std::u16string_view boxText) {
    LogMessage(logLine);
    if (detail::GetState().showMsgBoxOnError) os::ShowMessageBox(GetWindowTitle(), boxText, os::MessageBoxIcon::Error);
    return result;
}

std::string WhyNotOpenGl(gfx::GraphicsSystem& graphics) {
    const auto* gl = dynamic_cast<gfx::GlGraphicsSystem*>(&graphics);
    return gl != nullptr && !gl->GetLastError().empty() ? gl->GetLastError() : "no device was made";
}

os::Result MakeDevice(const DeviceSettings& settings) {
    detail::State& state = detail::GetState();
    // The graphics system is fetched inside the lambda, not captured, so that a second call uses
    // the one the fallback has just put in place.
    const auto make = [&] {
        return GetGraphicsSystem()->CreateDevice(settings.adapterOrdinal, settings.deviceType, state.window,
                                                 settings.behaviourFlags, settings.presentParameters, &state.device);
    };
    const os::Result result = make();
    // Only D3DERR_NOTAVAILABLE leads to the fallback, and there is a single retry with the same
    // settings. The reason is taken from the old graphics system before the fallback replaces it.
    if (result != os::D3DERR_NOTAVAILABLE || !detail::FallBackToNullGraphics(WhyNotOpenGl(*GetGraphicsSystem()))) {
        return result;
    }
    return make();
}

os::Result EnsureWindow() {
    if (!detail::GetState().initCalled) Init();
    const os::Result result = CreateWindow(u"");
    // Success is also checked by looking for the window itself, and either kind of failure becomes
    // E_FAIL.
    if (os::Failed(result) || GetWindow() == nullptr) return os::E_FAIL;
    return os::S_OK;
}

}  // namespace

// The choice is read when the next device is created; a device that already exists keeps its
// flags.
void SetPossibleVertexProcessing(bool software, bool hardware, bool pureHardware, bool mixed) {
    detail::GetState().possibleVertexProcessing =
        detail::PossibleVertexProcessing{software, hardware, pureHardware, mixed};
}

os::Result CreateDevice(unsigned adapter, bool windowed, int width, int height,
                        IsDeviceAcceptableCallback isDeviceAcceptable,
                        ModifyDeviceSettingsCallback modifyDeviceSettings) {
    detail::State& state = detail::GetState();
    state.deviceCreationAttempted = true;
    // A handler is still using the device it was passed, and going on would release that device
    // underneath it.
    if (state.insideDeviceCallback) return os::E_FAIL;
    os::Result result = EnsureWindow();
    if (os::Failed(result)) return result;
    // The old device goes before the new one is chosen, so a refusal or a cancel further down
    // leaves no device at all.
    detail::ReleaseDevice();

    const Request request = WithOptions(Request{adapter, windowed, width, height});
    DeviceSettings settings;
    gfx::Caps caps;
    result = FindAcceptableDevice(request, isDeviceAcceptable, &settings, &caps);
    if (os::Failed(result)) {
        return Refuse(result, "Device: no acceptable graphics device was found.\n",
                      u"No graphics device that this program can use was found.");
    }
    settings.presentParameters = PresentParametersFor(request, settings.adapterFormat);
    if (modifyDeviceSettings && !modifyDeviceSettings(settings, caps)) return os::E_ABORT;
    // Applied after the callback, so the option has the last word on the interval.
    if (const std::optional<bool> vsync = state.options.vsync) {
        settings.presentParameters.presentationInterval =
            *vsync ? gfx::kPresentIntervalOne : gfx::kPresentIntervalImmediate;
    }

    // Must follow the callback, which may change the size or the mode, and precede MakeDevice,
    // because it can rewrite the back buffer size.
    FitWindow(settings.presentParameters);
    result = MakeDevice(settings);
    if (os::Failed(result)) {
        return Refuse(result, "Device: the graphics device could not be created.\n",
                      u"The graphics device could not be created.");
    }
    // Stored before the handlers run, so that they can already read the new settings through
    // GetDeviceSettings.
    state.settings = settings;
    state.deviceLost = false;
    result = detail::CallDeviceCreated();
    if (os::Succeeded(result)) result = detail::CallDeviceReset();
    // ReleaseDevice goes by the flags the two calls left behind, so the destroyed handler runs
    // only if the created step succeeded.
    if (os::Failed(result)) detail::ReleaseDevice();
    return result;
}

gfx::Device* GetDevice() { return detail::GetState().device.get(); }

gfx::GraphicsSystem* GetGraphicsSystem() {
    detail::State& state = detail::GetState();
    if (state.graphics == nullptr) {
        state.graphics = gfx::CreateGraphicsSystem(state.options.graphicsBackend.value_or(state.defaultBackend));
        // Marks the system as replaceable by SetDefaultGraphicsBackend and FallBackToNullGraphics;
        // one passed to SetGraphicsSystem is left alone by both.
        state.graphicsFromSetting = true;
    }
    return state.graphics.get();
}

// Takes ownership even when it refuses, in which case the system passed in is destroyed. Passing
// null clears the current one, and the next GetGraphicsSystem makes one from the setting again.
bool SetGraphicsSystem(std::unique_ptr<gfx::GraphicsSystem> graphics) {
    detail::State& state = detail::GetState();
    if (state.device != nullptr) return false;
    state.graphics = std::move(graphics);
    state.graphicsFromSetting = false;
    return true;
}

void SetDefaultGraphicsBackend(gfx::Backend backend) {
    detail::State& state = detail::GetState();
    state.defaultBackend = backend;
    // Dropping the system is enough, since GetGraphicsSystem makes the next one from the new
    // default.
    if (state.graphicsFromSetting && state.device == nullptr) state.graphics.reset();
}

namespace detail {

// graphicsFromSetting stays true afterwards, so a later SetDefaultGraphicsBackend can still
// discard the null system while there is no device.
bool FallBackToNullGraphics(std::string_view reason) {
    State& state = GetState();
    if (!state.graphicsFromSetting || state.graphics == nullptr || !state.graphics->NeedsOpenGlWindow()) return false;
    LogMessage(os::FormatNarrow("Device: OpenGL cannot be used (%s); the null device draws nothing instead.\n",
                                std::string(reason).c_str())
                   .c_str());
    state.graphics = gfx::CreateGraphicsSystem(gfx::Backend::Null);
    return true;
}

}  // namespace detail

// Refers to the shared state, so the contents change with the next creation or reset; releasing
// the device does not clear them.
const DeviceSettings& GetDeviceSettings() { return detail::GetState().settings; }

gfx::SurfaceDesc GetBackBufferSurfaceDesc() {
    const gfx::Device* device = GetDevice();
    return device != nullptr ? device->GetBackBufferDesc() : gfx::SurfaceDesc{};
}

void ShowSwitchingToRefWarning() {
    os::ShowMessageBox(GetWindowTitle(),
                       u"Drawing now goes through the reference rasteriser, a software device that is very slow and "
                       u"meant for checking pictures, not for play.",
                       os::MessageBoxIcon::Warning);
}

}  // namespace framework
