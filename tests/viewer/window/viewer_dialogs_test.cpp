// The viewer's dialogs and boxes, shown for real and answered from the test.
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFontComboBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeView>
#include <QtTest>

#include "common/desktop/polish_translations.h"
#include "common/desktop/program_title.h"
#include "tests/support/modal_driver.h"
#include "tests/support/test_fonts.h"
#include "viewer/window/font_choice_dialog.h"
#include "viewer/window/open_report_dialog.h"
#include "viewer/window/program_icon.h"
#include "viewer/window/viewer_dialogs.h"

using vor::viewer::FontChoiceDialog;
using vor::viewer_test::WhenModalShown;

namespace {

// Collects the item texts in row order so that a whole list can be checked with one QCOMPARE; an
// empty list gives an empty QStringList.
QStringList ListTexts(const QListWidget& list) {
  QStringList texts;
  for (int i = 0; i < list.count(); ++i) texts << list.item(i)->text();
  return texts;
}

// The monospaced family the test loads from a font file in initTestCase.
QString monospacedFamily;

// Builds the font the font dialog starts from, using the family stored by initTestCase, so it must
// not run before that. The TypeWriter hint steers Qt's font matching toward fixed-pitch faces.
QFont MonospacedStart(int pointSize) {
  QFont font(monospacedFamily);
  font.setStyleHint(QFont::TypeWriter);
  font.setPointSize(pointSize);
  return font;
}

// What the modal handler copies out of a message box while it is open. The defaults stay in place
// if no box was handled.
struct BoxSeen {
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QString caption;
  QString text;
  QMessageBox::StandardButtons buttons;
};

// Records the box that comes up, then presses its OK button.
void RecordAndConfirmBox(BoxSeen& seen) {
  // The handler is registered before the box opens, and the caller opens the box after this
  // returns. A failing QVERIFY inside the lambda returns only from the lambda, and the test
  // records the failure.
  WhenModalShown([&seen](QWidget* modal) {
    auto* box = qobject_cast<QMessageBox*>(modal);
    QVERIFY(box != nullptr);
    // The fields are read here, before the click on the next line closes the box.
    seen = {box->icon(), box->windowTitle(), box->text(), box->standardButtons()};
    box->button(QMessageBox::Ok)->click();
  });
}

}  // namespace

// QtTest runs each private slot as a test in declaration order, with initTestCase first. A slot
// named X_data fills the rows for slot X, which runs once per row.
class ViewerDialogsTest : public QObject {
  Q_OBJECT

 private slots:
  // Every font-dialog test depends on monospacedFamily. If this fails, QtTest runs none of the
  // tests.
  void initTestCase() {
    const std::optional<QString> family = vor::viewer::testing::LoadFontFile(vor::viewer::testing::kMonospacedFontFile);
    QVERIFY2(family, "DejaVu Sans Mono cannot be loaded: install fonts-dejavu-core");
    monospacedFamily = *family;
  }

  // Checks the dialog as made, without showing it. It should have a single .rpt filter, default
  // suffix "rpt" and open mode. AnyFile lets a name that does not yet exist be accepted, which the
  // confirmed-dialog test relies on.
  void openDialogIsSetUpForReports() {
    const auto dialog = vor::viewer::MakeOpenReportDialog(nullptr);
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Otwórz plik raportu"));
    // "fileTypeCombo" is the object name of the filter combo inside Qt's widget-based file dialog.
    const auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    QVERIFY(types != nullptr);
    QCOMPARE(types->count(), 1);
    QCOMPARE(types->itemText(0), QStringLiteral("Pliki raportów VORa  (*.rpt)"));
    QCOMPARE(dialog->defaultSuffix(), QStringLiteral("rpt"));
    QCOMPARE(dialog->acceptMode(), QFileDialog::AcceptOpen);
    QCOMPARE(dialog->fileMode(), QFileDialog::AnyFile);
  }

  // One file with a long name gives real text to measure the name and date columns against.
  void openDialogStartsInTheGivenFolderWithNamesAndDatesReadable() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString name = QStringLiteral("raport_wykonania_zadania_o_bardzo_dlugiej_nazwie_numer_1.rpt");
    QFile file(dir.filePath(name));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();

    const auto dialog = vor::viewer::MakeOpenReportDialog(nullptr, dir.path());
    // Both sides are canonicalised because a temporary path may pass through symlinks, so two
    // strings for the same folder can differ.
    QCOMPARE(QDir(dialog->directory()).canonicalPath(), QDir(dir.path()).canonicalPath());
    QCOMPARE(dialog->viewMode(), QFileDialog::Detail);
    // The dialog is shown so that the view is laid out and its columns are sized.
    dialog->show();
    auto* files = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
    QVERIFY(files != nullptr);
    // The folder is read in the background: wait for the file to be listed.
    QTRY_VERIFY_WITH_TIMEOUT(files->model()->rowCount(files->rootIndex()) == 1, 10000);
    // Column 3 of the dialog's file-system model holds the modification date.
    const QModelIndex row = files->model()->index(0, 0, files->rootIndex());
    const QString date = row.siblingAtColumn(3).data().toString();
    QVERIFY(!date.isEmpty());
    const QFontMetrics metrics(files->font());
    // QTRY_VERIFY allows the columns to be resized after the row appears. Each column must be at
    // least as wide as its text in the view's font, so neither the name nor the date is cut short.
    QTRY_VERIFY(files->header()->sectionSize(0) >= metrics.horizontalAdvance(name));
    QVERIFY(files->header()->sectionSize(3) >= metrics.horizontalAdvance(date));
  }

  void openDialogConfirmedGivesPathWithDefaultSuffix() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The handler selects a name with no suffix in a folder where no file of that name exists. The
    // default suffix should complete it.
    WhenModalShown([&dir](QWidget* modal) {
      auto* dialog = qobject_cast<QFileDialog*>(modal);
      QVERIFY(dialog != nullptr);
      QCOMPARE(dialog->windowTitle(), QStringLiteral("Otwórz plik raportu"));
      dialog->selectFile(dir.filePath(QStringLiteral("most")));
      // The call still dispatches virtually to QFileDialog's own accept.
      static_cast<QDialog*>(dialog)->accept();  // public in QDialog
    });
    vor::viewer::QtViewerDialogs dialogs;
    const std::optional<QString> chosen = dialogs.AskReportFile(nullptr, dir.path());
    QVERIFY(chosen.has_value());
    // The expected result is the typed name with ".rpt" added.
    QCOMPARE(*chosen, dir.filePath(QStringLiteral("most.rpt")));
  }

  void openDialogCancelledGivesNothing() {
    // Rejecting gives nullopt. An empty starting folder is also accepted as an argument.
    WhenModalShown([](QWidget* modal) { qobject_cast<QDialog*>(modal)->reject(); });
    vor::viewer::QtViewerDialogs dialogs;
    QVERIFY(!dialogs.AskReportFile(nullptr, QString()).has_value());
  }

  void fontDialogOffersSizesSixToFourteen() {
    const FontChoiceDialog dialog(MonospacedStart(9));
    // The start size 9 lies inside the offered range, so it cannot widen the list.
    QCOMPARE(ListTexts(*dialog.SizeList()), (QStringList{"6", "7", "8", "9", "10", "11", "12", "13", "14"}));
  }

  void fontDialogListsOnlyFixedPitchFonts() {
    const FontChoiceDialog dialog(MonospacedStart(9));
    const QFontComboBox& families = *dialog.FamilyBox();
    // The list is non-empty at least because initTestCase loaded a fixed-pitch font file.
    QVERIFY(families.count() > 0);
    QCOMPARE(families.fontFilters(), QFontComboBox::FontFilters(QFontComboBox::MonospacedFonts));
    for (int i = 0; i < families.count(); ++i) {
      // Each listed family must really be fixed pitch, and a failure names the family.
      QVERIFY2(QFontDatabase::isFixedPitch(families.itemText(i)), qPrintable(families.itemText(i)));
    }
  }

  // Start sizes outside 6..14 are expected to show the nearer end of the range: 4 gives 6 and 20
  // gives 14.
  void fontDialogStartsFromGivenFont_data() {
    QTest::addColumn<int>("startSize");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<int>("shownSize");
    QTest::newRow("inside the range") << 11 << true << 11;
    QTest::newRow("too small") << 4 << false << 6;
    QTest::newRow("too large") << 20 << false << 14;
  }

  void fontDialogStartsFromGivenFont() {
    QFETCH(int, startSize);
    QFETCH(bool, bold);
    QFETCH(int, shownSize);
    QFont start = MonospacedStart(startSize);
    start.setBold(bold);
    // Underline and strike-out are set only to show that SelectedFont drops them.
    start.setUnderline(true);
    start.setStrikeOut(true);
    const FontChoiceDialog dialog(start);
    QCOMPARE(dialog.SizeList()->currentItem()->text(), QString::number(shownSize));
    // The expected family is the one Qt actually matched for the start font, through QFontInfo,
    // not the name that was asked for.
    QCOMPARE(dialog.FamilyBox()->currentFont().family(), QFontInfo(start).family());
    QCOMPARE(dialog.StyleList()->currentRow(), -1);  // no style preselected
    // Confirming without a change keeps the font's bold and italic but drops
    // the effects the dialog does not offer.
    const QFont chosen = dialog.SelectedFont();
    QCOMPARE(chosen.pointSize(), shownSize);
    QCOMPARE(chosen.bold(), bold);
    QVERIFY(!chosen.underline());
    QVERIFY(!chosen.strikeOut());
  }

  void fontDialogPreviewFollowsChoice() {
    FontChoiceDialog dialog(MonospacedStart(9));
    // The size list starts at 6, so row 7 is 6 + 7 = 13 points.
    dialog.SizeList()->setCurrentRow(7);   // 13 points
    dialog.StyleList()->setCurrentRow(3);  // bold italic
    // The preview is read straight after the row changes, with no event loop in between.
    const QFont shown = dialog.Preview()->font();
    QCOMPARE(shown.pointSize(), 13);
    QVERIFY(shown.bold());
    QVERIFY(shown.italic());
    QVERIFY(!dialog.Preview()->text().isEmpty());
  }

  void fontDialogButtonsArePolish() {
    const FontChoiceDialog dialog(MonospacedStart(9));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Czcionka"));
    QCOMPARE(dialog.Buttons()->button(QDialogButtonBox::Ok)->text(), QStringLiteral("OK"));
    QCOMPARE(dialog.Buttons()->button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Anuluj"));
  }

  // One QtViewerDialogs object serves both runs. Each WhenModalShown handles the next modal that
  // opens.
  void fontDialogConfirmedAndCancelled() {
    vor::viewer::QtViewerDialogs dialogs;
    WhenModalShown([](QWidget* modal) {
      auto* dialog = qobject_cast<FontChoiceDialog*>(modal);
      QVERIFY(dialog != nullptr);
      // Row 6 is 6 + 6 = 12 points.
      dialog->SizeList()->setCurrentRow(6);  // 12 points
      dialog->Buttons()->button(QDialogButtonBox::Ok)->click();
    });
    const std::optional<QFont> chosen = dialogs.AskFont(nullptr, MonospacedStart(9));
    QVERIFY(chosen.has_value());
    QCOMPARE(chosen->pointSize(), 12);

    WhenModalShown([](QWidget* modal) {
      qobject_cast<FontChoiceDialog*>(modal)->Buttons()->button(QDialogButtonBox::Cancel)->click();
    });
    QVERIFY(!dialogs.AskFont(nullptr, MonospacedStart(9)).has_value());
  }

  void errorAndWarningBoxes_data() {
    QTest::addColumn<bool>("error");
    QTest::addColumn<int>("icon");
    // The icon enum is stored as an int in the data table and compared as an int below.
    QTest::newRow("error box") << true << int(QMessageBox::Critical);
    QTest::newRow("warning box") << false << int(QMessageBox::Warning);
  }

  void errorAndWarningBoxes() {
    QFETCH(bool, error);
    QFETCH(int, icon);
    vor::viewer::QtViewerDialogs dialogs;
    BoxSeen seen;
    RecordAndConfirmBox(seen);
    if (error) {
      dialogs.ShowErrorBox(nullptr, QStringLiteral("Raportvor"), QStringLiteral("Disk full."));
    } else {
      // The caption keeps its leading space, and the check below expects it unchanged in the
      // window title.
      dialogs.ShowWarningBox(nullptr, QStringLiteral(" Błąd!"), QStringLiteral("tekst"));
    }
    QCOMPARE(int(seen.icon), icon);
    QCOMPARE(seen.caption, error ? QStringLiteral("Raportvor") : QStringLiteral(" Błąd!"));
    QCOMPARE(seen.text, error ? QStringLiteral("Disk full.") : QStringLiteral("tekst"));
    // Only an OK button may be offered.
    QCOMPARE(seen.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
  }

  // The rows expect the folder and the final extension to be dropped. For example, "raport.v2.exe"
  // keeps its inner full stop and gives "raport.v2".
  void programTitleFromFileName_data() {
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("title");
    QTest::newRow("program") << "RaportVOR"
                             << "Raportvor";
    QTest::newRow("with folder") << "/opt/vor/RaportVOR"
                                 << "Raportvor";
    QTest::newRow("with extension") << "RAPORTVOR.EXE"
                                    << "Raportvor";
    QTest::newRow("several full stops") << "raport.v2.exe"
                                        << "raport.v2";
  }

  void programTitleFromFileName() {
    QFETCH(QString, fileName);
    QFETCH(QString, title);
    QCOMPARE(vor::desktop::ProgramTitleFromFileName(fileName), title);
  }

  // Installs Polish translations into the running application, where they stay for the remaining
  // tests. It then checks a Qt-owned string and a file dialog's Cancel button.
  void polishTranslationsTranslateQtTexts() {
    QVERIFY(vor::desktop::InstallPolishQtTranslations(*qApp));
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Anuluj"));
    QFileDialog dialog;
    // Qt's own widget dialog is used, whose button texts come from the installed translations.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    QCOMPARE(dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Anuluj"));
  }

  void iconShowsWhitePageAndYellowHands() {
    const QIcon icon = vor::viewer::ProgramIcon();
    QVERIFY(icon.availableSizes().contains(QSize(32, 32)));
    // The pixel checks below are made on a 32-pixel drawing: page at (16,28), palms at (6,19) and
    // (25,19), and a fully transparent corner at (0,0).
    const QImage image = vor::viewer::DrawProgramIconPixmap(32).toImage();
    QCOMPARE(image.pixelColor(16, 28), QColor(Qt::white));   // the page below the hands
    QCOMPARE(image.pixelColor(6, 19), QColor(Qt::yellow));   // left palm
    QCOMPARE(image.pixelColor(25, 19), QColor(Qt::yellow));  // right palm
    QCOMPARE(image.pixelColor(0, 0).alpha(), 0);             // transparent corner
  }
};

// QTEST_MAIN creates the QApplication that the tests' real widgets and dialogs need.
QTEST_MAIN(ViewerDialogsTest)
#include "viewer_dialogs_test.moc"
