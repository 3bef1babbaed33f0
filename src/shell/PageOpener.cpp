#include "shell/PageOpener.hpp"

#include "shell/xdg/MimeHandlers.hpp"

#include <QDesktopServices>
#include <QMimeDatabase>
#include <QStandardPaths>

#include <string>
#include <vector>

namespace plinkhaven {

namespace {

std::vector<std::filesystem::path> folders(QStandardPaths::StandardLocation location) {
  std::vector<std::filesystem::path> found;
  for (const QString& folder : QStandardPaths::standardLocations(location))
    found.emplace_back(folder.toStdString());
  return found;
}

}  // namespace

PageOpenerSeams PageOpener::desktopSeams(std::function<void(const QUrl& page)> showOwn) {
  return {.hasHandler =
              [](const QStringList& mimeTypes) {
                std::vector<std::string> types;
                for (const QString& type : mimeTypes) types.push_back(type.toStdString());
                // A few small files, read when the user asks for a page.
                return hasMimeHandler(types, {folders(QStandardPaths::GenericConfigLocation),
                                              folders(QStandardPaths::GenericDataLocation)});
              },
          .openInDesktop = [](const QUrl& page) { return QDesktopServices::openUrl(page); },
          .showOwn = std::move(showOwn)};
}

bool PageOpener::open(const QUrl& page) const {
  const QMimeType type = QMimeDatabase().mimeTypeForFile(page.toLocalFile(), QMimeDatabase::MatchExtension);
  const QStringList types = QStringList{type.name()} + type.allAncestors();
  if (!seams_.hasHandler(types) || !seams_.openInDesktop(page)) seams_.showOwn(page);
  return true;
}

}  // namespace plinkhaven
