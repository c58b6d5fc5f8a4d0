/*
 * Turns a file name into a message-box title: its name without the last extension, with the first
 * character's case kept and the rest lower-cased.
 */
#include "common/desktop/program_title.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace vor::desktop {

QString ProgramTitleFromFileName(const QString& fileName) {
  // completeBaseName drops only the last suffix, so "RaportVOR.tar.gz" gives "Raportvor.tar".
  const QString base = QFileInfo(fileName).completeBaseName();
  if (base.isEmpty()) return base;
  return base.left(1) + base.mid(1).toLower();
}

QString ProgramTitle() { return ProgramTitleFromFileName(QCoreApplication::applicationName()); }

}  // namespace vor::desktop
