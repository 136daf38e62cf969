#pragma once
// The OpenGL device's compiler of effect shader code: for each pass with a pixel shader of
// its own, the GLSL of its vertex stage (none for a pass without a vertex shader, which gets
// the fixed-function one its vertices imply) and of its pixel stage. Effects of the same
// source and text share one compiled form, kept in memory and in the cache folder, where the
// next run finds it.
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/gfx/effect/effect_shader_compiler.h"
#include "platform/gfx/gl/gl_shader_translator.h"

namespace gfx {

struct GlPassShaders {
    bool hasVertexStage = false;
    GlTranslatedStage vertex;
    GlTranslatedStage pixel;
};

class GlEffectShaders final : public CompiledEffectShaders {
public:
    // Null for a pass that the built-in programs draw.
    const GlPassShaders* Find(size_t technique, int32_t pass) const;

    // The effect file's name, as the effect was made from it.
    std::string sourceName;
    // By technique, then pass.
    std::vector<std::vector<std::shared_ptr<const GlPassShaders>>> passes;
};

// $XDG_CACHE_HOME/zovk/shaders, else ~/.cache/zovk/shaders; none without either.
std::optional<std::filesystem::path> DefaultShaderCacheFolder();

class GlShaderCompiler final : public EffectShaderCompiler {
public:
    // Without a folder, compiled forms are kept in memory only.
    explicit GlShaderCompiler(std::optional<std::filesystem::path> cacheFolder = DefaultShaderCacheFolder());

    std::shared_ptr<const CompiledEffectShaders> Compile(const EffectContents& contents, std::string_view text,
                                                         std::string_view sourceName, std::string& messages) override;

    // A frame was shown: the load is over. When a translation in it ran out of time, the effects
    // it passed over are counted in one message, and the next load tries the compiler again.
    void EndLoad();

private:
    struct Compiled {
        std::shared_ptr<const GlEffectShaders> shaders;
        std::string messages;
    };

    std::optional<Compiled> Load(const std::filesystem::path& file, std::string_view sourceName,
                                 uint64_t textHash) const;
    void Store(const std::filesystem::path& file, std::string_view sourceName, uint64_t textHash,
               const Compiled& compiled);

    std::optional<std::filesystem::path> m_cacheFolder;
    // By source name and a hash of the text.
    std::map<std::pair<std::string, uint64_t>, Compiled> m_compiled;
    // A translation of this load ran out of time; the effects it passed over since.
    bool m_outOfTime = false;
    std::set<std::pair<std::string, uint64_t>> m_passedOver;
    bool m_saidUnkept = false;
};

}  // namespace gfx
