// An effect file's text, read into an effect on the null device as the renderer reads its
// effects, its errors collected as the logged reader collects them.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "fuzz/fuzz_support.h"
#include "platform/gfx/effect/effect.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::unique_ptr<gfx::Effect> effect;
    std::string errors;
    gfx::CreateEffectFromText(&fuzz::NullDevice(), text, "input.fx", effect, &errors);
    return 0;
}
