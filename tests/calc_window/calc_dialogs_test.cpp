// The calculator window's boxes shown for real: icon, caption, text, one OK
// button, and modal to the whole application.
#include <QAbstractButton>
#include <QMessageBox>
#include <QtTest>

#include "calculator/window/calc_dialogs.h"
#include "tests/support/modal_driver.h"

using vor::viewer_test::WhenModalShown;

namespace {

// What the modal callback copies out of the shown box before clicking it away; the defaults (no
// icon, non-modal) make a box that never appeared fail the comparisons.
struct BoxSeen {
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QString caption;
  QString text;
  QMessageBox::StandardButtons buttons;
  Qt::WindowModality modality = Qt::NonModal;
};

enum class Box { Refusal, Fault, SaveFailure };

// Each Box maps to one dialogs call with no parent window; the fault text is passed without a full
// stop, so the expected row's trailing full stop must come from ShowFault itself.
void Show(vor::calc::CalcDialogs& dialogs, Box box) {
  switch (box) {
    case Box::Refusal:
      dialogs.ShowRefusal(nullptr, QStringLiteral(" Błąd!"), QStringLiteral("Dana nie jest liczbą"));
      return;
    case Box::Fault: dialogs.ShowFault(nullptr, QStringLiteral("Floating point overflow")); return;
    case Box::SaveFailure:
      dialogs.ShowSaveFailure(nullptr, QStringLiteral("Vorkulator"), QStringLiteral("Nie udało się zapisać"));
      return;
  }
}

}  // namespace

class CalcDialogsTest : public QObject {
  Q_OBJECT

 private slots:
  // The program title, the fault box's caption, comes from the program's name.
  void initTestCase() { QCoreApplication::setApplicationName(QStringLiteral("VORkulator")); }

  // Box and icon are stored as int, so the table needs no extra types registered for QFETCH.
  void boxesShowTheirIconCaptionAndText_data() {
    QTest::addColumn<int>("box");
    QTest::addColumn<int>("icon");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("text");
    QTest::newRow("refusal") << int(Box::Refusal) << int(QMessageBox::Warning) << " Błąd!"
                             << "Dana nie jest liczbą";
    QTest::newRow("fault: the program title and a full stop")
        << int(Box::Fault) << int(QMessageBox::Critical) << "Vorkulator"
        << "Floating point overflow.";
    QTest::newRow("failed save") << int(Box::SaveFailure) << int(QMessageBox::Warning) << "Vorkulator"
                                 << "Nie udało się zapisać";
  }

  void boxesShowTheirIconCaptionAndText() {
    QFETCH(int, box);
    QFETCH(int, icon);
    QFETCH(QString, caption);
    QFETCH(QString, text);
    BoxSeen seen;
    // The box blocks inside Show, so the callback answers it: it records the box and clicks OK so
    // that Show can return, and any other modal is just closed.
    WhenModalShown([&seen](QWidget* modal) {
      auto* shown = qobject_cast<QMessageBox*>(modal);
      if (shown == nullptr) {
        modal->close();
        return;
      }
      seen = {shown->icon(), shown->windowTitle(), shown->text(), shown->standardButtons(), shown->windowModality()};
      shown->button(QMessageBox::Ok)->click();
    });
    vor::calc::QtCalcDialogs dialogs;
    Show(dialogs, Box(box));
    QCOMPARE(int(seen.icon), icon);
    QCOMPARE(seen.caption, caption);
    QCOMPARE(seen.text, text);
    // Exactly one button, OK, and no other standard button.
    QCOMPARE(seen.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QCOMPARE(seen.modality, Qt::ApplicationModal);
  }
};

QTEST_MAIN(CalcDialogsTest)
#include "calc_dialogs_test.moc"
