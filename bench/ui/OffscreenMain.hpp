// The main of the view benchmarks: offscreen with the software renderer, every benchmark, then the
// ratios of their pairs. `teardown` drops what the benchmarks made while the application still runs.
#pragma once

#include "RatioReporter.hpp"

#include <QApplication>
#include <QLatin1String>

#include <benchmark/benchmark.h>

#include <functional>
#include <initializer_list>
#include <utility>

namespace plinkhaven::bench {

inline int runOffscreenBenchmarks(int argc, char** argv,
                                  std::initializer_list<std::pair<const char*, const char*>> ratios,
                                  const std::function<void()>& teardown) {
  // The offscreen platform says so at every opening.
  static const QtMessageHandler standard = qInstallMessageHandler(nullptr);
  qInstallMessageHandler([](QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message != QLatin1String("This plugin does not support raise()")) standard(type, context, message);
  });
  qputenv("QT_QPA_PLATFORM", "offscreen");
  qputenv("QT_QUICK_BACKEND", "software");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.printRatios(ratios);
  teardown();
  benchmark::Shutdown();
  return 0;
}

}  // namespace plinkhaven::bench
