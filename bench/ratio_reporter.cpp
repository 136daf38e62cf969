#include "bench/ratio_reporter.h"

#include <cstdio>
#include <string_view>

namespace bench {

namespace {

constexpr std::string_view kEngine = "Engine";
constexpr std::string_view kFloor = "Floor";

// The label of a floor of the case ("" for the plain floor); false when the name is no floor of it.
bool FloorOf(const std::string& name, const std::string& engineCase, std::string* label) {
    const size_t floor = name.find(kFloor);
    if (floor == std::string::npos || name.compare(floor + kFloor.size(), std::string::npos, engineCase) != 0) {
        return false;
    }
    *label = name.substr(0, floor);
    return label->find('/') == std::string::npos;
}

}  // namespace

void RatioReporter::ReportRuns(const std::vector<Run>& runs) {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
        // Aggregates of repetitions (mean, stddev, ...) are no times of a run.
        if (run.error_occurred || run.iterations == 0 || run.run_type == Run::RT_Aggregate) continue;
        std::string name = run.benchmark_name();
        name = name.substr(0, name.find("/iterations")).substr(0, name.find("/real_time"));
        // The machine's load only ever adds, so of repeated runs the least is kept.
        const double time = run.real_accumulated_time / static_cast<double>(run.iterations);
        const auto [kept, first] = m_times.try_emplace(name, time);
        if (!first && time < kept->second) kept->second = time;
    }
}

void RatioReporter::Finalize() {
    ConsoleReporter::Finalize();
    std::printf("\n%-28s %-8s %12s %12s %8s\n", "case", "floor", "engine ms", "floor ms", "ratio");
    for (const auto& [name, engine] : m_times) {
        if (name.rfind(kEngine, 0) != 0) continue;
        const std::string engineCase = name.substr(kEngine.size());
        for (const auto& [other, floor] : m_times) {
            std::string label;
            if (floor <= 0.0 || !FloorOf(other, engineCase, &label)) continue;
            std::printf("%-28s %-8s %12.3f %12.3f %7.2fx\n", engineCase.c_str(), label.empty() ? "-" : label.c_str(),
                        engine * 1e3, floor * 1e3, engine / floor);
        }
    }
}

}  // namespace bench
