// The scan gauge on a view, drawn into images on the offscreen platform: it paints as the simple
// gauge does for the parameter it stands on, walks its list tick by tick, repaints between
// switches only when the value in the units it shows has changed, and its properties dialog is
// answered as a user would.

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QtTest>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/ShellGlobals.h"
#include "app/VColorPalette.h"
#include "app/ui/kit/VColorChooser.h"
#include "app/ui/kit/VParameterListBox.h"
#include "gauges/ui/VAlignmentRadios.h"
#include "gauges/ui/VScanDialog.h"
#include "gauges/ui/VScanGauge.h"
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
const QRgb kBlack = qRgb(0, 0, 0);

// Gauges of 206 x 160 with only the bar: its inner area runs over columns 3-202, rows 3-156.
const QRect kGaugeRect(0, 0, 206, 160);

void AddDefinition(uint16_t pid, const std::string& name) {
  auto p = std::make_unique<VParameter>();
  p->m_wPid = pid;
  p->m_strName = name;
  p->m_strAbbreviation = name.substr(0, 4);
  // 0 .. 100: red below 10, yellow below 20, normal below 70, yellow below 90, red from 90.
  p->m_fGaugeMin = 0.0f;
  p->m_fGaugeMax = 100.0f;
  p->m_fLowRed = 10.0f;
  p->m_fLowYellow = 20.0f;
  p->m_fHighYellow = 70.0f;
  p->m_fHighRed = 90.0f;
  g_parameterList.AddTail(std::move(p));
}

void Store(uint16_t pid, float english, float metric) { g_pJ1939Parser->SetValue(pid, 0, metric, english); }
void Store(uint16_t pid, float english) { Store(pid, english, english); }

using CountingScanGauge = PaintCounting<VScanGauge>;

}  // namespace

class TestScanGauge : public QObject {
  Q_OBJECT

private slots:
  void initTestCase() { EnsureStillValueStore(); }
  void cleanupTestCase() { DeleteValueStore(); }

  void init() {
    QVERIFY(m_host.Show());
    m_dialogs.Start();
    // Coolant red, oil pressure yellow, engine speed normal: each fills the bar differently.
    AddDefinition(110, "Coolant");
    AddDefinition(100, "Oil Pressure");
    AddDefinition(190, "Engine Speed");
    Store(110, 95.0f);
    Store(100, 15.0f);
    Store(190, 50.0f);
  }
  void cleanup() {
    m_dialogs.Stop();
    m_host.Clear();
    g_parameterList.RemoveAll();
    g_pJ1939Parser->Reset();
  }

  // With a list of coolant, oil pressure and engine speed at one tick each, a gauge loaded on
  // road speed shows it first, then oil pressure, engine speed, coolant, oil pressure: the bar's
  // end in each shows the zone of the parameter it stands on.
  void TheGaugeWalksItsListAndPaintsEachParameter() {
    AddDefinition(84, "Road Speed");
    Store(84, 5.0f);
    auto* gauge = Make({110, 100, 190}, 1, 84);
    // The last column of each bar: road speed 5 (red), oil 15 (yellow), engine 50 (normal),
    // coolant 95 (red, up to the end of the bar).
    const struct {
      uint16_t pid;
      int lastColumn;
      QRgb color;
    } expected[] = {{100, 32, kYellow}, {190, 102, kGreen}, {110, 192, kRed}, {100, 32, kYellow}};
    QImage image = Shot(gauge);
    QCOMPARE(gauge->m_settings.m_wPid, uint16_t{84});
    QCOMPARE(image.pixel(12, 80), kRed);
    QCOMPARE(image.pixel(13, 80), kBlack);
    for (const auto& e : expected) {
      gauge->OnTimer();
      QCOMPARE(gauge->m_settings.m_wPid, e.pid);
      image = Shot(gauge);
      QCOMPARE(image.pixel(e.lastColumn, 80), e.color);
      QCOMPARE(image.pixel(e.lastColumn + 1, 80), kBlack);
    }
    QCOMPARE(gauge->m_cycle.m_nIndex, 1);
  }

  // A parameter stays on for Scan-Speed ticks; between switches a tick repaints only when the
  // value in the units shown has changed, and a parameter without a definition paints nothing.
  void BetweenSwitchesOnlyAChangedValueRepaints() {
    auto* gauge = new CountingScanGauge;
    gauge->m_settings.m_wPid = 110;
    gauge->m_settings.m_bShowGraph = false;
    gauge->m_settings.m_bShowInMetric = true;
    gauge->m_scan.m_pids = {110, 100};
    gauge->m_scan.m_nScanSpeed = 4;
    Store(110, 95.0f, 35.0f);
    Place(gauge, false);
    QTRY_VERIFY(gauge->m_nPaints > 0);
    QCoreApplication::processEvents();
    gauge->m_nPaints = 0;

    gauge->OnTimer();
    gauge->OnTimer();
    QCoreApplication::processEvents();
    QCOMPARE(gauge->m_nPaints, 0);
    // The English value moved, the metric one shown did not.
    Store(110, 96.0f, 35.0f);
    gauge->OnTimer();
    QCoreApplication::processEvents();
    QCOMPARE(gauge->m_nPaints, 0);
    QCOMPARE(gauge->m_settings.m_wPid, uint16_t{110});
    // The fourth tick switches and repaints.
    gauge->OnTimer();
    QTRY_COMPARE(gauge->m_nPaints, 1);
    QCOMPARE(gauge->m_settings.m_wPid, uint16_t{100});
    Store(100, 16.0f, 110.0f);
    gauge->OnTimer();
    QTRY_COMPARE(gauge->m_nPaints, 2);

    // A definition deleted from the catalogue: one paint, of the background only, then none.
    g_parameterList.Remove(FindParameter(100));
    gauge->OnTimer();
    QTRY_COMPARE(gauge->m_nPaints, 3);
    gauge->OnTimer();
    QCoreApplication::processEvents();
    QCOMPARE(gauge->m_nPaints, 3);
    QCOMPARE(CountColor(Shot(gauge), kBack), 204 * 158);
  }

  // The timer runs from the creation on the view, cycles by itself, and stops at the Delete key.
  void ItsOwnTimerCyclesUntilTheDeleteKey() {
    auto* gauge = new VScanGauge(PanelOrigin::New());
    gauge->m_bConfigured = true;
    gauge->m_scan.m_pids = {110, 190};
    gauge->m_scan.m_nScanSpeed = 1;
    QVERIFY(!gauge->IsTimerRunning());
    Place(gauge);
    QVERIFY(gauge->IsTimerRunning());
    QTRY_COMPARE_WITH_TIMEOUT(gauge->m_settings.m_wPid, uint16_t{190}, 5000);
    QTRY_COMPARE_WITH_TIMEOUT(gauge->m_settings.m_wPid, uint16_t{110}, 5000);
    QTest::keyRelease(gauge, Qt::Key_Delete);
    QVERIFY(!gauge->IsTimerRunning());
  }

  // The dialog opens with the gauge's settings: its list selected, the slider at the position of
  // its speed; the user picks other names (they come back in alphabetical order), moves the
  // slider, centres the text; OK stores all of it, and the gauge goes on with the parameter it
  // shows until the next switch.
  void ThePropertiesDialogChangesTheGauge() {
    AddDefinition(84, "Road Speed");
    auto* gauge = Make({190, 110}, 4, 190);
    gauge->m_cycle.m_nIndex = 1;
    gauge->m_cycle.m_nTicks = 2;
    g_bScreenModified = false;
    int dialogs = 0;
    QString title, alignmentBox;
    QStringList selected, labels, checked;
    int position = 0, minimum = 0, maximum = 0;
    m_dialogs.m_answer = [&](QDialog& dialog) {
      auto* dlg = qobject_cast<VScanDialog*>(&dialog);
      if (!dlg) return int(QDialog::Rejected);
      ++dialogs;
      title = dlg->windowTitle();
      alignmentBox = dlg->findChild<QGroupBox*>()->title();
      for (QListWidgetItem* item : dlg->ParameterList()->selectedItems()) selected << item->text();
      for (QLabel* label : dlg->findChildren<QLabel*>()) labels << label->text();
      for (QCheckBox* check : dlg->findChildren<QCheckBox*>())
        if (check->isChecked()) checked << check->text();
      position = dlg->SpeedSlider()->value();
      minimum = dlg->SpeedSlider()->minimum();
      maximum = dlg->SpeedSlider()->maximum();

      dlg->show();
      if (!QTest::qWaitForWindowExposed(dlg)) return int(QDialog::Rejected);
      // Engine speed off, then road speed and oil pressure on: the list follows the names.
      for (const char* name : {"Engine Speed", "Road Speed", "Oil Pressure"}) {
        QListWidgetItem* item = dlg->ParameterList()->ItemNamed(name);
        dlg->ParameterList()->scrollToItem(item);
        QTest::mouseClick(dlg->ParameterList()->viewport(), Qt::LeftButton, {},
                          dlg->ParameterList()->visualItemRect(item).center());
      }
      dlg->SpeedSlider()->setValue(4);
      dlg->AlignmentRadios()->Button(1)->click();
      CheckNamed(*dlg, "Show Warning Lamp")->click();
      dlg->Buttons()->button(QDialogButtonBox::Ok)->click();
      return dlg->result();
    };
    gauge->OnRButtonUp(0, QPoint(-1, -1));
    QCOMPARE(dialogs, 1);
    QCOMPARE(title, QStringLiteral("Scan Gauge Properties"));
    QCOMPARE(alignmentBox, QStringLiteral("Text Alignment"));
    selected.sort();
    QCOMPARE(selected, (QStringList{"Coolant", "Engine Speed"}));
    QVERIFY(labels.contains("Faster") && labels.contains("Slower"));
    QCOMPARE(checked, QStringList{"Show Graph"});
    QCOMPARE(position, 2);  // speed 4 lies between the triangular numbers 3 and 6
    QCOMPARE(minimum, 1);
    QCOMPARE(maximum, 8);

    QCOMPARE(gauge->m_scan.m_pids, (std::vector<uint16_t>{110, 100, 84}));
    QCOMPARE(gauge->m_scan.m_nScanSpeed, 10);
    QCOMPARE(gauge->m_settings.m_nFormat, 1);
    QVERIFY(gauge->m_settings.m_bShowSpot);
    QCOMPARE(gauge->m_settings.m_wPid, uint16_t{190});
    QCOMPARE(gauge->m_cycle.m_nIndex, 1);
    QCOMPARE(gauge->m_cycle.m_nTicks, 2);
    QVERIFY(g_bScreenModified);
    QCOMPARE(m_host->focusWidget(), gauge);

    // A double click opens the same dialog; OK untouched writes the speed of the slider's
    // position, and an empty selection leaves road speed.
    m_dialogs.m_answer = [&](QDialog& dialog) {
      auto* dlg = qobject_cast<VScanDialog*>(&dialog);
      if (!dlg) return int(QDialog::Rejected);
      ++dialogs;
      dlg->ParameterList()->clearSelection();
      return int(QDialog::Accepted);
    };
    gauge->m_scan.m_nScanSpeed = 4;
    QTest::mouseDClick(gauge, Qt::LeftButton, {}, QPoint(100, 80));
    QCOMPARE(dialogs, 2);
    QCOMPARE(gauge->m_scan.m_nScanSpeed, 3);
    QCOMPARE(gauge->m_scan.m_pids, std::vector<uint16_t>{84});
  }

  // Cancel changes nothing.
  void CancelChangesNothing() {
    auto* gauge = Make({190, 110}, 21, 190);
    const ScanGaugeSettings scan = gauge->m_scan;
    const SimpleGaugeSettings settings = gauge->m_settings;
    m_dialogs.m_answer = [&](QDialog& dialog) {
      auto* dlg = qobject_cast<VScanDialog*>(&dialog);
      dlg->ParameterList()->clearSelection();
      dlg->SpeedSlider()->setValue(1);
      CheckNamed(*dlg, "Show In Metric")->click();
      return int(QDialog::Rejected);
    };
    gauge->OnRButtonUp(0, QPoint(-1, -1));
    QCOMPARE(gauge->m_scan, scan);
    QCOMPARE(gauge->m_settings, settings);
  }

  // Paste Gauge takes the list and the speed with the simple gauge's settings; the walk starts
  // afresh.
  void CopyFromTakesTheListAndTheSpeed() {
    VScanGauge from(PanelOrigin::New());
    from.m_scan.m_pids = {190, 100};
    from.m_scan.m_nScanSpeed = 15;
    from.m_settings.m_wPid = 100;
    from.m_settings.m_bShowSpot = true;
    from.m_crExplicit = ColorRef(0x123456);
    from.m_cycle.m_nIndex = 1;
    VScanGauge to(PanelOrigin::Pasted());
    to.CopyFrom(from);
    QCOMPARE(to.m_scan, from.m_scan);
    QCOMPARE(to.m_settings, from.m_settings);
    QCOMPARE(to.m_crExplicit, ColorRef(0x123456));
    QCOMPARE(to.m_cType, '2');
    QCOMPARE(to.m_cycle.m_nIndex, 0);
  }

private:
  // Pixels of one colour inside the panel's 1-pixel border.
  static int CountColor(const QImage& image, QRgb color) {
    int n = 0;
    for (int y = 1; y < image.height() - 1; ++y)
      for (int x = 1; x < image.width() - 1; ++x) n += image.pixel(x, y) == color ? 1 : 0;
    return n;
  }
  // A gauge with only its bar, the list and speed given, standing on wPid, ticked by the test.
  VScanGauge* Make(const std::vector<uint16_t>& pids, int nSpeed, uint16_t wPid) {
    auto* gauge = new VScanGauge(PanelOrigin::New());
    gauge->m_bConfigured = true;
    gauge->m_settings.m_wPid = wPid;
    gauge->m_settings.m_bShowName = gauge->m_settings.m_bShowValue = gauge->m_settings.m_bShowUnit = false;
    gauge->m_scan.m_pids = pids;
    gauge->m_scan.m_nScanSpeed = nSpeed;
    Place(gauge, false);
    return gauge;
  }
  // On the host at kGaugeRect; with its timer when created as the view creates it.
  void Place(VScanGauge* gauge, bool bCreate = true) {
    if (bCreate) {
      m_host.Place(gauge, kGaugeRect);
      return;
    }
    gauge->m_rect = {kGaugeRect.left(), kGaugeRect.top(), kGaugeRect.right() + 1, kGaugeRect.bottom() + 1};
    m_host.PlaceWithoutTimer(gauge, kGaugeRect);
  }

  PanelTestDialogs m_dialogs;
  PanelTestHost m_host;
};

QTEST_MAIN(TestScanGauge)
#include "tst_VScanGauge.moc"
