// The viewer window as a user meets it: start-up with and without a task, the
// read-report and font commands, the three ways of closing, and the errors of
// each. The dialogs are answered by a stand-in, each test keeps its settings
// and reports in a folder of its own, and the file operations are the real ones.
#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/modal_driver.h"
#include "tests/support/scripted_viewer_dialogs.h"
#include "viewer/settings/io_error.h"
#include "viewer/settings/shell_params.h"
#include "viewer/settings/task_names.h"
#include "viewer/settings/viewer_settings.h"
#include "viewer/settings/windows_1250.h"
#include "viewer/window/find_bar.h"
#include "viewer/window/font_choice_dialog.h"
#include "viewer/window/raport_form.h"
#include "viewer/window/report_font.h"
#include "viewer/window/viewer_dialogs.h"
#include "viewer/window/window_bounds.h"

using vor::viewer::TRaport_Form;
using vor::viewer::WindowBounds;
// Registers WindowBounds with Qt's meta-type system, so it can be a QTest data column, as in
// storedBoundsThatWouldHideTheWindowAreCorrected_data.
Q_DECLARE_METATYPE(vor::viewer::WindowBounds)

namespace vor::viewer {
// Bounds read in a failed comparison.
char* toString(const WindowBounds& b) {
  // QCOMPARE prints WindowBounds through this overload when a comparison fails, so the message
  // shows all four numbers.
  return QTest::toString(
      QStringLiteral("left %1 top %2 width %3 height %4").arg(b.left).arg(b.top).arg(b.width).arg(b.height));
}
}  // namespace vor::viewer

namespace {

using vor::viewer::testing::ScriptedViewerDialogs;
using Box = ScriptedViewerDialogs::Box;
using Keys = QList<QKeyCombination>;  // pressed one after another, each where the focus then is

// Reports hold Windows-1250 bytes, so the test texts, written in UTF-8, are converted before they
// go into a report file.
QByteArray Cp1250(const char* utf8) { return QByteArray::fromStdString(vor::viewer::Utf8ToWindows1250(utf8)); }

// A solver report: 14 header lines, a body with prompts, a frame and Polish
// letters in Windows-1250, an end marker and a line after it.
QByteArray SampleReport(const char* resultLine) {
  // Shown in the memo after the three banner lines, as startWithTaskShowsItsReport checks, are
  // "LICZ", "2.5", the frame line and the result line. The headers, the prompts and the empty line
  // are not shown, and neither is anything from the end marker on.
  QByteArray report;
  for (int i = 1; i <= 14; ++i) report += "naglowek " + QByteArray::number(i) + "\r\n";
  report += "VOR> LICZ\r\n";
  report += "\r\n";
  report += "REAL> 2.5\r\n";
  report += "  \xDA\xC4\xC4\xBF\r\n";
  report += Cp1250(resultLine) + "\r\n";
  report += "WYKONANO WSZYSTKIE KOMENDY ZAPISANE W PLIKU\r\n";
  report += "po znaczniku\r\n";
  return report;
}

// QVERIFY and QCOMPARE in a void helper return only from the helper. A failure is recorded, but
// the calling test carries on.
void WriteFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly));
  QCOMPARE(file.write(bytes), bytes.size());
}

// Gives an empty array when the file cannot be opened, so a missing file compares as empty.
QByteArray ReadFile(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll();
}

// Splitting an empty QString would give one empty line, so empty text gives no lines at all.
QStringList MemoLines(const TRaport_Form& form) {
  const QString text = form.Memo1->PlainText();
  return text.isEmpty() ? QStringList{} : text.split(u'\n');
}

// The window's bounds as the settings file keeps them: the client area's size
// and the frame's corner.
WindowBounds ShownBounds(const QWidget& window) {
  // Mixes the frame's top-left corner with the client area's size, the way the settings file keeps
  // them, so a comparison also checks how the frame is placed.
  return {.left = window.frameGeometry().left(),
          .top = window.frameGeometry().top(),
          .width = window.width(),
          .height = window.height()};
}

// The three lines of a settings file. The third holds width, height, left and top, in that order,
// unlike the order of WindowBounds' own fields.
QByteArray SettingsText(const char* font, const char* numbers, const WindowBounds& b) {
  return QByteArray(font) + "\r\n" + numbers + "\r\n" + QByteArray::number(b.width) + ' ' +
         QByteArray::number(b.height) + ' ' + QByteArray::number(b.left) + ' ' + QByteArray::number(b.top) + "\r\n";
}

// kStoredBounds fits on the test screen and is kept as stored. kDesignBounds is what the window
// has before start-up applies any settings.
const WindowBounds kStoredBounds{.left = 30, .top = 40, .width = 700, .height = 500};
const WindowBounds kDesignBounds{.left = 202, .top = 15, .width = 744, .height = 496};

// Holds a lock on a file as a program writing it would, until destroyed.
class WriterLock {
 public:
  // locked_ is true only when both the open and a non-blocking exclusive flock succeed. The lock
  // ends when the QFile closes at destruction. startWithUnreadableReportShowsBoxWithPath expects
  // the viewer to treat a report locked this way as one it cannot read.
  explicit WriterLock(const QString& path) : file_(path) {
    if (file_.open(QIODevice::ReadWrite)) locked_ = ::flock(file_.handle(), LOCK_EX | LOCK_NB) == 0;
  }
  bool locked() const { return locked_; }

 private:
  QFile file_;
  bool locked_ = false;
};

// A report whose body is `lines` lines "wiersz 1" ... and then `lastLine`.
QByteArray LongReport(int lines, const QByteArray& lastLine) {
  // Fourteen header lines, the numbered body lines, then lastLine, with no end marker, so lastLine
  // is the report's last shown line.
  QByteArray report;
  for (int i = 1; i <= 14; ++i) report += "naglowek\r\n";
  for (int i = 1; i <= lines; ++i) report += "wiersz " + QByteArray::number(i) + "\r\n";
  return report + lastLine + "\r\n";
}

// Lets the window lay itself out after what the keys did.
void Settle() {
  // Layout, scrolling and resizing caused by a key can queue further events, so one turn of the
  // loop is not enough.
  for (int turn = 0; turn < 3; ++turn) QCoreApplication::processEvents();
}

// Each key goes to whichever widget has the focus at that moment, so a key that moves the focus
// sends the next key to the new place.
void Press(const Keys& keys) {
  for (const QKeyCombination key : keys)
    QTest::keyClick(QApplication::focusWidget(), key.key(), key.keyboardModifiers());
}

// Opens the find bar from the memo with `needle` typed into it.
vor::viewer::FindBar* OpenFindBar(TRaport_Form& form, const QString& needle) {
  // The bar is created by the first Ctrl+F, so it can only be looked up after the key. The result
  // is null if no bar was made. setText puts the needle in the field without starting a search.
  form.Memo1->setFocus();
  QTest::keyClick(form.Memo1, Qt::Key_F, Qt::ControlModifier);
  auto* bar = form.findChild<vor::viewer::FindBar*>();
  if (bar != nullptr) bar->Field()->setText(needle);
  return bar;
}

// Every character of the selection stands whole in the memo's text area.
bool SelectionShownWhole(const vor::viewer::ReportTextView& view) {
  // The selection's end is exclusive, so to - 1 is its last character. HasSelection is tested
  // first, so with no selection the && stops before to - 1 could wrap below zero.
  const QRect area = view.viewport()->rect();
  const std::size_t from = std::min(view.Anchor(), view.Caret());
  const std::size_t to = std::max(view.Anchor(), view.Caret());
  return view.HasSelection() && area.contains(view.CharacterRect(from)) && area.contains(view.CharacterRect(to - 1));
}

// The accessible objects of the window, depth first.
QList<QAccessibleInterface*> AccessibleTree(QAccessibleInterface* root) {
  // The root comes first, then each child's subtree in turn. Children the interface cannot give
  // are skipped.
  QList<QAccessibleInterface*> all{root};
  for (int i = 0; i < root->childCount(); ++i) {
    if (QAccessibleInterface* child = root->child(i)) all << AccessibleTree(child);
  }
  return all;
}

// Drags `data` over the window's memo and drops it there, delivered to the
// widget that Qt gives a drop at that point: the innermost one accepting
// drops. True when the drop was taken.
bool DropOnMemo(TRaport_Form& form, QMimeData& data) {
  // The memo's centre in the window's coordinates. childAt gives the innermost widget there, which
  // may be a child of the memo, such as its viewport.
  const QPoint at = form.Memo1->mapTo(&form, form.Memo1->rect().center());
  QWidget* target = form.childAt(at);
  while (target != nullptr && !target->isWindow() && !target->acceptDrops()) target = target->parentWidget();
  if (target == nullptr || !target->acceptDrops()) return false;
  const QPoint local = target->mapFrom(&form, at);
  // As in a real drag, the drop is sent only when the enter event was accepted. A widget that
  // refuses the data at enter never sees the drop.
  QDragEnterEvent enter(local, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(target, &enter);
  if (!enter.isAccepted()) return false;
  QDropEvent drop(QPointF(local), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(target, &drop);
  return drop.isAccepted();
}

}  // namespace

// Each test function gets a fresh temporary folder holding "program" and "tasks", a fresh set of
// scripted dialog answers, and zeroed counters. The window's file work goes through Files(), which
// points every settings call at the test's program folder.
class RaportFormTest : public QObject {
  Q_OBJECT

 private:
  // Replaced in init, so the previous test's folder is removed when its QTemporaryDir is
  // destroyed.
  std::unique_ptr<QTemporaryDir> dir_;
  // The program folder in file-system encoding, with a trailing separator, as ViewerState.ExeDir
  // is given it.
  std::string exeDir_;
  QString tasks_;
  // Holds the queued answers (fonts, fontConfirmed, reportFiles) and records what the window asked
  // for (boxes, fontStarts, startFolders).
  ScriptedViewerDialogs dialogs_;
  // Counted before a save may fail, so a failed attempt counts too.
  int saves_ = 0;
  int settingsLoads_ = 0;
  // While set, each save raises a disk-full IoError naming the settings file, and nothing is
  // written.
  bool failSaves_ = false;

  QString SettingsPath() const { return QString::fromStdString(exeDir_) + "Raport.par"; }
  QString TaskPath(const QString& name) const { return tasks_ + '/' + name; }

  // The three callbacks read the shell parameters, load the settings and save them, in that order.
  // Each first sets ExeDir to the test's program folder, so the real calls never look beside the
  // test binary.
  vor::viewer::ViewerFileWork Files() {
    return {
        [this](vor::viewer::ViewerState& state) {
          state.ExeDir = exeDir_;
          vor::viewer::ReadShellParams(state);
        },
        [this](vor::viewer::ViewerState& state) {
          ++settingsLoads_;
          state.ExeDir = exeDir_;
          vor::viewer::ReadViewerSettings(state);
        },
        [this](vor::viewer::ViewerState& state) {
          ++saves_;
          state.ExeDir = exeDir_;
          // The box texts checked later begin with the message for this code followed by this
          // path.
          if (failSaves_) throw vor::viewer::IoError(vor::viewer::IoDiskFull, exeDir_ + "Raport.par");
          vor::viewer::SaveViewerSettings(state);
        },
    };
  }

  // The task is passed as bytes in the file-system encoding, as a command-line argument would
  // arrive. Without dialogs of its own, the form uses the scripted dialogs_.
  std::unique_ptr<TRaport_Form> MakeForm(const std::optional<QString>& task,
                                         vor::viewer::ViewerDialogs* dialogs = nullptr) {
    std::optional<std::string> taskBytes;
    if (task) taskBytes = QFile::encodeName(*task).toStdString();
    return std::make_unique<TRaport_Form>(taskBytes, dialogs ? *dialogs : dialogs_, Files());
  }

  // Shows the window and lets its first paint and the start-up run.
  std::unique_ptr<TRaport_Form> Start(const std::optional<QString>& task,
                                      vor::viewer::ViewerDialogs* dialogs = nullptr) {
    // Start-up runs from the first paint, so the window must be shown and exposed first. If
    // exposure fails, the form is returned as it is, and the test's own checks report the failure.
    auto form = MakeForm(task, dialogs);
    form->show();
    if (!QTest::qWaitForWindowExposed(form.get())) return form;
    // At most 100 turns of the event loop, so a start-up that never finishes cannot hang the test.
    for (int turn = 0; turn < 100 && !form->StartupDone(); ++turn) QCoreApplication::processEvents();
    QCoreApplication::processEvents();  // the start-up queued by the paint
    return form;
  }

  // Each font answer is a pair: the font and whether the dialog was confirmed.
  void ChooseFont(const QFont& font) {
    dialogs_.fonts.push_back(font);
    dialogs_.fontConfirmed.push_back(true);
  }
  // The font is only there to keep the two queues in step; a cancelled dialog gives nothing back.
  void ChooseNoFont() {
    dialogs_.fonts.push_back(QFont());
    dialogs_.fontConfirmed.push_back(false);
  }

  void WriteReport(const QString& name, const char* resultLine) { WriteFile(TaskPath(name), SampleReport(resultLine)); }

  // 0 the menu command, 1 Escape in the memo, 2 the close box.
  void CloseBy(TRaport_Form& form, int way) {
    if (way == 0) form.ZamknijRaport->trigger();
    if (way == 1) {
      form.Memo1->setFocus();
      QTest::keyClick(form.Memo1, Qt::Key_Escape);
    }
    if (way == 2) form.close();
  }

 private slots:
  // Runs once, before the first test function.
  void initTestCase() {
    // Message boxes take the program's title from its name.
    QCoreApplication::setApplicationName(QStringLiteral("RaportVOR"));
  }

  // Runs before every test function. Resetting dialogs_ throws away any answers a previous test
  // left unused.
  void init() {
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
    QVERIFY(QDir(dir_->path()).mkpath("program"));
    QVERIFY(QDir(dir_->path()).mkpath("tasks"));
    exeDir_ = QFile::encodeName(dir_->filePath("program")).toStdString() + '/';
    tasks_ = dir_->filePath("tasks");
    dialogs_ = ScriptedViewerDialogs{};
    saves_ = 0;
    settingsLoads_ = 0;
    failSaves_ = false;
  }

  // The form is built but never shown, so no paint starts the start-up and every value checked
  // here is a design value. The font is given as 11 pixels, not in points.
  void designStateBeforeTheFirstPaint() {
    const auto form = MakeForm(std::nullopt);
    QCOMPARE(form->windowTitle(), QStringLiteral("  Raport_VOR"));
    QCOMPARE(form->windowIconText(), QStringLiteral("Raportvor"));
    QCOMPARE(ShownBounds(*form), kDesignBounds);
    QVERIFY(!form->windowIcon().isNull());
    QVERIFY(!form->StartupDone());
    QCOMPARE(form->menuBar(), form->MainMenu1);
    QStringList items;
    for (const QAction* action : form->MainMenu1->actions()) {
      QVERIFY(action->menu() == nullptr);  // commands directly in the bar
      items << action->text();
    }
    // The access keys marked by "&" are the ones accessKeysWorkFromTheMemo presses: Z, R and C.
    QCOMPARE(items, (QStringList{"&Zamknij", "Czytaj &raport", "&Czcionka"}));
    QCOMPARE(form->centralWidget(), form->Memo1);
    QCOMPARE(form->Memo1->objectName(), QStringLiteral("Memo1"));
    QCOMPARE(form->Memo1->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QCOMPARE(form->Memo1->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QVERIFY(form->Memo1->PlainText().isEmpty());
    QCOMPARE(form->Memo1->font().family(), QStringLiteral("Fixedsys"));
    QCOMPARE(form->Memo1->font().pixelSize(), 11);
  }

  // Style 3 gives both bold and italic. In fontConfirmedGoesToMemoAndSettingsWithStartupBounds, a
  // bold-only font is saved with style 1.
  void startWithoutArgumentsUsesStoredFontAndBounds() {
    WriteFile(SettingsPath(), SettingsText("DejaVu Sans Mono", "238 -15 11 3", kStoredBounds));
    const auto form = Start(std::nullopt);
    QVERIFY(form->StartupDone());
    QCOMPARE(form->windowTitle(), QStringLiteral("  Raport_VOR"));
    QVERIFY(form->Memo1->PlainText().isEmpty());
    QVERIFY(dialogs_.boxes.empty());
    const QFont font = form->Memo1->font();
    QCOMPARE(font.family(), QStringLiteral("DejaVu Sans Mono"));
    QCOMPARE(font.pointSize(), 11);  // the size, set after the height, decides
    QVERIFY(font.bold());
    QVERIFY(font.italic());
    QCOMPARE(ShownBounds(*form), kStoredBounds);

    // Later paints do not start it again.
    form->repaint();
    QCoreApplication::processEvents();
    QCOMPARE(settingsLoads_, 1);
    QCOMPARE(saves_, 0);
  }

  // With no file, the record's initial values apply: 640 by 480 at 0, 0, and 9 points.
  void startWithoutSettingsFileUsesDefaults() {
    const auto form = Start(std::nullopt);
    QCOMPARE(ShownBounds(*form), (WindowBounds{.left = 0, .top = 0, .width = 640, .height = 480}));
    QCOMPARE(form->Memo1->font().pointSize(), 9);
    QVERIFY(dialogs_.boxes.empty());
  }

  // The offscreen desktop is one screen (800 x 800 pixels with Qt 6.4), and
  // frames windows with a border of 2 pixels.
  void storedBoundsThatWouldHideTheWindowAreCorrected_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<WindowBounds>("shown");
    // The expected rows are worked out from the real screen and frame, not fixed numbers, so the
    // check holds on any screen larger than 700 by 500.
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QVERIFY(screen.topLeft() == QPoint(0, 0) && screen.width() > 700 && screen.height() > 500);
    // The offscreen desktop frames its windows too: the frame must fit as well.
    QMainWindow framed;
    framed.show();
    QVERIFY(QTest::qWaitForWindowExposed(&framed));
    // The frame adds this much to the client size. With a border of 2 pixels on each side, that is
    // 4, and on a screen 800 wide right becomes 800 - 640 - 4 = 156.
    const int frameWidth = framed.frameGeometry().width() - framed.width();
    const int frameHeight = framed.frameGeometry().height() - framed.height();
    const int right = screen.width() - 640 - frameWidth;
    const int bottom = screen.height() - 480 - frameHeight;
    const QByteArray font = "Fixedsys\r\n238 -11 9 0\r\n";
    // Traced from the rows: a size under 320 by 200 becomes 320 by 200, and the stored position is
    // kept. A window off the screen is pushed back until its frame touches the right or bottom
    // edge. A negative left or top becomes 0. A window larger than the screen shrinks to the
    // screen less its frame.
    QTest::newRow("only the first line") << QByteArray("Fixedsys\r\n") << WindowBounds{0, 0, 320, 200};
    QTest::newRow("zeros") << font + "0 0 0 0\r\n" << WindowBounds{0, 0, 320, 200};
    QTest::newRow("negative sizes") << font + "-100 -50 10 20\r\n" << WindowBounds{10, 20, 320, 200};
    QTest::newRow("too small") << font + "300 150 10 20\r\n" << WindowBounds{10, 20, 320, 200};
    QTest::newRow("off the screen") << font + "640 480 3000 2000\r\n" << WindowBounds{right, bottom, 640, 480};
    QTest::newRow("above the screen") << font + "640 480 100 -300\r\n" << WindowBounds{100, 0, 640, 480};
    QTest::newRow("left of the screen") << font + "640 480 -600 10\r\n" << WindowBounds{0, 10, 640, 480};
    QTest::newRow("off the screen and larger")
        << font + "5000 4000 -9000 -9000\r\n"
        << WindowBounds{0, 0, screen.width() - frameWidth, screen.height() - frameHeight};
    QTest::newRow("larger than the screen")
        << font + "5000 4000 0 0\r\n"
        << WindowBounds{0, 0, screen.width() - frameWidth, screen.height() - frameHeight};
    QTest::newRow("ordinary") << font + "700 500 30 40\r\n" << WindowBounds{30, 40, 700, 500};
    // Bounds from a larger screen or a smaller scale: moved wholly onto the screen.
    QTest::newRow("partly off the screen")
        << font + "700 500 500 300\r\n"
        << WindowBounds{screen.width() - 700 - frameWidth, screen.height() - 500 - frameHeight, 700, 500};
  }

  void storedBoundsThatWouldHideTheWindowAreCorrected() {
    QFETCH(QByteArray, file);
    QFETCH(WindowBounds, shown);
    WriteFile(SettingsPath(), file);
    const auto form = Start(std::nullopt);
    QCOMPARE(ShownBounds(*form), shown);
    // The window must still be wide enough for every command to stand in the menu bar itself.
    for (QAction* command : form->MainMenu1->actions())
      QVERIFY2(!form->MainMenu1->actionGeometry(command).isEmpty(), "a command is folded out of the menu bar");

    form->close();
    const QByteArray saved = ReadFile(SettingsPath());
    QCOMPARE(saved.split('\n').value(2), QByteArray::number(shown.width) + ' ' + QByteArray::number(shown.height) +
                                             ' ' + QByteArray::number(shown.left) + ' ' +
                                             QByteArray::number(shown.top) + '\r');
  }

  // Closed maximised or full screen, the viewer saves the bounds it returns to.
  void maximisedViewerSavesItsNormalBounds_data() {
    QTest::addColumn<bool>("fullScreen");
    QTest::newRow("maximised") << false;
    QTest::newRow("full screen") << true;
  }

  void maximisedViewerSavesItsNormalBounds() {
    QFETCH(bool, fullScreen);
    WriteFile(SettingsPath(), SettingsText("DejaVu Sans Mono", "238 -15 11 0", kStoredBounds));
    const auto form = Start(std::nullopt);
    const WindowBounds moved{.left = 60, .top = 70, .width = 600, .height = 400};
    // Sets the normal bounds first, so they differ from the stored ones before the window is
    // enlarged.
    vor::viewer::SetWindowBounds(*form, moved);
    if (fullScreen) {
      form->showFullScreen();
    } else {
      form->showMaximized();
    }
    // Waits until the enlargement has been applied, so the close really happens in the enlarged
    // state.
    QTRY_VERIFY(form->width() > moved.width && form->height() > moved.height);
    form->close();
    // The saved bounds are the normal ones set before the window was enlarged, and the font line
    // is unchanged.
    QCOMPARE(ReadFile(SettingsPath()), SettingsText("DejaVu Sans Mono", "238 -15 11 0", moved));
  }

  // A damaged size is held to the 6 to 14 points of the font dialog, and the
  // held size is what the close saves.
  void aFontSizeBeyondTheOfferedOnesIsHeldAndSavedSo_data() {
    QTest::addColumn<QByteArray>("numbers");  // line 2: charset, height, size, style
    QTest::addColumn<int>("size");
    QTest::addColumn<QByteArray>("style");
    QTest::newRow("giant") << QByteArray("238 -400 300 0") << 14 << QByteArray("0");
    QTest::newRow("tiny") << QByteArray("238 -1 1 0") << 6 << QByteArray("0");
    QTest::newRow("the limits") << QByteArray("238 -2147483648 2147483647 255") << 14 << QByteArray("255");
    QTest::newRow("a giant height alone") << QByteArray("238 -400 0 0") << 14 << QByteArray("0");
  }

  void aFontSizeBeyondTheOfferedOnesIsHeldAndSavedSo() {
    QFETCH(QByteArray, numbers);
    QFETCH(int, size);
    QFETCH(QByteArray, style);
    WriteFile(SettingsPath(), SettingsText("DejaVu Sans Mono", numbers.constData(), kStoredBounds));
    const auto form = Start(std::nullopt);
    QCOMPARE(form->Memo1->font().pointSize(), size);
    // The saved height follows from the held size and the memo's logical dpi. Example: 14 points
    // at 96 dpi gives -round(18.67) = -19.
    const int height = -qRound(size * form->Memo1->logicalDpiY() / 72.0);
    form->close();
    QCOMPARE(ReadFile(SettingsPath()).split('\n').value(1),
             "238 " + QByteArray::number(height) + ' ' + QByteArray::number(size) + ' ' + style + '\r');
  }

  // Without a font name Qt would take a proportional font, and the report's
  // columns would no longer line up.
  void anEmptyFontNameGivesAFixedPitchFont_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::newRow("an empty file") << QByteArray();
    QTest::newRow("an empty first line") << QByteArray("\r\n238 -11 9 0\r\n640 480 0 0\r\n");
  }

  // QFontInfo describes the font actually resolved, not the one asked for. The failure message
  // names the family that was picked.
  void anEmptyFontNameGivesAFixedPitchFont() {
    QFETCH(QByteArray, file);
    WriteFile(SettingsPath(), file);
    const auto form = Start(std::nullopt);
    QVERIFY(form->StartupDone());
    QVERIFY2(QFontInfo(form->Memo1->font()).fixedPitch(), qPrintable(QFontInfo(form->Memo1->font()).family()));
  }

  // Rewritten at close, the file must come out byte for byte the same. This also needs the height
  // recomputed from 11 points to give -15 again: at 96 dpi, -round(11 * 96 / 72) = -15.
  void anOrdinarySettingsFileRoundTripsUnchanged() {
    const QByteArray file = SettingsText("DejaVu Sans Mono", "238 -15 11 3", kStoredBounds);
    WriteFile(SettingsPath(), file);
    Start(std::nullopt)->close();
    QCOMPARE(ReadFile(SettingsPath()), file);
  }

  void startWithTaskShowsItsReport_data() {
    QTest::addColumn<QString>("workingDir");  // relative to the test's folder
    QTest::addColumn<QString>("argument");    // "@" stands for the tasks folder
    QTest::newRow("absolute path") << QString() << "@/most.vor";
    QTest::newRow("relative path") << "."
                                   << "tasks/most.vor";
    QTest::newRow("bare name") << "tasks"
                               << "most.vor";
  }

  // The working directory is changed only around Start, where the relative argument is resolved,
  // and is restored at once.
  void startWithTaskShowsItsReport() {
    QFETCH(QString, workingDir);
    QFETCH(QString, argument);
    WriteReport("most.rpt", "Węzeł 1: 0.4127");
    const QString previous = QDir::currentPath();
    if (!workingDir.isEmpty()) QVERIFY(QDir::setCurrent(dir_->filePath(workingDir)));
    argument.replace("@", tasks_);
    const auto form = Start(argument);
    QDir::setCurrent(previous);

    QCOMPARE(form->windowTitle(), QStringLiteral(" Raport: most.vor"));
    const QStringList lines = MemoLines(*form);
    // The three banner lines come first: the program line with the task name, the date and time,
    // and a rule of 70 '=' characters.
    QCOMPARE(lines.size(), 3 + 4);
    QCOMPARE(lines[0], QStringLiteral("MIRT/VOR - wersja 1.1    Raport wykonania zadania: most.vor"));
    QVERIFY(lines[1].startsWith("Data : "));
    QVERIFY(lines[1].contains("        Czas : "));
    QCOMPARE(lines[2], QString(70, u'='));
    QCOMPARE(lines.mid(3), (QStringList{"LICZ", "2.5", "  ----", "Węzeł 1: 0.4127"}));
    QVERIFY(dialogs_.boxes.empty());
    // A freshly read report is shown from its first line, with the caret at the start.
    QCOMPARE(form->Memo1->Caret(), std::size_t{0});  // shown from its top
    QCOMPARE(form->Memo1->TopLine(), std::size_t{0});
  }

  // A report that does not exist is passed over silently, unlike one that exists but cannot be
  // read.
  void startWithMissingReportShowsNothing() {
    const auto form = Start(TaskPath("brak.vor"));
    QCOMPARE(form->windowTitle(), QStringLiteral("  Raport_VOR"));
    QVERIFY(form->Memo1->PlainText().isEmpty());
    QVERIFY(dialogs_.boxes.empty());
  }

  // The lock makes the existing report unreadable. One box appears, not marked as an error, naming
  // the full report path. The memo keeps just the banner, and the title stays the plain one.
  void startWithUnreadableReportShowsBoxWithPath() {
    WriteReport("most.rpt", "wynik");
    const WriterLock lock(TaskPath("most.rpt"));
    QVERIFY(lock.locked());
    const auto form = Start(TaskPath("most.vor"));
    QCOMPARE(dialogs_.boxes.size(), std::size_t{1});
    const Box& box = dialogs_.boxes.front();
    QVERIFY(!box.error);
    QCOMPARE(box.caption, QStringLiteral(" Błąd!"));
    QVERIFY2(box.text.startsWith(QStringLiteral("Nie można odnaleźć pliku raportu: ")), qPrintable(box.text));
    QVERIFY2(box.text.contains(TaskPath("most.rpt")), qPrintable(box.text));
    QCOMPARE(form->windowTitle(), QStringLiteral("  Raport_VOR"));
    QCOMPARE(MemoLines(*form).size(), 3);  // the banner only
  }

  void readReportConfirmedShowsChosenReport_data() {
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("caption");
    QTest::newRow("report file") << "drugi.rpt"
                                 << " Raport: drugi";
    QTest::newRow("task file") << "drugi.vor"
                               << " Raport: drugi";
    QTest::newRow("two extensions") << "drugi.v2.rpt"
                                    << " Raport: drugi.v2";
  }

  // The title drops one extension from the chosen name, so "drugi.v2.rpt" becomes "drugi.v2". The
  // first banner line ends with the same name: mid(9) cuts the 9 characters of " Raport: ".
  void readReportConfirmedShowsChosenReport() {
    QFETCH(QString, chosen);
    QFETCH(QString, caption);
    WriteReport("most.rpt", "pierwszy wynik");
    WriteReport("drugi.rpt", "drugi wynik");
    WriteReport("drugi.v2.rpt", "drugi wynik");
    const auto form = Start(TaskPath("most.vor"));
    dialogs_.reportFiles.push_back(TaskPath(chosen));
    form->CzytajNowy->trigger();
    QCOMPARE(form->windowTitle(), caption);
    QCOMPARE(MemoLines(*form).last(), QStringLiteral("drugi wynik"));
    QVERIFY(MemoLines(*form)[0].endsWith(": " + caption.mid(9)));
    QVERIFY(dialogs_.boxes.empty());
  }

  // Only «TRZECI.RPT» is on disk: the task «trzeci.vor» and the report chosen
  // in the dialog by its own name both show it.
  void aReportNamedInCapitalsIsShown() {
    // The report exists only in capitals. Both the task's lower-case name and the name picked in
    // the dialog must reach it, so the lookup cannot depend on case alone.
    WriteReport("TRZECI.RPT", "trzeci wynik");
    WriteReport("most.rpt", "pierwszy wynik");
    const auto form = Start(TaskPath("trzeci.vor"));
    QCOMPARE(form->windowTitle(), QStringLiteral(" Raport: trzeci.vor"));
    QCOMPARE(MemoLines(*form).last(), QStringLiteral("trzeci wynik"));
    dialogs_.reportFiles.push_back(TaskPath("most.rpt"));
    form->CzytajNowy->trigger();
    QCOMPARE(MemoLines(*form).last(), QStringLiteral("pierwszy wynik"));
    dialogs_.reportFiles.push_back(TaskPath("TRZECI.RPT"));
    form->CzytajNowy->trigger();
    QCOMPARE(form->windowTitle(), QStringLiteral(" Raport: TRZECI"));
    QCOMPARE(MemoLines(*form).last(), QStringLiteral("trzeci wynik"));
    QVERIFY(dialogs_.boxes.empty());
  }

  // An empty answer stands for a cancelled dialog. Each cancel reloads the same report and drops
  // one more extension from the title, until none is left. Clearing the memo first proves the text
  // really was read again. The stored report name never changes.
  void readReportCancelledReloadsAndStripsOneExtensionEachTime() {
    WriteReport("most.dane.rpt", "wynik");
    const auto form = Start(TaskPath("most.dane.vor"));
    QCOMPARE(form->windowTitle(), QStringLiteral(" Raport: most.dane.vor"));
    const QStringList expectedCaptions{" Raport: most.dane", " Raport: most", " Raport: most"};
    for (const QString& caption : expectedCaptions) {
      dialogs_.reportFiles.push_back(QString());
      form->Memo1->Output().Clear();
      form->CzytajNowy->trigger();
      QCOMPARE(form->windowTitle(), caption);
      QCOMPARE(MemoLines(*form).last(), QStringLiteral("wynik"));  // the same report again
      QVERIFY(MemoLines(*form)[0].endsWith(": " + caption.mid(9)));
    }
    QCOMPARE(form->State().ReportName, std::string("most.dane.rpt"));
  }

  // Two forms are alive at once and share dialogs_. The dialog starts in the current report's
  // folder, with a trailing separator, or in no folder when there is no task.
  void readReportStartsInTheFolderOfTheCurrentReport() {
    WriteReport("most.rpt", "wynik");
    const auto withTask = Start(TaskPath("most.vor"));
    dialogs_.reportFiles.push_back(QString());
    withTask->CzytajNowy->trigger();
    const auto withoutTask = Start(std::nullopt);
    dialogs_.reportFiles.push_back(QString());
    withoutTask->CzytajNowy->trigger();
    QCOMPARE(dialogs_.startFolders, (std::vector<QString>{tasks_ + '/', QString()}));
  }

  void aDroppedReportFileIsShownAsIfChosen_data() {
    QTest::addColumn<QString>("dropped");
    QTest::addColumn<QString>("caption");
    QTest::newRow("report file") << "drugi.rpt"
                                 << " Raport: drugi";
    QTest::newRow("task file") << "drugi.vor"
                               << " Raport: drugi";
  }

  // A dropped task file leads to its report, as choosing it in the dialog does, and the stored
  // report name becomes the .rpt one.
  void aDroppedReportFileIsShownAsIfChosen() {
    QFETCH(QString, dropped);
    QFETCH(QString, caption);
    WriteReport("most.rpt", "pierwszy wynik");
    WriteReport("drugi.rpt", "drugi wynik");
    WriteFile(TaskPath("drugi.vor"), "zadanie\r\n");
    const auto form = Start(TaskPath("most.vor"));
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(TaskPath(dropped))});
    QVERIFY(DropOnMemo(*form, data));
    QCOMPARE(form->windowTitle(), caption);
    QCOMPARE(MemoLines(*form).last(), QStringLiteral("drugi wynik"));
    QCOMPARE(form->State().ReportName, std::string("drugi.rpt"));
    QVERIFY(dialogs_.boxes.empty());
  }

  void anythingElseDroppedIsIgnored_data() {
    QTest::addColumn<QString>("what");
    QTest::newRow("text") << "text";
    QTest::newRow("two files") << "two files";
    QTest::newRow("remote address") << "remote";
    QTest::newRow("a folder") << "folder";
  }

  // Text, two files, a remote address or a folder must each be refused. The memo, the title and
  // the stored report name all stay as they were.
  void anythingElseDroppedIsIgnored() {
    QFETCH(QString, what);
    WriteReport("most.rpt", "pierwszy wynik");
    WriteReport("drugi.rpt", "drugi wynik");
    const auto form = Start(TaskPath("most.vor"));
    const QString shown = form->Memo1->PlainText();
    QMimeData data;
    if (what == "text") data.setText(TaskPath("drugi.rpt"));
    if (what == "two files")
      data.setUrls({QUrl::fromLocalFile(TaskPath("drugi.rpt")), QUrl::fromLocalFile(TaskPath("most.rpt"))});
    if (what == "remote") data.setUrls({QUrl(QStringLiteral("https://example.org/drugi.rpt"))});
    if (what == "folder") data.setUrls({QUrl::fromLocalFile(tasks_)});
    QVERIFY(!DropOnMemo(*form, data));
    QCOMPARE(form->Memo1->PlainText(), shown);
    QCOMPARE(form->windowTitle(), QStringLiteral(" Raport: most.vor"));
    QCOMPARE(form->State().ReportName, std::string("most.rpt"));
  }

  // No report file exists yet under the chosen name, so nothing changes and no box appears. The
  // name is still taken, and a later reload with an empty answer reads the file once it exists.
  void readReportOfNameWithoutFileChangesNothingShown() {
    WriteReport("most.rpt", "wynik");
    const auto form = Start(TaskPath("most.vor"));
    const QString shown = form->Memo1->PlainText();
    dialogs_.reportFiles.push_back(TaskPath("nowy.rpt"));
    form->CzytajNowy->trigger();
    QCOMPARE(form->windowTitle(), QStringLiteral(" Raport: most.vor"));
    QCOMPARE(form->Memo1->PlainText(), shown);
    QVERIFY(dialogs_.boxes.empty());
    // Later reloads refer to the new name.
    WriteReport("nowy.rpt", "nowy wynik");
    dialogs_.reportFiles.push_back(QString());
    form->CzytajNowy->trigger();
    QCOMPARE(form->windowTitle(), QStringLiteral(" Raport: nowy"));
    QCOMPARE(MemoLines(*form).last(), QStringLiteral("nowy wynik"));
  }

  void fontConfirmedGoesToMemoAndSettingsWithStartupBounds() {
    WriteFile(SettingsPath(), SettingsText("DejaVu Sans Mono", "238 -15 11 12", kStoredBounds));
    const auto form = Start(std::nullopt);
    // Moving the window does not save anything; the font save below still writes the bounds from
    // start-up.
    form->move(100, 120);  // current bounds go to the file only at close

    QFont chosen(QStringLiteral("Liberation Mono"));
    chosen.setPointSize(12);
    chosen.setBold(true);
    ChooseFont(chosen);
    form->Czcionka1->trigger();

    // The dialog starts from its own font, not the memo's.
    QCOMPARE(dialogs_.fontStarts.size(), std::size_t{1});
    QCOMPARE(dialogs_.fontStarts[0].family(), QStringLiteral("Fixedsys"));  // the dialog's own font
    const QFont memo = form->Memo1->font();
    QCOMPARE(memo.family(), QStringLiteral("Liberation Mono"));
    QCOMPARE(memo.pointSize(), 12);
    QVERIFY(memo.bold());
    QVERIFY(!memo.underline());
    QCOMPARE(form->Memo1->palette().color(QPalette::Text), QColor(Qt::black));
    const int height = -qRound(12 * form->Memo1->logicalDpiY() / 72.0);
    // The saved style comes from the chosen font alone: 1 for bold, whatever the stored 12 was.
    const QByteArray numbers = "238 " + QByteArray::number(height) + " 12 1";
    QCOMPARE(ReadFile(SettingsPath()), SettingsText("Liberation Mono", numbers, kStoredBounds));
    QCOMPARE(saves_, 1);

    // The next time the dialog starts from the font chosen in it.
    ChooseNoFont();
    form->Czcionka1->trigger();
    QCOMPARE(dialogs_.fontStarts[1].family(), QStringLiteral("Liberation Mono"));
    QCOMPARE(dialogs_.fontStarts[1].pointSize(), 12);
  }

  // A cancelled font dialog leaves the memo font and the file as they were, and no save is even
  // tried.
  void fontCancelledChangesAndWritesNothing() {
    const QByteArray settings = SettingsText("DejaVu Sans Mono", "238 -15 11 0", kStoredBounds);
    WriteFile(SettingsPath(), settings);
    const auto form = Start(std::nullopt);
    const QFont before = form->Memo1->font();
    ChooseNoFont();
    form->Czcionka1->trigger();
    QCOMPARE(form->Memo1->font(), before);
    QCOMPARE(ReadFile(SettingsPath()), settings);
    QCOMPARE(saves_, 0);
  }

  // The save fails with disk full, but the chosen font is still applied. One error box appears,
  // with the icon text as its caption, naming the file and saying the font was not saved.
  void fontSaveFailureShowsBoxAndKeepsNewFont() {
    const auto form = Start(std::nullopt);
    failSaves_ = true;
    QFont chosen(QStringLiteral("Liberation Mono"));
    chosen.setPointSize(13);
    ChooseFont(chosen);
    form->Czcionka1->trigger();
    QCOMPARE(form->Memo1->font().pointSize(), 13);
    QCOMPARE(dialogs_.boxes.size(), std::size_t{1});
    QVERIFY(dialogs_.boxes[0].error);
    QCOMPARE(dialogs_.boxes[0].caption, QStringLiteral("Raportvor"));
    QCOMPARE(dialogs_.boxes[0].text, "Brak miejsca na dysku: " + SettingsPath() + "\nWybranej czcionki nie zapisano.");
  }

  void everyWayOfClosingWritesCurrentBoundsOnce_data() {
    QTest::addColumn<int>("way");
    QTest::newRow("menu command") << 0;
    QTest::newRow("Escape released in the memo") << 1;
    QTest::newRow("close box") << 2;
  }

  // All three ways of closing save exactly once, with the bounds the window has at that moment,
  // and show no box.
  void everyWayOfClosingWritesCurrentBoundsOnce() {
    QFETCH(int, way);
    WriteFile(SettingsPath(), SettingsText("DejaVu Sans Mono", "238 -15 11 0", kStoredBounds));
    const auto form = Start(std::nullopt);
    const WindowBounds moved{.left = 60, .top = 70, .width = 800, .height = 600};
    vor::viewer::SetWindowBounds(*form, moved);
    QCOMPARE(ShownBounds(*form), moved);

    if (way == 0) form->ZamknijRaport->trigger();
    if (way == 1) {
      form->Memo1->setFocus();
      QTest::keyClick(form->Memo1, Qt::Key_Escape);
    }
    if (way == 2) form->close();

    QVERIFY(!form->isVisible());
    QCOMPARE(saves_, 1);
    QCOMPARE(ReadFile(SettingsPath()), SettingsText("DejaVu Sans Mono", "238 -15 11 0", moved));
    QVERIFY(dialogs_.boxes.empty());
  }

  // The memo is the report view: read only, wrapping, both scroll bars.
  void memoIsAReadOnlyWrappingView() {
    // Sixty-one words on one report line, far wider than the memo, so the line has to wrap.
    std::string longLine = "słowo";
    for (int i = 0; i < 60; ++i) longLine += " słowo";
    WriteReport("zadanie.rpt", longLine.c_str());
    const auto form = Start(TaskPath("zadanie.vor"));
    const QString before = form->Memo1->PlainText();
    QVERIFY(before.endsWith(QString::fromStdString(longLine)));
    // The long line takes several rows, none wider than the memo.
    const std::size_t start = form->Memo1->Text().LineStart(form->Memo1->Text().LineCount() - 1);
    const QRect first = form->Memo1->CharacterRect(start);
    const QRect last = form->Memo1->CharacterRect(form->Memo1->Text().Size() - 2);
    QVERIFY(last.top() > first.top());
    QVERIFY(last.right() <= form->Memo1->viewport()->width());
    form->Memo1->setFocus();
    // Typing, Delete and paste must all leave the text exactly as it was.
    QTest::keyClicks(form->Memo1, QStringLiteral("abc"));
    QTest::keyClick(form->Memo1, Qt::Key_Delete);
    QTest::keyClick(form->Memo1, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(form->Memo1->PlainText(), before);
  }

  // Ctrl+F opens the bar (made then, not at start); Enter, Shift+Enter, F3 and
  // Shift+F3 find; Escape there closes the bar and leaves the viewer open, while
  // Escape in the memo closes the bar when it is open, then the viewer.
  void findBarFindsAndEscapeClosesOnlyTheBar() {
    WriteReport("zadanie.rpt", "Wynik łączny: 42");
    const auto form = Start(TaskPath("zadanie.vor"));
    QVERIFY(form->findChild<vor::viewer::FindBar*>() == nullptr);
    form->Memo1->setFocus();
    QTest::keyClick(form->Memo1, Qt::Key_F, Qt::ControlModifier);
    auto* bar = form->findChild<vor::viewer::FindBar*>();
    QVERIFY(bar != nullptr);
    QVERIFY(bar->isVisible());
    QCOMPARE(form->focusWidget(), bar->Field());
    // Found regardless of case, Polish letters included.
    bar->Field()->setText(QStringLiteral("ŁĄCZNY"));  // as typed
    QTest::keyClick(bar->Field(), Qt::Key_Return);
    QCOMPARE(form->Memo1->SelectedText(), QStringLiteral("łączny"));
    QVERIFY(bar->Message()->text().isEmpty());
    // With only one match, the next search wraps back to it, and the bar says so.
    QTest::keyClick(bar->Field(), Qt::Key_Return);  // the only match: found again from the top
    QCOMPARE(bar->Message()->text(), QStringLiteral("Przeszukano do końca, dalej od początku"));
    QTest::keyClick(bar->Field(), Qt::Key_Return, Qt::ShiftModifier);
    QCOMPARE(form->Memo1->SelectedText(), QStringLiteral("łączny"));
    // With case matching on, the capital needle no longer matches anything.
    bar->MatchCaseBox()->setChecked(true);
    QTest::keyClick(bar->Field(), Qt::Key_Return);
    QCOMPARE(bar->Message()->text(), QStringLiteral("Nie znaleziono"));
    bar->MatchCaseBox()->setChecked(false);

    // Escape in the bar closes only the bar. The focus goes back to the memo, and nothing is
    // saved.
    QTest::keyClick(bar->Field(), Qt::Key_Escape);
    QVERIFY(!bar->isVisible());
    QVERIFY(form->isVisible());
    QCOMPARE(form->focusWidget(), form->Memo1);
    QCOMPARE(saves_, 0);

    // F3 with the bar closed, for the last search.
    form->Memo1->SetSelection(0, 0);
    // F3 with the bar closed repeats the last search, here forward from the caret placed at the
    // start.
    QTest::keyClick(form->Memo1, Qt::Key_F3);
    QCOMPARE(form->Memo1->SelectedText(), QStringLiteral("łączny"));
    QVERIFY(!bar->isVisible());  // found where it was looked for: nothing to say
    // Found again from the end: the bar opens to say so, the focus stays.
    QTest::keyClick(form->Memo1, Qt::Key_F3, Qt::ShiftModifier);
    QCOMPARE(form->Memo1->SelectedText(), QStringLiteral("łączny"));
    QVERIFY(bar->isVisible());
    QCOMPARE(bar->Message()->text(), QStringLiteral("Przeszukano do początku, dalej od końca"));
    QCOMPARE(form->focusWidget(), form->Memo1);

    // A new report keeps the search text (and is shown from its top: the
    // selection is gone).
    dialogs_.reportFiles.push_back(TaskPath("zadanie.rpt"));
    form->CzytajNowy->trigger();
    // The needle survives the reload. The selection is gone, so the new report is shown from its
    // top.
    QCOMPARE(bar->Needle(), QStringLiteral("ŁĄCZNY"));
    QVERIFY(!form->Memo1->HasSelection());

    // In the memo, the first Escape closes the open bar and the second closes the viewer.
    QTest::keyClick(form->Memo1, Qt::Key_Escape);
    QVERIFY(!bar->isVisible());
    QVERIFY(form->isVisible());
    QTest::keyClick(form->Memo1, Qt::Key_Escape);
    QVERIFY(!form->isVisible());
  }

  // A match on the report's last line, in a window of the default size, is
  // selected and shown whole above the bar, whose message is read whole on one
  // line and never changes the bar's height.
  void aMatchOnTheLastLineShowsWholeAboveTheFindBar_data() {
    QTest::addColumn<Keys>("keys");  // once the bar is open with the text typed
    QTest::addColumn<QString>("message");
    QTest::newRow("Enter, then Enter past the end")
        << Keys{Qt::Key_Return, Qt::Key_Return} << QStringLiteral("Przeszukano do końca, dalej od początku");
    QTest::newRow("Shift+Enter past the start")
        << Keys{Qt::SHIFT | Qt::Key_Return} << QStringLiteral("Przeszukano do początku, dalej od końca");
    QTest::newRow("Shift+F3 with the bar closed")
        << Keys{Qt::Key_Escape, Qt::SHIFT | Qt::Key_F3} << QStringLiteral("Przeszukano do początku, dalej od końca");
  }

  void aMatchOnTheLastLineShowsWholeAboveTheFindBar() {
    QFETCH(Keys, keys);
    QFETCH(QString, message);
    // Two hundred body lines put the match at the very bottom of a long report.
    WriteFile(TaskPath("zadanie.rpt"), LongReport(200, "Wyniki zapisano w pliku most.wyn"));
    const auto form = Start(TaskPath("zadanie.vor"));
    // The window is at its default width, since no settings file was written.
    QCOMPARE(form->width(), 640);
    vor::viewer::FindBar* bar = OpenFindBar(*form, QStringLiteral("Wyniki zapisano"));
    QVERIFY(bar != nullptr);
    Settle();
    // The bar's height with no message, compared after the keys below.
    const int barHeight = bar->height();
    Press(keys);
    Settle();
    QCOMPARE(form->Memo1->SelectedText(), QStringLiteral("Wyniki zapisano"));
    QVERIFY(bar->isVisible());
    // A message appearing must not make the bar taller.
    QCOMPARE(bar->height(), barHeight);
    QCOMPARE(bar->Message()->text(), message);
    QVERIFY2(bar->Message()->height() < 2 * bar->Message()->fontMetrics().height(),
             "the message takes more than a line");
    QVERIFY2(bar->Message()->width() >= bar->Message()->fontMetrics().horizontalAdvance(message), "the message is cut");
    // The match must be wholly visible in the memo's viewport, so it is not hidden behind the bar.
    QVERIFY(SelectionShownWhole(*form->Memo1));
  }

  // F3 and Shift+F3 with the bar closed say what the bar says: the bar opens
  // for it, and the focus stays in the memo. A match found where it was looked
  // for needs no word.
  void findAgainWithTheBarClosedSaysWhatTheBarSays_data() {
    QTest::addColumn<QString>("needle");
    QTest::addColumn<bool>("fromTheEnd");
    QTest::addColumn<bool>("backwards");
    QTest::addColumn<QString>("message");  // empty: the bar stays closed
    // fromTheEnd puts the caret at the text's last position, so a forward search must wrap.
    // backwards searches toward the start.
    QTest::newRow("past the end") << QStringLiteral("łódź") << true << false
                                  << QStringLiteral("Przeszukano do końca, dalej od początku");
    QTest::newRow("past the start") << QStringLiteral("łódź") << false << true
                                    << QStringLiteral("Przeszukano do początku, dalej od końca");
    QTest::newRow("nowhere") << QStringLiteral("xyzzy") << false << false << QStringLiteral("Nie znaleziono");
    QTest::newRow("found ahead") << QStringLiteral("łódź") << false << false << QString();
  }

  void findAgainWithTheBarClosedSaysWhatTheBarSays() {
    QFETCH(QString, needle);
    QFETCH(bool, fromTheEnd);
    QFETCH(bool, backwards);
    QFETCH(QString, message);
    WriteReport("zadanie.rpt", "Miasto: Łódź, 42");
    const auto form = Start(TaskPath("zadanie.vor"));
    vor::viewer::FindBar* bar = OpenFindBar(*form, needle);
    QVERIFY(bar != nullptr);
    // Enter makes this needle the last search, and Escape then closes the bar, so F3 below
    // searches for it.
    QTest::keyClick(bar->Field(), Qt::Key_Return);
    QTest::keyClick(bar->Field(), Qt::Key_Escape);
    QVERIFY(!bar->isVisible());
    const std::size_t from = fromTheEnd ? form->Memo1->Text().Size() - 1 : 0;
    form->Memo1->SetSelection(from, from);
    QTest::keyClick(form->Memo1, Qt::Key_F3, backwards ? Qt::ShiftModifier : Qt::NoModifier);
    QCOMPARE(bar->isVisible(), !message.isEmpty());
    QCOMPARE(bar->Message()->text(), message);
    QCOMPARE(form->focusWidget(), form->Memo1);
    // Matched regardless of case, so the lower-case needle selects the capitalised word.
    if (needle == QStringLiteral("łódź")) QCOMPARE(form->Memo1->SelectedText(), QStringLiteral("Łódź"));
  }

  // Escape closes the open find bar first, wherever the focus is; the next
  // Escape closes the viewer.
  void escapeClosesTheOpenFindBarBeforeTheViewer_data() {
    QTest::addColumn<bool>("clickedIntoTheText");
    QTest::newRow("focus in the bar") << false;
    QTest::newRow("focus in the text, clicked") << true;
  }

  void escapeClosesTheOpenFindBarBeforeTheViewer() {
    QFETCH(bool, clickedIntoTheText);
    WriteReport("zadanie.rpt", "Wynik łączny: 42");
    const auto form = Start(TaskPath("zadanie.vor"));
    vor::viewer::FindBar* bar = OpenFindBar(*form, QStringLiteral("łączny"));
    QVERIFY(bar != nullptr);
    QTest::keyClick(bar->Field(), Qt::Key_Return);
    if (clickedIntoTheText) {
      // Clicking into the text moves the focus to the memo while the bar stays open.
      QTest::mouseClick(form->Memo1->viewport(), Qt::LeftButton, {}, QPoint(20, 20));
      QCOMPARE(form->focusWidget(), form->Memo1);
    }
    Press({Qt::Key_Escape});
    QVERIFY(!bar->isVisible());
    QVERIFY(form->isVisible());
    QCOMPARE(form->focusWidget(), form->Memo1);
    Press({Qt::Key_Escape});
    QVERIFY(!form->isVisible());
    // The viewer closed through the second Escape, and that close saved once.
    QCOMPARE(saves_, 1);
  }

  // What a screen reader is given: the report's text named, the find bar named,
  // and no control without a name, the find bar's hidden parts included.
  void theReportAndTheFindBarAreNamedForAssistiveTechnology() {
    WriteReport("zadanie.rpt", "wynik");
    const auto form = Start(TaskPath("zadanie.vor"));
    vor::viewer::FindBar* bar = OpenFindBar(*form, QStringLiteral("wynik"));
    QVERIFY(bar != nullptr);
    // The bar is closed again, so its parts are hidden; the names are still checked below.
    QTest::keyClick(bar->Field(), Qt::Key_Escape);
    QCOMPARE(QAccessible::queryAccessibleInterface(form->Memo1)->text(QAccessible::Name), QStringLiteral("Raport"));
    QCOMPARE(QAccessible::queryAccessibleInterface(bar)->text(QAccessible::Name), QStringLiteral("Znajdź"));
    const QList<QAccessibleInterface*> tree = AccessibleTree(QAccessible::queryAccessibleInterface(form.get()));
    // The check box must be in the tree even while hidden, so hidden controls are checked too.
    QVERIFY(tree.contains(QAccessible::queryAccessibleInterface(bar->MatchCaseBox())));
    for (QAccessibleInterface* item : tree) {
      const QAccessible::Role role = item->role();
      // Only these roles must carry a name. Labels and other passive parts are not checked.
      if (role != QAccessible::CheckBox && role != QAccessible::PushButton && role != QAccessible::EditableText)
        continue;
      QVERIFY2(!item->text(QAccessible::Name).isEmpty(),
               qPrintable(QStringLiteral("a %1 without a name").arg(item->object()->metaObject()->className())));
    }
  }

  // NUL bytes show as nothing: they are neither copied (to the clipboard or
  // the primary selection) nor in the way of a search, and a line of them only
  // is not shown.
  void nulBytesAreNeitherShownNorCopied_data() {
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QStringList>("shown");
    // The length is given explicitly, because a QByteArray built from a bare char pointer stops at
    // the first NUL.
    QTest::newRow("inside a word") << QByteArray("przed\0\0\0po", 10) << QStringList{"przedpo"};
    QTest::newRow("at both ends") << QByteArray("\0wynik\0", 7) << QStringList{"wynik"};
    QTest::newRow("nothing else") << QByteArray("\0\0\0", 3) << QStringList{};
  }

  void nulBytesAreNeitherShownNorCopied() {
    QFETCH(QByteArray, line);
    QFETCH(QStringList, shown);
    // LongReport with no body lines, so the NUL line and "koniec" are the only shown lines after
    // the banner.
    WriteFile(TaskPath("zadanie.rpt"), LongReport(0, line + "\r\nkoniec"));
    const auto form = Start(TaskPath("zadanie.vor"));
    QCOMPARE(MemoLines(*form).mid(3), shown + QStringList{"koniec"});
    std::string primary;
    // Captures what the memo hands over as the primary selection.
    form->Memo1->SetSelectionSink([&](std::string_view selected) { primary = std::string(selected); });
    QApplication::clipboard()->clear();
    form->Memo1->setFocus();
    QTest::keyClick(form->Memo1, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(form->Memo1, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), form->Memo1->PlainText());
    // The raw text/plain data is checked as well, not just the decoded string.
    QVERIFY(!QApplication::clipboard()->mimeData()->data(QStringLiteral("text/plain")).contains('\0'));
    QCOMPARE(QString::fromStdString(primary), form->Memo1->PlainText());
    for (const QString& text : shown) {
      form->Memo1->SetSelection(0, 0);
      // Each shown piece is searched for from the start and must be found, with its NUL bytes
      // ignored.
      QCOMPARE(form->Memo1->Find(text, false, true), vor::viewer::FindOutcome::Found);
      QCOMPARE(form->Memo1->SelectedText(), text);
    }
  }

  // The menu's access keys reach the menu while the memo has the focus.
  void accessKeysWorkFromTheMemo() {
    const auto form = Start(std::nullopt);
    form->Memo1->setFocus();
    ChooseNoFont();
    // Alt+C opens the font dialog, which uses up the queued cancel.
    QTest::keyClick(form->Memo1, Qt::Key_C, Qt::AltModifier);
    QCOMPARE(dialogs_.fontStarts.size(), std::size_t{1});
    dialogs_.reportFiles.push_back(QString());
    // Alt+R uses up the queued empty report answer, which leaves the queue empty.
    QTest::keyClick(form->Memo1, Qt::Key_R, Qt::AltModifier);
    QVERIFY(dialogs_.reportFiles.empty());
    QTest::keyClick(form->Memo1, Qt::Key_Z, Qt::AltModifier);
    QVERIFY(!form->isVisible());
  }

  // Only a release that follows its own press in the memo closes the viewer. The stray release
  // must not make a later ordinary key close it either.
  void escapeReleaseWithoutItsPressDoesNotClose() {
    const auto form = Start(std::nullopt);
    // The Escape that closed a dialog is pressed there and released here.
    QTest::keyRelease(form->Memo1, Qt::Key_Escape);
    QVERIFY(form->isVisible());
    QCOMPARE(saves_, 0);
    QTest::keyClick(form->Memo1, Qt::Key_A);
    QVERIFY(form->isVisible());
  }

  // A close that cannot save tells why, once, and keeps the viewer open; the
  // next close, in any way, ends it without saving.
  void aCloseThatCannotSaveSaysSoOnceAndTheNextCloseEnds_data() {
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("second");
    const char* ways[] = {"menu", "Escape", "close box"};
    // All nine pairs of the three ways of closing.
    for (int first = 0; first < 3; ++first) {
      for (int second = 0; second < 3; ++second) {
        QTest::addRow("%s, then %s", ways[first], ways[second]) << first << second;
      }
    }
  }

  void aCloseThatCannotSaveSaysSoOnceAndTheNextCloseEnds() {
    QFETCH(int, first);
    QFETCH(int, second);
    const auto form = Start(std::nullopt);
    failSaves_ = true;
    // The failed save keeps the window open and shows a single error box.
    CloseBy(*form, first);
    QVERIFY(form->isVisible());
    QCOMPARE(dialogs_.boxes.size(), std::size_t{1});
    const Box& box = dialogs_.boxes[0];
    QVERIFY(box.error);
    QCOMPARE(box.caption, QStringLiteral("Raportvor"));
    QCOMPARE(box.text, "Brak miejsca na dysku: " + SettingsPath() +
                           "\nUstawienia okna i czcionki nie zostały zapisane. Zamknij jeszcze raz, aby zakończyć bez "
                           "ich zapisu.");
    // The second close ends the viewer without saving again and without a second box; saves_ still
    // counts only the first attempt.
    CloseBy(*form, second);
    QVERIFY(!form->isVisible());
    QCOMPARE(dialogs_.boxes.size(), std::size_t{1});
    QCOMPARE(saves_, 1);
  }

  // Writes beyond a file-size limit fail as on a full disk (EFBIG), through the
  // real save: the old file stays whole and the viewer still closes.
  void aFailedWriteAtCloseKeepsTheOldSettings() {
    const QByteArray old = SettingsText("DejaVu Sans Mono", "238 -15 11 0", kStoredBounds);
    WriteFile(SettingsPath(), old);
    const auto form = Start(std::nullopt);
    vor::viewer::SetWindowBounds(*form, WindowBounds{.left = 60, .top = 70, .width = 800, .height = 600});
    ::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    const rlimit unlimited = limit;
    // Sixteen bytes is less than the new settings text, so the real save fails part way through.
    limit.rlim_cur = 16;
    ::setrlimit(RLIMIT_FSIZE, &limit);
    form->close();
    // Taken before the second close, which must end the viewer.
    const bool stayedOpen = form->isVisible();
    form->close();
    ::setrlimit(RLIMIT_FSIZE, &unlimited);
    QVERIFY(stayedOpen);
    QVERIFY(!form->isVisible());
    QCOMPARE(dialogs_.boxes.size(), std::size_t{1});
    QVERIFY2(dialogs_.boxes[0].text.startsWith("Plik przekroczyłby dozwolony rozmiar: " + SettingsPath() + "\n"),
             qPrintable(dialogs_.boxes[0].text));
    QCOMPARE(ReadFile(SettingsPath()), old);
    // No temporary file may be left in the program folder.
    QCOMPARE(QDir(QString::fromStdString(exeDir_)).entryList(QDir::Files), QStringList{"Raport.par"});
  }

  void malformedSettingsStopStartupAndAreReplacedAtClose() {
    // The height "x" stops the start-up.
    WriteFile(SettingsPath(), "Fixedsys\r\n238 x 9 0\r\n700 500 30 40\r\n");
    WriteReport("most.rpt", "wynik");
    const auto form = Start(TaskPath("most.vor"));

    // One error box appears, and its text ends with a full stop.
    QCOMPARE(dialogs_.boxes.size(), std::size_t{1});
    QVERIFY(dialogs_.boxes[0].error);
    QCOMPARE(dialogs_.boxes[0].caption, QStringLiteral("Raportvor"));
    QCOMPARE(dialogs_.boxes[0].text, QStringLiteral("Invalid numeric input."));
    // Stopped before the font, the bounds and the first report.
    QCOMPARE(form->Memo1->font().pixelSize(), 11);
    QCOMPARE(ShownBounds(*form), kDesignBounds);
    QVERIFY(form->Memo1->PlainText().isEmpty());
    QCOMPARE(form->windowTitle(), QStringLiteral("  Raport_VOR"));

    // The commands still work, and the start-up does not run again.
    dialogs_.reportFiles.push_back(QString());
    form->CzytajNowy->trigger();
    // The task is still known. The reload reads most.rpt and drops the ".vor" from the title.
    QCOMPARE(form->windowTitle(), QStringLiteral(" Raport: most"));
    form->repaint();
    QCoreApplication::processEvents();
    // Still one load, so the repaint did not start the start-up again.
    QCOMPARE(settingsLoads_, 1);

    form->close();
    // The close saves the design bounds and the font line as it was read: the bad height as 0, and
    // neither held nor recomputed.
    QCOMPARE(ReadFile(SettingsPath()), SettingsText("Fixedsys", "238 0 9 0", kDesignBounds));
  }

  // The same paths with the program's own modal dialogs, answered from inside
  // their event loops.
  void realDialogsAnsweredFromTheTest() {
    // The malformed number is the window's left.
    WriteFile(SettingsPath(), "Fixedsys\r\n238 -11 9 0\r\n700 500 x 40\r\n");
    WriteReport("drugi.rpt", "drugi wynik");
    vor::viewer::QtViewerDialogs real;

    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString caption;
    QString text;
    // The handler runs inside the box's own event loop, records what the box shows, and clicks OK
    // to end it.
    vor::viewer_test::WhenModalShown([&](QWidget* modal) {
      auto* box = qobject_cast<QMessageBox*>(modal);
      QVERIFY(box != nullptr);
      icon = box->icon();
      caption = box->windowTitle();
      text = box->text();
      box->button(QMessageBox::Ok)->click();
    });
    // The real dialogs are used for this form; dialogs_ stays unused.
    const auto form = Start(std::nullopt, &real);
    QCOMPARE(icon, QMessageBox::Critical);
    QCOMPARE(caption, QStringLiteral("Raportvor"));
    QCOMPARE(text, QStringLiteral("Invalid numeric input."));

    vor::viewer_test::WhenModalShown([this](QWidget* modal) {
      auto* dialog = qobject_cast<QFileDialog*>(modal);
      QVERIFY(dialog != nullptr);
      // Choosing the report in the real file dialog must give the same result as the scripted
      // answer.
      dialog->selectFile(TaskPath("drugi.rpt"));
      static_cast<QDialog*>(dialog)->accept();  // public in QDialog
    });
    form->CzytajNowy->trigger();
    QCOMPARE(form->windowTitle(), QStringLiteral(" Raport: drugi"));
    QCOMPARE(MemoLines(*form).last(), QStringLiteral("drugi wynik"));

    QString family;
    vor::viewer_test::WhenModalShown([&family](QWidget* modal) {
      auto* dialog = qobject_cast<vor::viewer::FontChoiceDialog*>(modal);
      QVERIFY(dialog != nullptr);
      dialog->SizeList()->setCurrentRow(4);  // 10 points
      // The family is recorded before OK, for comparison with the memo afterwards.
      family = dialog->SelectedFont().family();
      dialog->Buttons()->button(QDialogButtonBox::Ok)->click();
    });
    form->Czcionka1->trigger();
    QCOMPARE(form->Memo1->font().family(), family);
    QCOMPARE(form->Memo1->font().pointSize(), 10);
    // Example: 10 points at 96 dpi gives -round(13.33) = -13.
    const int height = -qRound(10 * form->Memo1->logicalDpiY() / 72.0);
    // Line 3 as far as it was read before the malformed number.
    const QByteArray written = ReadFile(SettingsPath());
    // The font save writes the window line from the record as it was partly read. The left that
    // failed reads as 0, and the top after it is still kept.
    QCOMPARE(written, family.toUtf8() + "\r\n238 " + QByteArray::number(height) + " 10 0\r\n700 500 0 40\r\n");
  }
};

// QTEST_MAIN creates the application and runs the private slots in order. The .moc include is
// needed because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(RaportFormTest)
#include "raport_form_test.moc"
