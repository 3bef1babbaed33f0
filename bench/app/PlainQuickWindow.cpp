// The start bench's baseline: a plain Qt Quick window of PLAIN_WINDOW_SIZE (WIDTHxHEIGHT), a
// coloured page with a line of text, drawn as the program draws (software without a GPU).
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQuickView>
#include <QQuickWindow>

#include <filesystem>
#include <string>

namespace {

bool renderNodePresent() {
  std::error_code ec;
  for (std::filesystem::directory_iterator it("/dev/dri", ec), end; !ec && it != end; it.increment(ec)) {
    if (it->path().filename().string().starts_with("renderD")) return true;
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND") && !renderNodePresent()) {
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
  }
  QGuiApplication app(argc, argv);
  const QStringList size = qEnvironmentVariable("PLAIN_WINDOW_SIZE", QStringLiteral("640x480")).split(u'x');
  QQuickView view;
  view.setResizeMode(QQuickView::SizeRootObjectToView);
  view.setTitle(QStringLiteral("Plain window"));
  QQmlComponent page(view.engine());
  page.setData(
      "import QtQuick\n"
      "Rectangle { color: '#201c2c'\n"
      "  Text { x: 24; y: 24; text: 'A plain window'; color: 'white'; font.pixelSize: 24 } }",
      QUrl());
  view.setContent(QUrl(), &page, page.create());
  view.resize(size.value(0).toInt(), size.value(1).toInt());
  view.show();
  return QGuiApplication::exec();
}
