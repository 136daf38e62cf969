/*
 * Runs the registered benchmarks through a RatioReporter, after taking the program's own --tiny
 * switch out of the arguments.
 */
#include "bench/bench_main.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "bench/ratio_reporter.h"

namespace bench {

int RunWithRatios(int argc, char** argv, void (*registerCases)(bool tiny)) {
    bool tiny = false;
    std::vector<char*> rest;
    for (int i = 0; i < argc; ++i) {
        if (std::strcmp(argv[i], "--tiny") == 0) {
            tiny = true;
        } else {
            // The program name in argv[0] is kept too, since the library expects it first.
            rest.push_back(argv[i]);
        }
    }
    int count = static_cast<int>(rest.size());
    benchmark::Initialize(&count, rest.data());
    // Cases must be registered before the run below, which covers only those known by then.
    registerCases(tiny);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

}  // namespace bench
