/*
 * Feeds effect text to GlShaderCompiler and checks which passes come back translated, what the
 * messages say and what the GLSL declares. A pass that cannot be translated is missing from the
 * result and explained in the messages, and an effect left with no translated pass gives null
 * shaders. Most tests give the compiler no cache folder, so nothing from an earlier run can answer
 * for it. A translation that runs out of time changes how the same object treats later effects
 * until EndLoad is called, so the order of calls matters there.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/gfx/effect/effect_contents.h"
#include "platform/gfx/gl/gl_shader_compiler.h"
#include "tests/platform/gfx/gfx_log_capture.h"
#include "tests/support/temp_folder.h"

namespace {

// Binary mode keeps line ends as they are in the file. A file that cannot be opened gives an empty
// string, not an error.
std::string ReadText(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

struct Compiled {
    std::shared_ptr<const gfx::GlEffectShaders> shaders;
    std::string messages;
};

// The compiler gets both the parsed contents and the text they came from. The name opens the
// messages about a pass and also keeps equal texts apart, so tests that check either one pass
// their own.
Compiled Compile(gfx::GlShaderCompiler& compiler, const std::string& text, const std::string& name = "test.fx") {
    const gfx::EffectContents contents = gfx::ReadEffectText(text);
    Compiled compiled;
    compiled.shaders =
        std::dynamic_pointer_cast<const gfx::GlEffectShaders>(compiler.Compile(contents, text, name, compiled.messages));
    return compiled;
}

TEST(GlShaderCompiler, EveryPassOfOurOwnEffectFilesCompiles) {
    size_t files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(ZOVK_SOURCE_FX)) {
        if (!entry.is_regular_file()) continue;
        ++files;
        const std::string text = ReadText(entry.path());
        // Each file gets its own compiler, so a translation that runs out of time in one file
        // cannot make the files after it be passed over.
        gfx::GlShaderCompiler compiler(std::nullopt);
        const Compiled compiled = Compile(compiler, text, entry.path().string());
        EXPECT_EQ(compiled.messages, "") << entry.path();
        ASSERT_NE(compiled.shaders, nullptr) << entry.path();
        // The text is parsed again here only to learn how many techniques and passes to ask for. A
        // pass without shaders would give null and fail, so each pass in these files must have
        // some.
        const gfx::EffectContents contents = gfx::ReadEffectText(text);
        for (size_t t = 0; t < contents.techniques.size(); ++t) {
            for (size_t p = 0; p < contents.techniques[t].passes.size(); ++p) {
                EXPECT_NE(compiled.shaders->Find(t, static_cast<int32_t>(p)), nullptr)
                    << entry.path() << " technique " << contents.techniques[t].name << " pass " << p;
            }
        }
    }
    // The count catches a wrong or empty folder, for which the loop would check nothing and still
    // pass. It has to change whenever an effect file is added or removed.
    EXPECT_EQ(files, 24u) << "the scene, the shadow map, the sky box and the 21 post-processing effects";
}

// Pass 0 translates, pass 1 names a function that does not exist, and pass 2 only sets a state.
constexpr const char* kTwoPasses = R"(
float4 g_vColour = {1, 0, 0, 1};
float4 ColourPS() : COLOR0 { return g_vColour; }
technique Main {
    pass Good { PixelShader = compile ps_2_0 ColourPS(); }
    pass Bad { PixelShader = compile ps_2_0 MissingPS(); }
    pass Plain { ZEnable = false; }
}
)";

// The function exists here but its body does not compile, so the message has to come from the
// compiler itself.
constexpr const char* kBroken = R"(
float4 ColourPS() : COLOR0 { return undeclaredThing; }
technique Main { pass P { PixelShader = compile ps_2_0 ColourPS(); } }
)";

TEST(GlShaderCompiler, APassThatDoesNotCompileIsLeftToTheBuiltInProgramWithTheCompilersWords) {
    gfx::GlShaderCompiler compiler(std::nullopt);
    const Compiled compiled = Compile(compiler, kTwoPasses, "broken.fx");
    ASSERT_NE(compiled.shaders, nullptr);
    EXPECT_NE(compiled.shaders->Find(0, 0), nullptr);
    EXPECT_EQ(compiled.shaders->Find(0, 1), nullptr);
    EXPECT_EQ(compiled.shaders->Find(0, 2), nullptr) << "a pass without shaders";
    // Messages count passes from 0, as Find does, so pass 1 is the second one in the text.
    EXPECT_NE(compiled.messages.find("broken.fx: technique 'Main', pass 1"), std::string::npos) << compiled.messages;
    EXPECT_NE(compiled.messages.find("MissingPS"), std::string::npos) << compiled.messages;
    // Only passes that failed are written about, and pass 0 translated.
    EXPECT_EQ(compiled.messages.find("pass 0"), std::string::npos) << compiled.messages;

    // The only pass fails, so the result as a whole is null. Above, one good pass was enough for a
    // result with gaps.
    const Compiled broken = Compile(compiler, kBroken, "broken.fx");
    EXPECT_EQ(broken.shaders, nullptr) << "code that does not compile compiles for no pass";
    EXPECT_NE(broken.messages.find("'undeclaredThing' : unknown variable"), std::string::npos) << broken.messages;
}

// A damaged effect file once named a target whose number no integer holds, and the translation
// threw out of the game.
TEST(GlShaderCompiler, APixelStageWritingPastTheRenderTargetsIsLeftToTheBuiltInProgram) {
    // The targets run from 0 to 3, so COLOR4 is the first one past them. The first entry has too
    // many digits for any built-in integer type, so turning it into a number can fail before a
    // range check is reached.
    for (const char* target : {"COLOR99999999999999999999", "COLOR4", "COLOR9"}) {
        SCOPED_TRACE(target);
        // The bad pass stands before the good one, so the test also shows that translation goes on
        // after a refusal.
        const std::string text = std::string("float4 ColourPS() : ") + target +
                                 " { return float4(1, 0, 0, 1); }\n"
                                 "float4 GoodPS() : COLOR0 { return float4(0, 1, 0, 1); }\n"
                                 "technique T { pass Bad { PixelShader = compile ps_2_0 ColourPS(); }\n"
                                 "              pass Good { PixelShader = compile ps_2_0 GoodPS(); } }\n";
        gfx::GlShaderCompiler compiler(std::nullopt);
        // Declared outside the macro because ASSERT_NO_THROW runs its statement in a block of its
        // own, and the checks below need the result.
        Compiled compiled;
        ASSERT_NO_THROW(compiled = Compile(compiler, text, "damaged.fx"));
        ASSERT_NE(compiled.shaders, nullptr) << compiled.messages;
        EXPECT_EQ(compiled.shaders->Find(0, 0), nullptr);
        EXPECT_NE(compiled.shaders->Find(0, 1), nullptr);
        EXPECT_NE(compiled.messages.find("damaged.fx: technique 'T', pass 0 is drawn by the built-in program"),
                  std::string::npos)
            << compiled.messages;
        // The message repeats the semantic as the text spells it, so even the number too large to
        // hold appears in full.
        EXPECT_NE(compiled.messages.find(std::string("writes ") + target + ", past the 4 render targets"),
                  std::string::npos)
            << compiled.messages;
    }
}

// The tail of an effect, not a whole one: its pass names MoveVS, which each test must define in
// the text it puts in front.
constexpr const char* kWhitePS =
    "float4 WhitePS() : COLOR0 { return float4(1, 1, 1, 1); }\n"
    "technique T { pass P { VertexShader = compile vs_2_0 MoveVS(); PixelShader = compile ps_2_0 WhitePS(); } }\n";

// glslang's HLSL reader once crashed on a one-wide vector multiplied by a matrix.
TEST(GlShaderCompiler, AShaderNamingAOneWideTypeIsLeftToTheBuiltInProgram) {
    // The list covers one-wide vectors, matrices with one row or one column, and the template
    // spellings of both.
    for (const char* type : {"float1", "half4x1", "float1x4", "vector<float, 1>", "matrix<float, 4, 1>"}) {
        SCOPED_TRACE(type);
        const std::string text = std::string("float4x4 m;\n") + "float4 MoveVS(float4 p : POSITION) : POSITION {\n" +
                                 "    " + type + " v = (" + type + ")p;\n" +
                                 "    return mul(v, m);\n}\n" + kWhitePS;
        gfx::GlShaderCompiler compiler(std::nullopt);
        const Compiled compiled = Compile(compiler, text, "one-wide.fx");
        // WhitePS by itself is sound. One refused stage is enough to drop the pass, and it is the
        // only pass, so the result is null.
        EXPECT_EQ(compiled.shaders, nullptr);
        EXPECT_NE(compiled.messages.find(std::string("the one-wide type ") + type), std::string::npos)
            << compiled.messages;
    }
    // The opposite case: myfloat1 contains the letters of a one-wide type inside a longer name,
    // and a search for bare text would refuse it.
    const std::string wide = std::string("float4 myfloat1; float4x4 m;\n") +
                             "float4 MoveVS(float4 p : POSITION) : POSITION { return mul(p + myfloat1, m); }\n" +
                             std::string(kWhitePS);
    gfx::GlShaderCompiler compiler(std::nullopt);
    const Compiled compiled = Compile(compiler, wide, "wide.fx");
    ASSERT_NE(compiled.shaders, nullptr) << compiled.messages;
    EXPECT_NE(compiled.shaders->Find(0, 0), nullptr) << "a name that only ends in 1 is no type";
}

// A damaged parameter list that once crashed glslang's HLSL reader inside the game.
TEST(GlShaderCompiler, AShaderThatCrashesTheCompilerIsLeftToTheBuiltInProgram) {
    // The stray colons after float and inside the semantic are the damage; the rest of the text is
    // a working effect.
    const std::string text = std::string("float4x4 m;\n") +
                             "float4 MoveVS(float: p : POS:TION) : POSITION { return mul(p, m); }\n" + kWhitePS;
    gfx::GlShaderCompiler compiler(std::nullopt);
    const Compiled compiled = Compile(compiler, text, "crashing.fx");
    EXPECT_EQ(compiled.shaders, nullptr);
    EXPECT_NE(compiled.messages.find("the shader compiler stopped on this shader"), std::string::npos)
        << compiled.messages;
    EXPECT_NE(compiled.messages.find("crashing.fx: technique 'T', pass 0 is drawn by the built-in program"),
              std::string::npos)
        << compiled.messages;
    // The same compiler object is used again on purpose, to show that a crash in one translation
    // leaves it able to do the next.
    const Compiled after = Compile(compiler, std::string("float4x4 m;\n") +
                                                 "float4 MoveVS(float4 p : POSITION) : POSITION { return mul(p, m); }\n" +
                                                 kWhitePS);
    ASSERT_NE(after.shaders, nullptr) << after.messages;
    EXPECT_NE(after.shaders->Find(0, 0), nullptr) << "the compiler goes on with the next effect";
}

// Empty statements doubled by each macro: a short file the compiler reads for ever without
// needing more memory; the effect reader itself expands a macro only once.
std::string EndlessPixelShader() {
    // E0 is one semicolon and each macro names the one before it twice, so E1 gives 2, E2 gives 4
    // and E60 gives 2 to the 60th, more than a million million million. The text itself stays at
    // some sixty short lines.
    std::string text = "#define E0 ;\n";
    for (int i = 1; i <= 60; ++i) {
        text += "#define E" + std::to_string(i) + " E" + std::to_string(i - 1) + " E" + std::to_string(i - 1) + "\n";
    }
    return text + "float4 EndlessPS() : COLOR0 { E60 return float4(1, 1, 1, 1); }\n" +
           "technique T { pass P { PixelShader = compile ps_2_0 EndlessPS(); } }\n";
}

// Once a translation runs out of time, the rest of that load waits for no compiler: the passes
// after it, of its own effect and of the effects after it, are drawn by the built-in program, and
// the load's end says how many effects were passed over. The next load compiles them.
TEST(GlShaderCompiler, AfterAShaderTheCompilerNeverFinishesTheRestOfTheLoadIsPassedOver) {
    const zovk::test::GfxLogCapture log;
    testsupport::TempFolder cache;
    gfx::GlShaderCompiler compiler(cache.Path());
    // Technique U would translate by itself. It follows the endless one in the same effect, so a
    // null result shows that the later passes of that effect are skipped too.
    const std::string endlessFirst = EndlessPixelShader() + "float4 WhitePS() : COLOR0 { return 1; }\n" +
                                     "technique U { pass Q { PixelShader = compile ps_2_0 WhitePS(); } }\n";
    const Compiled compiled = Compile(compiler, endlessFirst, "endless.fx");
    EXPECT_EQ(compiled.shaders, nullptr);
    // The whole text is compared, so the pass of technique U must be skipped without a word of its
    // own.
    EXPECT_EQ(compiled.messages,
              "endless.fx: technique 'T', pass 0 is drawn by the built-in program:\n"
              "the shader compiler was stopped after 5 seconds on this shader\n");
    const std::string next = std::string("float4x4 m;\n") +
                             "float4 MoveVS(float4 p : POSITION) : POSITION { return mul(p, m); }\n" + kWhitePS;
    // The clock starts after the endless effect, whose own 5 seconds are not counted. The limit of
    // 4 seconds is shorter than a single such wait, so even one more would fail the check.
    const auto started = std::chrono::steady_clock::now();
    // The name one.fx comes twice, so asking again for an effect already passed over is covered as
    // well.
    for (const char* name : {"one.fx", "two.fx", "one.fx"}) {
        const Compiled passedOver = Compile(compiler, next, name);
        EXPECT_EQ(passedOver.shaders, nullptr) << name;
        EXPECT_EQ(passedOver.messages, "") << name;
    }
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(4)) << "no compiler was waited for";
    EXPECT_TRUE(std::filesystem::is_empty(cache.Path()) || !std::filesystem::exists(cache.Path()))
        << "what was passed over is not kept for the next run";
    // Nothing is logged while the load is still running; the line appears only with EndLoad.
    EXPECT_EQ(log.Messages(), std::vector<std::string>{});

    compiler.EndLoad();
    EXPECT_EQ(log.Messages(), std::vector<std::string>{"Video: the shader compiler ran out of time, and 3 effects "
                                                       "loaded after it are drawn by the built-in program "
                                                       "untranslated.\n"})
        << "each effect counted once";
    // This is the same text and name that gave null above, so being passed over must not be
    // remembered as the result for that effect.
    const Compiled after = Compile(compiler, next, "one.fx");
    ASSERT_NE(after.shaders, nullptr) << after.messages;
    EXPECT_NE(after.shaders->Find(0, 0), nullptr) << "the next load compiles again";
    compiler.EndLoad();
    // The log keeps all lines since the test began, so a size of 1 means the second EndLoad added
    // none.
    EXPECT_EQ(log.Messages().size(), 1u) << "a load that waited for nothing says nothing";
}

TEST(GlShaderCompiler, AnEffectWithoutShadersOfItsOwnHasNothingCompiled) {
    gfx::GlShaderCompiler compiler(std::nullopt);
    const Compiled compiled = Compile(compiler, "float4x4 matWorld;\ntechnique T { pass P { ZEnable = true; } }\n");
    // Null shaders with empty messages are no failure here. An effect that was passed over gives
    // the same answer, so the result alone does not tell the two apart.
    EXPECT_EQ(compiled.shaders, nullptr);
    EXPECT_EQ(compiled.messages, "");
}

// TintPS takes two uniform parameters after its input. Pass A gives both arguments, pass B only
// the first and pass C none.
constexpr const char* kArguments = R"(
float4 TintPS(float2 uv : TEXCOORD0, uniform float4 tint, uniform bool invert) : COLOR0 {
    return invert ? 1 - tint : tint;
}
technique T {
    pass A { PixelShader = compile ps_2_0 TintPS(float4(1, 0, 0, 1), true); }
    pass B { PixelShader = compile ps_2_0 TintPS(float4(0, 1, 0, 1)); }
    pass C { PixelShader = compile ps_2_0 TintPS(); }
}
)";

TEST(GlShaderCompiler, CompileArgumentsFillTheUniformParametersInOrder) {
    gfx::GlShaderCompiler compiler(std::nullopt);
    const Compiled compiled = Compile(compiler, kArguments);
    ASSERT_NE(compiled.shaders, nullptr);
    const gfx::GlPassShaders* pass = compiled.shaders->Find(0, 0);
    ASSERT_NE(pass, nullptr) << compiled.messages;
    ASSERT_EQ(pass->pixel.inputs.size(), 1u) << "the uniform parameters are no inputs";
    EXPECT_EQ(pass->pixel.inputs[0].semantic, "TEXCOORD0");
    EXPECT_EQ(compiled.shaders->Find(0, 1), nullptr) << "an argument short";
    EXPECT_EQ(compiled.shaders->Find(0, 2), nullptr) << "no arguments at all";
    // In pass B the one argument goes to tint, the first uniform parameter, so invert is the one
    // left without a value.
    EXPECT_NE(compiled.messages.find("no argument for uniform parameter 'invert'"), std::string::npos)
        << compiled.messages;
}

// The vertex stage writes TEXCOORD3 before COLOR0, while the pixel stage reads colour first and
// leaves out its index. Matching the stages by position would join the wrong values.
constexpr const char* kVaryings = R"(
float4x4 matWorldViewProj;
struct VsOut { float4 where : POSITION; float2 texel : TEXCOORD3; float4 tint : COLOR0; };
VsOut MainVS(float4 p : POSITION, float3 n : NORMAL, float2 uv : TEXCOORD1) {
    VsOut o; o.where = mul(p, matWorldViewProj); o.texel = uv + n.xy; o.tint = 1; return o;
}
float4 MainPS(float4 colour : COLOR, float2 t : TEXCOORD3) : COLOR { return colour * t.x; }
technique T { pass P { VertexShader = compile vs_2_0 MainVS(); PixelShader = compile ps_2_0 MainPS(); } }
)";

TEST(GlShaderCompiler, StagesMeetBySemanticAndVertexInputsTakeTheirAttributeSlots) {
    gfx::GlShaderCompiler compiler(std::nullopt);
    const Compiled compiled = Compile(compiler, kVaryings);
    ASSERT_NE(compiled.shaders, nullptr) << compiled.messages;
    const gfx::GlPassShaders* pass = compiled.shaders->Find(0, 0);
    ASSERT_NE(pass, nullptr) << compiled.messages;
    const std::string& vertex = pass->vertex.glsl;
    EXPECT_NE(vertex.find("layout(location = 0) in vec4"), std::string::npos) << vertex;
    EXPECT_NE(vertex.find("layout(location = 1) in vec3"), std::string::npos) << vertex;
    // TEXCOORD1 is the third parameter but takes slot 4, not 2: the slot follows from the semantic
    // and not from the order in the text.
    EXPECT_NE(vertex.find("layout(location = 4) in vec2"), std::string::npos) << vertex;
    // GLSL joins an output to the input of the same name, so both stages build the name from the
    // semantic. COLOR without an index has to count as COLOR0, or the two names would differ.
    EXPECT_NE(vertex.find("out vec2 zovk_vTEXCOORD3;"), std::string::npos) << vertex;
    EXPECT_NE(vertex.find("out vec4 zovk_vCOLOR0;"), std::string::npos) << vertex;
    EXPECT_NE(pass->pixel.glsl.find("in vec2 zovk_vTEXCOORD3;"), std::string::npos) << pass->pixel.glsl;
    EXPECT_NE(pass->pixel.glsl.find("in vec4 zovk_vCOLOR0;"), std::string::npos) << pass->pixel.glsl;
}

TEST(GlShaderCompiler, TheSameSourceAndTextAreCompiledOnce) {
    gfx::GlShaderCompiler compiler(std::nullopt);
    const Compiled first = Compile(compiler, kTwoPasses, "a.fx");
    const Compiled again = Compile(compiler, kTwoPasses, "a.fx");
    const Compiled otherName = Compile(compiler, kTwoPasses, "b.fx");
    // This compares pointers, not contents: the second call must return the very same object.
    EXPECT_EQ(first.shaders, again.shaders);
    EXPECT_EQ(first.messages, again.messages) << "the compiler's words are given again";
    // Equal text under another name is a separate entry. Messages carry the source name, so a
    // shared entry would give b.fx the words written about a.fx.
    EXPECT_NE(first.shaders, otherName.shaders);
}

}  // namespace
