#include "shell/PlatformPluginProbe.hpp"

#include <QCoreApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QPluginLoader>

namespace plinkhaven {

namespace {

QStringList platformFolders() {
  // Where Qt itself looks: its own variable first, then the plugin paths.
  QStringList folders;
  if (const QString own = qEnvironmentVariable("QT_QPA_PLATFORM_PLUGIN_PATH"); !own.isEmpty()) folders << own;
  for (const QString& root : QCoreApplication::libraryPaths()) folders << root + QStringLiteral("/platforms");
  return folders;
}

}  // namespace

std::string qtPlatformPluginProblem(const std::string& platform) {
  const QString name = QString::fromStdString(platform);
  QString problem = QStringLiteral("not installed");
  for (const QString& folder : platformFolders()) {
    const QDir dir(folder);
    for (const QString& file : dir.entryList(QDir::Files)) {
      QPluginLoader loader(dir.filePath(file));
      const QJsonArray keys = loader.metaData()
                                  .value(QStringLiteral("MetaData"))
                                  .toObject()
                                  .value(QStringLiteral("Keys"))
                                  .toArray();
      if (!keys.contains(name)) continue;
      if (loader.load()) return {};
      problem = loader.errorString();
    }
  }
  return problem.toStdString();
}

}  // namespace plinkhaven
