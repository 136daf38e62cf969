/*
 * Fills the shared effect slots from the program's "fx" folder and collects the names of the
 * post-processing effects. The program's folder decides which names exist and in which slot;
 * FindEffect then decides which folder's copy of a name is built. An effect that cannot be found
 * or built does not stop the rest. SystemLoad checks g_pBaseGame once, and the helpers below rely
 * on that check.
 */
#include "flow/project/system_effect_file.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "basics/file_exists.h"
#include "basics/logging.h"
#include "engine/model_info/model_info_globals.h"
#include "engine/render/effect_file.h"
#include "flow/base_game.h"
#include "flow/flow_globals.h"
#include "platform/os/native_path.h"
#include "platform/os/printable_name.h"
#include "platform/os/text.h"
#include "platform/os/text_cut.h"

namespace {

constexpr std::u16string_view kAlphaSuffix = u"alpha.fx";

// The ".fx" files of a folder, by name so that every machine lists them alike.
std::vector<std::u16string> EffectFiles(const std::u16string& folder) {
    std::vector<std::u16string> names;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(os::NativePath(folder), error)) {
        // The extension is compared by exact case, so "glow.FX" is not listed. A folder that does
        // not exist gives an empty list.
        if (entry.is_regular_file(error) && entry.path().extension() == ".fx") {
            names.push_back(os::Utf8ToUtf16(entry.path().filename().string()));
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

// The first of the project's, the data folder's and the program's copies that exists.
std::optional<std::u16string> FindEffect(const char16_t* pattern, const std::u16string& name) {
    const CBaseGame& game = *g_pBaseGame;
    for (const char16_t* folder : {game.ProjectFolder, game.DataFolder}) {
        const std::u16string path = os::FormatWide(pattern, folder, name.c_str());
        if (FileExists(path.c_str(), false)) return path;
    }
    const std::u16string path = os::FormatWide(pattern, game.ProgramFolder, name.c_str());
    if (FileExists(path.c_str(), true)) return path;
    return std::nullopt;
}

bool Build(gfx::Device* device, const std::u16string& path, SharedEffect& entry) {
    // Both are required: a success code without an effect object counts as a failed build.
    return os::Succeeded(CreateEffectFromFileLogged(device, path, entry.m_effect)) && entry.m_effect;
}

void LoadEntry(gfx::Device* device, int32_t index) {
    SharedEffect& entry = g_SharedEffects[index];
    // Read back from the slot, so a name that was cut to fit there is also looked up in its cut
    // form.
    const std::u16string name = entry.m_fileName;
    const std::optional<std::u16string> path = FindEffect(u"%s\\fx\\%s", name);
    if (!path) return;
    // Stored one higher than the slot, so slot 0 gives 1, while -1 means no such file was found.
    // It is set before the build and stays set if the build fails.
    if (name == u"lighting.fx") g_LightingEffectIndex = index + 1;
    // The name must be longer than the suffix: "modelalpha.fx" counts as alpha, "alpha.fx" alone
    // does not.
    entry.m_alpha = name.size() > kAlphaSuffix.size() && name.ends_with(kAlphaSuffix);
    if (!Build(device, *path, entry)) {
        LogSystemMessageW(u"Error: SystemLoad: Unable to create effect from %s.\n", os::PrintableName(name).c_str());
        LogSystemMessage("Attempting to build Shader Model 2 version.\n");
        // The search starts again at the project's folder, now in "fx\sm2". If a project's own
        // "lighting.fx" does not build, the program's plain copy is not tried before this.
        const std::optional<std::u16string> fallback = FindEffect(u"%sfx\\sm2\\%s", name);
        if (!fallback) return;
        if (!Build(device, *fallback, entry)) {
            LogSystemMessageW(u"Error: SystemLoad: Unable to create Shader Model 2 effect for %s.\n",
                              os::PrintableName(name).c_str());
            return;
        }
    }
    // Reached just when one of the two builds gave an effect, so there is an object to take the
    // flags from.
    entry.m_masks = GetEffectAutoParameterFlags(entry.m_effect.get());
}

void ListPostProcessEffects() {
    int32_t count = 0;
    for (const char16_t* folder : {g_pBaseGame->ProjectFolder, g_pBaseGame->ProgramFolder}) {
        for (const std::u16string& name : EffectFiles(os::FormatWide(u"%sfx\\Post\\", folder))) {
            // Names are sorted within each folder, the project's before the program's. A name
            // found in both is listed twice, and names beyond the capacity are dropped.
            if (count < kPostProcessEffectNames) g_PostProcessEffectNames[count++] = name;
        }
    }
}

}  // namespace

os::Result SystemLoad(gfx::Device* device) {
    ClearSharedEffects();
    g_LightingEffectIndex = -1;
    for (std::u16string& name : g_PostProcessEffectNames) name.clear();
    if (!g_pBaseGame) return os::S_OK;
    const std::vector<std::u16string> names = EffectFiles(os::FormatWide(u"%sfx\\", g_pBaseGame->ProgramFolder));
    // Files past the capacity, in name order, get no slot.
    const int32_t count = std::min<int32_t>(static_cast<int32_t>(names.size()), kSharedEffectCapacity);
    for (int32_t i = 0; i < count; ++i) {
        // The name has to be in the slot before LoadEntry, which takes it from there.
        os::CopyCutUtf16(g_SharedEffects[i].m_fileName, names[static_cast<size_t>(i)]);
        LoadEntry(device, i);
    }
    ListPostProcessEffects();
    return os::S_OK;
}
