#pragma once
// Qt's own texts (dialog buttons, file dialog labels, the edit fields' context
// menu) in Polish.
class QCoreApplication;

namespace vor::desktop {

// Loads Qt's Polish catalogue from Qt's translations folder and installs it on
// `app`; returns false, leaving Qt's English texts, when it is not installed.
bool InstallPolishQtTranslations(QCoreApplication& app);

}  // namespace vor::desktop
