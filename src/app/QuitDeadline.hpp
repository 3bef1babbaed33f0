// The bound on the way out. Once armed, the process ends when the deadline passes, whatever a
// library thread or a frozen peer (sound server, X server, a bus) holds the teardown on. Settings
// are saved before it is armed; a save still running when it passes is waited for within its own
// short budget, so a slow disk cannot hold the end off, and the file stays whole either way.
#pragma once

namespace plinkhaven {

namespace QuitDeadline {

/// How long one settings write may hold a passed deadline, from the write's start. It is one small
/// file; a write still running by then is stuck, and its atomic replace leaves the old file whole.
constexpr int kSaveBudgetMs = 400;

/// Makes the timer. Call once, early, on the main thread; arm() does nothing before.
void prepare();

/// Arms the deadline `budgetMs` from now unless it is armed already; the process then ends with
/// `exitStatus` (the first arm's). Any thread; async-signal-safe.
void arm(int budgetMs, int exitStatus = 0);

/// Marks a settings save in progress for its lifetime: the deadline waits for it, within
/// kSaveBudgetMs.
class SavingScope {
 public:
  SavingScope();
  ~SavingScope();
  SavingScope(const SavingScope&) = delete;
  SavingScope& operator=(const SavingScope&) = delete;
};

}  // namespace QuitDeadline

}  // namespace plinkhaven
