#pragma once
// What a drop on the viewer window may carry: one local file, taken as if it
// had been chosen in the open-report dialog.
#include <QMimeData>
#include <QString>

#include <optional>

namespace vor::viewer {

// The dropped file's path when the drop is exactly one existing local file
// (not a folder); nothing for text, several files or a remote address.
std::optional<QString> DroppedReportFile(const QMimeData& data);

}  // namespace vor::viewer
