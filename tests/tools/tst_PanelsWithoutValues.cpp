// Every panel that shows values, drawn offscreen with its value never received, received, and gone
// stale (on clocks the test drives): the simple and scan gauges show a dash instead of a number, a
// grey lamp and no bar; the multibar a dash and no bar; the histogram no dot (a gap in its chart);
// the tire panel no pressure beside a disc that says no report.

#include <QPainter>
#include <QtTest>
#include <memory>
#include <string>
#include <vector>

#include "app/VColorPalette.h"
#include "app/ui/CTyrnaApp.h"
#include "app/ui/kit/ColorRefQt.h"
#include "gauges/MultiBarLayout.h"
#include "gauges/PanelProperties.h"
#include "gauges/SeriesColors.h"
#include "gauges/SimpleGaugeLayout.h"
#include "gauges/ui/PanelDrawing.h"
#include "gauges/ui/VHistogram.h"
#include "gauges/ui/VMultiBar.h"
#include "gauges/ui/VScanGauge.h"
#include "gauges/ui/VSimpleGauge.h"
#include "generators/BoxLines.h"
#include "generators/SerialBoxStream.h"
#include "tests/support/CoolantDefinition.h"
#include "tests/support/PanelShots.h"
#include "tests/support/PanelTestHost.h"
#include "tests/support/TempWorkDir.h"
#include "tools/TireLayout.h"
#include "tools/TireLayoutFile.h"
#include "tools/TirePanelGeometry.h"
#include "tools/TireStatusText.h"
#include "tools/ui/VTirePanel.h"
#include "vehicle/VehicleGlobals.h"
#include "vehicle/catalog/VParameterList.h"
#include "vehicle/catalog/ValueFormat.h"
#include "vehicle/j1939/J1939Parser.h"
#include "vehicle/tires/TTireTable.h"

using namespace panelshots;

namespace {

// The three cases every test runs through, one data row each; rows pass them in the "state" column
// as plain ints.
enum State { kNever, kFresh, kStale };

// Gives each data row its name and labels failure messages.
const char* StateName(int state) { return state == kNever ? "never received" : state == kFresh ? "received" : "stale"; }

// Coolant, 0 to 250 °F, normal up to 200: 180 is in the green zone.
constexpr uint16_t kCoolant = coolant::kPid;
// Degrees Fahrenheit; Receive also passes its Celsius figure.
constexpr float kValue = 180.0f;

// Turns a palette or series ColorRef into a QRgb so it can be compared with pixels of a QImage.
QRgb Rgb(ColorRef cr) { return ColorRefToQColor(cr).rgb(); }

// The pixels of an area (within the image) that are not the background.
int Ink(const QImage& image, const QRect& area, QRgb back) {
  int n = 0;
  // Clips the area to the image first so a rectangle reaching past the panel never reads outside
  // pixels; an area wholly outside counts 0.
  const QRect in = area & image.rect();
  for (int y = in.top(); y <= in.bottom(); ++y)
    for (int x = in.left(); x <= in.right(); ++x) n += image.pixel(x, y) != back ? 1 : 0;
  return n;
}

// A panel of that size with only text drawn in a cell (font, alignment and colour as the panel
// draws it), the part of the cell inside the panel's border.
QImage TextInCell(QSize panel, const QRect& cell, const QFont& font, Qt::Alignment alignment, QRgb color, QRgb back,
                  const QString& text) {
  QImage image(panel, QImage::Format_RGB32);
  // Filled with the gauge background so only the text's pixels differ from it.
  image.fill(back);
  QPainter painter(&image);
  painter.setFont(font);
  painter.setPen(QColor(color));
  painter.drawText(cell, static_cast<int>(alignment), text);
  painter.end();
  // Cropped to the inside of the 1-pixel border, the same crop the tests take from the shot, so
  // Similar compares images of one size.
  return image.copy(cell & QRect(QPoint(1, 1), panel - QSize(2, 2)));
}

}  // namespace

// Each test places a panel on the host, draws it offscreen and checks its pixels for each of the
// three states.
class TestPanelsWithoutValues : public QObject {
  Q_OBJECT

private slots:
  void initTestCase() {
    // Both clocks read m_now, so a value goes stale when the test advances m_now rather than by
    // waiting; m_now keeps growing across rows, and each row sets its value at the current time.
    EnsureValueStore().SetClock([this] { return m_now; });
    g_pTireTable = new TTireTable;
    g_pTireTable->SetClock([this] { return static_cast<uint32_t>(m_now); });
    // The sink discards whatever the tire table sends.
    g_pTireTable->SetSink([](const uint8_t*, uint8_t) {});
  }
  void cleanupTestCase() { DeleteVehicleObjects(); }

  void init() {
    // A fresh work directory for each row, where TireLayoutFile::Save writes.
    m_dir = std::make_unique<TempWorkDir>();
    QVERIFY(m_host.Show());
    // Re-added for each row because cleanup removes every parameter.
    coolant::AddDefinition();
  }
  void cleanup() {
    m_host.Clear();
    g_parameterList.RemoveAll();
    // Clears the coolant value so the next row starts from never received.
    g_pJ1939Parser->Reset();
    // Replaced with a fresh table, wired to the same clock and sink, so tire readings from one row
    // never carry into the next.
    delete g_pTireTable;
    g_pTireTable = new TTireTable;
    g_pTireTable->SetClock([this] { return static_cast<uint32_t>(m_now); });
    g_pTireTable->SetSink([](const uint8_t*, uint8_t) {});
    m_dir.reset();
  }

  void TheGaugesShowADashAGreyLampAndNoBar_data() { States(); }
  void TheGaugesShowADashAGreyLampAndNoBar() {
    QFETCH(int, state);
    Receive(state);
    const VColorPalette& palette = EnsureDefaultPalette();
    const QRgb back = Rgb(palette.m_crGaugeBack);
    const QRgb green = Rgb(palette.m_crGreen);
    const QRect rect(0, 0, 206, 160);
    SimpleGaugeSettings s;
    s.m_wPid = kCoolant;
    s.m_bShowName = s.m_bShowUnit = false;
    s.m_bShowSpot = s.m_bShowValue = s.m_bShowGraph = true;

    // The scan gauge is handled through its VSimpleGauge base, so one loop checks both with the
    // same settings.
    auto* simple = new VSimpleGauge(PanelOrigin::New());
    auto* scan = new VScanGauge(PanelOrigin::New());
    // The scan gauge takes its PID from its scan list.
    scan->m_scan.m_pids = {kCoolant};
    for (VSimpleGauge* gauge : {simple, static_cast<VSimpleGauge*>(scan)}) {
      gauge->m_bConfigured = true;
      gauge->m_settings = s;
      m_host.Place(gauge, rect);
      const QImage shot = Shot(gauge);
      // The rows as the gauge lays them out for this height; lamp, bar and value row are all taken
      // from them.
      const auto rows = SimpleGaugeLayout::ComputeRows(s, 0, rect.height());
      const PanelRect lamp = SimpleGaugeLayout::LampRect(0, rows);
      // The lamp's colour is sampled at its centre.
      const QRgb lampColor = shot.pixel((lamp.left + lamp.right) / 2, (lamp.top + lamp.bottom) / 2);
      // The bar runs from the value row's bottom to the gauge's bottom, inside the border at left
      // and right.
      const QRect bar(1, rows.nValueBottom, rect.width() - 2, rows.nBottom - rows.nValueBottom - 1);
      const QRect valueRow(0, rows.nNameBottom, rect.width(), rows.nValueBottom - rows.nNameBottom);
      const QImage shown = shot.copy(valueRow & QRect(1, 1, rect.width() - 2, rect.height() - 2));
      const auto drawn = [&](const QString& text) {
        return TextInCell(rect.size(), valueRow, PanelDrawing::Font(SimpleGaugeLayout::FontHeight(valueRow.height())),
                          PanelDrawing::TopAligned(SimpleGaugeLayout::Alignment(s.m_nFormat)), Rgb(palette.m_crData),
                          back, text);
      };
      // The shown row is checked against both renderings; one must match and the other must not,
      // so a blank or garbled row fails both ways.
      const bool dash = Similar(shown, drawn(QString::fromLatin1(kNoValueText)));
      const bool number = Similar(shown, drawn(QStringLiteral("180")));
      const QString what = QString::fromLatin1(gauge == simple ? "simple gauge" : "scan gauge");
      if (state == kFresh) {
        QVERIFY2(number && !dash, qPrintable(what));
        QCOMPARE(lampColor, green);
        QVERIFY2(CountColor(shot, bar, green) > 0, qPrintable(what));
      } else {
        QVERIFY2(dash && !number, qPrintable(what));
        // Never received and stale both show the no-value lamp.
        QCOMPARE(lampColor, Rgb(SimpleGaugeLayout::kNoValueLamp));
        QVERIFY2(CountColor(shot, bar, green) == 0, qPrintable(what));
      }
    }
  }

  void TheMultibarShowsADashAndNoBar_data() { States(); }
  void TheMultibarShowsADashAndNoBar() {
    QFETCH(int, state);
    Receive(state);
    const VColorPalette& palette = EnsureDefaultPalette();
    const QRgb back = Rgb(palette.m_crGaugeBack);
    auto* bars = new VMultiBar(PanelOrigin::New());
    bars->m_bConfigured = true;
    bars->m_settings.m_pids = {kCoolant};
    bars->m_settings.m_bShowName = bars->m_settings.m_bShowUnit = false;
    bars->m_settings.m_bShowValue = true;
    const QRect rect(0, 0, 120, 240);
    m_host.Place(bars, rect);
    const QImage shot = Shot(bars);
    const auto g =
        MultiBarLayout::Compute(bars->m_settings, PanelDrawing::ToPanelRect(QRect(QPoint(0, 0), rect.size())), 1);
    // Inset one pixel at top and bottom as well as at the border, so only the bar's inside is
    // counted.
    const QRect barArea(1, g.bars.nTop + 1, rect.width() - 2, g.bars.nBottom - g.bars.nTop - 2);
    // Series 0's light colour fills the bar; only a fresh value draws it.
    const int light = CountColor(shot, barArea, Rgb(SeriesColors::Light(0)));
    QCOMPARE(light > 0, state == kFresh);
    // The value row holds the value, or the dash.
    const QRect cell = PanelDrawing::ToQRect(MultiBarLayout::Cell(g, PanelDrawing::ToPanelRect(rect), 0, g.value));
    const QString expected = state == kFresh ? QStringLiteral("180") : QString::fromLatin1(kNoValueText);
    const QImage drawn =
        TextInCell(rect.size(), cell, PanelDrawing::Font(MultiBarLayout::FontHeight(g.nRowHeight), QFont::Normal),
                   PanelDrawing::TopAligned(PanelProperties::AlignmentToIndex(bars->m_settings.m_nFontFormat)),
                   Rgb(palette.m_crCaptions), back, expected);
    // Something must be drawn in the cell, so an empty cell cannot pass.
    QVERIFY(Ink(shot, cell, back) > 0);
    QVERIFY2(Similar(shot.copy(cell & QRect(1, 1, rect.width() - 2, rect.height() - 2)), drawn), StateName(state));
  }

  void TheHistogramLeavesAGap_data() { States(); }
  void TheHistogramLeavesAGap() {
    QFETCH(int, state);
    Receive(state);
    auto* chart = new VHistogram(PanelOrigin::New());
    chart->m_bConfigured = true;
    chart->m_settings.m_pids = {kCoolant};
    // Without the host's timer the test drives OnTimer itself, so the number of samples is exact.
    m_host.PlaceWithoutTimer(chart, QRect(0, 0, 120, 120));
    // One sample (the default rate samples every second tick).
    for (unsigned i = 0; i <= chart->m_settings.m_nScanRate; ++i) chart->OnTimer();
    const QRgb strong = ColorRefToQColor(SeriesColors::Strong(0)).rgb();
    int dots = 0;
    // Only the newest column of the history is read: a fresh value leaves exactly one
    // strong-coloured dot there, otherwise none, which is the gap.
    for (int y = 0; y < HistogramHistory::kSize; ++y)
      dots += ColorRefToQColor(chart->m_history.Pixel(HistogramHistory::kSize - 1, y)).rgb() == strong ? 1 : 0;
    QCOMPARE(dots, state == kFresh ? 1 : 0);
  }

  void TheTirePanelShowsNoPressureAndNoReport_data() { States(); }
  void TheTirePanelShowsNoPressureAndNoReport() {
    QFETCH(int, state);
    // One sensor, slot 0, at the left front outer position.
    std::array<uint8_t, TireLayout::kSpots> values;
    // Every spot empty except spot 0, which holds sensor slot 0.
    values.fill(TireLayout::kEmptyCellValue);
    values[0] = 0;
    QVERIFY(TireLayoutFile::Save(values));
    if (state != kNever) {
      // Wraps the bytes as a serial box message and sets the table's monitor MID to the message's
      // first byte before handing it over.
      const auto feed = [](const std::vector<uint8_t>& midAndData) {
        const std::vector<uint8_t> message = SerialBoxStream::Message(midAndData);
        g_pTireTable->m_byMonitorMid = message.at(0);
        g_pTireTable->ProcessPacket(static_cast<int>(message.size()) + 5, message.data());
      };
      // A status report first, then the slot's pressure reading.
      feed(BoxLines::TireStatusPairs(166, {{18, 0x02}}));
      feed(BoxLines::TireSlotBytes(166, 211, {175}));  // 105 psi
      // One millisecond past the reading's stale time.
      if (state == kStale) m_now += TTireTable::kReadingStaleMs + 1;
    }
    auto* panel = new VTirePanel(PanelOrigin::New());
    panel->m_bConfigured = true;
    // One axle: a low, wide panel leaves room for the pressure beside the disc.
    m_host.Place(panel, QRect(0, 0, 400, 50));
    const TirePanelSettings& s = panel->m_settings;
    // Cells computed from the panel's own settings; exactly one cell means the one-sensor layout
    // yields one tire.
    const auto cells = TirePanelGeometry::Cells(panel->width(), panel->height(), panel->RowsUsed(), panel->Layout(),
                                                s.m_bShowIcon, s.m_bShowValue, s.m_bDetachTowed);
    QCOMPARE(cells.size(), size_t{1});
    const QImage shot = Shot(panel);
    const QRgb back = Rgb(EnsureDefaultPalette().m_crGaugeBack);
    // The pressure's box inside the panel's border, clear of the disc's outline.
    const QRect text = PanelDrawing::ToQRect(cells.front().text).adjusted(1, 0, 0, 0) &
                       QRect(1, 1, panel->width() - 2, panel->height() - 2);
    const QRect disc = PanelDrawing::ToQRect(cells.front().disc);
    // The disc's colour is sampled at its centre.
    const QRgb discColor = shot.pixel(disc.center());
    // Pressure text is drawn only while the reading is fresh.
    QCOMPARE(Ink(shot, text, back) > 0, state == kFresh);
    // The expected disc status: never → unassigned, fresh → OK, stale → no report.
    const uint8_t status = state == kNever   ? TireSensorRecord::kUnassigned
                           : state == kFresh ? TireSensorRecord::kOk
                                             : TireSensorRecord::kNoReport;
    QCOMPARE(discColor, Rgb(ColorRef(TireStatusText::StatusColor(status))));
  }

private:
  // The three data rows shared by every test, named by StateName.
  static void States() {
    QTest::addColumn<int>("state");
    for (const int state : {kNever, kFresh, kStale}) QTest::newRow(StateName(state)) << state;
  }

  // The coolant never received, received now, or received and then not for longer than its stale
  // time.
  void Receive(int state) {
    if (state == kNever) return;
    // Sets the value now, giving its Celsius figure, (180 − 32) / 1.8 ≈ 82.2, beside kValue
    // itself.
    g_pJ1939Parser->SetValue(kCoolant, 0, (kValue - 32.0f) / 1.8f, kValue);
    // One millisecond past the parser's stale time, so the value is stale when the panel draws.
    if (state == kStale) m_now += J1939Parser::kStaleMs + 1;
  }

  // The tests' shared clock in milliseconds, starting at 1000; the tire table reads it cast to
  // uint32_t.
  int64_t m_now = 1000;
  std::unique_ptr<TempWorkDir> m_dir;
  PanelTestHost m_host;
};

int main(int argc, char** argv) {
  // The application object is built before the test runs, and lives until qExec returns.
  CTyrnaApp app(argc, argv);
  TestPanelsWithoutValues test;
  return QTest::qExec(&test, argc, argv);
}

#include "tst_PanelsWithoutValues.moc"
