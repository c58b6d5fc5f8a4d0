// The scalable icons are drawn by hand from the programs' icon designs; this
// holds each one to the picture its window draws, at the sizes a desktop shows.
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QtTest>
#include <algorithm>
#include <cstdlib>

#include "calculator/window/program_icon.h"
#include "viewer/window/program_icon.h"

namespace {

QString ScalableIconPath(const char* name) {
  return QStringLiteral(VOR_SCALABLE_ICON_DIR "/%1.svg").arg(QLatin1String(name));
}

QImage RenderSvg(const QString& path, int side) {
  QImage image(side, side, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QSvgRenderer renderer(path);
  if (!renderer.isValid()) return {};
  QPainter painter(&image);
  renderer.render(&painter);
  return image;
}

// The largest difference in any channel, alpha included.
int ChannelDistance(QRgb a, QRgb b) {
  const int channels[] = {std::abs(qAlpha(a) - qAlpha(b)), std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                          std::abs(qBlue(a) - qBlue(b))};
  return *std::max_element(std::begin(channels), std::end(channels));
}

struct Mismatch {
  int pixels = 0;  // pixels further apart than the tolerance
  QPoint first;    // the first of them, row by row
};

Mismatch Compare(const QImage& drawn, const QImage& scalable, int tolerance) {
  Mismatch result;
  for (int y = 0; y < drawn.height(); ++y) {
    for (int x = 0; x < drawn.width(); ++x) {
      if (ChannelDistance(drawn.pixel(x, y), scalable.pixel(x, y)) <= tolerance) continue;
      if (result.pixels++ == 0) result.first = QPoint(x, y);
    }
  }
  return result;
}

QImage DrawnIcon(const QString& name, int side) {
  if (name == QLatin1String("vorkulator")) return vor::calc::DrawProgramIconImage(side);
  if (name == QLatin1String("raportvor")) return vor::viewer::DrawProgramIconPixmap(side).toImage();
  return {};
}

}  // namespace

class ScalableIconTest : public QObject {
  Q_OBJECT

 private slots:
  void matchesTheDrawnIcon_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("side");
    QTest::addColumn<int>("tolerance");  // allowed per-channel difference
    QTest::addColumn<int>("allowed");    // pixels allowed beyond it (anti-aliased edges)
    // The calculator is drawn in whole pixels, so at 32 it matches exactly. The
    // viewer's 32-pixel icon has unsmoothed diagonals, which an SVG renderer always
    // smooths; its design is held at the larger sizes, where both are smoothed.
    QTest::addRow("vorkulator@32") << QStringLiteral("vorkulator") << 32 << 0 << 0;
    for (const char* name : {"vorkulator", "raportvor"}) {
      // At 48 pixels (1.5 times the grid) edges fall mid-pixel and are blended.
      QTest::addRow("%s@48", name) << QString::fromLatin1(name) << 48 << 64 << 0;
      QTest::addRow("%s@128", name) << QString::fromLatin1(name) << 128 << 0 << 0;
    }
  }

  void matchesTheDrawnIcon() {
    QFETCH(QString, name);
    QFETCH(int, side);
    QFETCH(int, tolerance);
    QFETCH(int, allowed);
    const QImage scalable = RenderSvg(ScalableIconPath(qPrintable(name)), side);
    QVERIFY2(!scalable.isNull(), "the SVG does not parse");
    const QImage drawn = DrawnIcon(name, side).convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(drawn.size(), scalable.size());
    const Mismatch mismatch = Compare(drawn, scalable, tolerance);
    QVERIFY2(mismatch.pixels <= allowed, qPrintable(QStringLiteral("%1 pixels differ, the first at (%2, %3)")
                                                        .arg(mismatch.pixels)
                                                        .arg(mismatch.first.x())
                                                        .arg(mismatch.first.y())));
  }
};

QTEST_MAIN(ScalableIconTest)
#include "scalable_icon_test.moc"
