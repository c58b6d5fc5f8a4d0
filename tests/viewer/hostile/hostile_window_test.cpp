// The viewer window against hostile files: settings that no font dialog or window
// would have written (the extremes of every number, a huge font name), and a report
// of one enormous line. The start-up must neither crash nor hit undefined behaviour
// nor freeze, the report must show, and the settings saved at the close must load
// again.
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <optional>
#include <string>

#include "tests/viewer/hostile/hostile_files.h"
#include "viewer/settings/task_names.h"
#include "viewer/settings/viewer_settings.h"
#include "viewer/window/raport_form.h"
#include "viewer/window/viewer_dialogs.h"

namespace {

class NoDialogs : public vor::viewer::ViewerDialogs {
 public:
  int boxes = 0;
  std::optional<QString> AskReportFile(QWidget*, const QString&) override { return std::nullopt; }
  std::optional<QFont> AskFont(QWidget*, const QFont&) override { return std::nullopt; }
  void ShowErrorBox(QWidget*, const QString&, const QString&) override { ++boxes; }
  void ShowWarningBox(QWidget*, const QString&, const QString&) override { ++boxes; }
};

struct Started {
  std::unique_ptr<vor::viewer::TRaport_Form> form;
  NoDialogs dialogs;
};

// Shows a viewer window on the task «zadanie.vor» of `dir` and runs its start-up.
void Start(Started& s, const QTemporaryDir& dir, const vor::viewer::ViewerFileWork& files) {
  s.form = std::make_unique<vor::viewer::TRaport_Form>(QFile::encodeName(dir.filePath("zadanie.vor")).toStdString(),
                                                       s.dialogs, files);
  s.form->show();
  QVERIFY(QTest::qWaitForWindowExposed(s.form.get()));
  for (int turn = 0; turn < 100 && !s.form->StartupDone(); ++turn) QCoreApplication::processEvents();
  QCoreApplication::processEvents();
}

void WriteFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly));
  QCOMPARE(file.write(bytes), bytes.size());
}

QByteArray Header() {
  QByteArray header;
  for (int i = 0; i < 14; ++i) header += "naglowek\r\n";
  return header;
}

}  // namespace

class HostileWindowTest : public QObject {
  Q_OBJECT

 private slots:
  // One line of 50 MB with no place to wrap: laid out whole, it would take days.
  void aReportOfOneHugeLineShows() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    constexpr qsizetype kSize = 50 * 1024 * 1024;
    WriteFile(dir.filePath("zadanie.rpt"), Header() + QByteArray(kSize, 'a'));
    vor::viewer::testing::HangGuard guard(300);
    Started started;
    Start(started, dir,
          {[](vor::viewer::ViewerState&) {}, [](vor::viewer::ViewerState&) {}, [](vor::viewer::ViewerState&) {}});
    QCOMPARE(started.dialogs.boxes, 0);
    const vor::viewer::ReportModel& text = started.form->Memo1->Text();
    QCOMPARE(text.LineCount(), std::size_t{3 + 1});  // the banner, then the line whole
    QCOMPARE(text.Line(3).size(), static_cast<std::size_t>(kSize));
    // Its end is reached and painted at once, wrapped into rows.
    QTest::keyClick(started.form->Memo1, Qt::Key_End, Qt::ControlModifier);
    QVERIFY(started.form->Memo1->AtEnd());
    QVERIFY(started.form->Memo1->verticalScrollBar()->maximum() > kSize / 1000);
    started.form->Memo1->viewport()->repaint();
  }

  void extremeSettingsApply_data() {
    QTest::addColumn<QByteArray>("settings");
    QTest::newRow("largest numbers") << QByteArray(
        "Fixedsys\r\n255 2147483647 2147483647 255\r\n"
        "2147483647 2147483647 2147483647 2147483647\r\n");
    QTest::newRow("smallest numbers") << QByteArray(
        "Fixedsys\r\n0 -2147483648 -2147483648 0\r\n"
        "-2147483648 -2147483648 -2147483648 -2147483648\r\n");
    QTest::newRow("zeros") << QByteArray("\r\n0 0 0 0\r\n0 0 0 0\r\n");
    QTest::newRow("huge font name") << (QByteArray(100000, 'F') + "\r\n238 -11 9 0\r\n640 480 0 0\r\n");
  }

  void extremeSettingsApply() {
    QFETCH(QByteArray, settings);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const std::string exeDir = QFile::encodeName(dir.path()).toStdString() + '/';
    WriteFile(dir.filePath("Raport.par"), settings);
    WriteFile(dir.filePath("zadanie.rpt"), Header() + "wynik 42\r\n");
    vor::viewer::testing::HangGuard guard(300);
    const vor::viewer::ViewerFileWork files{
        [](vor::viewer::ViewerState&) {},
        [&](vor::viewer::ViewerState& state) {
          state.ExeDir = exeDir;
          vor::viewer::ReadViewerSettings(state);
        },
        [&](vor::viewer::ViewerState& state) {
          state.ExeDir = exeDir;
          vor::viewer::SaveViewerSettings(state);
        },
    };
    Started started;
    Start(started, dir, files);
    const auto& form = started.form;
    QVERIFY(form->Memo1->PlainText().endsWith("wynik 42"));
    QCOMPARE(started.dialogs.boxes, 0);
    form->SaveWindowSettings();
    vor::viewer::ViewerState saved;
    saved.ExeDir = exeDir;
    vor::viewer::ReadViewerSettings(saved);
    const QSize desktop = form->screen()->virtualSize();
    QVERIFY(saved.ViewerSettings.WindowWidth <= desktop.width());
    QVERIFY(saved.ViewerSettings.WindowHeight <= desktop.height());
  }
};

QTEST_MAIN(HostileWindowTest)
#include "hostile_window_test.moc"
