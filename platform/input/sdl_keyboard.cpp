/*
 * Turns SDL's key events into a table of key states and, when a buffer size is set, a queue of
 * events. OnEvent fills both while the device is acquired; GetState copies the table and
 * GetBufferedData empties the queue from its oldest end. Releasing the device clears both.
 */
#include "platform/input/sdl_keyboard.h"

#include <algorithm>
#include <utility>

#include "platform/input/key_codes.h"
#include "platform/input/key_names.h"
#include "platform/input/result_codes.h"
#include "platform/input/scancode_table.h"

namespace input::detail {

SdlKeyboard::SdlKeyboard(std::shared_ptr<SdlSubsystems> systems)
    : SdlDevice(std::move(systems), DeviceInstance{0, 0, "Keyboard"}) {}

os::Result SdlKeyboard::GetBufferedData(std::span<BufferedEvent> out, uint32_t* count) {
    *count = 0;
    if (const os::Result status = ReadStatus(); os::Failed(status)) return status;
    // Checked after the status, so a device that is not acquired reports that first.
    if (BufferSize() == 0) return DIERR_NOTBUFFERED;
    // With 10 events held and room for 4, the 4 oldest are handed over and 6 wait for the next
    // call.
    const size_t taken = std::min(out.size(), m_events.size());
    std::copy_n(m_events.begin(), taken, out.begin());
    m_events.erase(m_events.begin(), m_events.begin() + static_cast<std::ptrdiff_t>(taken));
    *count = static_cast<uint32_t>(taken);
    // The overflow is reported once, by the first read after it, and then forgotten.
    const bool overflowed = std::exchange(m_overflowed, false);
    return overflowed ? DI_BUFFEROVERFLOW : os::S_OK;
}

os::Result SdlKeyboard::GetState(KeyboardState& state) {
    if (const os::Result status = ReadStatus(); os::Failed(status)) return status;
    state = m_state;
    return os::S_OK;
}

os::Result SdlKeyboard::GetKeyName(uint32_t keyOffset, std::u16string* name) {
    // Checked before the cast to uint8_t, which would turn 286 into 30.
    if (keyOffset >= kKeyCodeCount) return DIERR_NOTFOUND;
    const SDL_Scancode scancode = ScancodeOf(static_cast<uint8_t>(keyOffset));
    if (scancode == SDL_SCANCODE_UNKNOWN) return DIERR_NOTFOUND;
    std::u16string found = KeyNameOf(scancode);
    if (found.empty()) return DIERR_NOTFOUND;
    *name = std::move(found);
    return os::S_OK;
}

void SdlKeyboard::OnEvent(const SDL_Event& event) {
    if (event.type != SDL_KEYDOWN && event.type != SDL_KEYUP) return;
    if (event.key.repeat != 0) return;
    const uint8_t code = KeyCodeOf(event.key.keysym.scancode);
    if (code == 0) return;
    const bool down = event.type == SDL_KEYDOWN;
    // Set before the buffer is looked at, so the table stays right even when the event itself is
    // dropped.
    m_state[code] = down ? kKeyDownBit : 0;
    if (BufferSize() == 0) return;
    // A full buffer keeps the events it holds and drops the new ones.
    if (m_events.size() >= BufferSize()) {
        m_overflowed = true;
        return;
    }
    m_events.push_back(BufferedEvent{code, down ? kKeyDownBit : 0u});
}

void SdlKeyboard::OnReleased() {
    // A key still held down now reads as up until it is pressed anew, because OnEvent skips
    // repeats.
    m_state.fill(0);
    m_events.clear();
    m_overflowed = false;
}

}  // namespace input::detail
