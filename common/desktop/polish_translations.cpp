/*
 * Installs Qt's Polish qtbase catalogue, found in Qt's translations folder, on the application.
 */
#include "common/desktop/polish_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <memory>

namespace vor::desktop {

bool InstallPolishQtTranslations(QCoreApplication& app) {
  auto translator = std::make_unique<QTranslator>();
  const QLocale polish(QLocale::Polish, QLocale::Poland);
  // On failure the unique_ptr deletes the translator, so nothing is installed and nothing leaks.
  if (!translator->load(polish, QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    return false;
  }
  translator->setParent(&app);  // lives as long as the application
  return QCoreApplication::installTranslator(translator.release());
}

}  // namespace vor::desktop
