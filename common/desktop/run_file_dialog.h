#pragma once
// Asking for one file with a file dialog the caller has set up.
#include <QString>

#include <optional>

class QFileDialog;

namespace vor::desktop {

// Runs `dialog` modally: the first file chosen, or nothing when it was
// cancelled or closed with no file.
std::optional<QString> RunFileDialog(QFileDialog& dialog);

}  // namespace vor::desktop
