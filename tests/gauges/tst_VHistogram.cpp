// The histogram on a view, drawn into images on the offscreen platform: its chart stretched over
// the panel with each dot at its pixels, the dots walking left sample by sample, a change of
// background entering column by column, its sampling period, and its properties dialog with the
// update rate's prompts, answered as a user would.

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>
#include <functional>
#include <memory>
#include <string>
#include <tinyxml2.h>
#include <vector>

#include "app/ShellGlobals.h"
#include "app/VColorPalette.h"
#include "app/ui/kit/VColorChooser.h"
#include "app/ui/kit/VParameterListBox.h"
#include "gauges/ui/VHistogram.h"
#include "gauges/ui/VHistogramDlg.h"
#include "tests/support/PanelShots.h"
#include "tests/support/PanelTestDialogs.h"
#include "tests/support/PanelTestHost.h"
#include "tests/support/StillValueStore.h"
#include "vehicle/VehicleGlobals.h"
#include "vehicle/catalog/VParameterList.h"
#include "vehicle/j1939/J1939Parser.h"

using namespace panelshots;

namespace {

const QRgb kWhite = qRgb(255, 255, 255);
const QRgb kBack = qRgb(40, 40, 40);
const QRgb kBlue = qRgb(0, 0, 255);
const QRgb kGreen = qRgb(0, 255, 0);

void AddDefinition(uint16_t pid, const std::string& name) {
  auto p = std::make_unique<VParameter>();
  p->m_wPid = pid;
  p->m_strName = name;
  p->m_fGaugeMin = 0.0f;
  p->m_fGaugeMax = 90.0f;
  g_parameterList.AddTail(std::move(p));
}

void Store(uint16_t pid, float english) { g_pJ1939Parser->SetValue(pid, 0, english, english); }

}  // namespace

class TestHistogram : public QObject {
  Q_OBJECT

private slots:
  void initTestCase() { EnsureStillValueStore(); }
  void cleanupTestCase() { DeleteValueStore(); }

  void init() {
    QVERIFY(m_host.Show());
    m_dialogs.StartKeepingBoxes();
    AddDefinition(84, "Road Speed");
    AddDefinition(190, "Engine Speed");
  }
  void cleanup() {
    m_dialogs.Stop();
    m_host.Clear();
    g_parameterList.RemoveAll();
    g_pJ1939Parser->Reset();
  }

  // A new histogram of 120 x 120 (each chart pixel 2 x 2) starts white and samples road speed
  // every second tick; a value of 45 of 0 .. 90 dots row 30, which walks one chart pixel left per
  // sample and has left the chart after 60 samples.
  void ADotWalksLeftAcrossTheChart() {
    Store(84, 45.0f);
    VHistogram* histogram = Make(QRect(0, 0, 120, 120));
    QImage image = Shot(histogram);
    QCOMPARE(image.pixel(60, 60), kWhite);
    histogram->OnTimer();
    // No sample at the first tick.
    QCOMPARE(Shot(histogram).pixel(118, 60), kWhite);
    histogram->OnTimer();
    image = Shot(histogram);
    // Chart pixel (59, 30) is the block of x 118-119 and y 60-61 (column 119 is the panel's border).
    for (const QPoint p : {QPoint(118, 60), QPoint(118, 61)}) QCOMPARE(image.pixel(p), kBlue);
    // The new column takes the background of the last paint.
    QCOMPARE(image.pixel(118, 59), kBack);
    QCOMPARE(image.pixel(116, 59), kWhite);
    QCOMPARE(image.pixel(118, 62), kBack);

    Store(84, 90.0f);
    Tick(histogram, 2);
    image = Shot(histogram);
    QCOMPARE(image.pixel(116, 60), kBlue);
    QCOMPARE(image.pixel(118, 60), kBack);
    // A value at Gauge-Max at the top.
    QCOMPARE(image.pixel(118, 1), kBlue);
    Tick(histogram, 2 * 57);
    QCOMPARE(Shot(histogram).pixel(2, 60), kBlue);
    Tick(histogram, 2);
    QCOMPARE(Shot(histogram).pixel(1, 60), kBlue);
    // Gone after 60 samples.
    Tick(histogram, 2);
    QCOMPARE(Shot(histogram).pixel(1, 60), kBack);
  }

  // Two parameters: the second's dots in green over the first's blue on the same pixel.
  void LaterParametersPaintOverEarlierOnes() {
    Store(84, 45.0f);
    Store(190, 45.0f);
    VHistogram* histogram = Make(QRect(0, 0, 120, 120));
    histogram->m_settings.m_pids = {84, 190};
    Tick(histogram, 2);
    QCOMPARE(Shot(histogram).pixel(118, 61), kGreen);
    Store(190, 0.0f);
    Tick(histogram, 2);
    const QImage image = Shot(histogram);
    QCOMPARE(image.pixel(118, 61), kBlue);
    QCOMPARE(image.pixel(118, 118), kGreen);
  }

  // Use-Static-Color switched on changes the chart's background only in the columns sampled
  // afterwards: the older ones keep the colour they were cleared with.
  void ANewBackgroundEntersColumnByColumn() {
    Store(84, 200.0f);
    VHistogram* histogram = Make(QRect(0, 0, 120, 120));
    Shot(histogram);  // the palette's background
    Tick(histogram, 2);
    histogram->m_crExplicit = ColorRef(0x00FF00);
    histogram->m_settings.m_bUseStaticColor = true;
    Shot(histogram);  // the paint takes the new background
    Tick(histogram, 4);
    const QImage image = Shot(histogram);
    QCOMPARE(image.pixel(118, 60), kGreen);
    QCOMPARE(image.pixel(117, 60), kGreen);
    QCOMPARE(image.pixel(115, 60), kBack);
    QCOMPARE(image.pixel(113, 60), kWhite);
  }

  // The timer samples by itself every Scan-Rate + 1 seconds from the creation on the view; the
  // Delete key stops it. A loaded histogram starts with a chart of its saved background.
  void TheTimerSamplesUntilTheDeleteKey() {
    Store(84, 45.0f);
    tinyxml2::XMLDocument doc;
    QCOMPARE(doc.Parse("<Panel Number=\"1\"><ID>6</ID>"
                       "<Rect-Cord Top-Left:X=\"0\" Top-Left:Y=\"0\" Bottom-Right:X=\"120\" Bottom-Right:Y=\"120\"/>"
                       "<BackGround-Color Red=\"1\" Green=\"2\" Blue=\"3\"/><Number-of-Pids>1</Number-of-Pids>"
                       "<Show-In-Metric>0</Show-In-Metric><Use-Static-Color>0</Use-Static-Color><Param PID=\"84\"/>"
                       "<Scan-Rate>0</Scan-Rate></Panel>"),
             tinyxml2::XML_SUCCESS);
    auto* histogram = new VHistogram(PanelOrigin::FromScreen(doc.FirstChildElement()));
    QCOMPARE(histogram->m_history.Pixel(0, 0), ColorRef(0x030201));
    QVERIFY(!histogram->IsTimerRunning());
    g_panelList.push_back(histogram);
    histogram->CreatePanel(m_host.get());
    QVERIFY(histogram->IsTimerRunning());
    QTRY_COMPARE_WITH_TIMEOUT(histogram->m_history.Pixel(59, 30), ColorRef(0xFF0000), 5000);
    QTest::keyRelease(histogram, Qt::Key_Delete);
    QVERIFY(!histogram->IsTimerRunning());
  }

  // The dialog opens with the panel's settings; an update rate of 0, 61 or nothing keeps it open
  // with the prompt; 5 is taken with the other changes on OK. The chart goes on as it was.
  void ThePropertiesDialogAndItsPrompts() {
    Store(84, 45.0f);
    VHistogram* histogram = Make(QRect(0, 0, 120, 120));
    Tick(histogram, 2);
    g_bScreenModified = false;
    QString title, rateText;
    QStringList selected, labels, checks;
    QList<bool> stillOpen;
    m_dialogs.m_answer = [&](QDialog& dialog) {
      if (PanelTestDialogs::PickColor(dialog, QColor(255, 0, 0))) return int(QDialog::Accepted);
      auto* dlg = qobject_cast<VHistogramDlg*>(&dialog);
      if (!dlg) return int(QDialog::Rejected);
      title = dlg->windowTitle();
      rateText = dlg->UpdateRateEdit()->text();
      for (QListWidgetItem* item : dlg->ParameterList()->selectedItems()) selected << item->text();
      for (QLabel* label : dlg->findChildren<QLabel*>()) labels << label->text();
      for (QCheckBox* check : dlg->findChildren<QCheckBox*>()) checks << check->text();
      dlg->show();
      if (!QTest::qWaitForWindowExposed(dlg)) return int(QDialog::Rejected);
      QListWidgetItem* item = dlg->ParameterList()->ItemNamed("Engine Speed");
      QTest::mouseClick(dlg->ParameterList()->viewport(), Qt::LeftButton, {},
                        dlg->ParameterList()->visualItemRect(item).center());
      dlg->ColorChooser()->ChangeButton()->click();
      dlg->ColorChooser()->UniqueCheck()->click();
      for (const char* text : {"0", "61", "", "5"}) {
        dlg->UpdateRateEdit()->setText(QString::fromLatin1(text));
        dlg->Buttons()->button(QDialogButtonBox::Ok)->click();
        stillOpen << dlg->isVisible();
      }
      return dlg->result();
    };
    histogram->OnRButtonUp(0, QPoint(-1, -1));
    QCOMPARE(title, QStringLiteral("Histogram Properties"));
    QCOMPARE(rateText, QStringLiteral("1"));
    QCOMPARE(selected, QStringList{"Road Speed"});
    QVERIFY(labels.contains("Update Rate") && labels.contains("Seconds"));
    checks.sort();
    QCOMPARE(checks, (QStringList{"Show In Metric", "Use Unique Color"}));
    QCOMPARE(stillOpen, (QList<bool>{true, true, true, false}));
    QCOMPARE(m_dialogs.BoxTexts(), (QStringList{"Enter an integer between 1 and 60.",
                                                "Enter an integer between 1 and 60.", "Enter a positive integer."}));
    HistogramSettings expected;
    expected.m_pids = {190, 84};
    expected.m_bUseStaticColor = true;
    expected.m_nScanRate = 5;
    QCOMPARE(histogram->m_settings, expected);
    QCOMPARE(histogram->m_crExplicit, ColorRef(0x0000FF));
    QVERIFY(g_bScreenModified);
    QCOMPARE(histogram->m_history.Pixel(59, 30), ColorRef(0xFF0000));
    QCOMPARE(m_host->focusWidget(), histogram);

    // The edit takes digits only.
    VHistogramDlg dlg;
    QTest::keyClicks(dlg.UpdateRateEdit(), "1a-2.");
    QCOMPARE(dlg.UpdateRateEdit()->text(), QStringLiteral("12"));

    // A double click opens the same dialog; Cancel changes nothing, an empty selection on OK
    // leaves road speed.
    int dialogs = 0;
    m_dialogs.m_answer = [&](QDialog& dialog) {
      auto* d = qobject_cast<VHistogramDlg*>(&dialog);
      if (!d) return int(QDialog::Rejected);
      ++dialogs;
      d->ParameterList()->clearSelection();
      if (dialogs == 1) return int(QDialog::Rejected);
      d->Buttons()->button(QDialogButtonBox::Ok)->click();
      return d->result();
    };
    QTest::mouseDClick(histogram, Qt::LeftButton, {}, QPoint(60, 60));
    QCOMPARE(dialogs, 1);
    QCOMPARE(histogram->m_settings, expected);
    histogram->OnRButtonUp(0, QPoint(-1, -1));
    QCOMPARE(histogram->m_settings.m_pids, std::vector<uint16_t>{84});
  }

  // Paste Gauge takes the settings, not the chart: the copy's is empty in the copied background.
  void CopyFromTakesTheSettingsNotTheChart() {
    Store(84, 45.0f);
    VHistogram* from = Make(QRect(0, 0, 120, 120));
    from->m_settings.m_pids = {190, 84};
    from->m_settings.m_nScanRate = 9;
    Tick(from, 2);
    Shot(from);
    VHistogram to(PanelOrigin::Pasted());
    to.CopyFrom(*from);
    QCOMPARE(to.m_settings, from->m_settings);
    QCOMPARE(to.m_cType, '6');
    QCOMPARE(to.m_history.Pixel(59, 30), ColorRef(0x282828));
    QCOMPARE(to.m_history.Pixel(0, 0), ColorRef(0x282828));
  }

private:
  // A new histogram on the host at rect, ticked by the test.
  VHistogram* Make(const QRect& rect) {
    auto* histogram = new VHistogram(PanelOrigin::New());
    histogram->m_bConfigured = true;
    return m_host.PlaceWithoutTimer(histogram, rect);
  }
  static void Tick(VHistogram* histogram, int n) {
    for (int i = 0; i < n; ++i) histogram->OnTimer();
  }

  PanelTestDialogs m_dialogs;
  PanelTestHost m_host;
};

QTEST_MAIN(TestHistogram)
#include "tst_VHistogram.moc"
