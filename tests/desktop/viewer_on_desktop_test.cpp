// The viewer's window on a real desktop, run under tests/desktop/with-openbox
// (X11, a window manager that frames windows, any QT_SCALE_FACTOR) or
// tests/desktop/with-weston (native Wayland): its bounds go to the settings
// file and come back exactly, a maximised window saves the bounds it returns
// to, and stored bounds that do not fit the screen are made to fit. The
// window is the program's own, with the real settings file in a folder of
// the test's; the test closes it as the close box does. Waits are bounded:
// the desktop frames, places and maximises a window in its own time.
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <optional>
#include <string>

#include "tests/support/scripted_viewer_dialogs.h"
#include "tests/support/settled_frames.h"
#include "viewer/settings/shell_params.h"
#include "viewer/settings/viewer_settings.h"
#include "viewer/window/raport_form.h"
#include "viewer/window/window_bounds.h"
#include "viewer/window/window_placement.h"

using vor::viewer::TRaport_Form;
using vor::viewer::WindowBounds;
using vor::viewer::WindowPlacement;
Q_DECLARE_METATYPE(vor::viewer::WindowBounds)

namespace vor::viewer {
QString Described(const WindowBounds& b) {
  return QStringLiteral("%1x%2 at %3,%4").arg(b.width).arg(b.height).arg(b.left).arg(b.top);
}
// Bounds read in a failed comparison.
char* toString(const WindowBounds& b) { return QTest::toString(Described(b)); }
}  // namespace vor::viewer

namespace {

constexpr int kDesktopWait = 10000;  // ms; a loaded machine's desktop is slow, never this slow

QByteArray SettingsText(const WindowBounds& b) {
  return "DejaVu Sans Mono\r\n238 -13 10 0\r\n" + QByteArray::number(b.width) + ' ' + QByteArray::number(b.height) +
         ' ' + QByteArray::number(b.left) + ' ' + QByteArray::number(b.top) + "\r\n";
}

// The window's bounds as the file keeps them: client size, frame corner.
WindowBounds ShownBounds(const QWidget& window) {
  return {.left = window.frameGeometry().left(),
          .top = window.frameGeometry().top(),
          .width = window.width(),
          .height = window.height()};
}

bool ByProgram() { return vor::viewer::PlacementOnThisDesktop() == WindowPlacement::ByProgram; }

}  // namespace

class ViewerOnDesktopTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<QTemporaryDir> dir_;
  std::string exeDir_;
  vor::viewer::testing::ScriptedViewerDialogs dialogs_;

  QString SettingsPath() const { return QString::fromStdString(exeDir_) + "Raport.par"; }

  QByteArray SavedSettings() const {
    QFile file(SettingsPath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }

  void WriteSettings(const WindowBounds& bounds) {
    QFile file(SettingsPath());
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QVERIFY(file.write(SettingsText(bounds)) > 0);
  }

  vor::viewer::ViewerFileWork Files() {
    const auto here = [this](vor::viewer::ViewerState& state) { state.ExeDir = exeDir_; };
    return {
        [here](vor::viewer::ViewerState& state) {
          here(state);
          vor::viewer::ReadShellParams(state);
        },
        [here](vor::viewer::ViewerState& state) {
          here(state);
          vor::viewer::ReadViewerSettings(state);
        },
        [here](vor::viewer::ViewerState& state) {
          here(state);
          vor::viewer::SaveViewerSettings(state);
        },
    };
  }

  // The window shown, its start-up done.
  std::unique_ptr<TRaport_Form> Start() {
    auto form = std::make_unique<TRaport_Form>(std::nullopt, dialogs_, Files());
    form->show();
    if (!QTest::qWaitForWindowExposed(form.get(), kDesktopWait)) return form;
    if (!QTest::qWaitFor([&] { return form->StartupDone(); }, kDesktopWait)) return form;
    QCoreApplication::processEvents();  // the start-up queued by the first paint
    return form;
  }

  // Closed as the close box closes it, once its last frame is answered.
  static void Close(TRaport_Form& form) {
    const bool answered = vor::window_test::WaitForFramesAnswered(form, kDesktopWait);
    form.close();
    QVERIFY2(answered, "the desktop never answered the window's last frame");
  }

  // Waits until the desktop shows the window with `bounds`: all of them where the
  // program places windows, the size where the desktop does.
  static bool ShownWith(const QWidget& window, const WindowBounds& bounds) {
    const WindowBounds shown = ShownBounds(window);
    if (!ByProgram()) return shown.width == bounds.width && shown.height == bounds.height;
    return shown == bounds;
  }

 private slots:
  void initTestCase() {
    qInfo("platform %s, screen %s %dx%d (available %dx%d), scale %g, windows placed by the %s",
          qPrintable(QGuiApplication::platformName()), qPrintable(QGuiApplication::primaryScreen()->name()),
          QGuiApplication::primaryScreen()->geometry().width(), QGuiApplication::primaryScreen()->geometry().height(),
          QGuiApplication::primaryScreen()->availableGeometry().width(),
          QGuiApplication::primaryScreen()->availableGeometry().height(),
          QGuiApplication::primaryScreen()->devicePixelRatio(), ByProgram() ? "program" : "desktop");
  }

  void init() {
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
    exeDir_ = QFile::encodeName(dir_->path()).toStdString() + '/';
    dialogs_ = {};
  }

  // Opened and closed five times, the file holds the same bounds after each.
  void boundsRoundTripExactly() {
    // Small enough for each desktop the test runs on, frame included: at scale 2 a
    // 1024 x 640 screen is 512 x 320.
    const WindowBounds stored{.left = 30, .top = 40, .width = 420, .height = 260};
    WriteSettings(stored);
    const QByteArray file = SavedSettings();
    for (int opening = 1; opening <= 5; ++opening) {
      auto form = Start();
      QTRY_VERIFY2_WITH_TIMEOUT(
          ShownWith(*form, stored),
          qPrintable(QStringLiteral("opening %1 shows %2").arg(opening).arg(Described(ShownBounds(*form)))),
          kDesktopWait);
      Close(*form);
      QCOMPARE(SavedSettings(), file);
    }
    QVERIFY(dialogs_.boxes.empty());
  }

  void maximisedWindowSavesItsNormalBounds() {
    const WindowBounds stored{.left = 50, .top = 60, .width = 400, .height = 250};
    WriteSettings(stored);
    const QByteArray file = SavedSettings();
    auto form = Start();
    QTRY_VERIFY_WITH_TIMEOUT(ShownWith(*form, stored), kDesktopWait);
    form->showMaximized();
    QTRY_VERIFY_WITH_TIMEOUT(form->isMaximized() && form->width() > stored.width, kDesktopWait);
    Close(*form);
    QCOMPARE(SavedSettings(), file);
  }

  // Bounds kept from a larger screen or a smaller scale: the window opens
  // wholly on the screen all the same.
  void windowOpensWhollyOnTheScreen_data() {
    QTest::addColumn<bool>("hasFile");
    QTest::addColumn<WindowBounds>("stored");
    QTest::newRow("no settings file") << false << WindowBounds{};
    QTest::newRow("the design's bounds") << true << WindowBounds{202, 15, 744, 496};
    QTest::newRow("larger than the screen") << true << WindowBounds{0, 0, 3000, 2000};
    QTest::newRow("beyond the bottom right corner") << true << WindowBounds{1000, 600, 500, 300};
  }

  void windowOpensWhollyOnTheScreen() {
    QFETCH(bool, hasFile);
    QFETCH(WindowBounds, stored);
    if (hasFile) WriteSettings(stored);
    auto form = Start();
    const QRect screen = form->screen()->availableGeometry();
    if (ByProgram()) {
      QTRY_VERIFY2_WITH_TIMEOUT(screen.contains(form->frameGeometry()),
                                qPrintable(QStringLiteral("frame %1,%2 %3x%4 on %5x%6")
                                               .arg(form->frameGeometry().left())
                                               .arg(form->frameGeometry().top())
                                               .arg(form->frameGeometry().width())
                                               .arg(form->frameGeometry().height())
                                               .arg(screen.width())
                                               .arg(screen.height())),
                                kDesktopWait);
    } else {
      // Where the desktop places windows, the window fits the screen.
      QTRY_VERIFY_WITH_TIMEOUT(form->frameGeometry().width() <= screen.width() &&
                                   form->frameGeometry().height() <= screen.height() && form->width() >= 320,
                               kDesktopWait);
    }
    Close(*form);
  }
};

QTEST_MAIN(ViewerOnDesktopTest)
#include "viewer_on_desktop_test.moc"
