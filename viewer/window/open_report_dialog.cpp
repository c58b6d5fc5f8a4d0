#include "viewer/window/open_report_dialog.h"

#include <QComboBox>
#include <QHeaderView>
#include <QTreeView>

namespace vor::viewer {
namespace {

// QFileDialog folds blank runs in filter names; the filter keeps its two blanks
// on screen by relabelling the file-type list's one entry (filtering goes by
// the dialog's own copy of the filter, so this changes only the label).
void LabelFilterAsGiven(QFileDialog& dialog) {
  auto* types = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
  if (types != nullptr && types->count() == 1) types->setItemText(0, kOpenReportFilter);
}

// The name and date columns follow their texts as the folder's files arrive,
// so no name or date is cut short.
void ColumnsAsWideAsTheirTexts(QFileDialog& dialog) {
  auto* files = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
  if (files == nullptr) return;
  QHeaderView& header = *files->header();
  constexpr int kNameColumn = 0;
  constexpr int kDateColumn = 3;
  if (header.count() <= kDateColumn) return;
  header.setStretchLastSection(false);
  header.setSectionResizeMode(kNameColumn, QHeaderView::ResizeToContents);
  header.setSectionResizeMode(kDateColumn, QHeaderView::ResizeToContents);
}

}  // namespace

std::unique_ptr<QFileDialog> MakeOpenReportDialog(QWidget* parent, const QString& startFolder) {
  auto dialog = std::make_unique<QFileDialog>(parent, kOpenReportTitle);
  dialog->setOption(QFileDialog::DontUseNativeDialog);
  // A typed name need not exist yet: the viewer then shows nothing new but
  // later reloads refer to that name.
  dialog->setFileMode(QFileDialog::AnyFile);
  dialog->setAcceptMode(QFileDialog::AcceptOpen);
  dialog->setNameFilter(kOpenReportFilter);
  dialog->setDefaultSuffix(kOpenReportSuffix);
  dialog->setViewMode(QFileDialog::Detail);
  if (!startFolder.isEmpty()) dialog->setDirectory(startFolder);
  LabelFilterAsGiven(*dialog);
  ColumnsAsWideAsTheirTexts(*dialog);
  return dialog;
}

}  // namespace vor::viewer
