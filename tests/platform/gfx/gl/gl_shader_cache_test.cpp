/*
 * Checks that translated shaders outlive the compiler object that made them, by way of files in a
 * cache folder. Most tests compile a small effect with one GlShaderCompiler, read or alter the
 * file it left, and let a second object on the same folder stand for the next run. What the second
 * one returns shows whether it took the file or translated again. The last tests need no folder
 * and hand strings straight to ReadShaderCacheFile.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/gfx/effect/effect_contents.h"
#include "platform/gfx/gl/gl_shader_cache_file.h"
#include "platform/gfx/gl/gl_shader_compiler.h"
#include "tests/platform/gfx/gfx_log_capture.h"
#include "tests/support/shader_cache_writer.h"
#include "tests/support/temp_folder.h"

namespace {

// Pass 0 has both stages, pass 1 none, pass 2 a pixel stage alone, and pass 3 names a function
// that is not defined. Find is therefore expected to give shaders for passes 0 and 2 only.
constexpr const char* kEffect = R"(
float4x4 matWorldViewProj;
float4 g_vTint = {1, 0, 0, 1};
sampler2D g_sam;
float4 MainVS(float4 p : POSITION, out float2 uv : TEXCOORD0) : POSITION { uv = p.xy; return mul(p, matWorldViewProj); }
float4 MainPS(float2 uv : TEXCOORD0) : COLOR0 { return tex2D(g_sam, uv) * g_vTint; }
float4 FlatPS() : COLOR0 { return g_vTint; }
technique T {
    pass Full { VertexShader = compile vs_2_0 MainVS(); PixelShader = compile ps_2_0 MainPS(); }
    pass Plain {}
    pass Flat { PixelShader = compile ps_2_0 FlatPS(); }
    pass Missing { PixelShader = compile ps_2_0 NoSuchPS(); }
}
)";

struct Compiled {
    std::shared_ptr<const gfx::GlEffectShaders> shaders;
    std::string messages;
};

// Every call uses the same source name, so within a folder only the text tells one effect from
// another. The cast gives null when the compiler returns null, so callers check shaders before
// they use it.
Compiled Compile(gfx::GlShaderCompiler& compiler, const std::string& text = kEffect) {
    Compiled compiled;
    compiled.shaders = std::dynamic_pointer_cast<const gfx::GlEffectShaders>(
        compiler.Compile(gfx::ReadEffectText(text), text, "cached.fx", compiled.messages));
    return compiled;
}

// A wrong count fails the test but does not stop it: an empty folder gives an empty path, several
// files give the last one visited. A folder that does not exist makes the iterator throw.
std::filesystem::path OnlyFile(const std::filesystem::path& folder) {
    std::filesystem::path found;
    size_t count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        found = entry.path();
        ++count;
    }
    EXPECT_EQ(count, 1u);
    return found;
}

void ExpectSameStage(const gfx::GlTranslatedStage& a, const gfx::GlTranslatedStage& b) {
    EXPECT_EQ(a.glsl, b.glsl);
    // The size checks keep the loops from indexing past the shorter list. A failed ASSERT leaves
    // only this helper, and the calling test runs on.
    ASSERT_EQ(a.inputs.size(), b.inputs.size());
    for (size_t i = 0; i < a.inputs.size(); ++i) {
        EXPECT_EQ(a.inputs[i].semantic, b.inputs[i].semantic);
        EXPECT_EQ(a.inputs[i].name, b.inputs[i].name);
        EXPECT_EQ(a.inputs[i].type, b.inputs[i].type);
    }
    EXPECT_EQ(a.block.name, b.block.name);
    EXPECT_EQ(a.block.size, b.block.size);
    ASSERT_EQ(a.block.values.size(), b.block.values.size());
    for (size_t i = 0; i < a.block.values.size(); ++i) {
        const gfx::GlBlockValue &x = a.block.values[i], &y = b.block.values[i];
        EXPECT_EQ(x.parameter, y.parameter);
        EXPECT_EQ(x.kind, y.kind);
        EXPECT_EQ(x.offset, y.offset);
        EXPECT_EQ(x.columns, y.columns);
        EXPECT_EQ(x.rows, y.rows);
        EXPECT_EQ(x.matrixStride, y.matrixStride);
        EXPECT_EQ(x.rowMajor, y.rowMajor);
    }
    EXPECT_EQ(a.samplers, b.samplers);
}

TEST(GlShaderCache, TheNextRunReadsWhatTheFirstCompiledFromTheCacheFolder) {
    testsupport::TempFolder cache;
    // The test never makes this subfolder itself, so listing it below also shows that the compiler
    // creates its folder.
    gfx::GlShaderCompiler first(cache.Path() / "shaders");
    const Compiled compiled = Compile(first);
    ASSERT_NE(compiled.shaders, nullptr);
    const std::filesystem::path file = OnlyFile(cache.Path() / "shaders");

    // The stored form, marked, so that a compiler that reads it is told from one that compiles.
    std::optional<gfx::GlCachedEffect> stored = gfx::ReadShaderCacheFile(cache.Read("shaders/" + file.filename().string()));
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->messages, compiled.messages);
    // Pass 2 has no vertex stage, so the flag and the unused vertex half must come back from the
    // file as well.
    for (size_t pass : {0u, 2u}) {
        ASSERT_NE(stored->shaders->Find(0, static_cast<int32_t>(pass)), nullptr) << pass;
        const gfx::GlPassShaders& a = *stored->shaders->Find(0, static_cast<int32_t>(pass));
        const gfx::GlPassShaders& b = *compiled.shaders->Find(0, static_cast<int32_t>(pass));
        EXPECT_EQ(a.hasVertexStage, b.hasVertexStage);
        ExpectSameStage(a.vertex, b.vertex);
        ExpectSameStage(a.pixel, b.pixel);
    }
    // Passes without translated shaders stay absent after reading; they do not turn into empty
    // entries.
    EXPECT_EQ(stored->shaders->Find(0, 1), nullptr);
    EXPECT_EQ(stored->shaders->Find(0, 3), nullptr);
    // Effect and pass are both copied before the change, so the objects read from the file stay as
    // they were. Only the slot of technique 0, pass 0 is pointed at the marked copy.
    auto marked = std::make_shared<gfx::GlEffectShaders>(*stored->shaders);
    auto pass = std::make_shared<gfx::GlPassShaders>(*marked->Find(0, 0));
    pass->pixel.glsl = "marked";
    marked->passes[0][0] = pass;
    stored->shaders = marked;
    // The file name must stay the same, because the next compiler looks for this effect under it.
    cache.Write("shaders/" + file.filename().string(), gfx::WriteShaderCacheFile(*stored));

    // A new object has nothing in memory yet, so the mark can only reach it through the file.
    gfx::GlShaderCompiler next(cache.Path() / "shaders");
    const Compiled again = Compile(next);
    ASSERT_NE(again.shaders, nullptr);
    EXPECT_EQ(again.shaders->Find(0, 0)->pixel.glsl, "marked");
    EXPECT_EQ(again.messages, compiled.messages) << "the compiler's words are told again";

    // The added line is only a comment and changes no shader, yet the marked entry must not be
    // used: the whole text counts, not just its code.
    const Compiled changed = Compile(next, std::string(kEffect) + "\n// changed\n");
    ASSERT_NE(changed.shaders, nullptr);
    EXPECT_NE(changed.shaders->Find(0, 0)->pixel.glsl, "marked") << "another text is compiled anew";
}

TEST(GlShaderCache, ADamagedCacheFileIsCompiledAnewAndReplaced) {
    testsupport::TempFolder cache;
    // The lambda ends the first compiler's life before its file is cut. The shaders live on
    // through their shared pointer.
    const Compiled compiled = [&] {
        gfx::GlShaderCompiler first(cache.Path());
        return Compile(first);
    }();
    const std::string name = OnlyFile(cache.Path()).filename().string();
    const std::string whole = cache.Read(name);
    cache.Write(name, whole.substr(0, whole.size() / 2));
    gfx::GlShaderCompiler next(cache.Path());
    const Compiled again = Compile(next);
    ASSERT_NE(again.shaders, nullptr);
    EXPECT_EQ(again.shaders->Find(0, 0)->pixel.glsl, compiled.shaders->Find(0, 0)->pixel.glsl);
    // Comparing all the bytes also requires that the same effect is written the same way each
    // time.
    EXPECT_EQ(cache.Read(name), whole);
}

// The files being written lead to a device that is always full, as a full disk is: the effects
// are compiled all the same, nothing is left, and the first failure alone is said.
TEST(GlShaderCache, FilesTheDiskCannotTakeAreNeitherKeptNorLeftHalfWrittenAndSaidOnce) {
    // The capture starts before any compiler exists, so the check at the end covers the scratch
    // compilers too: they must log nothing.
    const zovk::test::GfxLogCapture log;
    testsupport::TempFolder cache;
    const std::string other = std::string(kEffect) + "// another text\n";
    std::vector<std::string> names;
    for (const std::string& text : {std::string(kEffect), other}) {
        // The file's name, learned in a folder of its own.
        testsupport::TempFolder scratch;
        // This relies on the name depending on the effect and not on the folder, so a name learned
        // here holds in the other folder.
        gfx::GlShaderCompiler first(scratch.Path());
        Compile(first, text);
        const std::string name = OnlyFile(scratch.Path()).filename().string();
        // The compiler writes to the name with .partial first. Through this link the file opens,
        // but each write to /dev/full fails with "No space left on device".
        std::filesystem::create_symlink("/dev/full", cache.Path() / (name + ".partial"));
        names.push_back(name);
    }
    gfx::GlShaderCompiler next(cache.Path());
    for (const std::string& text : {std::string(kEffect), other}) {
        const Compiled compiled = Compile(next, text);
        ASSERT_NE(compiled.shaders, nullptr) << "the effect is compiled all the same";
        EXPECT_NE(compiled.shaders->Find(0, 0), nullptr);
    }
    for (const std::string& name : names) {
        // symlink_status looks at the link itself. A plain exists would follow it to /dev/full and
        // report on the device instead.
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(cache.Path() / name)));
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(cache.Path() / (name + ".partial"))));
    }
    // The whole list is compared, so a second line for names[1] would fail the test. names[0]
    // belongs to the text compiled first.
    EXPECT_EQ(log.Messages(), std::vector<std::string>{"Video: the shader cache cannot keep " +
                                                       (cache.Path() / names[0]).string() +
                                                       " (No space left on device): the shaders translated in "
                                                       "this run are not kept for the next.\n"});
}

TEST(GlShaderCacheFile, ReadsAPassAsStored) {
    // The source name, the hash and the pixel code are the three arguments given here; the input,
    // block and sampler checked below are what the helper adds itself.
    const std::optional<gfx::GlCachedEffect> read =
        gfx::ReadShaderCacheFile(testsupport::OnePassShaderCache("post.fx", 0x1234, "void main() {}"));
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->sourceName, "post.fx");
    EXPECT_EQ(read->textHash, 0x1234u);
    const gfx::GlPassShaders* pass = read->shaders->Find(0, 0);
    ASSERT_NE(pass, nullptr);
    EXPECT_FALSE(pass->hasVertexStage);
    EXPECT_EQ(pass->pixel.glsl, "void main() {}");
    ASSERT_EQ(pass->pixel.inputs.size(), 1u);
    EXPECT_EQ(pass->pixel.inputs[0].semantic, "TEXCOORD0");
    EXPECT_EQ(pass->pixel.inputs[0].type, "vec2");
    EXPECT_EQ(pass->pixel.block.name, "zovk_PixelGlobals");
    EXPECT_EQ(pass->pixel.block.size, 16u);
    ASSERT_EQ(pass->pixel.block.values.size(), 1u);
    EXPECT_EQ(pass->pixel.block.values[0].parameter, "g_vTint");
    EXPECT_EQ(pass->pixel.block.values[0].rows, 4u);
    EXPECT_EQ(pass->pixel.samplers, std::vector<std::string>{"g_sam"});
}

TEST(GlShaderCacheFile, EveryCutOrDamageOfAFileReadsAsNone) {
    gfx::GlShaderCompiler compiler(std::nullopt);
    const Compiled compiled = Compile(compiler);
    // The hash 42 does not come from the text. The reader accepts it, as it only hands the hash
    // back and has no text to compare it with.
    const std::string whole =
        gfx::WriteShaderCacheFile(gfx::GlCachedEffect{"cached.fx", 42, compiled.messages, compiled.shaders});
    ASSERT_TRUE(gfx::ReadShaderCacheFile(whole).has_value());
    // Cuts fall at 0, 7, 14 and so on, so the empty string is tried first.
    for (size_t cut = 0; cut < whole.size(); cut += 7) {
        EXPECT_FALSE(gfx::ReadShaderCacheFile(whole.substr(0, cut)).has_value()) << cut;
    }
    EXPECT_FALSE(gfx::ReadShaderCacheFile(whole + "x").has_value()) << "bytes past the end";
    std::string huge = whole;
    // The name has 9 characters, so adding 10 steps over it and its line end to the start of the
    // hash. The next line end closes the hash, and one further is the first digit of the length.
    const size_t count = huge.find("\n", huge.find("cached.fx") + 10) + 1;  // after the hash: the messages' length
    // Only the digits up to the line end are replaced, so the rest of the file still matches and
    // the length alone is wrong. The number does not fit in 32 bits.
    huge.replace(count, huge.find('\n', count) - count, "99999999999");
    EXPECT_FALSE(gfx::ReadShaderCacheFile(huge).has_value()) << "a length past the bytes left";
}

}  // namespace
