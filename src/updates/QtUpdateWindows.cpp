#include "updates/QtUpdateWindows.hpp"

#include <QMessageBox>
#include <QPushButton>
#include <QQmlEngine>
#include <QQuickView>

namespace plinkhaven {

QtUpdateWindows::QtUpdateWindows(std::string ourVersion, QObject* parent)
    : QObject(parent), ourVersion_(std::move(ourVersion)) {}

QtUpdateWindows::~QtUpdateWindows() {
  if (message_) delete message_.data();
}

QMessageBox* QtUpdateWindows::messageBox() const { return message_.data(); }

void QtUpdateWindows::showProgress(UpdatePhase phase, uint64_t bytes, uint64_t total,
                                   std::function<void()> cancel) {
  progress_.set(phase, bytes, total, std::move(cancel));
  if (!progressView_) {
    engine_ = std::make_unique<QQmlEngine>();
    progressView_ = std::make_unique<QQuickView>(engine_.get(), nullptr);
    progressView_->setTitle(kUpdateWindowTitle);
    progressView_->setResizeMode(QQuickView::SizeViewToRootObject);
    progressView_->setInitialProperties(
        {{"progress", QVariant::fromValue(static_cast<QObject*>(&progress_))}});
    progressView_->setSource(QUrl("qrc:/plinkhaven/updates/UpdateProgressWindow.qml"));
    progressView_->setFlags(Qt::Dialog);
  }
  progressView_->show();
  progressView_->raise();
}

void QtUpdateWindows::hideProgress() {
  if (progressView_) progressView_->hide();
}

QMessageBox* QtUpdateWindows::open(const MessageText& text, bool warning) {
  if (message_) delete message_.data();
  auto* box = new QMessageBox(warning ? QMessageBox::Warning : QMessageBox::Information,
                              QString::fromUtf8(kUpdateWindowTitle), QString::fromStdString(text.text));
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->setInformativeText(QString::fromStdString(text.informative));
  // The default width wraps a sentence after two or three words.
  box->setStyleSheet(QStringLiteral("QLabel#qt_msgbox_informativelabel { min-width: 320px; }"));
  message_ = box;
  return box;
}

void QtUpdateWindows::askToInstall(const UpdateItem& item, bool downloaded,
                                   std::function<void(bool install)> answer) {
  const MessageText text = foundText(item.version, ourVersion_, downloaded);
  QMessageBox* box = open(text, false);
  QPushButton* install = box->addButton(QString::fromStdString(text.accept), QMessageBox::AcceptRole);
  box->addButton(QString::fromStdString(text.reject), QMessageBox::RejectRole);
  box->setDefaultButton(install);
  // Closing the window any other way counts as "later".
  connect(box, &QMessageBox::finished, box,
          [box, install, answer = std::move(answer)] { answer(box->clickedButton() == install); });
  box->open();
}

void QtUpdateWindows::showUpToDate() { open(upToDateText(ourVersion_), false)->open(); }

void QtUpdateWindows::showFailure(const std::string& reason) { open(failureText(reason), true)->open(); }

void QtUpdateWindows::showInstallByHand(const std::filesystem::path& package) {
  QMessageBox* box = open(installByHandText(package), false);
  box->setTextInteractionFlags(Qt::TextSelectableByMouse);
  box->open();
}

}  // namespace plinkhaven
