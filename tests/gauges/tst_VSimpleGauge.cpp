// The simple gauge on a view, drawn into images on the offscreen platform: its rows, the lamp's
// colour at its centre, the bar's zones at their pixels, metric display with the lamp on the
// English value, the special texts, hostile formats, a parameter without a definition, the timer
// that repaints only on a change, the screen-file elements through the panel factory, and the
// properties dialog answered as a user would.

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QtTest>
#include <functional>
#include <memory>
#include <string>
#include <tinyxml2.h>
#include <vector>

#include "app/ShellGlobals.h"
#include "app/VColorPalette.h"
#include "app/ui/VPanelFactory.h"
#include "app/ui/kit/ColorRefQt.h"
#include "app/ui/kit/VColorChooser.h"
#include "app/ui/kit/VParameterListBox.h"
#include "gauges/SimpleGaugeLayout.h"
#include "gauges/ui/VAlignmentRadios.h"
#include "gauges/ui/VSimpleGauge.h"
#include "gauges/ui/VSimpleGaugeDlg.h"
#include "tests/support/PaintCounting.h"
#include "tests/support/PanelShots.h"
#include "tests/support/PanelTestDialogs.h"
#include "tests/support/PanelTestHost.h"
#include "tests/support/StillValueStore.h"
#include "vehicle/VehicleGlobals.h"
#include "vehicle/catalog/VParameterList.h"
#include "vehicle/j1939/J1939Parser.h"

using namespace panelshots;

namespace {

// The default palette's colours.
const QRgb kBack = qRgb(40, 40, 40);
const QRgb kRed = qRgb(255, 0, 0);
const QRgb kYellow = qRgb(255, 255, 0);
const QRgb kGreen = qRgb(0, 191, 0);
const QRgb kBlue = qRgb(0, 0, 205);
const QRgb kBlack = qRgb(0, 0, 0);
const QRgb kCaptions = qRgb(255, 169, 83);
const QRgb kData = qRgb(255, 128, 0);

// Gauges of 206 x 160: name row 0-39, value row 40-119, graph row 120-159; the bar's inner area
// runs over columns 3-202 and rows 123-156.
const QRect kGaugeRect(0, 0, 206, 160);

struct Limits {
  float fMin, fMax, fLowRed, fLowYellow, fHighYellow, fHighRed;
};
// Every limit inside 0 .. 100: a limit L sits at column 3 + 2 L of the bar.
constexpr Limits kInside{0, 100, 10, 20, 70, 90};

VParameter& AddDefinition(uint16_t pid, const std::string& name, Limits l, const std::string& format = "%.1f") {
  auto p = std::make_unique<VParameter>();
  p->m_wPid = pid;
  p->m_strName = name;
  p->m_strAbbreviation = name.substr(0, 4);
  p->m_fGaugeMin = l.fMin;
  p->m_fGaugeMax = l.fMax;
  p->m_fLowRed = l.fLowRed;
  p->m_fLowYellow = l.fLowYellow;
  p->m_fHighYellow = l.fHighYellow;
  p->m_fHighRed = l.fHighRed;
  p->m_strFormat = format;
  return *g_parameterList.AddTail(std::move(p));
}

void Store(uint16_t pid, float english, float metric) { g_pJ1939Parser->SetValue(pid, 0, metric, english); }
void Store(uint16_t pid, float english) { Store(pid, english, english); }

SimpleGaugeSettings Settings(uint16_t pid) {
  SimpleGaugeSettings s;
  s.m_wPid = pid;
  return s;
}

using CountingGauge = PaintCounting<VSimpleGauge>;

// The gauge's timer ticks, then Qt handles what they posted (no timer runs meanwhile): the paints
// that followed, or -1 when a tick painted by itself.
int PaintsAfterTicks(CountingGauge* pGauge, int nTicks) {
  pGauge->m_nPaints = 0;
  for (int i = 0; i < nTicks; ++i) pGauge->OnTimer();
  if (pGauge->m_nPaints != 0) return -1;
  QCoreApplication::sendPostedEvents();
  return pGauge->m_nPaints;
}

// The widget as its window shows it on the screen (the window's backing store), not drawn anew.
QImage OnScreen(QWidget* pWidget) {
  const QPoint at = pWidget->mapTo(pWidget->window(), QPoint(0, 0));
  return pWidget->screen()
      ->grabWindow(pWidget->window()->winId(), at.x(), at.y(), pWidget->width(), pWidget->height())
      .toImage()
      .convertToFormat(QImage::Format_RGB32);
}

// The pixels of one colour inside a band of rows (the panel's 1-pixel border left out).
int CountColor(const QImage& image, int nTop, int nBottom, QRgb color) {
  int n = 0;
  for (int y = std::max(nTop, 1); y < std::min(nBottom, image.height() - 1); ++y)
    for (int x = 1; x < image.width() - 1; ++x) n += image.pixel(x, y) == color ? 1 : 0;
  return n;
}

// The gauges' font for a row of this height.
QFont RowFont(int nHeight) {
  QFont font(QStringLiteral("Arial"));
  font.setPixelSize(nHeight);
  font.setWeight(QFont::Black);
  return font;
}

}  // namespace

class TestSimpleGauge : public QObject {
  Q_OBJECT

private slots:
  void initTestCase() { EnsureStillValueStore(); }
  void cleanupTestCase() { DeleteValueStore(); }

  void init() {
    QVERIFY(m_host.Show());
    m_dialogs.Start();
  }
  void cleanup() {
    m_dialogs.Stop();
    m_host.Clear();
    g_parameterList.RemoveAll();
    g_pJ1939Parser->Reset();
    g_bUseBlue = false;
    g_byPid85Text = kCruiseNoData;
  }

  // The lamp at the centre of its square, from the English value by the definition's limits.
  void TheLampShowsTheZoneOfTheValue_data() {
    QTest::addColumn<float>("value");
    QTest::addColumn<bool>("useBlue");
    QTest::addColumn<QRgb>("color");
    QTest::newRow("below Low-Red") << 5.0f << false << kRed;
    QTest::newRow("between Low-Red and Low-Yellow") << 15.0f << false << kYellow;
    QTest::newRow("between High-Yellow and High-Red") << 80.0f << false << kYellow;
    QTest::newRow("exactly High-Red") << 90.0f << false << kRed;
    QTest::newRow("normal") << 50.0f << false << kGreen;
    QTest::newRow("normal with Use-Blue") << 50.0f << true << kBlue;
  }
  void TheLampShowsTheZoneOfTheValue() {
    QFETCH(float, value);
    QFETCH(bool, useBlue);
    QFETCH(QRgb, color);
    AddDefinition(110, "Coolant", kInside);
    Store(110, value);
    g_bUseBlue = useBlue;
    SimpleGaugeSettings s = Settings(110);
    s.m_bShowSpot = true;
    VSimpleGauge* gauge = Make(s);
    const QImage image = Shot(gauge);
    QCOMPARE(image.pixel(20, 20), color);
    // Outside the circle, in its square.
    QCOMPARE(image.pixel(2, 2), kBack);
  }

  // Above Gauge-Max the zones fill the bar exactly to its inner right edge, each zone starting at
  // the column of its lower limit.
  void TheBarsZonesStandAtTheirColumns() {
    AddDefinition(110, "Coolant", kInside);
    Store(110, 250.0f);
    VSimpleGauge* gauge = Make(Settings(110));
    QImage image = Shot(gauge);
    const struct {
      int x;
      QRgb color;
    } columns[] = {{2, kBlack},   {3, kRed},      {22, kRed},     {23, kYellow}, {42, kYellow}, {43, kGreen},
                   {142, kGreen}, {143, kYellow}, {182, kYellow}, {183, kRed},   {202, kRed},   {203, kBlack}};
    for (const auto& c : columns) QCOMPARE(image.pixel(c.x, 140), c.color);
    // The black field's border above and below the bar.
    QCOMPARE(image.pixel(100, 122), kBlack);
    QCOMPARE(image.pixel(100, 123), kGreen);
    QCOMPARE(image.pixel(100, 156), kGreen);
    QCOMPARE(image.pixel(100, 157), kBlack);
    QCOMPARE(image.pixel(100, 119), kBack);

    // In the normal zone the bar ends at the value: 50 is column 103; Use-Blue draws it blue.
    Store(110, 50.0f);
    g_bUseBlue = true;
    image = Shot(gauge);
    QCOMPARE(image.pixel(102, 140), kBlue);
    QCOMPARE(image.pixel(103, 140), kBlack);
    QCOMPARE(image.pixel(22, 140), kRed);
  }

  // A range that does not run upwards shows only the black field, whatever the value.
  void AnEmptyRangeShowsOnlyTheBlackField() {
    AddDefinition(110, "Coolant", {50, 50, 10, 20, 70, 90});
    Store(110, 80.0f);
    const QImage image = Shot(Make(Settings(110)));
    for (int x = 1; x < 205; ++x) QCOMPARE(image.pixel(x, 140), kBlack);
  }

  // Metric display shows the metric value; the lamp still compares the English one, since the
  // limits are English: 60 mph is in the yellow zone, 96.6 km/h would be red.
  void MetricDisplayKeepsTheLampOnTheEnglishValue() {
    // Names without descenders, which would reach into the value row.
    AddDefinition(84, "SPEED", {0, 90, 0, 0, 55, 70});
    AddDefinition(110, "SAME", {0, 90, 0, 0, 55, 70});
    Store(84, 60.0f, 96.56f);
    Store(110, 96.56f);
    SimpleGaugeSettings metric = Settings(84);
    metric.m_bShowSpot = true;
    metric.m_bShowUnit = false;
    metric.m_bShowInMetric = true;
    SimpleGaugeSettings english = Settings(110);
    english.m_bShowSpot = true;
    english.m_bShowUnit = false;
    const QImage shown = Shot(Make(metric));
    const QImage reference = Shot(Make(english, kGaugeRect.translated(0, 200)));
    QCOMPARE(shown.pixel(20, 20), kYellow);
    QCOMPARE(reference.pixel(20, 20), kRed);
    const QRect valueRow(1, 40, 204, 80);
    QVERIFY(CountColor(shown, 40, 120, kData) > 0);
    QVERIFY(Similar(shown.copy(valueRow), reference.copy(valueRow)));
    // The bar works in English units too: 60 of 90.
    QCOMPARE(shown.pixel(3 + 200 * 60 / 90 - 1, 140), kYellow);
    QCOMPARE(shown.pixel(3 + 200 * 60 / 90 + 1, 140), kBlack);
  }

  // A new gauge: name a quarter, value a half, graph the last quarter, no lamp.
  void ANewGaugesRows() {
    AddDefinition(84, "Road Speed", {0, 90, 0, 0, 55, 70});
    auto* gauge = new VSimpleGauge(PanelOrigin::New());
    gauge->m_bConfigured = true;
    QCOMPARE(gauge->m_settings, SimpleGaugeSettings{});
    QCOMPARE(gauge->m_settings.m_wPid, uint16_t{84});
    const QImage image = Shot(Place(gauge, kGaugeRect));
    // The name's descenders may reach below its row; nothing of it reaches the value's digits.
    QVERIFY(CountColor(image, 0, 40, kCaptions) > 0);
    QCOMPARE(CountColor(image, 60, 160, kCaptions), 0);
    QVERIFY(CountColor(image, 40, 120, kData) > 0);
    QCOMPARE(CountColor(image, 0, 40, kData) + CountColor(image, 120, 160, kData), 0);
    QCOMPARE(CountColor(image, 120, 160, kBlack), 204 * 39);  // a value of 0: only the black field
    QCOMPARE(gauge->m_font.pixelSize(), 80);
  }

  // Only the value: two rows' worth, one value row over the whole height, its font as high.
  void AValueOnlyGaugeFillsItsHeight() {
    AddDefinition(84, "Road Speed", {0, 90, 0, 0, 55, 70});
    Store(84, 88.0f);
    SimpleGaugeSettings s = Settings(84);
    s.m_bShowName = s.m_bShowUnit = s.m_bShowGraph = false;
    VSimpleGauge* gauge = Make(s, QRect(0, 0, 206, 90));
    const QImage image = Shot(gauge);
    QCOMPARE(gauge->m_font.pixelSize(), 90);
    QVERIFY(CountColor(image, 45, 90, kData) > 0);
    QCOMPARE(CountColor(image, 0, 90, kCaptions), 0);
    QCOMPARE(CountColor(image, 0, 90, kBlack), 0);
  }

  // The retarder statuses and cruise status draw their texts, as the text drawn in the gauge's
  // font and colour would look.
  void SpecialTextsAreDrawn_data() {
    QTest::addColumn<int>("pid");
    QTest::addColumn<float>("value");
    QTest::addColumn<int>("cruise");
    QTest::addColumn<QString>("text");
    QTest::newRow("retarder off") << 121 << 0.0f << 0 << "Off";
    QTest::newRow("retarder on") << 121 << 1.0f << 0 << "On";
    QTest::newRow("retarder error") << 47 << 2.0f << 0 << "Error";
    QTest::newRow("cruise set") << 85 << 1.0f << int(kCruiseSet) << "Set";
    QTest::newRow("cruise no data") << 85 << 1.0f << int(kCruiseNoData) << "No Data";
  }
  void SpecialTextsAreDrawn() {
    QFETCH(int, pid);
    QFETCH(float, value);
    QFETCH(int, cruise);
    QFETCH(QString, text);
    const auto wPid = static_cast<uint16_t>(pid);
    AddDefinition(wPid, "Status", kInside);
    Store(wPid, value);
    g_byPid85Text = static_cast<uint8_t>(cruise);
    if (wPid == SimpleGaugeLayout::kCruisePid) g_pJ1939Parser->NoteCruiseReceived();
    SimpleGaugeSettings s = Settings(wPid);
    s.m_bShowName = s.m_bShowUnit = s.m_bShowGraph = false;
    const QImage shown = Shot(Make(s, QRect(0, 0, 206, 60)));

    QImage expected(206, 60, QImage::Format_RGB32);
    expected.fill(kBack);
    QPainter painter(&expected);
    painter.setFont(RowFont(60));
    painter.setPen(QColor(kData));
    painter.drawText(QRect(0, 0, 206, 60), Qt::AlignLeft | Qt::AlignTop, text);
    painter.end();
    const QRect inside(1, 1, 204, 58);
    QVERIFY(CountColor(shown, 0, 60, kData) > 0);
    QVERIFY(Similar(shown.copy(inside), expected.copy(inside)));
  }

  // A Format that is not one floating conversion shows with "%.1f" and never reaches printf.
  void HostileFormatsShowWithTheFallback() {
    const char* formats[] = {"%s%n", "%d", "%9999f", "%n%n%n%n"};
    AddDefinition(84, "Reference", kInside, "%.1f");
    Store(84, 42.25f);
    const QRect valueRow(1, 40, 204, 80);
    const QImage reference = Shot(Make(Settings(84))).copy(valueRow);
    QVERIFY(CountColor(reference, 0, 80, kData) > 0);
    for (const char* format : formats) {
      g_parameterList.GetHead()->m_strFormat = format;
      QVERIFY2(Similar(Shot(Gauge(0)).copy(valueRow), reference), format);
    }
  }

  // A parameter without a definition (deleted from the catalogue): the background only, and its
  // ticks paint nothing.
  void AGaugeWithoutADefinitionDrawsItsBackground() {
    AddDefinition(84, "Road Speed", kInside);
    auto* gauge = new CountingGauge;
    gauge->m_settings = Settings(84);
    gauge->m_settings.m_bShowSpot = true;
    Place(gauge, kGaugeRect, false);
    QTRY_VERIFY(gauge->m_nPaints > 0);
    g_parameterList.RemoveAll();
    QImage image = Shot(gauge);
    QCOMPARE(CountColor(image, 0, 160, kBack), 204 * 158);
    Store(84, 33.0f);
    QCOMPARE(PaintsAfterTicks(gauge, 1), 0);
    // Back in the catalogue, the next tick shows it.
    AddDefinition(84, "Road Speed", kInside);
    QCOMPARE(PaintsAfterTicks(gauge, 1), 1);
  }

  // A tick asks for a paint when the English value changed, and only then; cruise status on
  // every tick, since its text changes while its number does not. The paint comes when Qt next
  // handles what was posted: one for any number of asks before it.
  void TheTimerAsksForAPaintOnlyOnAChange() {
    AddDefinition(84, "Road Speed", kInside);
    AddDefinition(85, "Cruise Status", kInside);
    Store(84, 10.0f);
    auto* gauge = new CountingGauge;
    gauge->m_settings = Settings(84);
    Place(gauge, kGaugeRect, false);
    QTRY_VERIFY(gauge->m_nPaints > 0);
    QCoreApplication::processEvents();
    QCOMPARE(PaintsAfterTicks(gauge, 2), 0);
    Store(84, 20.0f);
    QCOMPARE(PaintsAfterTicks(gauge, 3), 1);
    QCOMPARE(PaintsAfterTicks(gauge, 1), 0);

    // Cruise status: its text changes while its number does not; the new text shows.
    gauge->m_settings = Settings(85);
    gauge->m_settings.m_bShowUnit = false;
    Store(85, 1.0f);
    g_pJ1939Parser->NoteCruiseReceived();
    g_byPid85Text = kCruiseOff;
    QCOMPARE(PaintsAfterTicks(gauge, 1), 1);
    const QImage off = OnScreen(gauge);
    QCOMPARE(PaintsAfterTicks(gauge, 2), 0);
    g_byPid85Text = kCruiseSet;
    QCOMPARE(PaintsAfterTicks(gauge, 1), 1);
    QVERIFY(OnScreen(gauge) != off);
  }

  // The timer runs from the gauge's creation on the view until the Delete key.
  void TheTimerRunsUntilTheDeleteKey() {
    AddDefinition(84, "Road Speed", kInside);
    auto* gauge = new CountingGauge;
    QVERIFY(!gauge->IsTimerRunning());
    Place(gauge, kGaugeRect);
    QVERIFY(gauge->IsTimerRunning());
    // Its own ticks repaint a changed value.
    QTRY_VERIFY(gauge->m_nPaints > 0);
    const int before = gauge->m_nPaints;
    Store(84, 77.0f);
    QTRY_VERIFY_WITH_TIMEOUT(gauge->m_nPaints > before, 5000);
    QTest::keyRelease(gauge, Qt::Key_Delete);
    QVERIFY(!gauge->IsTimerRunning());
  }

  // Read from a screen file through the panel factory and saved again: the ten elements in order
  // after the shared ones, each as it was.
  void TheScreenFileElementsRoundTrip() {
    const char* text =
        "<Root><Screen-Elements><Panel Number=\"3\"><ID>1</ID>"
        "<Rect-Cord Top-Left:X=\"16\" Top-Left:Y=\"24\" Bottom-Right:X=\"216\" Bottom-Right:Y=\"144\"/>"
        "<BackGround-Color Red=\"40\" Green=\"40\" Blue=\"40\"/><Base-Color Red=\"255\" Green=\"255\" Blue=\"255\"/>"
        "<Explicit-Color Red=\"1\" Green=\"2\" Blue=\"3\"/>"
        "<PID>190</PID><Show-Spot>1</Show-Spot><Show-Name>0</Show-Name><Show-Value>1</Show-Value>"
        "<Show-Unit>0</Show-Unit><Show-Graph>1</Show-Graph><Show-Abbreviation>1</Show-Abbreviation>"
        "<Show-In-Metric>1</Show-In-Metric><Use-Static-Color>1</Use-Static-Color><Format>2</Format>"
        "</Panel></Screen-Elements></Root>";
    tinyxml2::XMLDocument doc;
    QCOMPARE(doc.Parse(text), tinyxml2::XML_SUCCESS);
    const tinyxml2::XMLElement* element = doc.RootElement()->FirstChildElement("Screen-Elements")->FirstChildElement();
    std::unique_ptr<VPanel> panel = VPanelFactory::Create('1', PanelOrigin::FromScreen(element));
    auto* gauge = dynamic_cast<VSimpleGauge*>(panel.get());
    QVERIFY(gauge);
    QCOMPARE(gauge->m_cType, '1');
    QCOMPARE(gauge->m_settings.m_wPid, uint16_t{190});
    QVERIFY(gauge->m_settings.m_bShowInMetric);
    QVERIFY(gauge->m_bConfigured);

    tinyxml2::XMLDocument out;
    tinyxml2::XMLElement* saved = out.NewElement("Panel");
    out.InsertEndChild(saved);
    QCOMPARE(gauge->SaveToXML(out, saved), 1);
    const tinyxml2::XMLElement* original = doc.RootElement()->FirstChildElement()->FirstChildElement("Panel");
    const tinyxml2::XMLElement* a = original->FirstChildElement();
    const tinyxml2::XMLElement* b = saved->FirstChildElement();
    for (; a && b; a = a->NextSiblingElement(), b = b->NextSiblingElement()) {
      QCOMPARE(QString(b->Name()), QString(a->Name()));
      QCOMPARE(QString(b->GetText()), QString(a->GetText()));
      for (const char* attribute : {"Top-Left:X", "Bottom-Right:Y", "Red", "Blue"})
        QCOMPARE(QString(b->Attribute(attribute)), QString(a->Attribute(attribute)));
    }
    QVERIFY(!a && !b);
  }

  // Paste Gauge: everything but whether the properties were opened.
  void CopyFromTakesTheSettings() {
    VSimpleGauge from(PanelOrigin::New());
    from.m_settings = Settings(190);
    from.m_settings.m_bShowSpot = true;
    from.m_settings.m_nFormat = 1;
    from.m_crExplicit = ColorRef(0x123456);
    from.m_rect = {8, 8, 208, 168};
    from.m_bConfigured = true;
    VSimpleGauge to(PanelOrigin::New());
    to.CopyFrom(from);
    QCOMPARE(to.m_settings, from.m_settings);
    QCOMPARE(to.m_crExplicit, ColorRef(0x123456));
    QCOMPARE(to.m_rect, from.m_rect);
    QVERIFY(!to.m_bConfigured);
  }

  // The properties dialog shows the gauge's settings; the user picks another parameter, centres
  // the text, switches to metric units, chooses a colour of its own; OK writes all of it back.
  void ThePropertiesDialogChangesTheGauge() {
    AddDefinition(84, "Road Speed", kInside);
    AddDefinition(190, "Engine Speed", kInside);
    AddDefinition(110, "Coolant", kInside);
    VSimpleGauge* gauge = Make(Settings(84));
    g_bScreenModified = false;
    int dialogs = 0;
    QStringList checked;
    QString title, selected, alignmentBox;
    ColorRef swatch;
    m_dialogs.m_answer = [&](QDialog& dialog) {
      if (PanelTestDialogs::PickColor(dialog, QColor(0, 0, 255))) return int(QDialog::Accepted);
      auto* dlg = qobject_cast<VSimpleGaugeDlg*>(&dialog);
      if (!dlg) return int(QDialog::Rejected);
      ++dialogs;
      title = dlg->windowTitle();
      for (QCheckBox* check : dlg->findChildren<QCheckBox*>())
        if (check->isChecked()) checked << check->text();
      selected = dlg->ParameterList()->selectedItems().value(0) ? dlg->ParameterList()->selectedItems()[0]->text() : "";
      alignmentBox = dlg->findChild<QGroupBox*>()->title();
      swatch = dlg->ColorChooser()->Color();
      if (!dlg->AlignmentRadios()->Button(0)->isChecked()) return int(QDialog::Rejected);

      dlg->show();
      if (!QTest::qWaitForWindowExposed(dlg)) return int(QDialog::Rejected);
      QListWidgetItem* item = dlg->ParameterList()->ItemNamed("Engine Speed");
      QTest::mouseClick(dlg->ParameterList()->viewport(), Qt::LeftButton, {},
                        dlg->ParameterList()->visualItemRect(item).center());
      dlg->AlignmentRadios()->Button(1)->click();
      CheckNamed(*dlg, "Show In Metric")->click();
      CheckNamed(*dlg, "Show Warning Lamp")->click();
      CheckNamed(*dlg, "Show Graph")->click();
      dlg->ColorChooser()->ChangeButton()->click();
      dlg->ColorChooser()->UniqueCheck()->click();
      return int(QDialog::Accepted);
    };
    gauge->OnRButtonUp(0, QPoint(-1, -1));
    QCOMPARE(dialogs, 1);
    QCOMPARE(title, QStringLiteral("Simple Gauge Properties"));
    QCOMPARE(alignmentBox, QStringLiteral("Text Alignment"));
    QCOMPARE(selected, QStringLiteral("Road Speed"));
    checked.sort();
    QCOMPARE(checked, (QStringList{"Show Gauge Name", "Show Graph", "Show Unit", "Show Value"}));
    QCOMPARE(swatch, ColorRef(0xFFFFFF));

    SimpleGaugeSettings expected = Settings(190);
    expected.m_nFormat = 1;
    expected.m_bShowInMetric = true;
    expected.m_bShowSpot = true;
    expected.m_bShowGraph = false;
    expected.m_bUseStaticColor = true;
    QCOMPARE(gauge->m_settings, expected);
    QCOMPARE(gauge->m_crExplicit, ColorRef(0xFF0000));
    QVERIFY(g_bScreenModified);
    QCOMPARE(m_host->focusWidget(), gauge);
    // Painted on its own colour now, and saved so.
    QCOMPARE(Shot(gauge).pixel(100, 150), qRgb(0, 0, 255));
    tinyxml2::XMLDocument doc;
    tinyxml2::XMLElement* panel = doc.NewElement("Panel");
    doc.InsertEndChild(panel);
    gauge->SaveToXML(doc, panel);
    QCOMPARE(QString(panel->FirstChildElement("PID")->GetText()), QStringLiteral("190"));
    QCOMPARE(QString(panel->FirstChildElement("Format")->GetText()), QStringLiteral("1"));
    QCOMPARE(QString(panel->FirstChildElement("Show-In-Metric")->GetText()), QStringLiteral("1"));
    QCOMPARE(QString(panel->FirstChildElement("Use-Static-Color")->GetText()), QStringLiteral("1"));
    QCOMPARE(panel->FirstChildElement("Explicit-Color")->IntAttribute("Blue"), 255);

    // A double click opens the same dialog.
    m_dialogs.m_answer = [&](QDialog& dialog) {
      if (qobject_cast<VSimpleGaugeDlg*>(&dialog)) ++dialogs;
      return int(QDialog::Rejected);
    };
    QTest::mouseDClick(gauge, Qt::LeftButton, {}, QPoint(100, 80));
    QCOMPARE(dialogs, 2);
  }

  // A new gauge opens its properties at its first focus; Cancel keeps a new gauge's settings.
  void ANewGaugeOpensItsPropertiesAtItsFirstFocus() {
    AddDefinition(84, "Road Speed", kInside);
    m_host->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_host.get()));
    int dialogs = 0;
    m_dialogs.m_answer = [&](QDialog& dialog) {
      if (qobject_cast<VSimpleGaugeDlg*>(&dialog)) ++dialogs;
      return int(QDialog::Rejected);
    };
    auto* gauge = new VSimpleGauge(PanelOrigin::New());
    Place(gauge, kGaugeRect);
    gauge->setFocus(Qt::OtherFocusReason);
    QTRY_COMPARE(dialogs, 1);
    QCOMPARE(gauge->m_settings, SimpleGaugeSettings{});
    m_host->setFocus();
    gauge->setFocus(Qt::OtherFocusReason);
    QTest::qWait(50);
    QCOMPARE(dialogs, 1);
  }

  // Cancel changes nothing; a colour chosen in the dialog has marked the screen modified all the
  // same.
  void CancelChangesNothingButTheColourChoiceMarksTheScreen() {
    AddDefinition(84, "Road Speed", kInside);
    AddDefinition(190, "Engine Speed", kInside);
    VSimpleGauge* gauge = Make(Settings(84));
    const SimpleGaugeSettings before = gauge->m_settings;
    g_bScreenModified = false;
    m_dialogs.m_answer = [&](QDialog& dialog) {
      if (PanelTestDialogs::PickColor(dialog, QColor(0, 255, 0))) return int(QDialog::Accepted);
      auto* dlg = qobject_cast<VSimpleGaugeDlg*>(&dialog);
      dlg->ParameterList()->ItemNamed("Engine Speed")->setSelected(true);
      CheckNamed(*dlg, "Use Abbreviation")->click();
      dlg->ColorChooser()->ChangeButton()->click();
      return int(QDialog::Rejected);
    };
    gauge->OnRButtonUp(0, QPoint(-1, -1));
    QCOMPARE(gauge->m_settings, before);
    QCOMPARE(gauge->m_crExplicit, ColorRef(0xFFFFFF));
    QVERIFY(g_bScreenModified);
  }

  // A Format of 3 from a screen file opens with "Right" chosen; OK without touching the radios
  // stores 2.
  void AnOddFormatOpensAsRightAndIsStoredAsRight() {
    AddDefinition(84, "Road Speed", kInside);
    VSimpleGauge* gauge = Make(Settings(84));
    gauge->m_settings.m_nFormat = 3;
    bool rightChosen = false;
    m_dialogs.m_answer = [&](QDialog& dialog) {
      auto* dlg = qobject_cast<VSimpleGaugeDlg*>(&dialog);
      rightChosen = dlg && dlg->AlignmentRadios()->Button(2)->isChecked() && dlg->AlignmentRadios()->Index() == 2;
      return int(QDialog::Accepted);
    };
    gauge->OnRButtonUp(0, QPoint(-1, -1));
    QVERIFY(rightChosen);
    QCOMPARE(gauge->m_settings.m_nFormat, 2);
    QCOMPARE(gauge->m_settings.m_wPid, uint16_t{84});
  }

private:
  // A gauge with these settings on the host at rect (with its timer unless told otherwise).
  VSimpleGauge* Make(const SimpleGaugeSettings& settings, const QRect& rect = kGaugeRect) {
    auto* gauge = new VSimpleGauge(PanelOrigin::New());
    gauge->m_bConfigured = true;
    gauge->m_settings = settings;
    return static_cast<VSimpleGauge*>(Place(gauge, rect));
  }
  VPanel* Place(VSimpleGauge* gauge, const QRect& rect, bool bCreate = true) {
    if (bCreate) return m_host.Place(gauge, rect);
    gauge->m_rect = {rect.left(), rect.top(), rect.right() + 1, rect.bottom() + 1};
    return m_host.PlaceWithoutTimer(gauge, rect);
  }
  VSimpleGauge* Gauge(size_t i) {
    auto it = g_panelList.begin();
    std::advance(it, static_cast<std::ptrdiff_t>(i));
    return static_cast<VSimpleGauge*>(*it);
  }

  PanelTestDialogs m_dialogs;
  PanelTestHost m_host;
};

QTEST_MAIN(TestSimpleGauge)
#include "tst_VSimpleGauge.moc"
