#include "app/QuitDeadline.hpp"

#include "common/ThreadNames.hpp"

#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <thread>

namespace plinkhaven {

namespace {

// Checked again this often while a save holds the deadline.
constexpr long kSaveRecheckNs = 10'000'000;

std::atomic<bool> prepared{false};
std::atomic<bool> armed{false};
std::atomic<int> saving{0};
// When the outermost save in progress began, in CLOCK_MONOTONIC nanoseconds.
std::atomic<long> savingSinceNs{0};
std::atomic<int> status{0};
std::atomic<pid_t> signalThread{0};
timer_t timer{};

long monotonicNs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return now.tv_sec * 1'000'000'000L + now.tv_nsec;
}

void setTimer(long nanoseconds) {
  itimerspec when{};
  when.it_value.tv_sec = nanoseconds / 1'000'000'000;
  when.it_value.tv_nsec = nanoseconds % 1'000'000'000;
  timer_settime(timer, 0, &when, nullptr);
}

void onDeadline(int) {
  constexpr long kSaveBudgetNs = static_cast<long>(QuitDeadline::kSaveBudgetMs) * 1'000'000;
  if (saving.load() > 0 && monotonicNs() - savingSinceNs.load() < kSaveBudgetNs) {
    setTimer(kSaveRecheckNs);
    return;
  }
  ::_exit(status.load());
}

}  // namespace

namespace QuitDeadline {

void prepare() {
  if (prepared.load()) return;
  struct sigaction action {};
  action.sa_handler = onDeadline;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  ::sigaction(SIGALRM, &action, nullptr);
  // The timer signals a thread of its own that only waits: a signal to the whole process may go to
  // the main thread while it waits for a slow disk in the kernel, and be taken only once that ends.
  std::thread([] {
    nameThisThread(threadName::kDeadline);
    sigset_t alarm;
    sigemptyset(&alarm);
    sigaddset(&alarm, SIGALRM);
    ::pthread_sigmask(SIG_UNBLOCK, &alarm, nullptr);
    signalThread.store(::gettid());
    signalThread.notify_one();
    for (;;) ::pause();
  }).detach();
  signalThread.wait(0);
  sigevent event{};
  event.sigev_notify = SIGEV_THREAD_ID;
  event.sigev_signo = SIGALRM;
  event._sigev_un._tid = signalThread.load();
  if (timer_create(CLOCK_MONOTONIC, &event, &timer) == 0) prepared.store(true);
}

void arm(int budgetMs, int exitStatus) {
  if (!prepared.load() || armed.exchange(true)) return;
  status.store(exitStatus);
  setTimer(static_cast<long>(budgetMs) * 1'000'000);
}

SavingScope::SavingScope() {
  // The start before the count: a deadline passing in between must not read an older start.
  if (saving.load() == 0) savingSinceNs.store(monotonicNs());
  saving.fetch_add(1);
}
SavingScope::~SavingScope() { saving.fetch_sub(1); }

}  // namespace QuitDeadline

}  // namespace plinkhaven
