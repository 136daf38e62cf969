#pragma once
// Results of the DirectInput-role operations, with the values of that interface so that
// callers written against them tell the cases apart unchanged.
#include "platform/os/result_code.h"

namespace input {

// Reading buffered data lost events because the buffer was full; a success.
constexpr os::Result DI_BUFFEROVERFLOW = os::S_FALSE;
// Polling or unacquiring a device that needs neither; a success.
constexpr os::Result DI_NOEFFECT = os::S_FALSE;

constexpr os::Result DIERR_INPUTLOST = os::Code(0x8007001E);
constexpr os::Result DIERR_INVALIDPARAM = os::E_INVALIDARG;
constexpr os::Result DIERR_NOTACQUIRED = os::Code(0x8007000C);
constexpr os::Result DIERR_NOTINITIALIZED = os::Code(0x80070015);
constexpr os::Result DIERR_NOTBUFFERED = os::Code(0x80040207);
constexpr os::Result DIERR_NOTFOUND = os::ERROR_FILE_NOT_FOUND;
constexpr os::Result DIERR_UNPLUGGED = os::Code(0x80040209);
constexpr os::Result DIERR_UNSUPPORTED = os::E_NOTIMPL;
constexpr os::Result DIERR_DEVICENOTREG = os::Code(0x80040154);

}  // namespace input
