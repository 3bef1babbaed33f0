#include "ui/common/PageText.hpp"

#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTextDocument>

namespace plinkhaven::ui {

void PageText::setPage(const QUrl& page) {
  if (page == page_) return;
  page_ = page;
  const QFileInfo info(page.toLocalFile());
  QFile file(info.filePath());
  // A few kilobytes of our own, read when the window opens.
  text_ = file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
  const QString suffix = info.suffix().toLower();
  format_ = suffix == QStringLiteral("html") ? Qt::RichText
            : suffix == QStringLiteral("md") ? Qt::MarkdownText
                                             : Qt::PlainText;
  title_ = info.fileName();
  if (format_ == Qt::RichText) {
    QTextDocument document;
    document.setHtml(text_);
    const QString own = document.metaInformation(QTextDocument::DocumentTitle);
    if (!own.isEmpty()) title_ = own;
  }
  emit pageChanged();
}

void PageText::copyPath() const { QGuiApplication::clipboard()->setText(path()); }

}  // namespace plinkhaven::ui
