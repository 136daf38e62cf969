/*
 * Gives the base class's answers for operations that only some kinds of device have, so a kind
 * overrides just those it supports.
 */
#include "platform/input/device.h"

#include "platform/input/result_codes.h"

namespace input {

os::Result Device::SetAxisRange(uint32_t, int32_t, int32_t) { return DIERR_UNSUPPORTED; }

os::Result Device::Poll() { return DI_NOEFFECT; }

os::Result Device::GetBufferedData(std::span<BufferedEvent>, uint32_t* count) {
    // The count is cleared even though the call fails, so a loop over it handles no events.
    if (count != nullptr) *count = 0;
    return DIERR_UNSUPPORTED;
}

os::Result Device::GetState(KeyboardState&) { return DIERR_UNSUPPORTED; }

os::Result Device::GetState(MouseDeviceState&) { return DIERR_UNSUPPORTED; }

os::Result Device::GetState(JoystickState&) { return DIERR_UNSUPPORTED; }

os::Result Device::GetKeyName(uint32_t, std::u16string*) { return DIERR_UNSUPPORTED; }

bool Device::HasForceFeedback() const { return false; }

}  // namespace input
