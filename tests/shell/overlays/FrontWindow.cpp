// A plain window of another process for the notch tests: full screen ("full") or at x y w h,
// until it is ended.
#include <QGuiApplication>
#include <QPainter>
#include <QRasterWindow>

#include <cstdlib>

namespace {

class Filled final : public QRasterWindow {
 protected:
  void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(QRect(QPoint(0, 0), size()), Qt::blue); }
};

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  Filled window;
  window.setTitle(QStringLiteral("front window"));
  if (argc == 2) {
    window.showFullScreen();
  } else if (argc == 5) {
    window.setGeometry(std::atoi(argv[1]), std::atoi(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]));
    window.show();
  } else {
    return 2;
  }
  return QGuiApplication::exec();
}
