// Off-screen painting of a widget's dirty rectangle.

#include <QPaintEvent>
#include <QWidget>
#include <QtTest>

#include "app/ui/kit/KCMemDC.h"

namespace {

const QColor kBack(10, 20, 30);
const QColor kMark(200, 100, 50);
const QRect kMarkRect(12, 14, 4, 6);

// Paints like a panel: a background over its whole area and a small mark, both in its own
// coordinates, whatever part is dirty.
class MarkedWidget : public QWidget {
public:
  MarkedWidget() {
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(60, 40);
  }
  QList<QRect> m_drawn;

protected:
  void paintEvent(QPaintEvent* pEvent) override {
    KCMemDC dc(this, pEvent);
    m_drawn.append(dc.Rect());
    dc->fillRect(rect(), kBack);
    dc->fillRect(kMarkRect, kMark);
  }
};

}  // namespace

class TestKCMemDC : public QObject {
  Q_OBJECT

private slots:
  void TheWholeWidgetShowsExactPixels() {
    MarkedWidget widget;
    const QImage image = widget.grab().toImage();
    QCOMPARE(image.size(), QSize(60, 40));
    QCOMPARE(widget.m_drawn.last(), QRect(0, 0, 60, 40));
    for (const QPoint& at : {QPoint(0, 0), QPoint(59, 39), QPoint(11, 14), QPoint(16, 14), QPoint(12, 20)})
      QCOMPARE(image.pixelColor(at), kBack);
    for (const QPoint& at : {QPoint(12, 14), QPoint(15, 19), QPoint(13, 17)}) QCOMPARE(image.pixelColor(at), kMark);
  }

  // A paint of part of the widget draws only that part and copies it to its own place: the grab
  // of the part shows the mark where the whole widget has it, relative to the part's corner.
  void ADirtyPartIsDrawnAndCopiedInPlace_data() {
    QTest::addColumn<QRect>("part");
    QTest::newRow("around the mark") << QRect(10, 10, 20, 20);
    QTest::newRow("the mark's corner") << QRect(14, 17, 5, 5);
    QTest::newRow("one pixel") << QRect(12, 14, 1, 1);
    QTest::newRow("right edge") << QRect(40, 0, 20, 40);
  }
  void ADirtyPartIsDrawnAndCopiedInPlace() {
    QFETCH(QRect, part);
    MarkedWidget widget;
    const QImage whole = widget.grab().toImage();
    widget.m_drawn.clear();
    const QImage image = widget.grab(part).toImage();
    QCOMPARE(widget.m_drawn, QList<QRect>{part});
    QCOMPARE(image.size(), part.size());
    for (int y = 0; y < part.height(); ++y)
      for (int x = 0; x < part.width(); ++x)
        QCOMPARE(image.pixelColor(x, y), whole.pixelColor(part.topLeft() + QPoint(x, y)));
  }
};

QTEST_MAIN(TestKCMemDC)
#include "tst_KCMemDC.moc"
