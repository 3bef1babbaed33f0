#include "shell/OutputWait.hpp"

#include "app/AppState.hpp"

#include <QTimer>

#include <memory>
#include <utility>

namespace plinkhaven {

void afterOutputTried(AppState& state, QObject& context, std::function<void()> work) {
  if (state.outputTried()) {
    work();
    return;
  }
  auto pending = std::make_shared<std::function<void()>>(std::move(work));
  const auto once = [pending] {
    if (const std::function<void()> run = std::exchange(*pending, nullptr)) run();
  };
  QObject::connect(&state, &AppState::outputTriedChanged, &context, once, Qt::SingleShotConnection);
  QTimer::singleShot(kOutputWaitMs, &context, once);
}

}  // namespace plinkhaven
