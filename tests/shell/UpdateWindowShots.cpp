// Draws the update windows as the program shows them, in its style and palette, and saves them for
// scripts/screenshots.sh: updates-progress.png, updates-found.png, updates-failed.png.
//   plinkhaven-update-shots OUT_DIR
#include "shell/ProgramStyle.hpp"
#include "updates/QtUpdateWindows.hpp"

#include <QApplication>
#include <QMessageBox>
#include <QQuickView>
#include <QTest>

#include <cstdio>

using namespace plinkhaven;

namespace {

bool save(const QImage& image, const QString& folder, const char* name) {
  const QString path = folder + "/" + name;
  if (!image.save(path)) {
    std::fprintf(stderr, "could not write %s\n", qPrintable(path));
    return false;
  }
  std::printf("%s\n", qPrintable(path));
  return true;
}

/// The open message box once it has drawn.
QImage drawn(QMessageBox* box) {
  if (box == nullptr) return {};
  box->show();
  if (!QTest::qWaitForWindowExposed(box)) return {};
  QTest::qWait(200);
  return box->grab().toImage();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: plinkhaven-update-shots OUT_DIR\n");
    return 2;
  }
  QApplication app(argc, argv);
  applyProgramStyle(app);
  const QString folder = QString::fromLocal8Bit(argv[1]);
  QtUpdateWindows windows("0.1.0");
  bool ok = true;

  windows.showProgress(UpdatePhase::downloading, 12'345'678, 48'213'331, [] {});
  QQuickView* progress = windows.progressWindow();
  if (progress == nullptr || !QTest::qWaitForWindowExposed(progress)) return 1;
  QTest::qWait(200);
  ok &= save(progress->grabWindow(), folder, "updates-progress.png");
  windows.hideProgress();

  UpdateItem item;
  item.version = "0.2.0";
  item.build = 12;
  item.length = 48'213'331;
  windows.askToInstall(item, false, [](bool) {});
  ok &= save(drawn(windows.messageBox()), folder, "updates-found.png");

  windows.showFailure("The downloaded update could not be verified and was deleted.");
  ok &= save(drawn(windows.messageBox()), folder, "updates-failed.png");
  return ok ? 0 : 1;
}
