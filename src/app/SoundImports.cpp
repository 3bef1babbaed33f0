#include "app/SoundImports.hpp"

#include "app/ErrorSink.hpp"
#include "app/SettingsCommit.hpp"
#include "common/Executor.hpp"

#include <QPointer>

#include <algorithm>

namespace plinkhaven {

SoundImports::SoundImports(SettingsCommit& settings, ErrorSink& errors, std::unique_ptr<FileChooser> files,
                           std::unique_ptr<TaskQueue> queue, Executor& main, std::filesystem::path folder,
                           QObject* parent)
    : QObject(parent),
      settings_(settings),
      errors_(errors),
      files_(std::move(files)),
      queue_(std::move(queue)),
      main_(main),
      folder_(std::move(folder)) {}

// The queue is joined first; a copy that finished late finds this object gone.
SoundImports::~SoundImports() { queue_.reset(); }

void SoundImports::importSound(const std::string& category, bool up, std::optional<Uuid> existingID) {
  if (!files_) return;  // no window to choose a file in
  const std::string message =
      up ? "Choose a release sound" : "Choose an audio file (WAV, AIFF, MP3, M4A, CAF)";
  files_->chooseAudioFile(
      message, [self = QPointer<SoundImports>(this),
                request = Request{category, existingID}](std::optional<std::filesystem::path> chosen) {
        if (chosen && self) self->copyChosen(request, *chosen);
      });
}

void SoundImports::importSound(const QString& category, bool up, const QString& existingID) {
  importSound(category.toStdString(), up,
              existingID.isEmpty() ? std::nullopt : Uuid::parse(existingID.toStdString()));
}

void SoundImports::copyChosen(const Request& request, const std::filesystem::path& source) {
  // The job captures values only; the result comes back to the main thread.
  queue_->async([self = QPointer<SoundImports>(this), request, source, &main = main_, folder = folder_] {
    auto copied = SoundImportStore{folder}.copyValidated(source);
    main.post([self, request, source, copied = std::move(copied)] {
      if (self) self->applyCopy(request, source, copied);
    });
  });
}

void SoundImports::applyCopy(const Request& request, const std::filesystem::path& source,
                             const Result<std::string, AudioError>& copied) {
  if (!copied) {
    errors_.reportError("Could not import audio: " + copied.error().description());
    return;
  }
  const std::string& file = copied.value();
  if (request.existingID) {
    const auto& sounds = settings_.settings().customSounds;
    if (std::ranges::find(sounds, *request.existingID, &CustomSound::id) == sounds.end()) return;
    settings_.updateSettings([&](AppSettings& s) {
      std::ranges::find(s.customSounds, *request.existingID, &CustomSound::id)->upFile = file;
    });
    return;
  }
  settings_.updateSettings([&](AppSettings& s) {
    s.customSounds.push_back(CustomSound{.id = Uuid::random(),
                                         .name = source.stem().string(),
                                         .category = request.category,
                                         .downFile = file,
                                         .upFile = std::nullopt});
  });
}

void SoundImports::removeCustom(const QString& id) {
  const std::optional<Uuid> uuid = Uuid::parse(id.toStdString());
  if (!uuid) return;
  settings_.updateSettings([&uuid](AppSettings& s) {
    std::erase_if(s.customSounds, [&](const CustomSound& sound) { return sound.id == *uuid; });
    const std::string text = uuid->str();
    if (s.enterEffect == text) s.enterEffect = "none";
    if (s.mouseEffect == text) s.mouseEffect = "none";
  });
}

}  // namespace plinkhaven
