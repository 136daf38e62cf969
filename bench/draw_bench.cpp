// Drawing at the driver's pace: each case through the engine and through the raw OpenGL
// floor in the same run, then the ratios. "--tiny" runs every case once at a token size, so
// that CI keeps the program working without caring for its figures.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/engine_draw.h"
#include "bench/bench_main.h"
#include "bench/raw_gl_floor.h"

namespace bench {

namespace {

constexpr uint32_t kWidth = 1024;
constexpr uint32_t kHeight = 768;
constexpr uint32_t kAtlasEdge = 64;

// A hidden window of the offscreen driver, for one case.
struct Window {
    SDL_Window* window = SDL_CreateWindow("draw bench", 0, 0, kWidth, kHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    ~Window() {
        if (window) SDL_DestroyWindow(window);
    }
};

// Every texel has alpha 0x80, so a sprite always blends with what lies under it. The colour is the
// low 24 bits of the index times a large odd number, wrapping in 32 bits: texel 1 is 0x803779B1.
std::vector<uint32_t> AtlasTexels() {
    std::vector<uint32_t> texels(kAtlasEdge * kAtlasEdge);
    for (uint32_t i = 0; i < texels.size(); ++i) texels[i] = 0x80000000u | (i * 2654435761u & 0x00FFFFFFu);
    return texels;
}

// Sprites spread over the screen; every third turned, every fifth scaled, all tinted.
std::vector<Quad> SpriteQuads(int64_t count) {
    std::vector<Quad> quads;
    for (int64_t i = 0; i < count; ++i) {
        // The steps spread neighbours apart: sprite 100 lands at (628, 692). The positions repeat
        // after 3072 sprites, so the larger cases draw some sprites exactly over others.
        const float x = static_cast<float>((i * 37) % kWidth), y = static_cast<float>((i * 53) % kHeight);
        const float size = i % 5 == 0 ? 48.0f : 32.0f;
        // The angle is in radians and stays below one full turn, 6.27 at most.
        const float angle = i % 3 == 0 ? 0.01f * static_cast<float>(i % 628) : 0.0f;
        const auto tint = static_cast<uint32_t>(0xFF000000u | ((i * 0x9E3779u) & 0xFFFFFFu));
        // Half of the 64-texel atlas is 32 texels, so a 32-pixel sprite is drawn at its own size
        // and a 48-pixel one at 1.5 times.
        quads.push_back(Quad{x, y, size, size, angle, 0.0f, 0.0f, 0.5f, 0.5f, tint});
    }
    return quads;
}

std::vector<std::u16string> TextLines(int64_t count) {
    std::vector<std::u16string> lines;
    // Only one digit differs from line to line, and it comes round again after ten lines. Each
    // line has 16 characters, spaces included.
    for (int64_t i = 0; i < count; ++i) lines.push_back(u"SCORE 00" + std::u16string(1, u'0' + i % 10) + u"4250 x3");
    return lines;
}

// The glyph quads of the same lines for the floor: upright cells from one texture.
std::vector<Quad> TextQuads(const std::vector<std::u16string>& lines) {
    std::vector<Quad> quads;
    for (size_t i = 0; i < lines.size(); ++i) {
        const auto row = static_cast<float>(i / 4), column = static_cast<float>(i % 4);
        for (size_t c = 0; c < lines[i].size(); ++c) {
            // Spaces get a quad too, so 100 lines make 1600 quads. Each cell covers 8 by 12 texels
            // of the 64-texel atlas, one for each pixel, and the tint is the engine text's colour
            // (1.0, 0.9, 0.2) in bytes.
            quads.push_back(Quad{8.0f + column * 250.0f + static_cast<float>(c) * 9.0f, 8.0f + row * 16.0f, 8.0f, 12.0f,
                                 0.0f, 0.0f, 0.0f, 0.125f, 0.1875f, 0xFFFFE633u});
        }
    }
    return quads;
}

// This only marks the case as failed. The caller must still return before it uses what could not
// be made.
void SkipWithout(benchmark::State& state, const void* made, const char* what) {
    if (made == nullptr) state.SkipWithError(what);
}

void EngineSprites(benchmark::State& state) {
    // Declared before the engine, so that it is destroyed after it: the device must not outlive
    // its window. Everything ahead of the loop is left out of the timing.
    Window window;
    auto engine = EngineDraw::Create(window.window, kWidth, kHeight);
    SkipWithout(state, engine.get(), "no OpenGL device");
    if (!engine) return;
    engine->SetTexture(kAtlasEdge, kAtlasEdge, AtlasTexels());
    const std::vector<Quad> quads = SpriteQuads(state.range(0));
    for (auto _ : state) engine->DrawSprites(quads);
}

void FloorSprites(benchmark::State& state) {
    Window window;
    auto floor = RawGlFloor::Create(window.window, kWidth, kHeight);
    SkipWithout(state, floor.get(), "no OpenGL context");
    if (!floor) return;
    floor->SetTexture(kAtlasEdge, kAtlasEdge, AtlasTexels());
    const std::vector<Quad> quads = SpriteQuads(state.range(0));
    for (auto _ : state) floor->DrawFrame(quads);
}

void EngineText(benchmark::State& state) {
    Window window;
    auto engine = EngineDraw::Create(window.window, kWidth, kHeight);
    SkipWithout(state, engine.get(), "no OpenGL device");
    if (!engine) return;
    const std::vector<std::u16string> lines = TextLines(state.range(0));
    for (auto _ : state) engine->DrawText(lines);
}

void FloorText(benchmark::State& state) {
    Window window;
    auto floor = RawGlFloor::Create(window.window, kWidth, kHeight);
    SkipWithout(state, floor.get(), "no OpenGL context");
    if (!floor) return;
    floor->SetTexture(kAtlasEdge, kAtlasEdge, AtlasTexels());
    // The quads are worked out before the loop, so the floor's time has no text layout in it,
    // while the engine's includes queueing the lines.
    const std::vector<Quad> quads = TextQuads(TextLines(state.range(0)));
    for (auto _ : state) floor->DrawFrame(quads);
}

// From no window to the first picture in it.
void EngineStartup(benchmark::State& state) {
    for (auto _ : state) {
        // Made inside the loop, so each run pays for opening the window and for closing it again.
        Window window;
        if (!PresentFirstFrame(window.window, kWidth, kHeight)) {
            state.SkipWithError("no OpenGL device");
            return;
        }
    }
}

void FloorStartup(benchmark::State& state) {
    for (auto _ : state) {
        Window window;
        auto context = gfx::GlContext::Create(window.window, nullptr);
        SkipWithout(state, context.get(), "no OpenGL context");
        if (!context) return;
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        context->Swap();
        // Waits until the driver has carried out the clear and the swap, as PresentFirstFrame
        // does, so both startups end at the same point.
        glFinish();
    }
}

// Prints the engine's time over the floor's for every case run both ways.
void Register(bool tiny) {
    const std::vector<int64_t> sprites = tiny ? std::vector<int64_t>{10} : std::vector<int64_t>{1000, 4000, 8000};
    const int64_t strings = tiny ? 2 : 100;
    const auto add = [tiny](const char* name, void (*run)(benchmark::State&), int64_t size) {
        // Real time is what counts here, because a wait in glFinish may use little processor time
        // of its own.
        auto* b = benchmark::RegisterBenchmark(name, run)->Arg(size)->Unit(benchmark::kMillisecond)->UseRealTime();
        if (tiny) b->Iterations(1);
    };
    for (int64_t count : sprites) {
        add("EngineSprites", EngineSprites, count);
        add("FloorSprites", FloorSprites, count);
    }
    add("EngineText", EngineText, strings);
    add("FloorText", FloorText, strings);
    // The startup cases do not read their size, so the 1 is only there to fill the argument.
    add("EngineStartup", EngineStartup, 1);
    add("FloorStartup", FloorStartup, 1);
}

}  // namespace

}  // namespace bench

int main(int argc, char** argv) {
    // The last argument 0 keeps a driver already chosen in the environment. This must come before
    // SDL_Init, which reads the variable.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "SDL cannot start: %s\n", SDL_GetError());
        return 1;
    }
    const int result = bench::RunWithRatios(argc, argv, &bench::Register);
    SDL_Quit();
    return result;
}
