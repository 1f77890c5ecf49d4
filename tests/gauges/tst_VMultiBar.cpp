// The multibar on a view, drawn into images on the offscreen platform: its columns' bars and
// lines at their pixels, the colour cycle, the text rows stacked from the bottom, columns it
// cannot draw a bar for, its timer, and its properties dialog answered as a user would.

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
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
#include "gauges/ui/VMultiBar.h"
#include "gauges/ui/VMultiBarDlg.h"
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

const QRgb kBack = qRgb(40, 40, 40);
const QRgb kCaptions = qRgb(255, 169, 83);
// The strong and light colours of the first four columns, as Qt reads them.
const QRgb kStrong[] = {qRgb(0, 0, 255), qRgb(0, 255, 0), qRgb(255, 0, 0), qRgb(255, 0, 255), qRgb(0, 255, 255)};
const QRgb kLight[] = {qRgb(192, 192, 255), qRgb(192, 255, 192), qRgb(255, 192, 192), qRgb(255, 192, 255),
                       qRgb(192, 255, 255)};

// Parameters the store knows, each 0 .. 100.
const uint16_t kPids[] = {84, 190, 110, 100, 102, 183};

void AddDefinition(uint16_t pid, const std::string& name, float fMin = 0.0f, float fMax = 100.0f) {
  auto p = std::make_unique<VParameter>();
  p->m_wPid = pid;
  p->m_strName = name;
  p->m_strAbbreviation = "AB";
  p->m_strUnit = "UN";
  p->m_strMetricUnit = "MU";
  p->m_strFormat = "%.0f";
  p->m_fGaugeMin = fMin;
  p->m_fGaugeMax = fMax;
  g_parameterList.AddTail(std::move(p));
}

void Store(uint16_t pid, float english) { g_pJ1939Parser->SetValue(pid, 0, english, english); }

using CountingMultiBar = PaintCounting<VMultiBar>;

// Pixels of any column colour in a rectangle.
int CountSeriesColors(const QImage& image, const QRect& area) {
  int n = 0;
  for (int i = 0; i < 5; ++i) n += CountColor(image, area, kStrong[i]) + CountColor(image, area, kLight[i]);
  return n;
}

}  // namespace

class TestMultiBar : public QObject {
  Q_OBJECT

private slots:
  void initTestCase() { EnsureStillValueStore(); }
  void cleanupTestCase() { DeleteValueStore(); }

  void init() {
    QVERIFY(m_host.Show(QSize(700, 400)));
    m_dialogs.Start();
  }
  void cleanup() {
    m_dialogs.Stop();
    m_host.Clear();
    g_parameterList.RemoveAll();
    g_pJ1939Parser->Reset();
  }

  // Four columns in 400 x 300: each 100 wide, text rows of 25 (unit 275-299, value 250-274, name
  // 225-249), bars in rows 0-224, a bar of full height 223 pixels. Values 0, 50, 100 and 150.
  void TheBarsStandAtTheirPixels() {
    const float values[] = {0.0f, 50.0f, 100.0f, 150.0f};
    for (int i = 0; i < 4; ++i) {
      AddDefinition(kPids[i], "P" + std::to_string(i));
      Store(kPids[i], values[i]);
    }
    MultiBarSettings s;
    s.m_pids = {kPids[0], kPids[1], kPids[2], kPids[3]};
    const QImage image = Shot(Make(s, QRect(0, 0, 400, 300)));
    const struct {
      int x, y;
      QRgb color;
    } samples[] = {
        // At Gauge-Min only the base line.
        {50, 222, kBack},
        {50, 223, kStrong[0]},
        {50, 224, kStrong[0]},
        {50, 225, kBack},
        // Half: the light bar from 113 down, its top line at 111-112.
        {150, 110, kBack},
        {150, 111, kStrong[1]},
        {150, 112, kStrong[1]},
        {150, 113, kLight[1]},
        {150, 222, kLight[1]},
        {150, 223, kStrong[1]},
        {100, 150, kLight[1]},
        {199, 150, kLight[1]},
        // At Gauge-Max and above: the top line in the highest 2 pixels.
        {250, 1, kStrong[2]},
        {250, 2, kLight[2]},
        {350, 1, kStrong[3]},
        {350, 100, kLight[3]},
        {350, 224, kStrong[3]},
    };
    for (const auto& p : samples)
      QVERIFY2(image.pixel(p.x, p.y) == p.color, qPrintable(QString("at %1, %2").arg(p.x).arg(p.y)));
    // The texts in the caption colour, in their rows only.
    for (const QRect& row : {QRect(1, 225, 398, 25), QRect(1, 250, 398, 25), QRect(1, 275, 398, 24)})
      QVERIFY(CountColor(image, row, kCaptions) > 0);
    QCOMPARE(CountColor(image, QRect(1, 1, 398, 224), kCaptions), 0);
  }

  // Six columns: the sixth takes the first column's colours again.
  void ColumnsCycleThroughFiveColourPairs() {
    MultiBarSettings s;
    s.m_pids.clear();
    for (const uint16_t pid : kPids) {
      AddDefinition(pid, "P" + std::to_string(pid));
      Store(pid, 50.0f);
      s.m_pids.push_back(pid);
    }
    s.m_bShowName = s.m_bShowValue = s.m_bShowUnit = false;
    const QImage image = Shot(Make(s, QRect(0, 0, 600, 102)));
    for (int i = 0; i < 6; ++i) {
      QCOMPARE(image.pixel(100 * i + 50, 100), kStrong[i % 5]);
      QCOMPARE(image.pixel(100 * i + 50, 80), kLight[i % 5]);
    }
  }

  // Which rows are shown moves the others down: without the unit the value is the bottom row and
  // the abbreviation above it; the bars begin above the rows shown.
  void TheTextRowsStackFromTheBottom() {
    AddDefinition(84, "Road Speed");
    Store(84, 100.0f);
    MultiBarSettings s;
    s.m_bShowUnit = false;
    const QImage image = Shot(Make(s, QRect(0, 0, 160, 160)));  // one column, rows of 40
    QVERIFY(CountColor(image, QRect(1, 120, 158, 39), kCaptions) > 0);
    QVERIFY(CountColor(image, QRect(1, 80, 158, 40), kCaptions) > 0);
    QCOMPARE(CountColor(image, QRect(1, 1, 158, 79), kCaptions), 0);
    QCOMPARE(image.pixel(80, 78), kStrong[0]);
    QCOMPARE(image.pixel(80, 79), kStrong[0]);
    QCOMPARE(image.pixel(80, 81), kBack);
    QCOMPARE(image.pixel(80, 2), kLight[0]);

    // Rows higher than the panel stop at its top and leave no room for a bar.
    Store(84, 50.0f);
    s.m_bShowUnit = true;
    const QImage low = Shot(Make(s, QRect(0, 200, 400, 120)));  // rows of 100
    QCOMPARE(CountSeriesColors(low, QRect(1, 1, 398, 118)), 0);
    QVERIFY(CountColor(low, QRect(1, 1, 398, 118), kCaptions) > 0);
  }

  // A column whose definition is missing, or whose range is empty, shows no bar and no text; the
  // others are drawn as ever.
  void ColumnsWithoutABarStayEmpty() {
    AddDefinition(84, "Road Speed");
    AddDefinition(190, "Engine Speed", 50.0f, 50.0f);
    Store(84, 50.0f);
    Store(190, 50.0f);
    MultiBarSettings s;
    s.m_pids = {190, 84, 9999};
    const QImage image = Shot(Make(s, QRect(0, 0, 300, 300)));
    QCOMPARE(CountSeriesColors(image, QRect(1, 1, 99, 298)), 0);
    QVERIFY(CountSeriesColors(image, QRect(100, 1, 100, 298)) > 0);
    QCOMPARE(CountSeriesColors(image, QRect(200, 1, 99, 298)), 0);
    QCOMPARE(CountColor(image, QRect(200, 1, 99, 298), kCaptions), 0);
    // An empty range still shows its texts.
    QVERIFY(CountColor(image, QRect(1, 225, 99, 74), kCaptions) > 0);
  }

  // Every tick repaints, changed or not; the timer runs from the creation until the Delete key.
  void TheTimerRepaintsAChangedValueUntilTheDeleteKey() {
    AddDefinition(84, "Road Speed");
    auto* bar = new CountingMultiBar;
    QVERIFY(!bar->IsTimerRunning());
    Place(bar, QRect(0, 0, 160, 160));
    QVERIFY(bar->IsTimerRunning());
    QTRY_VERIFY(bar->m_nPaints > 0);
    const int before = bar->m_nPaints;
    Store(84, 50.0f);
    QTRY_VERIFY_WITH_TIMEOUT(bar->m_nPaints > before, 5000);
    QTest::keyRelease(bar, Qt::Key_Delete);
    QVERIFY(!bar->IsTimerRunning());
  }

  // The dialog opens with the panel's settings; the user clicks names (they come back in
  // alphabetical order), clears "Show Unit", switches to metric, centres the text and takes a
  // colour of its own; OK stores it all. Deselecting everything leaves road speed.
  void ThePropertiesDialogChangesThePanel() {
    AddDefinition(84, "Road Speed");
    AddDefinition(190, "Engine Speed");
    AddDefinition(110, "Coolant");
    MultiBarSettings s;
    s.m_pids = {84};
    VMultiBar* bar = Make(s, QRect(0, 0, 160, 160));
    g_bScreenModified = false;
    QString title, alignmentBox;
    QStringList selected, checked;
    m_dialogs.m_answer = [&](QDialog& dialog) {
      if (PanelTestDialogs::PickColor(dialog, QColor(0, 0, 255))) return int(QDialog::Accepted);
      auto* dlg = qobject_cast<VMultiBarDlg*>(&dialog);
      if (!dlg) return int(QDialog::Rejected);
      title = dlg->windowTitle();
      alignmentBox = dlg->findChild<QGroupBox*>()->title();
      for (QListWidgetItem* item : dlg->ParameterList()->selectedItems()) selected << item->text();
      for (QCheckBox* check : dlg->findChildren<QCheckBox*>())
        if (check->isChecked()) checked << check->text();
      dlg->show();
      if (!QTest::qWaitForWindowExposed(dlg)) return int(QDialog::Rejected);
      for (const char* name : {"Road Speed", "Engine Speed", "Coolant"}) {
        QListWidgetItem* item = dlg->ParameterList()->ItemNamed(name);
        QTest::mouseClick(dlg->ParameterList()->viewport(), Qt::LeftButton, {},
                          dlg->ParameterList()->visualItemRect(item).center());
      }
      CheckNamed(*dlg, "Show Unit")->click();
      CheckNamed(*dlg, "Show In Metric")->click();
      dlg->AlignmentRadios()->Button(1)->click();
      dlg->ColorChooser()->ChangeButton()->click();
      dlg->ColorChooser()->UniqueCheck()->click();
      dlg->Buttons()->button(QDialogButtonBox::Ok)->click();
      return dlg->result();
    };
    bar->OnRButtonUp(0, QPoint(-1, -1));
    QCOMPARE(title, QStringLiteral("MultiBar Properties"));
    QCOMPARE(alignmentBox, QStringLiteral("Text Alignment"));
    QCOMPARE(selected, QStringList{"Road Speed"});
    checked.sort();
    QCOMPARE(checked, (QStringList{"Show Gauge Name", "Show Unit", "Show Value"}));
    MultiBarSettings expected;
    expected.m_pids = {110, 190};
    expected.m_bShowUnit = false;
    expected.m_bShowInMetric = true;
    expected.m_bUseStaticColor = true;
    expected.m_nFontFormat = 1;
    QCOMPARE(bar->m_settings, expected);
    QCOMPARE(bar->m_crExplicit, ColorRef(0xFF0000));
    QVERIFY(g_bScreenModified);
    QCOMPARE(m_host->focusWidget(), bar);
    QCOMPARE(Shot(bar).pixel(80, 60), qRgb(0, 0, 255));

    // A double click opens it too; an empty selection leaves road speed; Cancel changes nothing.
    int dialogs = 0;
    m_dialogs.m_answer = [&](QDialog& dialog) {
      auto* dlg = qobject_cast<VMultiBarDlg*>(&dialog);
      if (!dlg) return int(QDialog::Rejected);
      ++dialogs;
      dlg->ParameterList()->clearSelection();
      return dialogs == 1 ? int(QDialog::Rejected) : int(QDialog::Accepted);
    };
    QTest::mouseDClick(bar, Qt::LeftButton, {}, QPoint(80, 80));
    QCOMPARE(dialogs, 1);
    QCOMPARE(bar->m_settings, expected);
    bar->OnRButtonUp(0, QPoint(-1, -1));
    QCOMPARE(bar->m_settings.m_pids, std::vector<uint16_t>{84});
  }

  // Paste Gauge takes the settings.
  void CopyFromTakesTheSettings() {
    VMultiBar from(PanelOrigin::New());
    from.m_settings.m_pids = {190, 110};
    from.m_settings.m_nFontFormat = 2;
    from.m_settings.m_bShowName = false;
    from.m_rect = {8, 8, 208, 168};
    VMultiBar to(PanelOrigin::Pasted());
    to.CopyFrom(from);
    QCOMPARE(to.m_settings, from.m_settings);
    QCOMPARE(to.m_rect, from.m_rect);
    QCOMPARE(to.m_cType, '5');
  }

private:
  // A multibar with these settings on the host at rect, ticked by the test.
  VMultiBar* Make(const MultiBarSettings& settings, const QRect& rect) {
    auto* bar = new VMultiBar(PanelOrigin::New());
    bar->m_bConfigured = true;
    bar->m_settings = settings;
    return m_host.PlaceWithoutTimer(bar, rect);
  }
  void Place(VMultiBar* bar, const QRect& rect) { m_host.Place(bar, rect); }

  PanelTestDialogs m_dialogs;
  PanelTestHost m_host;
};

QTEST_MAIN(TestMultiBar)
#include "tst_VMultiBar.moc"
