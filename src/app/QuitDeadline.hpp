// The bound on the way out. Once armed, the process ends with exit status 0 when the deadline
// passes, whatever a library thread or a frozen peer (sound server, X server, a bus) holds the
// teardown on. Settings are saved before it is armed, and a save still running when it passes is
// waited for, so ending early loses nothing the user set.
#pragma once

namespace QuitDeadline {

/// Makes the timer. Call once, early, on the main thread; arm() does nothing before.
void prepare();

/// Arms the deadline `budgetMs` from now unless it is armed already. Any thread; async-signal-safe.
void arm(int budgetMs);

/// Marks a settings save in progress for its lifetime: the deadline waits for it to end.
class SavingScope {
 public:
  SavingScope();
  ~SavingScope();
  SavingScope(const SavingScope&) = delete;
  SavingScope& operator=(const SavingScope&) = delete;
};

}  // namespace QuitDeadline
