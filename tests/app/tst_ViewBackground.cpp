// The main view's background: the stretched wallpaper, else the palette's Main Background.

#include <QPaintEvent>
#include <QWidget>
#include <QtTest>
#include <memory>

#include "app/VColorPalette.h"
#include "app/ui/ViewBackground.h"
#include "app/ui/kit/CDib.h"
#include "app/ui/kit/KCMemDC.h"
#include "tests/support/TempWorkDir.h"

namespace {

// The four corners of a 2×2 bitmap. Each colour is different, so any pixel of the stretched view
// shows which source pixel it came from.
const QRgb kTopLeft = qRgb(255, 169, 83);
const QRgb kTopRight = qRgb(0, 12, 244);
const QRgb kBottomLeft = qRgb(16, 78, 139);
const QRgb kBottomRight = qRgb(255, 255, 204);

// The bitmap is written under the relative name given. QVERIFY inside this void helper returns
// from the helper only, so a failed save shows up later as a failed Load.
void WriteQuadBitmap(const QString& path) {
  QImage image(2, 2, QImage::Format_RGB888);
  image.setPixel(0, 0, kTopLeft);
  image.setPixel(1, 0, kTopRight);
  image.setPixel(0, 1, kBottomLeft);
  image.setPixel(1, 1, kBottomRight);
  QVERIFY(image.save(path, "BMP"));
}

// Paints the way the main view does.
class BackgroundWidget : public QWidget {
public:
  // The opaque-paint attribute tells Qt not to clear the widget first, so a pixel the background
  // fails to paint does not come out clean. The 60×40 size is the one the points in
  // ExpectEverywhere assume.
  BackgroundWidget() {
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(60, 40);
  }
  // Null by default, which gives the palette fill. The widget owns the wallpaper.
  std::unique_ptr<CDib> m_pWallpaper;

protected:
  // The whole rect() is passed even when the event covers only a part, so a partial repaint is
  // laid out against the full view.
  void paintEvent(QPaintEvent* pEvent) override {
    KCMemDC dc(this, pEvent);
    PaintViewBackground(dc.Painter(), rect(), m_pWallpaper.get());
  }
};

// Samples the four corners and the centre of the 60×40 view.
void ExpectEverywhere(const QImage& image, QRgb rgb) {
  for (const QPoint& at : {QPoint(0, 0), QPoint(59, 0), QPoint(0, 39), QPoint(59, 39), QPoint(30, 20)})
    QCOMPARE(image.pixel(at), rgb);
}

}  // namespace

class TestViewBackground : public QObject {
  Q_OBJECT

private slots:
  // Each test then starts without the palette the previous test installed.
  void cleanup() { DeletePalette(); }

  // The palette is read at every paint: a change shows at the next one.
  void WithoutWallpaperTheMainBackgroundFillsTheView() {
    // SetCurrentPalette returns the installed palette, so the test can change it while the view
    // lives.
    VColorPalette& palette = SetCurrentPalette(std::make_unique<VColorPalette>(ColorRef(), 0.0f, 0.0f));
    palette.SetSelectedScheme(2);
    BackgroundWidget view;
    // Each grab() paints again, so it reads the palette as it is at that moment.
    ExpectEverywhere(view.grab().toImage(), qRgb(100, 144, 247));
    // The first colour gives the fill. Its low byte is red: 0x53A9FF gives red 0xFF, green 0xA9
    // and blue 0x53, which is qRgb(255, 169, 83).
    palette.SetAllColors(ColorRef(0x53A9FF), ColorRef(1), ColorRef(2), ColorRef(3), ColorRef(4), ColorRef(5),
                         ColorRef(6), ColorRef(7));
    ExpectEverywhere(view.grab().toImage(), qRgb(255, 169, 83));
    palette.SetDisplayScheme(5);
    ExpectEverywhere(view.grab().toImage(), qRgb(20, 20, 20));
  }

  void WithoutAnyPaletteTheDefaultSchemeIsMadeAndShown() {
    // This runs again here so the test does not depend on cleanup. Painting with no palette must
    // create one, which the check of g_pPalette below confirms.
    DeletePalette();
    BackgroundWidget view;
    ExpectEverywhere(view.grab().toImage(), qRgb(0, 0, 0));
    QVERIFY(g_pPalette != nullptr);
    QCOMPARE(g_pPalette->m_crGaugeBack, ColorRef(0x282828));
  }

  // The wallpaper covers the whole view, whatever part is repainted: a part shows the same
  // pixels as the whole.
  void TheWallpaperIsStretchedOverTheWholeView() {
    TempWorkDir dir;
    WriteQuadBitmap("wall.bmp");
    SetCurrentPalette(std::make_unique<VColorPalette>(ColorRef(), 0.0f, 0.0f)).SetSelectedScheme(3);
    BackgroundWidget view;
    view.m_pWallpaper = std::make_unique<CDib>();
    QVERIFY(view.m_pWallpaper->Load("wall.bmp"));
    // Two source columns stretched over 60 give 30 view columns each: x 0–29 shows the left pixel
    // and x 30–59 the right. Rows split the same way, y 0–19 and y 20–39.
    const QImage whole = view.grab().toImage();
    QCOMPARE(whole.pixel(0, 0), kTopLeft);
    QCOMPARE(whole.pixel(29, 19), kTopLeft);
    QCOMPARE(whole.pixel(30, 0), kTopRight);
    QCOMPARE(whole.pixel(59, 19), kTopRight);
    QCOMPARE(whole.pixel(0, 20), kBottomLeft);
    QCOMPARE(whole.pixel(29, 39), kBottomLeft);
    QCOMPARE(whole.pixel(30, 20), kBottomRight);
    QCOMPARE(whole.pixel(59, 39), kBottomRight);

    // The part spans x 25–34 and y 15–24, across the centre where all four quadrants meet. Placing
    // the wallpaper relative to the part would move those edges.
    const QRect part(25, 15, 10, 10);
    const QImage image = view.grab(part).toImage();
    for (int y = 0; y < part.height(); ++y)
      for (int x = 0; x < part.width(); ++x) QCOMPARE(image.pixel(x, y), whole.pixel(part.topLeft() + QPoint(x, y)));
  }

  // "broken.bmp" starts with "BM" but holds no bitmap. Both it and the missing file must fail
  // Load, and each uses a fresh view.
  void AWallpaperThatFailedToLoadLeavesTheMainBackground() {
    TempWorkDir dir;
    WriteFileBytes("broken.bmp", "BM not really");
    SetCurrentPalette(std::make_unique<VColorPalette>(ColorRef(), 0.0f, 0.0f)).SetSelectedScheme(4);
    for (const char* file : {"missing.bmp", "broken.bmp"}) {
      BackgroundWidget view;
      view.m_pWallpaper = std::make_unique<CDib>();
      QVERIFY(!view.m_pWallpaper->Load(file));
      // The wallpaper object exists but holds nothing, and the view must still show the palette
      // fill.
      ExpectEverywhere(view.grab().toImage(), qRgb(188, 198, 204));
    }
  }
};

QTEST_MAIN(TestViewBackground)
#include "tst_ViewBackground.moc"
