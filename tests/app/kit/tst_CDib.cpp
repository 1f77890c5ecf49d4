// Bitmap files loaded and drawn stretched; files that cannot be shown are refused.

#include <QImage>
#include <QPainter>
#include <QtTest>
#include <sys/stat.h>

#include "app/ui/kit/CDib.h"
#include "tests/support/TempWorkDir.h"

namespace {

// Each corner colour has unequal red, green and blue, so a loader that swapped channels would land
// on a different value; kTopLeft with red and blue swapped would read back as (83, 169, 255).
const QRgb kTopLeft = qRgb(255, 169, 83);
const QRgb kTopRight = qRgb(0, 12, 244);
const QRgb kBottomLeft = qRgb(16, 78, 139);
const QRgb kBottomRight = qRgb(255, 255, 204);
// None of the corners uses this colour, so any pixel that Draw did not touch can be told apart
// from a drawn one.
const QColor kCanvas(7, 7, 7);

// A 2 x 2 picture of four lopsided colours in the given format, saved as a .bmp.
void WriteQuadBitmap(const QString& path, QImage::Format format) {
  // The image is built in RGB32, where setPixel takes a QRgb as it is, and only then converted to
  // the format under test.
  QImage image(2, 2, QImage::Format_RGB32);
  image.setPixel(0, 0, kTopLeft);
  image.setPixel(1, 0, kTopRight);
  image.setPixel(0, 1, kBottomLeft);
  image.setPixel(1, 1, kBottomRight);
  // Giving the four colours as the colour table lets each pixel map to its own entry, so the 8-bit
  // file holds the same colours exactly.
  if (format == QImage::Format_Indexed8)
    image = image.convertToFormat(format, {kTopLeft, kTopRight, kBottomLeft, kBottomRight});
  else
    image = image.convertToFormat(format);
  // QVERIFY returns only from this helper, so the test goes on with a failure already recorded.
  QVERIFY(image.save(path, "BMP"));
}

// Filling the canvas with kCanvas makes every pixel that is not drawn read back as kCanvas.rgb().
QImage Canvas(int width, int height) {
  QImage canvas(width, height, QImage::Format_RGB32);
  canvas.fill(kCanvas);
  return canvas;
}

}  // namespace

// The metatype is needed so that QImage::Format can serve as a QTest data column and be read with
// QFETCH.
Q_DECLARE_METATYPE(QImage::Format)

class TestCDib : public QObject {
  Q_OBJECT

private slots:
  // Each colour depth, the 8-bit one through its colour table, stretched 2 x 2 to 40 x 20 at an
  // offset: each source pixel becomes one exact 20 x 10 block, nothing blended at the seams.
  void DrawsEachDepthStretchedPixelForPixel_data() {
    QTest::addColumn<QImage::Format>("format");
    QTest::newRow("24-bit") << QImage::Format_RGB888;
    QTest::newRow("32-bit") << QImage::Format_RGB32;
    QTest::newRow("8-bit colour table") << QImage::Format_Indexed8;
  }
  void DrawsEachDepthStretchedPixelForPixel() {
    QFETCH(QImage::Format, format);
    TempWorkDir dir;
    WriteQuadBitmap("quad.bmp", format);
    CDib dib;
    QVERIFY(dib.Load("quad.bmp"));
    QVERIFY(dib.IsLoaded());
    QCOMPARE(dib.Size(), QSize(2, 2));

    // The target QRect(10, 5, 40, 20) covers x 10..49 and y 5..24, leaving a margin of canvas on
    // every side.
    QImage canvas = Canvas(60, 40);
    {
      QPainter painter(&canvas);
      // Smooth transforms are turned on, so the exact blocks checked below show that the result
      // stays free of blending even with this hint set.
      painter.setRenderHint(QPainter::SmoothPixmapTransform);
      // The scale is 40 / 2 = 20 across and 20 / 2 = 10 down. Source column 0 fills x 10..29 and
      // column 1 fills x 30..49; row 0 fills y 5..14 and row 1 fills y 15..24.
      QVERIFY(dib.Draw(painter, QRect(10, 5, 40, 20)));
    }
    struct Sample {
      QPoint at;
      QRgb rgb;
    };
    // Each block is checked at two opposite corners. The last four samples sit one pixel outside
    // the target: to the left, to the right, above and below.
    const Sample samples[] = {
        {{10, 5}, kTopLeft},     {{29, 14}, kTopLeft},      {{30, 5}, kTopRight},     {{49, 14}, kTopRight},
        {{10, 15}, kBottomLeft}, {{29, 24}, kBottomLeft},   {{30, 15}, kBottomRight}, {{49, 24}, kBottomRight},
        {{9, 5}, kCanvas.rgb()}, {{50, 24}, kCanvas.rgb()}, {{10, 4}, kCanvas.rgb()}, {{49, 25}, kCanvas.rgb()},
    };
    for (const Sample& sample : samples) QCOMPARE(canvas.pixel(sample.at), sample.rgb);
  }

  void DrawsAPartOrTheWholeAtItsOwnSize() {
    TempWorkDir dir;
    WriteQuadBitmap("quad.bmp", QImage::Format_RGB888);
    CDib dib;
    QVERIFY(dib.Load("quad.bmp"));
    QImage canvas = Canvas(8, 8);
    {
      QPainter painter(&canvas);
      QVERIFY(dib.Draw(painter));
      // With no rectangle, Draw places the whole 2 x 2 picture at (0, 0). Here source pixel (1,
      // 1), the bottom right, fills the 4 x 4 block at x 4..7 and y 4..7.
      QVERIFY(dib.Draw(painter, QRect(4, 4, 4, 4), QRect(1, 1, 1, 1)));
    }
    QCOMPARE(canvas.pixel(0, 0), kTopLeft);
    QCOMPARE(canvas.pixel(1, 1), kBottomRight);
    // (2, 2) lies just past the 2 x 2 picture drawn at the origin, and (3, 4) lies just left of
    // the 4 x 4 block.
    QCOMPARE(canvas.pixel(2, 2), kCanvas.rgb());
    QCOMPARE(canvas.pixel(4, 4), kBottomRight);
    QCOMPARE(canvas.pixel(7, 7), kBottomRight);
    QCOMPARE(canvas.pixel(3, 4), kCanvas.rgb());
  }

  // Each of these loads nothing, says so, and then draws nothing.
  void FilesThatCannotBeShownAreRefused_data() {
    QTest::addColumn<QString>("path");
    QTest::newRow("missing") << "missing.bmp";
    QTest::newRow("empty") << "empty.bmp";
    QTest::newRow("garbage after the signature") << "garbage.bmp";
    QTest::newRow("header only") << "header.bmp";
    QTest::newRow("rows cut short") << "cut.bmp";
    QTest::newRow("a PNG named .bmp") << "png.bmp";
    QTest::newRow("a folder") << "folder.bmp";
    QTest::newRow("a pipe") << "pipe.bmp";
  }
  void FilesThatCannotBeShownAreRefused() {
    QFETCH(QString, path);
    TempWorkDir dir;
    WriteQuadBitmap("good.bmp", QImage::Format_RGB888);
    const std::string good = ReadFileBytes("good.bmp");
    WriteFileBytes("empty.bmp", "");
    WriteFileBytes("garbage.bmp", "BM" + std::string(200, '\xA5'));
    // These are the first 54 bytes, the size of a BMP file header plus a 40-byte info header, so
    // the file keeps its headers but has no pixel rows.
    WriteFileBytes("header.bmp", good.substr(0, 54));
    WriteFileBytes("cut.bmp", good.substr(0, good.size() - 1));
    QImage png(2, 2, QImage::Format_RGB32);
    png.fill(Qt::blue);
    QVERIFY(png.save("png.bmp", "PNG"));
    MakeFolder("folder.bmp");
    // A FIFO that no process writes to. This row finishes only if Load does not wait on it.
    QCOMPARE(::mkfifo("pipe.bmp", 0600), 0);

    CDib dib;
    // A good picture is loaded first, so the failed Load is shown to drop it rather than just stay
    // unloaded.
    QVERIFY(dib.Load("good.bmp"));
    QVERIFY(!dib.Load(path));
    QVERIFY(!dib.IsLoaded());
    QImage canvas = Canvas(4, 4);
    {
      QPainter painter(&canvas);
      QVERIFY(!dib.Draw(painter, QRect(0, 0, 4, 4)));
    }
    QCOMPARE(canvas.pixel(1, 1), kCanvas.rgb());
  }

  void ANewObjectDrawsNothing() {
    // Declaring the object const shows that IsLoaded and Draw can be called on a const CDib.
    const CDib dib;
    QVERIFY(!dib.IsLoaded());
    QImage canvas = Canvas(4, 4);
    QPainter painter(&canvas);
    QVERIFY(!dib.Draw(painter, QRect(0, 0, 4, 4)));
  }
};

QTEST_MAIN(TestCDib)
#include "tst_CDib.moc"
