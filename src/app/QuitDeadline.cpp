#include "app/QuitDeadline.hpp"

#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <atomic>

namespace {

// Checked again this often while a save holds the deadline.
constexpr long kSaveRecheckNs = 10'000'000;

std::atomic<bool> prepared{false};
std::atomic<bool> armed{false};
std::atomic<int> saving{0};
timer_t timer{};

void setTimer(long nanoseconds) {
  itimerspec when{};
  when.it_value.tv_sec = nanoseconds / 1'000'000'000;
  when.it_value.tv_nsec = nanoseconds % 1'000'000'000;
  timer_settime(timer, 0, &when, nullptr);
}

void onDeadline(int) {
  if (saving.load() > 0) {
    setTimer(kSaveRecheckNs);
    return;
  }
  ::_exit(0);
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
  sigevent event{};
  event.sigev_notify = SIGEV_SIGNAL;
  event.sigev_signo = SIGALRM;
  if (timer_create(CLOCK_MONOTONIC, &event, &timer) == 0) prepared.store(true);
}

void arm(int budgetMs) {
  if (!prepared.load() || armed.exchange(true)) return;
  setTimer(static_cast<long>(budgetMs) * 1'000'000);
}

SavingScope::SavingScope() { saving.fetch_add(1); }
SavingScope::~SavingScope() { saving.fetch_sub(1); }

}  // namespace QuitDeadline
