// The panels' text cache against QPainter::drawText: a line drawn through the cache, small text
// from its kept layout and large text composed from kept pictures of its glyphs, looks as drawText
// draws it, for sizes on both sides of Qt's glyph cache, each alignment, and values that change
// between paints of the same glyphs in other places and colours.

#include <QImage>
#include <QPainter>
#include <QtTest>
#include <algorithm>
#include <cstdlib>
#include <functional>

#include "gauges/ui/PanelTextCache.h"
#include "tests/support/PanelShots.h"

using namespace panelshots;

namespace {

const QRgb kBack = qRgb(40, 40, 40);

// The largest difference in any colour between two pictures of the same size.
int LargestDifference(const QImage& a, const QImage& b) {
  int largest = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = a.pixel(x, y);
      const QRgb q = b.pixel(x, y);
      largest = std::max(
          {largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q))});
    }
  return largest;
}

QImage Drawn(QSize size, int nPixels, QRgb color, const std::function<void(QPainter&, const QRect&)>& draw) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(kBack);
  QPainter painter(&image);
  painter.setFont(PanelFont(nPixels));
  painter.setPen(QColor(color));
  draw(painter, QRect(QPoint(0, 0), size));
  return image;
}

}  // namespace

class TestPanelTextCache : public QObject {
  Q_OBJECT

private slots:
  void MatchesDrawText_data() {
    QTest::addColumn<int>("pixels");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("alignment");
    QTest::addColumn<QStringList>("texts");
    const int centred = Qt::AlignHCenter | Qt::AlignVCenter;
    const int right = Qt::AlignRight | Qt::AlignVCenter;
    const int left = Qt::AlignLeft | Qt::AlignTop;
    // Values as a panel shows them from tick to tick: the same glyphs in other places.
    const QStringList speeds{"62.4", "62.5", "63.1", "101.7", "99.9", "62.4"};
    const QStringList rpm{"1450", "1451", "1514", "0", "--", "1450"};
    QTest::newRow("small, cached by Qt") << 40 << QSize(301, 47) << centred << speeds;
    QTest::newRow("just over Qt's glyph cache") << 65 << QSize(333, 77) << centred << rpm;
    QTest::newRow("large, centred") << 96 << QSize(417, 111) << centred << speeds;
    QTest::newRow("large, right") << 120 << QSize(505, 140) << right << rpm;
    QTest::newRow("large, left, letters")
        << 88 << QSize(640, 101) << left << QStringList{"MPH", "km/h", "Neutral", "MPH"};
    QTest::newRow("very large") << 180 << QSize(700, 213) << centred << QStringList{"88", "1.8", "88"};
  }

  void MatchesDrawText() {
    QFETCH(int, pixels);
    QFETCH(QSize, size);
    QFETCH(int, alignment);
    QFETCH(QStringList, texts);
    PanelTextCache cache;
    for (const QRgb color : {qRgb(255, 169, 83), qRgb(230, 230, 230)}) {
      for (const QString& text : texts) {
        const QImage expected =
            Drawn(size, pixels, color, [&](QPainter& dc, const QRect& rect) { dc.drawText(rect, alignment, text); });
        const QImage drawn =
            Drawn(size, pixels, color, [&](QPainter& dc, const QRect& rect) { cache.Draw(dc, rect, alignment, text); });
        QVERIFY2(LargestDifference(expected, drawn) <= 24,
                 qPrintable(QStringLiteral("\"%1\" differs by %2").arg(text).arg(LargestDifference(expected, drawn))));
        // The text is there at all: far from the ground.
        QVERIFY(LargestDifference(drawn, Drawn(size, pixels, color, [](QPainter&, const QRect&) {})) > 100);
      }
    }
  }
};

QTEST_MAIN(TestPanelTextCache)
#include "tst_PanelTextCache.moc"
