// The console table of Google Benchmark, then each measured run's time and its ratio to a baseline
// run of the same process.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <initializer_list>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace plinkhaven::bench {

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const auto& run : runs) nanos_[run.benchmark_name()] = run.GetAdjustedRealTime();
  }

  /// One line per pair (measured, baseline) whose runs both happened.
  void printRatios(std::initializer_list<std::pair<const char*, const char*>> pairs) const {
    std::printf("\nRatios against the baselines of this run:\n");
    for (const auto& [name, baseline] : pairs) {
      const auto measured = nanos_.find(name);
      const auto base = nanos_.find(baseline);
      if (measured == nanos_.end() || base == nanos_.end() || base->second <= 0) continue;
      std::printf("  %-24s %12.1f  %6.2f x %s\n", name, measured->second, measured->second / base->second,
                  baseline);
    }
  }

 private:
  std::map<std::string, double> nanos_;  ///< in each run's own time unit
};

}  // namespace plinkhaven::bench
