// The window keeps its size whatever the desktop does to it. Asked to maximise
// or to go full screen (as a compositor's key binding or the maximise button of
// Qt's own title bar asks), it takes the state, comes back to its size, and its
// registers and journal are as they were; an edge dragged springs back. Run
// offscreen, and natively on Wayland (under tests/desktop/with-weston), where a
// window that does not take the size a maximised state gives it is cut off by
// the compositor.
#include <QPushButton>
#include <QWindow>
#include <QtTest>

#include "tests/calc_window/form_fixture.h"

using vor::calc::testing::FormFixture;

namespace {

const QSize kDesignSize(277, 373);

// The largest size the window has had since the watcher was made.
class SizeWatcher : public QObject {
 public:
  explicit SizeWatcher(QWidget& window) : largest_(window.size()) { window.installEventFilter(this); }
  QSize Largest() const { return largest_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Resize) largest_ = largest_.expandedTo(static_cast<QWidget*>(watched)->size());
    return false;
  }

 private:
  QSize largest_;
};

struct Contents {
  QString x;
  QString y;
  QStringList journal;
  friend bool operator==(const Contents&, const Contents&) = default;
};

}  // namespace

class KalkulatorFormWindowStateTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { FormFixture::PrepareApplication(); }

  // Registers and a journal worth keeping: sin 2 in X, 5 in Y. No keys are
  // typed, as a headless compositor has no keyboard to send them.
  void init() {
    // Exposed rather than active: a Wayland client cannot ask to be activated.
    f_.form = std::make_unique<vor::calc::TKalkulator_Form>(f_.dialogs);
    f_.form->show();
    QVERIFY(QTest::qWaitForWindowExposed(f_.form.get()));
    f_.X()->setText(QStringLiteral("2"));
    f_.Find<QPushButton>("Sinus_Btn")->click();
    f_.Y()->setText(QStringLiteral("5"));
    QCOMPARE(f_.Journal().size(), 2);
  }
  void cleanup() { f_.Close(); }

  void enlargedWindowComesBack_data() {
    QTest::addColumn<Qt::WindowState>("state");
    QTest::newRow("maximised") << Qt::WindowMaximized;
    QTest::newRow("full screen") << Qt::WindowFullScreen;
  }

  // Twice, as a restore must leave the window ready for the next time.
  void enlargedWindowComesBack() {
    QFETCH(Qt::WindowState, state);
    const Contents before = Shown();
    for (int round = 1; round <= 2; ++round) {
      const SizeWatcher watcher(*f_.form);
      // What Qt's title bar does with its maximise button; a compositor's own
      // binding sends the same state from its side.
      f_.form->windowHandle()->setWindowStates(state);
      QTRY_VERIFY2(watcher.Largest().width() > kDesignSize.width(), "the desktop's size was not taken");
      QTRY_COMPARE(f_.form->size(), kDesignSize);
      QTRY_COMPARE(f_.form->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen), Qt::WindowStates());
      QCOMPARE(Shown(), before);
    }
    // Still connected and working: the next operation reaches the journal.
    f_.Find<QPushButton>("Cosinus_Btn")->click();
    QCOMPARE(f_.Journal().size(), before.journal.size() + 2);
  }

  void draggedEdgeSpringsBack() {
    f_.form->resize(kDesignSize + QSize(120, 80));
    QTRY_COMPARE(f_.form->size(), kDesignSize);
  }

 private:
  Contents Shown() const { return {f_.X()->text(), f_.Y()->text(), f_.Journal()}; }

  FormFixture f_;
};

QTEST_MAIN(KalkulatorFormWindowStateTest)
#include "kalkulator_form_window_state_test.moc"
