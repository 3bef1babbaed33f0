// The update windows on the desktop: message boxes for questions and results, and a small Qt Quick
// window for progress. Main thread; needs a QApplication.
#pragma once

#include "updates/UpdateProgress.hpp"
#include "updates/UpdateWindows.hpp"

#include <QObject>
#include <QPointer>

#include <memory>

class QMessageBox;
class QQmlEngine;
class QQuickView;

namespace plinkhaven {

class QtUpdateWindows final : public QObject, public UpdateWindows {
  Q_OBJECT

 public:
  /// `ourVersion` appears in the question and the up-to-date window.
  explicit QtUpdateWindows(std::string ourVersion, QObject* parent = nullptr);
  ~QtUpdateWindows() override;

  void showProgress(UpdatePhase phase, uint64_t bytes, uint64_t total, std::function<void()> cancel) override;
  void hideProgress() override;
  void askToInstall(const UpdateItem& item, bool downloaded,
                    std::function<void(bool install)> answer) override;
  void showUpToDate() override;
  void showFailure(const std::string& reason) override;
  void showInstallByHand(const std::filesystem::path& package) override;

  /// For screenshots: the open message box and the progress window.
  QMessageBox* messageBox() const;
  QQuickView* progressWindow() const { return progressView_.get(); }

 private:
  QMessageBox* open(const MessageText& text, bool warning);

  std::string ourVersion_;
  UpdateProgress progress_;
  std::unique_ptr<QQmlEngine> engine_;
  std::unique_ptr<QQuickView> progressView_;
  QPointer<QMessageBox> message_;
};

}  // namespace plinkhaven
