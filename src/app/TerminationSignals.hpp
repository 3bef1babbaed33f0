// SIGTERM and SIGINT turned into a call on the Qt main thread through a self-pipe, so the program
// can save and stop in order instead of dying inside a signal handler. One instance per process.
#pragma once

#include <QObject>
#include <QSocketNotifier>

#include <functional>
#include <memory>

namespace plinkhaven {

class TerminationSignals final : public QObject {
 public:
  /// Installs the handlers; `terminate` runs on the main thread for each signal received.
  explicit TerminationSignals(std::function<void()> terminate);
  /// Restores the default handlers.
  ~TerminationSignals() override;

 private:
  std::function<void()> terminate_;
  int fds_[2] = {-1, -1};
  std::unique_ptr<QSocketNotifier> notifier_;
};

}  // namespace plinkhaven
