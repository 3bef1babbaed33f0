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
  /// Installs the handlers at once and lets held signals in: made first thing, no signal takes the
  /// default action while the program starts. A signal received before listen() waits for it. With
  /// `deadlineMs` > 0, each signal also arms the quit deadline (QuitDeadline) that many milliseconds ahead,
  /// so the program ends even when its main thread never gets to the call.
  explicit TerminationSignals(int deadlineMs = 0);
  /// Installs and listens at once.
  explicit TerminationSignals(std::function<void()> terminate);
  /// Restores the default handlers.
  ~TerminationSignals() override;

  /// Holds SIGTERM and SIGINT back until an instance is made, which receives them then. The hold
  /// lasts across exec(), so a program that replaces itself early loses no request.
  static void holdUntilInstalled();

  /// `terminate` runs on the main thread for each signal received, one received earlier included.
  /// Needs the Qt application.
  void listen(std::function<void()> terminate);

 private:
  std::function<void()> terminate_;
  int fds_[2] = {-1, -1};
  std::unique_ptr<QSocketNotifier> notifier_;
};

}  // namespace plinkhaven
