// The end of the program when its X server goes away. Xlib's I/O error handler and Qt's own check of
// its connection both call exit(), whose static destructors would race the sound engine's live
// threads. Instead the settings are saved, one line is logged and the process ends with status 1,
// bounded by the quit deadline. Made on the main thread once the QApplication exists; one at a time.
#pragma once

#include "common/Executor.hpp"

#include <functional>

namespace plinkhaven {

class XConnectionLoss {
 public:
  static constexpr int kExitStatus = 1;

  /// Takes Xlib's I/O error handler for every connection (Qt's, and the capture's when made later).
  /// `budgetMs` bounds the end as the quit deadline bounds SIGTERM's.
  XConnectionLoss(Executor& main, int budgetMs);
  /// Gives Xlib its previous handler back; an exit() from now on is an ordinary one.
  ~XConnectionLoss();
  XConnectionLoss(const XConnectionLoss&) = delete;
  XConnectionLoss& operator=(const XConnectionLoss&) = delete;

  /// `save` runs on the main thread before the end, true when the settings are on disk. From now on, an
  /// exit() called while Qt's connection is broken (Qt's own check warns, then ends so) takes the same
  /// way out, ahead of the exit handlers of libraries loaded later. Chains Qt's message handler.
  void listen(std::function<bool()> save);
};

}  // namespace plinkhaven
