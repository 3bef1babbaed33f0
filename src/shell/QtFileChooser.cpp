#include "shell/QtFileChooser.hpp"

#include <QFileDialog>

#include <memory>

namespace plinkhaven {

void QtFileChooser::chooseAudioFile(const std::string& message,
                                    std::function<void(std::optional<std::filesystem::path>)> done) {
  auto* dialog = new QFileDialog(parent_, QString::fromStdString(message));
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setFileMode(QFileDialog::ExistingFile);
  dialog->setAcceptMode(QFileDialog::AcceptOpen);
  dialog->setNameFilter(QString::fromLatin1(kFilter));
  // Shared by both outcomes so that only the first one answers.
  auto answer = std::make_shared<std::function<void(std::optional<std::filesystem::path>)>>(std::move(done));
  QObject::connect(dialog, &QFileDialog::fileSelected, dialog, [answer](const QString& file) {
    if (auto reply = std::exchange(*answer, nullptr)) reply(std::filesystem::path(file.toStdString()));
  });
  QObject::connect(dialog, &QFileDialog::rejected, dialog, [answer] {
    if (auto reply = std::exchange(*answer, nullptr)) reply(std::nullopt);
  });
  dialog->show();
}

}  // namespace plinkhaven
