#pragma once
// The viewer's font dialog: fixed-pitch fonts only, sizes 6 to 14 points, a
// choice of bold and italic but no colour, underline or strike-out (Qt's own
// QFontDialog can neither limit the sizes nor hide the effects).
#include <QDialog>
#include <QFont>

#include "viewer/settings/font_size.h"

class QDialogButtonBox;
class QFontComboBox;
class QLabel;
class QListWidget;

namespace vor::viewer {

class FontChoiceDialog : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kSmallestSize = kSmallestFontSize;
  static constexpr int kLargestSize = kLargestFontSize;

  // Starts from `start`: its family (or the installed font Qt shows for it),
  // its size (held to the offered range: OfferedFontSize) and its bold and italic.
  explicit FontChoiceDialog(const QFont& start, QWidget* parent = nullptr);

  // The font as chosen: family, point size, bold, italic; never underline or
  // strike-out.
  QFont SelectedFont() const;

  QFontComboBox* FamilyBox() const { return family_; }
  QListWidget* SizeList() const { return sizes_; }
  QListWidget* StyleList() const { return styles_; }
  QLabel* Preview() const { return preview_; }
  QDialogButtonBox* Buttons() const { return buttons_; }

 private:
  void UpdatePreview();

  QFont start_;
  QFontComboBox* family_;
  QListWidget* sizes_;
  QListWidget* styles_;
  QLabel* preview_;
  QDialogButtonBox* buttons_;
};

}  // namespace vor::viewer
