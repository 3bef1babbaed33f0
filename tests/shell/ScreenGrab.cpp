// Test-only helper of scripts/screenshots.sh.
//   plinkhaven-screengrab OUT.png          saves the whole X screen (root window, menus included)
//   plinkhaven-screengrab --varied PNG...  checks that each file exists and is not one colour
// Exits 1 on failure, naming the file on standard error.
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>

#include <cstdio>
#include <cstring>

namespace {

bool varied(const char* path) {
  const QImage image(QString::fromLocal8Bit(path));
  if (image.isNull()) return false;
  const QRgb first = image.pixel(0, 0);
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (image.pixel(x, y) != first) return true;
    }
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 2 && std::strcmp(argv[1], "--varied") == 0) {
    int failures = 0;
    for (int i = 2; i < argc; ++i) {
      if (!varied(argv[i])) {
        std::fprintf(stderr, "%s: missing or one colour\n", argv[i]);
        ++failures;
      }
    }
    return failures == 0 ? 0 : 1;
  }
  qputenv("QT_QPA_PLATFORM", "xcb");
  QGuiApplication app(argc, argv);
  if (argc != 2 || QGuiApplication::primaryScreen() == nullptr) {
    std::fprintf(stderr, "usage: plinkhaven-screengrab OUT.png (with DISPLAY set)\n");
    return 1;
  }
  const QPixmap shot = QGuiApplication::primaryScreen()->grabWindow(0);
  return !shot.isNull() && shot.save(QString::fromLocal8Bit(argv[1]), "PNG") ? 0 : 1;
}
