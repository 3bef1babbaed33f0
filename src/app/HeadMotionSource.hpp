// Motion-capable headphones as head tracking sees them. Every call and every callback happens on
// the main thread, except the connection callback, which may arrive on any thread.
#pragma once

#include "app/HeadAttitude.hpp"

#include <functional>
#include <string>
#include <variant>

namespace plinkhaven {

enum class MotionAuthorization { NotDetermined, Restricted, Denied, Authorized };

/// One delivery of device motion: an attitude, or the description of an error.
using MotionSample = std::variant<HeadAttitude, std::string>;

class HeadMotionSource {
 public:
  virtual ~HeadMotionSource() = default;

  virtual MotionAuthorization authorization() const = 0;
  /// `changed(true)` when headphones connect, `changed(false)` when they disconnect.
  virtual void startConnectionUpdates(std::function<void(bool connected)> changed) = 0;
  virtual void stopConnectionUpdates() = 0;
  virtual bool isDeviceMotionAvailable() const = 0;
  virtual bool isDeviceMotionActive() const = 0;
  virtual void startDeviceMotionUpdates(std::function<void(const MotionSample&)> sample) = 0;
  virtual void stopDeviceMotionUpdates() = 0;
};

/// Linux offers no headphone motion: permitted, never available.
class NullHeadMotionSource final : public HeadMotionSource {
 public:
  MotionAuthorization authorization() const override { return MotionAuthorization::Authorized; }
  void startConnectionUpdates(std::function<void(bool)>) override {}
  void stopConnectionUpdates() override {}
  bool isDeviceMotionAvailable() const override { return false; }
  bool isDeviceMotionActive() const override { return false; }
  void startDeviceMotionUpdates(std::function<void(const MotionSample&)>) override {}
  void stopDeviceMotionUpdates() override {}
};

}  // namespace plinkhaven
