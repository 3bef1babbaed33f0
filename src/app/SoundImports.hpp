// Custom sounds: importing an audio file (choose → copy and check on the import queue → commit on
// the main thread) and removing an imported sound. Main thread; the copy runs on the import queue
// and touches nothing of this object.
#pragma once

#include "app/FileChooser.hpp"
#include "audio/SoundImportStore.hpp"
#include "common/TaskQueue.hpp"
#include "settings/Uuid.hpp"

#include <QtQmlIntegration/qqmlintegration.h>
#include <QObject>
#include <QString>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace plinkhaven {

class ErrorSink;
class SettingsCommit;
struct Executor;

class SoundImports : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Imports belong to AppState.")

 public:
  /// `files` may be null (no window to choose a file in): imports then do nothing.
  SoundImports(SettingsCommit& settings, ErrorSink& errors, std::unique_ptr<FileChooser> files,
               std::unique_ptr<TaskQueue> queue, Executor& main, std::filesystem::path folder,
               QObject* parent = nullptr);
  ~SoundImports() override;

  /// Asks for a file and imports it: as the release sound of `existingID`, or as a new sound of
  /// `category` ("mouse" or "enter"). A failure goes to the error sink.
  void importSound(const std::string& category, bool up, std::optional<Uuid> existingID);
  Q_INVOKABLE void importSound(const QString& category, bool up, const QString& existingID);
  /// Removes the sound from the settings (its files stay) and the effects that chose it.
  Q_INVOKABLE void removeCustom(const QString& id);

 private:
  struct Request {
    std::string category;
    std::optional<Uuid> existingID;
  };
  void copyChosen(const Request& request, const std::filesystem::path& source);
  void applyCopy(const Request& request, const std::filesystem::path& source,
                 const Result<std::string, AudioError>& copied);

  SettingsCommit& settings_;
  ErrorSink& errors_;
  std::unique_ptr<FileChooser> files_;
  std::unique_ptr<TaskQueue> queue_;
  Executor& main_;
  std::filesystem::path folder_;
};

}  // namespace plinkhaven
