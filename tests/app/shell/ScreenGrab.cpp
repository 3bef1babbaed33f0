// plinkhaven-screengrab OUT.png: saves the whole X screen (the root window, menus included) as a
// PNG. Test-only; used by scripts/screenshots.sh. Exits 1 when nothing could be grabbed or saved.
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>

#include <cstdio>

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "xcb");
  QGuiApplication app(argc, argv);
  if (argc != 2 || QGuiApplication::primaryScreen() == nullptr) {
    std::fprintf(stderr, "usage: plinkhaven-screengrab OUT.png (with DISPLAY set)\n");
    return 1;
  }
  const QPixmap shot = QGuiApplication::primaryScreen()->grabWindow(0);
  return !shot.isNull() && shot.save(QString::fromLocal8Bit(argv[1]), "PNG") ? 0 : 1;
}
