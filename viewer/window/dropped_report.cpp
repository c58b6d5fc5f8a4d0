/*
 * Accepts a drop only when its sole URL is a local path naming a regular file; QFileInfo follows
 * symbolic links.
 */
#include "viewer/window/dropped_report.h"

#include <QFileInfo>
#include <QUrl>

namespace vor::viewer {

std::optional<QString> DroppedReportFile(const QMimeData& data) {
  const QList<QUrl> urls = data.urls();
  if (urls.size() != 1 || !urls.front().isLocalFile()) return std::nullopt;
  const QString path = urls.front().toLocalFile();
  if (!QFileInfo(path).isFile()) return std::nullopt;
  return path;
}

}  // namespace vor::viewer
