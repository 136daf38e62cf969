/*
 * Gives an effect's translated shaders from the first place that has them: the map in memory, the
 * file in the cache folder, or a new translation, which is then put in both. A translation goes
 * technique by technique and pass by pass, and a pass that fails becomes a null entry with a
 * message, without stopping the rest. Running out of time is shared state: once set, it makes
 * further translations in the same load be skipped until EndLoad clears it, and results with
 * skipped passes are not kept.
 */
#include "platform/gfx/gl/gl_shader_compiler.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <sstream>
#include <tuple>

#include "platform/gfx/gfx_log.h"
#include "platform/gfx/gl/gl_shader_cache_file.h"

namespace gfx {

namespace {

// The wrapper's name, added to the effect's own code, so it must differ from the functions there.
constexpr const char* kEntryName = "zovk_Entry";

// 64-bit FNV-1a. The value is stored in cache files and used in their names, so it has to come out
// the same in each run, which std::hash does not promise. The cast keeps bytes above 127 from
// being sign-extended.
uint64_t HashText(std::string_view text) {
    uint64_t hash = 14695981039346656037ull;
    for (const char c : text) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    return hash;
}

std::string Join(const std::vector<std::string>& parts) {
    std::string joined;
    for (const std::string& part : parts) joined += (joined.empty() ? "" : ", ") + part;
    return joined;
}

// A function of the call's own varying parameters that calls it with the call's arguments in
// place of its uniform ones, in order.
std::optional<std::string> EntryWrapper(const EffectFunction& function, const EffectShaderCall& call, std::string& log) {
    std::vector<std::string> parameters;
    std::vector<std::string> arguments;
    size_t argument = 0;
    for (const EffectFunctionParameter& parameter : function.parameters) {
        if (!parameter.isUniform) {
            parameters.push_back(parameter.text);
            arguments.push_back(parameter.name);
        } else if (argument < call.arguments.size()) {
            // The parentheses keep an argument that is an expression in one piece within the new
            // call.
            arguments.push_back("(" + call.arguments[argument++] + ")");
        } else {
            log = "'" + call.function + "': no argument for uniform parameter '" + parameter.name + "'\n";
            return std::nullopt;
        }
    }
    if (argument != call.arguments.size()) {
        log = "'" + call.function + "': more arguments than uniform parameters\n";
        return std::nullopt;
    }
    const std::string semantic = function.returnSemantic.empty() ? "" : " : " + function.returnSemantic;
    const std::string body = (function.returnType == "void" ? "" : "return ") + call.function + "(" + Join(arguments) + ");";
    return "\n" + function.returnType + " " + kEntryName + "(" + Join(parameters) + ")" + semantic + " { " + body + " }\n";
}

GlTranslation TranslateCall(const EffectContents& contents, const EffectShaderCall& call, GlShaderStage stage,
                            GlTranslatedStage& out, std::string& log) {
    const auto found = contents.functions.find(call.function);
    if (found == contents.functions.end()) {
        log = "'" + call.function + "': no such function\n";
        return GlTranslation::Failed;
    }
    const auto& parameters = found->second.parameters;
    const bool anyUniform = std::any_of(parameters.begin(), parameters.end(),
                                        [](const EffectFunctionParameter& parameter) { return parameter.isUniform; });
    // Without arguments and uniform parameters the function can be the entry itself. A uniform
    // parameter without an argument still goes on to EntryWrapper, which names it in the log.
    if (call.arguments.empty() && !anyUniform) return TranslateHlsl(contents.shaderCode, call.function, stage, out, log);
    const std::optional<std::string> wrapper = EntryWrapper(found->second, call, log);
    if (!wrapper) return GlTranslation::Failed;
    // The wrapper goes after the code, so the function it calls is already declared and the line
    // numbers in the compiler's log still fit the effect's code.
    return TranslateHlsl(contents.shaderCode + *wrapper, kEntryName, stage, out, log);
}

// Null, with the compiler's words in log, when a stage does not compile; outOfTime is set when
// the compiler was stopped on one.
std::shared_ptr<const GlPassShaders> CompilePass(const EffectContents& contents, const EffectPass& pass,
                                                 std::string& log, bool& outOfTime) {
    auto shaders = std::make_shared<GlPassShaders>();
    shaders->hasVertexStage = pass.vertexShader.IsSet();
    // The vertex stage goes first, and when it fails the pixel stage is not tried. Each stage is
    // written straight into shaders, which is dropped half filled on a failure.
    for (const auto& [call, stage, out] :
         {std::tuple{&pass.vertexShader, GlShaderStage::Vertex, &shaders->vertex},
          std::tuple{&pass.pixelShader, GlShaderStage::Pixel, &shaders->pixel}}) {
        if (!call->IsSet()) continue;
        const GlTranslation translated = TranslateCall(contents, *call, stage, *out, log);
        outOfTime = outOfTime || translated == GlTranslation::OutOfTime;
        if (translated != GlTranslation::Done) return nullptr;
    }
    return shaders;
}

// Once a translation ran out of time, the passes after it are passed over: left to the built-in
// program without a try.
std::shared_ptr<const GlEffectShaders> CompileAll(const EffectContents& contents, std::string_view sourceName,
                                                  bool& outOfTime, bool& passedOver, std::string& messages) {
    auto shaders = std::make_shared<GlEffectShaders>();
    shaders->sourceName = sourceName;
    bool any = false;
    for (const EffectTechnique& technique : contents.techniques) {
        std::vector<std::shared_ptr<const GlPassShaders>>& passes = shaders->passes.emplace_back();
        for (size_t i = 0; i < technique.passes.size(); ++i) {
            const EffectPass& pass = technique.passes[i];
            // A pass without a pixel shader is neither tried nor counted as passed over: it gets a
            // null entry and no message.
            const bool tried = pass.pixelShader.IsSet() && !outOfTime;
            // Looked at before this pass is compiled, so the pass that runs out of time is not
            // itself passed over. When no pass with a pixel shader follows it in the effect, the
            // result is kept, with that pass null and its message.
            passedOver = passedOver || (pass.pixelShader.IsSet() && outOfTime);
            std::string log;
            std::shared_ptr<const GlPassShaders> compiled =
                tried ? CompilePass(contents, pass, log, outOfTime) : nullptr;
            if (!log.empty()) {
                messages += std::string(sourceName) + ": technique '" + technique.name + "', pass " +
                            std::to_string(i) + " is drawn by the built-in program:\n" + log;
            }
            any = any || compiled != nullptr;
            passes.push_back(std::move(compiled));
        }
    }
    return any ? shaders : nullptr;
}

// Nothing for a variable that is unset, empty or a relative path; an empty value fails the test
// because its first character is the terminator.
std::optional<std::filesystem::path> AbsoluteFolder(const char* variable) {
    const char* value = std::getenv(variable);
    if (value == nullptr || value[0] != '/') return std::nullopt;
    return std::filesystem::path(value);
}

// Named by a hash of the source name and the text together.
std::string CacheFileName(std::string_view sourceName, std::string_view text) {
    char name[32];
    std::snprintf(name, sizeof(name), "%016llx.fxgl",
                  static_cast<unsigned long long>(HashText(std::string(sourceName) + '\n' + std::string(text))));
    return name;
}

// Why the bytes could not be written; the file is then left as it was.
std::optional<std::string> WriteWhole(const std::filesystem::path& file, const std::string& bytes) {
    std::error_code error;
    // An error here is not looked at: without the folder, the fopen below fails and gives the
    // reason.
    std::filesystem::create_directories(file.parent_path(), error);
    const std::filesystem::path partial = file.string() + ".partial";
    std::FILE* out = std::fopen(partial.c_str(), "wb");
    if (out == nullptr) return std::strerror(errno);
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
    // Saved before fclose, which can set errno itself.
    const int writeError = errno;
    // A full disk shows only once the buffered bytes are written out.
    const bool closed = std::fclose(out) == 0;
    std::string reason = std::strerror(!written ? writeError : errno);
    if (written && closed) {
        std::filesystem::rename(partial, file, error);
        if (!error) return std::nullopt;
        reason = error.message();
    }
    // This reuses error, which is why the rename's message was copied into reason first.
    std::filesystem::remove(partial, error);
    return reason;
}

}  // namespace

std::optional<std::filesystem::path> DefaultShaderCacheFolder() {
    if (std::optional<std::filesystem::path> cache = AbsoluteFolder("XDG_CACHE_HOME")) return *cache / "zovk" / "shaders";
    if (std::optional<std::filesystem::path> home = AbsoluteFolder("HOME")) return *home / ".cache" / "zovk" / "shaders";
    return std::nullopt;
}

GlShaderCompiler::GlShaderCompiler(std::optional<std::filesystem::path> cacheFolder)
    : m_cacheFolder(std::move(cacheFolder)) {}

// A file that is missing, damaged or made from something else counts as a miss, without a message.
// The name and hash inside are compared because the file's own name is only a hash, which two
// effects could share.
std::optional<GlShaderCompiler::Compiled> GlShaderCompiler::Load(const std::filesystem::path& file,
                                                                 std::string_view sourceName,
                                                                 uint64_t textHash) const {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    std::optional<GlCachedEffect> cached = ReadShaderCacheFile(bytes.str());
    if (!cached || cached->sourceName != sourceName || cached->textHash != textHash) return std::nullopt;
    return Compiled{std::move(cached->shaders), std::move(cached->messages)};
}

// Written beside and then moved into place, so that a reader never sees half a file. A file the
// folder cannot take is said once for the run: translated shaders are then not kept.
void GlShaderCompiler::Store(const std::filesystem::path& file, std::string_view sourceName, uint64_t textHash,
                             const Compiled& compiled) {
    const std::string bytes =
        WriteShaderCacheFile(GlCachedEffect{std::string(sourceName), textHash, compiled.messages, compiled.shaders});
    const std::optional<std::string> fault = WriteWhole(file, bytes);
    if (!fault || m_saidUnkept) return;
    m_saidUnkept = true;
    LogMessage(("Video: the shader cache cannot keep " + file.string() + " (" + *fault +
                "): the shaders translated in this run are not kept for the next.\n")
                   .c_str());
}

// The pointer is owned by this object and lives no longer than it. A negative pass is refused
// before the cast, which would turn it into a huge index.
const GlPassShaders* GlEffectShaders::Find(size_t technique, int32_t pass) const {
    if (technique >= passes.size() || pass < 0 || static_cast<size_t>(pass) >= passes[technique].size()) return nullptr;
    return passes[technique][static_cast<size_t>(pass)].get();
}

std::shared_ptr<const CompiledEffectShaders> GlShaderCompiler::Compile(const EffectContents& contents,
                                                                       std::string_view text,
                                                                       std::string_view sourceName,
                                                                       std::string& messages) {
    const std::pair<std::string, uint64_t> key{std::string(sourceName), HashText(text)};
    auto found = m_compiled.find(key);
    const std::optional<std::filesystem::path> file =
        m_cacheFolder ? std::optional(*m_cacheFolder / CacheFileName(sourceName, text)) : std::nullopt;
    if (found == m_compiled.end()) {
        if (std::optional<Compiled> cached = file ? Load(*file, sourceName, key.second) : std::nullopt) {
            // Put in the map as well, so that the file is read once for this key.
            found = m_compiled.emplace(key, std::move(*cached)).first;
        }
    }
    // An entry with null shaders is a hit too: an effect that did not compile is not tried again,
    // and its messages are given again.
    if (found != m_compiled.end()) {
        messages = found->second.messages;
        return found->second.shaders;
    }
    Compiled compiled;
    bool passedOver = false;
    // m_outOfTime goes in by reference and outlives this call, so an effect compiled later in the
    // same load has its passes skipped at once. Effects found in memory or on disk are not
    // affected.
    compiled.shaders = CompileAll(contents, sourceName, m_outOfTime, passedOver, compiled.messages);
    messages = compiled.messages;
    // Neither kept nor stored, so that a later load translates what this one passed over.
    if (passedOver) {
        // A set, so an effect asked for twice in one load counts once in EndLoad's message.
        m_passedOver.insert(key);
        return compiled.shaders;
    }
    if (file) Store(*file, sourceName, key.second, compiled);
    // Last, because it moves from key and compiled, which Store and messages needed whole.
    return m_compiled.emplace(key, std::move(compiled)).first->second.shaders;
}

// Until this is called, m_outOfTime stays set and new effects stay untranslated. When nothing was
// passed over it says nothing, so it can be called after each frame.
void GlShaderCompiler::EndLoad() {
    if (!m_passedOver.empty()) {
        LogMessage(("Video: the shader compiler ran out of time, and " + std::to_string(m_passedOver.size()) +
                    " effects loaded after it are drawn by the built-in program untranslated.\n")
                       .c_str());
    }
    m_outOfTime = false;
    m_passedOver.clear();
}

}  // namespace gfx
