/*
 * Collects the lower-case platform names that plugin files in Qt's search folders declare, without
 * loading any plugin. PluginFolders builds the ordered folder list from the environment, Qt's
 * install path and the running program's folder. InstalledPlatformPlugins walks every file in
 * those folders that looks like a library. AddNames reads each one's embedded description and
 * keeps only the plugins whose IID names the platform interface.
 */
#include "common/desktop/platform_plugins.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QLibraryInfo>
#include <QPluginLoader>
#include <QStringList>

namespace vor::desktop {
namespace {

// What every platform plugin's description names as its interface.
const QString kPlatformInterface = QStringLiteral("org.qt-project.Qt.QPA.QPlatformIntegrationFactoryInterface");

QStringList PluginFolders() {
  QStringList folders;
  const QString platformPath = qEnvironmentVariable("QT_QPA_PLATFORM_PLUGIN_PATH");
  if (!platformPath.isEmpty()) folders << platformPath;
  const QStringList pluginPaths =
      qEnvironmentVariable("QT_PLUGIN_PATH").split(QDir::listSeparator(), Qt::SkipEmptyParts);
  for (const QString& path : pluginPaths) folders << path + QStringLiteral("/platforms");
  folders << QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/platforms");
  // Resolves the running program's own file. When it cannot be resolved the canonical path is
  // empty, and that folder is left out.
  const QString program = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
  if (!program.isEmpty()) folders << QFileInfo(program).absolutePath() + QStringLiteral("/platforms");
  return folders;
}

void AddNames(const QString& file, std::set<std::string>& names) {
  const QJsonObject description = QPluginLoader(file).metaData();
  // Compares with startsWith rather than equality, so an interface name with a version suffix
  // still matches.
  if (!description.value(QStringLiteral("IID")).toString().startsWith(kPlatformInterface)) return;
  const QJsonArray keys =
      description.value(QStringLiteral("MetaData")).toObject().value(QStringLiteral("Keys")).toArray();
  // The set keeps a name found in several folders only once.
  for (const auto& key : keys) names.insert(key.toString().toLower().toStdString());
}

}  // namespace

std::set<std::string> InstalledPlatformPlugins() {
  std::set<std::string> names;
  for (const QString& folder : PluginFolders()) {
    for (const QFileInfo& file : QDir(folder).entryInfoList(QDir::Files)) {
      if (QLibrary::isLibrary(file.fileName())) AddNames(file.absoluteFilePath(), names);
    }
  }
  return names;
}

}  // namespace vor::desktop
