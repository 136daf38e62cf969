/*
 * Turns one compiled effect into text and back. Writer and Reader walk the same fields in the same
 * order, and nothing in the text names a field, so a change to one side has to be matched in the
 * other. The reading side runs straight through without stopping at an error: a failed read gives
 * zero or an empty string, the failure sticks, and ReadShaderCacheFile asks once at the end
 * whether everything held.
 */
#include "platform/gfx/gl/gl_shader_cache_file.h"

#include <charconv>

namespace gfx {

namespace {

// Compared byte for byte at the front of a file. Changing this text makes files written before the
// change read as none, which retires them when the order or meaning of the fields changes.
constexpr std::string_view kSignature = "zovk effect shaders 1\n";
// More than any effect has; a count past it reads as damage.
constexpr uint64_t kMaxCount = 1 << 16;
// Larger than the uniform blocks any OpenGL 3.3 driver takes.
constexpr uint64_t kMaxBlockBytes = 1 << 16;

class Writer {
public:
    void Number(uint64_t value) { m_text += std::to_string(value) + "\n"; }
    // "abc" becomes "3\nabc\n". The length lets the text hold newlines of its own; the closing
    // newline is a check that Reader::Text makes.
    void Text(std::string_view text) {
        Number(text.size());
        m_text.append(text);
        m_text += "\n";
    }

    void Stage(const GlTranslatedStage& stage) {
        Text(stage.glsl);
        Number(stage.inputs.size());
        for (const GlStageInput& input : stage.inputs) {
            Text(input.semantic);
            Text(input.name);
            Text(input.type);
        }
        Text(stage.block.name);
        Number(stage.block.size);
        Number(stage.block.values.size());
        for (const GlBlockValue& value : stage.block.values) {
            Text(value.parameter);
            // Stored as the enumerator's number, so renumbering GlValueKind changes what files
            // already on disk mean.
            Number(static_cast<uint64_t>(value.kind));
            Number(value.offset);
            Number(value.columns);
            Number(value.rows);
            Number(value.matrixStride);
            Number(value.rowMajor ? 1 : 0);
        }
        Number(stage.samplers.size());
        for (const std::string& sampler : stage.samplers) Text(sampler);
    }

    std::string Take() { return std::move(m_text); }

private:
    std::string m_text;
};

// Every read after the first that fails reads nothing and leaves the reader failed.
class Reader {
public:
    explicit Reader(std::string_view bytes) : m_rest(bytes) {}

    bool Ok() const { return m_ok; }
    bool AtEnd() const { return m_rest.empty(); }

    bool Expect(std::string_view text) {
        if (!m_ok || m_rest.substr(0, text.size()) != text) return Fail();
        m_rest.remove_prefix(text.size());
        return true;
    }

    // Takes one line of digits, at most max; gives 0 on failure, so that a loop over a failed
    // count does not run. For "12x" from_chars stops at the x, short of the line's end, and the
    // read fails; a number too large for 64 bits fails through ec.
    uint64_t Number(uint64_t max) {
        const size_t end = m_rest.find('\n');
        uint64_t value = 0;
        if (!m_ok || end == std::string_view::npos || end == 0) return Fail(), 0;
        const auto parsed = std::from_chars(m_rest.data(), m_rest.data() + end, value);
        if (parsed.ec != std::errc{} || parsed.ptr != m_rest.data() + end || value > max) return Fail(), 0;
        m_rest.remove_prefix(end + 1);
        return value;
    }

    uint32_t Small() { return static_cast<uint32_t>(Number(UINT32_MAX)); }

    // A count of things that each take at least one byte.
    size_t Count() { return static_cast<size_t>(Number(std::min<uint64_t>(kMaxCount, m_rest.size()))); }

    // The length is first held to the bytes left, so length + 1 cannot overflow, then checked
    // again once its own line is gone. "3\nabc\n" leaves "abc\n": four bytes, with the newline at
    // index 3.
    std::string Text() {
        const uint64_t length = Number(m_rest.size());
        if (!m_ok || length + 1 > m_rest.size() || m_rest[length] != '\n') return Fail(), std::string();
        std::string text(m_rest.substr(0, length));
        m_rest.remove_prefix(length + 1);
        return text;
    }

    GlTranslatedStage Stage() {
        GlTranslatedStage stage;
        stage.glsl = Text();
        // Braces evaluate their items from left to right, so the three reads happen in the order
        // Writer::Stage wrote them; parentheses would not promise that.
        for (size_t i = Count(); m_ok && i > 0; --i) stage.inputs.push_back(GlStageInput{Text(), Text(), Text()});
        stage.block.name = Text();
        stage.block.size = static_cast<uint32_t>(Number(kMaxBlockBytes));
        for (size_t i = Count(); m_ok && i > 0; --i) stage.block.values.push_back(Value());
        for (size_t i = Count(); m_ok && i > 0; --i) stage.samplers.push_back(Text());
        return stage;
    }

private:
    GlBlockValue Value() {
        GlBlockValue value;
        value.parameter = Text();
        // Bool is the highest kind accepted: one numbered above it would be written but refused
        // here.
        value.kind = static_cast<GlValueKind>(Number(static_cast<uint64_t>(GlValueKind::Bool)));
        value.offset = Small();
        value.columns = static_cast<uint32_t>(Number(4));
        value.rows = static_cast<uint32_t>(Number(4));
        value.matrixStride = Small();
        value.rowMajor = Number(1) == 1;
        return value;
    }

    // Dropping the rest makes AtEnd() true after a failure, so AtEnd() means something only
    // together with Ok().
    bool Fail() {
        m_ok = false;
        m_rest = {};
        return false;
    }

    std::string_view m_rest;
    bool m_ok = true;
};

}  // namespace

std::string WriteShaderCacheFile(const GlCachedEffect& effect) {
    Writer out;
    out.Text(effect.sourceName);
    out.Number(effect.textHash);
    out.Text(effect.messages);
    // An effect without shaders is written as zero techniques, so its messages are still kept.
    const size_t techniques = effect.shaders ? effect.shaders->passes.size() : 0;
    out.Number(techniques);
    for (size_t t = 0; t < techniques; ++t) {
        const auto& passes = effect.shaders->passes[t];
        out.Number(passes.size());
        for (const std::shared_ptr<const GlPassShaders>& pass : passes) {
            // The number of stages that follow: 0 for a null pass, 1 for a pixel stage alone, 2
            // for a vertex stage and then a pixel stage.
            out.Number(pass ? 1 + (pass->hasVertexStage ? 1 : 0) : 0);
            if (!pass) continue;
            if (pass->hasVertexStage) out.Stage(pass->vertex);
            out.Stage(pass->pixel);
        }
    }
    return std::string(kSignature) + out.Take();
}

std::optional<GlCachedEffect> ReadShaderCacheFile(std::string_view bytes) {
    Reader in(bytes);
    GlCachedEffect effect;
    in.Expect(kSignature);
    effect.sourceName = in.Text();
    effect.textHash = in.Number(UINT64_MAX);
    effect.messages = in.Text();
    auto shaders = std::make_shared<GlEffectShaders>();
    shaders->sourceName = effect.sourceName;
    bool any = false;
    for (size_t t = in.Count(); in.Ok() && t > 0; --t) {
        auto& passes = shaders->passes.emplace_back();
        for (size_t p = in.Count(); in.Ok() && p > 0; --p) {
            const uint64_t stages = in.Number(2);
            if (stages == 0) {
                // The null entry keeps its place, since a pass is found by its index.
                passes.push_back(nullptr);
                continue;
            }
            auto pass = std::make_shared<GlPassShaders>();
            pass->hasVertexStage = stages == 2;
            if (pass->hasVertexStage) pass->vertex = in.Stage();
            pass->pixel = in.Stage();
            passes.push_back(std::move(pass));
            any = true;
        }
    }
    // Bytes left over after the last pass also refuse the file.
    if (!in.Ok() || !in.AtEnd()) return std::nullopt;
    if (any) effect.shaders = std::move(shaders);
    return effect;
}

}  // namespace gfx
