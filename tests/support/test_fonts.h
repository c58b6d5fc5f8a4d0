#pragma once
// Fonts that a window test loads itself, from files of fonts-dejavu-core
// (scripts/install-deps): what the test measures then does not depend on which
// fonts the machine's font configuration offers or puts first. For a test
// linked with Qt Gui; the fonts are loaded once the application exists.
#include <QFontDatabase>
#include <QString>
#include <QStringList>

#include <optional>

namespace vor::viewer::testing {

inline const QString kMonospacedFontFile = QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf");
inline const QString kProportionalFontFile = QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");

// Adds the font file to the application's fonts: its family, or nothing when
// the file cannot be loaded.
inline std::optional<QString> LoadFontFile(const QString& path) {
  const int id = QFontDatabase::addApplicationFont(path);
  if (id < 0) return std::nullopt;
  const QStringList families = QFontDatabase::applicationFontFamilies(id);
  if (families.isEmpty()) return std::nullopt;
  return families.first();
}

}  // namespace vor::viewer::testing
