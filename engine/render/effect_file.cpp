#include "engine/render/effect_file.h"

#include "basics/data/damage_log.h"
#include "basics/logging.h"
#include "platform/os/printable_name.h"

os::Result CreateEffectFromFileLogged(gfx::Device* device, const std::u16string& path,
                                      std::unique_ptr<gfx::Effect>& effect) {
    std::string output;
    const os::Result result = gfx::CreateEffectFromFile(device, path, effect, &output);
    if (!output.empty()) {
        LogSystemMessageW(u"Compiler output from %s:\n", os::PrintableName(path).c_str());
        LogSystemText(os::PrintableText(output));
    }
    // Every use of an effect draws through one of its techniques: a file without any, such as an
    // empty one, is damaged though it reads.
    if (os::Succeeded(result) && effect && effect->GetTechniqueCount() == 0) {
        CDamageLog(path).Report(0, "the effect holds no technique");
    }
    return result;
}
