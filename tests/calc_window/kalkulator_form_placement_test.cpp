// Where the window opens: at its design position when all of it shows there,
// otherwise moved (never resized) onto the screen that holds the most of it.
// Also run on a 1366 x 768 screen at QT_SCALE_FACTOR=2, where the design
// position would leave the right-hand buttons and most of the journal off it.
#include <QScreen>
#include <QtTest>

#include "calculator/window/on_screen_placement.h"
#include "tests/calc_window/form_fixture.h"

using vor::calc::PlaceOnScreen;
using vor::calc::testing::FormFixture;

class KalkulatorFormPlacementTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { FormFixture::PrepareApplication(); }
  void cleanup() { f_.Close(); }

  void placeOnScreen_data() {
    QTest::addColumn<QRect>("frame");
    QTest::addColumn<QList<QRect>>("screens");
    QTest::addColumn<QPoint>("expected");

    const QRect desktop(0, 0, 1366, 768);
    const QRect scaled(0, 0, 683, 384);             // 1366 x 768 at scale factor 2
    const QRect underPanel(0, 32, 1366, 736);       // a panel along the top
    const QRect rightScreen(1366, -100, 800, 600);  // a second screen, higher up
    const QList<QRect> one{desktop};
    const QList<QRect> two{desktop, rightScreen};

    QTest::newRow("fits: stays") << QRect(423, 89, 277, 402) << one << QPoint(423, 89);
    QTest::newRow("touching the edges: stays") << QRect(0, 0, 1366, 768) << one << QPoint(0, 0);
    QTest::newRow("off the right edge") << QRect(1200, 89, 277, 402) << one << QPoint(1089, 89);
    QTest::newRow("off the bottom") << QRect(423, 500, 277, 402) << one << QPoint(423, 366);
    QTest::newRow("off the top and the left") << QRect(-50, -20, 277, 402) << one << QPoint(0, 0);
    QTest::newRow("scaled screen") << QRect(423, 89, 277, 373) << QList<QRect>{scaled} << QPoint(406, 11);
    QTest::newRow("taller than the screen: top on it")
        << QRect(423, 89, 277, 402) << QList<QRect>{scaled} << QPoint(406, 0);
    QTest::newRow("under a panel") << QRect(423, 10, 277, 402) << QList<QRect>{underPanel} << QPoint(423, 32);
    QTest::newRow("mostly on the second screen") << QRect(1300, 300, 277, 402) << two << QPoint(1366, 98);
    QTest::newRow("mostly on the first screen") << QRect(1200, 300, 277, 402) << two << QPoint(1089, 300);
    QTest::newRow("on no screen: the primary") << QRect(5000, 5000, 277, 402) << two << QPoint(1089, 366);
    QTest::newRow("no screens: stays") << QRect(423, 89, 277, 402) << QList<QRect>{} << QPoint(423, 89);
  }

  void placeOnScreen() {
    QFETCH(QRect, frame);
    QFETCH(QList<QRect>, screens);
    QFETCH(QPoint, expected);
    QCOMPARE(PlaceOnScreen(frame, screens), expected);
  }

  // Wholly on the screen, and at the design position exactly when it fits there.
  void opensWhollyOnTheScreen() {
    QVERIFY(f_.Open());
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const QRect frame = f_.form->frameGeometry();
    const QRect atDesign(QPoint(423, 89), frame.size());
    QVERIFY2(area.contains(frame), qPrintable(QStringLiteral("frame %1,%2 %3x%4 on a screen of %5x%6")
                                                  .arg(frame.x())
                                                  .arg(frame.y())
                                                  .arg(frame.width())
                                                  .arg(frame.height())
                                                  .arg(area.width())
                                                  .arg(area.height())));
    QCOMPARE(frame == atDesign, area.contains(atDesign));
    QCOMPARE(f_.form->size(), QSize(277, 373));  // moved, never resized
  }

 private:
  FormFixture f_;
};

QTEST_MAIN(KalkulatorFormPlacementTest)
#include "kalkulator_form_placement_test.moc"
