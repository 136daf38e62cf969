/*
 * Builds two text lines from the shared state, one for the display mode and frame rate, one for
 * the device. Both ask HasStats first, so the settings and the adapter are read only while a
 * device exists.
 */
#include "platform/framework/stats.h"

#include "platform/framework/state.h"
#include "platform/os/text.h"

namespace framework {

namespace {

bool HasStats() {
    const detail::State& state = detail::GetState();
    return state.device != nullptr && !state.options.noStats;
}

// The order of the tests matters: Direct3D combines the pure flag with the hardware one, and with
// both set the answer has to be the pure name. When none of the three flags is set, the result is
// software.
const char* VertexProcessingName(uint32_t behaviourFlags) {
    if ((behaviourFlags & gfx::kCreatePureDevice) != 0) return "pure hardware vp";
    if ((behaviourFlags & gfx::kCreateHardwareVertexProcessing) != 0) return "hardware vp";
    if ((behaviourFlags & gfx::kCreateMixedVertexProcessing) != 0) return "mixed vp";
    return "software vp";
}

}  // namespace

std::string GetFrameStats(bool includeFps) {
    if (!HasStats()) return {};
    const detail::State& state = detail::GetState();
    const gfx::PresentParameters& parameters = state.settings.presentParameters;
    // An interval other than immediate is reported as vsync on.
    const char* vsync = parameters.presentationInterval == gfx::kPresentIntervalImmediate ? "off" : "on";
    std::string mode = os::FormatNarrow("%ux%u %s, vsync %s", parameters.backBufferWidth, parameters.backBufferHeight,
                                        gfx::FormatName(parameters.backBufferFormat), vsync);
    if (!includeFps) return mode;
    return os::FormatNarrow("%.2f fps, %s", state.timer.GetFramesPerSecond(), mode.c_str());
}

std::string GetDeviceStats() {
    if (!HasStats()) return {};
    const detail::State& state = detail::GetState();
    const DeviceSettings& settings = state.settings;
    const char* type = settings.deviceType == gfx::DeviceType::Ref ? "REF" : "HAL";
    const std::string adapter = state.graphics->GetAdapterDescription(settings.adapterOrdinal);
    return os::FormatNarrow("%s (%s): %s", type, VertexProcessingName(settings.behaviourFlags), adapter.c_str());
}

}  // namespace framework
