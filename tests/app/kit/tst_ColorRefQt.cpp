// Converting the program's 0x00BBGGRR colours to Qt's and back.

#include <QImage>
#include <QtTest>

#include "app/ui/kit/ColorRefQt.h"

class TestColorRefQt : public QObject {
  Q_OBJECT

private slots:
  void ConvertsByChannel_data() {
    QTest::addColumn<uint>("number");
    QTest::addColumn<QColor>("color");
    QTest::newRow("lopsided") << 0x53A9FFu << QColor(255, 169, 83);
    QTest::newRow("pure red") << 0x0000FFu << QColor(255, 0, 0);
    QTest::newRow("pure blue") << 0xFF0000u << QColor(0, 0, 255);
    QTest::newRow("Atlantic captions") << 0x800000u << QColor(0, 0, 128);
    QTest::newRow("white") << 0xFFFFFFu << QColor(255, 255, 255);
  }
  void ConvertsByChannel() {
    QFETCH(uint, number);
    QFETCH(QColor, color);
    const QColor converted = ColorRefToQColor(ColorRef(number));
    QCOMPARE(converted, color);
    QCOMPARE(converted.alpha(), 255);
    QCOMPARE(QColorToColorRef(color).Value(), number);
    QCOMPARE(QColorToColorRef(converted), ColorRef(number));
  }

  // What actually reaches the screen: a fill with the converted colour, read back as RGB.
  void APaintedPixelHasTheColoursChannels() {
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(ColorRefToQColor(ColorRef(0x53A9FF)));
    const QRgb pixel = image.pixel(2, 2);
    QCOMPARE(qRed(pixel), 255);
    QCOMPARE(qGreen(pixel), 169);
    QCOMPARE(qBlue(pixel), 83);
  }

  // A chooser may answer in another colour model or with alpha; only red, green and blue count.
  void OtherColourModelsAndAlphaComeBackAsRgb() {
    QCOMPARE(QColorToColorRef(QColor(255, 169, 83).toHsv()), ColorRef(0x53A9FF));
    QCOMPARE(QColorToColorRef(QColor(255, 169, 83, 10)), ColorRef(0x53A9FF));
    QCOMPARE(QColorToColorRef(QColor(0, 0, 205).toCmyk()), ColorRef(0xCD0000));
    QCOMPARE(ColorRefToQColor(ColorRef(0x7F53A9FF)), QColor(255, 169, 83));
  }
};

QTEST_MAIN(TestColorRefQt)
#include "tst_ColorRefQt.moc"
