// The main-thread executor of the application: work posted from any thread runs on the Qt main
// thread in posting order; delayed work runs on a precise timer there.
#pragma once

#include "common/Executor.hpp"

#include <QObject>

namespace plinkhaven {

/// The delay a Qt timer takes for `seconds`: whole milliseconds, rounded to the nearest, never negative.
int timerMilliseconds(double seconds);

class QtExecutor final : public Executor {
 public:
  /// `context` lives on the main thread; work still queued when it is destroyed is dropped.
  explicit QtExecutor(QObject* context) : context_(context) {}

  void post(std::function<void()> work) override;
  void postAfter(double seconds, std::function<void()> work) override;

 private:
  QObject* context_;
};

}  // namespace plinkhaven
