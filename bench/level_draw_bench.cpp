// The drawing of the frame benchmark's generated levels through the game's frame renderer on
// the OpenGL backend offscreen, each size beside the raw OpenGL floor drawing the same number of
// quads, then the ratios. "--tiny" runs every case once at a token size, so that CI keeps the
// program working without caring for its figures.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "bench/bench_main.h"
#include "bench/level_draw.h"
#include "bench/peak_memory.h"
#include "bench/raw_gl_floor.h"

namespace bench {

namespace {

constexpr uint32_t kWidth = 1024;
constexpr uint32_t kHeight = 768;
constexpr uint32_t kAtlasEdge = 64;

WorldSize SizeOf(const benchmark::State& state) { return WorldSize{state.range(0), state.range(1), state.range(2)}; }

void Report(benchmark::State& state, const WorldSize& size) {
    state.counters["objects"] = static_cast<double>(size.Total());
    state.counters["quads"] = static_cast<double>(LevelSpriteCount(size));
    state.counters["peak_MiB"] = PeakMemoryMiB();
}

void EngineLevel(benchmark::State& state) {
    const WorldSize size = SizeOf(state);
    ResetPeakMemory();
    auto level = LevelDraw::Create(size, kWidth, kHeight);
    if (!level) {
        state.SkipWithError("no OpenGL device");
        return;
    }
    for (auto _ : state) level->Frame();
    Report(state, size);
}

// The same texels as the level's texture, for the floor.
std::vector<uint32_t> AtlasTexels() {
    std::vector<uint32_t> texels(kAtlasEdge * kAtlasEdge);
    for (uint32_t i = 0; i < texels.size(); ++i) texels[i] = 0x80000000u | (i * 2654435761u & 0x00FFFFFFu);
    return texels;
}

void FloorLevel(benchmark::State& state) {
    const WorldSize size = SizeOf(state);
    ResetPeakMemory();
    SDL_Window* window =
        SDL_CreateWindow("level draw bench", 0, 0, kWidth, kHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    auto floor = window ? RawGlFloor::Create(window, kWidth, kHeight) : nullptr;
    if (floor) {
        floor->SetTexture(kAtlasEdge, kAtlasEdge, AtlasTexels());
        std::vector<Quad> quads;
        for (int64_t i = 0; i < LevelSpriteCount(size); ++i) quads.push_back(LevelSpriteQuad(i, kWidth, kHeight));
        for (auto _ : state) floor->DrawFrame(quads);
        Report(state, size);
    } else {
        state.SkipWithError("no OpenGL context");
    }
    floor.reset();
    if (window) SDL_DestroyWindow(window);
}

// The frame benchmark's levels.
std::vector<WorldSize> Sizes(bool tiny) {
    if (tiny) return {{2, 5, 2}};
    return {{200, 1000, 256}, {200, 5000, 256}, {200, 10000, 256}, {200, 20000, 256}, {800, 5000, 1024}};
}

// Each size and its floor take turns, five rounds of each, so that the machine's load falls on
// both alike; the ratio table gives the rounds' median ratio.
constexpr int kRounds = 5;

void Register(bool tiny) {
    for (const WorldSize& size : Sizes(tiny)) {
        for (int round = 0; round < (tiny ? 1 : kRounds); ++round) {
            for (auto [name, run] : {std::pair{"EngineLevel", &EngineLevel}, std::pair{"FloorLevel", &FloorLevel}}) {
                auto* b = benchmark::RegisterBenchmark(name, run)
                              ->Args({size.npcs, size.bullets, size.emitters})
                              ->Unit(benchmark::kMillisecond)
                              ->UseRealTime();
                if (tiny) b->Iterations(1);
            }
        }
    }
}

}  // namespace

}  // namespace bench

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "SDL cannot start: %s\n", SDL_GetError());
        return 1;
    }
    const int result = bench::RunWithRatios(argc, argv, &bench::Register);
    SDL_Quit();
    return result;
}
