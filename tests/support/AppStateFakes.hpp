// Fakes of the services the central state is built from, each recording what it was asked.
#pragma once

#include "app/FileChooser.hpp"
#include "app/HeadMotionSource.hpp"
#include "app/LoginItem.hpp"
#include "app/SleepWatcher.hpp"
#include "audio/DeviceBackend.hpp"
#include "audio/IAudioService.hpp"
#include "settings/AppSettings.hpp"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace plinkhaven {

/// Records every engine call as one line of text, in order, through `record`.
class FakeAudioService final : public IAudioService {
 public:
  explicit FakeAudioService(std::function<void(std::string)> record) : record_(std::move(record)) {}

  void update(const AppSettings& settings) override {
    last = settings;
    record_("update");
  }
  void stop() override { record_("stop"); }
  void suspend(std::function<void()> done) override {
    record_("suspend");
    suspendDone = std::move(done);
  }
  void recover() override { record_("recover"); }
  void playKey(const KeyPress& key) override {
    std::string line = "key " + std::to_string(key.code) + (key.down() ? " down" : " up");
    if (key.isPreview())
      line += " preview " + std::to_string(key.previewID) + (key.appliesOverrides() ? " own" : " global");
    record_(line);
  }
  void playMouse(const MouseClick& click) override {
    record_("mouse " + std::to_string(click.button) + (click.down() ? " down" : " up"));
  }
  void feedback(FeedbackSound sound) override {
    record_("feedback " + std::string(feedbackSoundName(sound)));
  }
  void setHead(float yaw, float pitch, float roll) override { head.push_back({yaw, pitch, roll}); }
  void previewEffect(EffectCategory category, const std::string& effectID) override {
    record_("preview " + effectID + " " + std::string(effectCategoryName(category)));
  }
  void cancelEffectPreview() override { record_("cancelEffectPreview"); }
  void previewFarSideThump() override { record_("farSideThump"); }
  void diagnostics(std::function<void(const DiagnosticsSnapshot&)>) override {}

  std::optional<AppSettings> last;
  std::function<void()> suspendDone;
  struct Head {
    float yaw, pitch, roll;
  };
  std::vector<Head> head;

 private:
  std::function<void(std::string)> record_;
};

class FakeDevices final : public DeviceBackend {
 public:
  std::vector<OutputDevice> list() override {
    ++listings;
    return devices;
  }
  std::string defaultUid() override { return defaultSink; }
  std::optional<uint64_t> changes() const override { return changeCount; }

  std::vector<OutputDevice> devices;
  std::string defaultSink;
  int listings = 0;
  std::optional<uint64_t> changeCount;  ///< nothing: the fake cannot tell, as before
};

class FakeSleepWatcher final : public SleepWatcher {
 public:
  void releaseSleepLock() override { ++releases; }
  int releases = 0;
};

class FakeHeadMotion final : public HeadMotionSource {
 public:
  MotionAuthorization authorization() const override { return authorizationStatus; }
  void startConnectionUpdates(std::function<void(bool)> changed) override { connection = std::move(changed); }
  void stopConnectionUpdates() override { connection = nullptr; }
  bool isDeviceMotionAvailable() const override { return available; }
  bool isDeviceMotionActive() const override { return static_cast<bool>(sample); }
  void startDeviceMotionUpdates(std::function<void(const MotionSample&)> handler) override {
    ++starts;
    sample = std::move(handler);
  }
  void stopDeviceMotionUpdates() override { sample = nullptr; }

  MotionAuthorization authorizationStatus = MotionAuthorization::Authorized;
  bool available = true;
  int starts = 0;
  std::function<void(bool)> connection;
  std::function<void(const MotionSample&)> sample;
};

class FakeLoginItem final : public LoginItem {
 public:
  std::optional<std::string> setRegistered(bool registered) override {
    calls.push_back(registered);
    if (!failure) this->registered = registered;
    return failure;
  }
  bool isRegistered() const override { return registered; }
  bool registered = false;
  std::vector<bool> calls;
  std::optional<std::string> failure;
};

class FakeFileChooser final : public FileChooser {
 public:
  void chooseAudioFile(const std::string& text,
                       std::function<void(std::optional<std::filesystem::path>)> finish) override {
    message = text;
    done = std::move(finish);
  }
  std::string message;
  std::function<void(std::optional<std::filesystem::path>)> done;
};

}  // namespace plinkhaven
