// An InputService over the fake platform and secure-input source, recording what it delivers.
#pragma once

#include "InputEventRecorder.hpp"
#include "input/FakeInputBackend.hpp"
#include "input/InputService.hpp"

#include <memory>
#include <vector>

namespace plinkhaven {

struct FakeServiceRig {
  FakeServiceRig() {
    auto platformOwned = std::make_unique<FakeInputPlatform>();
    auto secureOwned = std::make_unique<FakeSecureInput>();
    platform = platformOwned.get();
    secure = secureOwned.get();
    service = std::make_unique<InputService>(std::move(platformOwned), std::move(secureOwned));
    out.listenTo(*service);
    QObject::connect(service.get(), &InputService::statusPublished,
                     [this](const InputHealth& h) { reports.push_back(h); });
  }

  InputHealth last() const { return reports.empty() ? InputHealth{} : reports.back(); }

  FakeInputPlatform* platform = nullptr;
  FakeSecureInput* secure = nullptr;
  std::unique_ptr<InputService> service;
  InputEventRecorder out;
  std::vector<InputHealth> reports;
};

}  // namespace plinkhaven
