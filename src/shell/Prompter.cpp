#include "shell/Prompter.hpp"

#include <QMessageBox>
#include <QPushButton>

namespace plinkhaven {

Prompter::QuitChoice QtPrompter::askQuitWithoutSaving(const std::string& detail) {
  QMessageBox box(QMessageBox::Warning, QStringLiteral("Plinkhaven"),
                  QStringLiteral("Your latest settings have not been saved"));
  box.setInformativeText(QString::fromStdString(detail));
  QPushButton* keep = box.addButton(QStringLiteral("Keep Open"), QMessageBox::RejectRole);
  QPushButton* quit = box.addButton(QStringLiteral("Quit Without Saving"), QMessageBox::DestructiveRole);
  box.setDefaultButton(keep);
  box.exec();
  return box.clickedButton() == quit ? QuitChoice::QuitWithoutSaving : QuitChoice::KeepOpen;
}

}  // namespace plinkhaven
