// Painting a widget's dirty rectangle: exact pixels, only the dirty part drawn and in place, and
// the plain painter's pen, font and background whatever the widget's own are.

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

// A widget with a palette and font of its own; its handler notes the painter it is given.
class StyledWidget : public QWidget {
public:
  StyledWidget() {
    setAttribute(Qt::WA_OpaquePaintEvent);
    QPalette palette;
    palette.setColor(QPalette::WindowText, Qt::red);
    palette.setColor(QPalette::Window, Qt::blue);
    setPalette(palette);
    QFont big;
    big.setPixelSize(40);
    setFont(big);
    resize(30, 20);
  }
  QPen m_pen;
  QFont m_font;
  QBrush m_background;

protected:
  void paintEvent(QPaintEvent* pEvent) override {
    KCMemDC dc(this, pEvent);
    m_pen = dc->pen();
    m_font = dc->font();
    m_background = dc->background();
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

  // What a handler leaves undrawn is black, and what it draws with the painter's defaults looks
  // as it would on a plain surface: the widget's palette and font stay out.
  void TheHandlerGetsABlackRectangleAndAPlainPainter() {
    StyledWidget widget;
    const QImage image = widget.grab().toImage();
    for (const QPoint& at : {QPoint(0, 0), QPoint(29, 19), QPoint(15, 10)})
      QCOMPARE(image.pixelColor(at), QColor(Qt::black));
    QPixmap plainSurface(1, 1);
    QPainter plain(&plainSurface);
    QCOMPARE(widget.m_pen, plain.pen());
    QCOMPARE(widget.m_font, plain.font());
    QCOMPARE(widget.m_background, plain.background());
  }
};

QTEST_MAIN(TestKCMemDC)
#include "tst_KCMemDC.moc"
