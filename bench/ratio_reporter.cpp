#include "bench/ratio_reporter.h"

#include <cstdio>

namespace bench {

void RatioReporter::ReportRuns(const std::vector<Run>& runs) {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
        if (run.error_occurred || run.iterations == 0) continue;
        std::string name = run.benchmark_name();
        name = name.substr(0, name.find("/iterations")).substr(0, name.find("/real_time"));
        m_times[name] = run.real_accumulated_time / static_cast<double>(run.iterations);
    }
}

void RatioReporter::Finalize() {
    ConsoleReporter::Finalize();
    std::printf("\n%-28s %12s %12s %8s\n", "case", "engine ms", "floor ms", "ratio");
    for (const auto& [name, engine] : m_times) {
        if (name.rfind("Engine", 0) != 0) continue;
        const auto floor = m_times.find("Floor" + name.substr(6));
        if (floor == m_times.end() || floor->second <= 0.0) continue;
        std::printf("%-28s %12.3f %12.3f %7.2fx\n", name.substr(6).c_str(), engine * 1e3, floor->second * 1e3,
                    engine / floor->second);
    }
}

}  // namespace bench
