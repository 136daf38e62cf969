/*
 * Creates an effect and logs any compiler output under its path whatever the result, since
 * warnings can accompany a successful compile.
 */
#include "app/effect_file.h"

#include "app/core/logging.h"

os::Result CreateEffectFromFileLogged(gfx::Device* device, const std::u16string& path,
                                      std::unique_ptr<gfx::Effect>& effect) {
    std::string output;
    const os::Result result = gfx::CreateEffectFromFile(device, path, effect, &output);
    if (!output.empty()) {
        LogSystemMessageW(u"Compiler output from %s:\n", path.c_str());
        LogSystemText(output);
    }
    return result;
}
