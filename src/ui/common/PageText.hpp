// A page or file we ship, read for our own window where the desktop has nothing to show it with:
// its text, the format to draw it in, its title and its path. Main thread.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>
#include <QUrl>

namespace plinkhaven::ui {

class PageText : public QObject {
  Q_OBJECT
  QML_ELEMENT
  /// A local file.
  Q_PROPERTY(QUrl page READ page WRITE setPage NOTIFY pageChanged)
  Q_PROPERTY(QString text READ text NOTIFY pageChanged)
  /// How `text` is drawn: Text.RichText for an HTML page, Text.MarkdownText, else Text.PlainText.
  Q_PROPERTY(int format READ format NOTIFY pageChanged)
  /// An HTML page's own title, else the file's name.
  Q_PROPERTY(QString title READ title NOTIFY pageChanged)
  /// Where the file is, to open it by hand.
  Q_PROPERTY(QString path READ path NOTIFY pageChanged)

 public:
  using QObject::QObject;

  QUrl page() const { return page_; }
  void setPage(const QUrl& page);
  QString text() const { return text_; }
  int format() const { return format_; }
  QString title() const { return title_; }
  QString path() const { return page_.toLocalFile(); }

  /// Puts the path on the clipboard.
  Q_INVOKABLE void copyPath() const;

 Q_SIGNALS:
  void pageChanged();

 private:
  QUrl page_;
  QString text_;
  int format_ = Qt::PlainText;
  QString title_;
};

}  // namespace plinkhaven::ui
