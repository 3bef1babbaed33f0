#include "shell/QtFileChooser.hpp"

#include "TempDir.hpp"
#include "TestApplication.hpp"

#include <QApplication>
#include <QFileDialog>

#include <gtest/gtest.h>

#include <fstream>

namespace plinkhaven {

namespace {

class QtFileChooserTest : public ::testing::Test {
 protected:
  void SetUp() override {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    ensureApplication<QApplication>();
  }

  /// The dialog the chooser opened.
  static QFileDialog* openDialog() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      if (auto* dialog = qobject_cast<QFileDialog*>(widget); dialog && dialog->isVisible()) return dialog;
    }
    return nullptr;
  }
};

TEST_F(QtFileChooserTest, AnswersOnceWithTheChosenFileOrNothing) {
  const TempDir folder;
  std::ofstream(folder / "Click.WAV") << "RIFF";

  QtFileChooser chooser;
  for (const bool choose : {true, false}) {
    SCOPED_TRACE(choose ? "chosen" : "cancelled");
    std::vector<std::optional<std::filesystem::path>> answers;
    chooser.chooseAudioFile("Choose a release sound", [&](auto file) { answers.push_back(file); });
    QFileDialog* dialog = openDialog();
    ASSERT_NE(dialog, nullptr) << "shown without blocking";
    EXPECT_EQ(dialog->windowTitle(), "Choose a release sound");
    EXPECT_EQ(dialog->fileMode(), QFileDialog::ExistingFile);
    EXPECT_TRUE(dialog->nameFilters().join(' ').contains("*.m4a"));
    if (choose) {
      dialog->selectFile(QString::fromStdString((folder / "Click.WAV").string()));
      QMetaObject::invokeMethod(dialog, "accept");
    } else {
      dialog->reject();
    }
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0], choose ? std::optional(folder / "Click.WAV") : std::nullopt);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

}  // namespace

}  // namespace plinkhaven
