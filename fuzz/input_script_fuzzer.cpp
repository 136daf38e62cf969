// The input script reader: any text, and every event it accepts turned into an SDL event; a
// screenshot it accepts never names a path.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/framework/input_script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const framework::InputScript script =
        framework::ReadInputScript(std::string_view(reinterpret_cast<const char*>(data), size));
    uint32_t held = 0;
    for (const framework::ScriptedEvent& event : script.events) {
        held ^= framework::ToSdlEvent(event, 1, held).button.button;
        const std::string_view name = event.fileName;
        if (name.find_first_of("/\\") != std::string_view::npos || name.starts_with('.')) std::abort();
    }
    return 0;
}
