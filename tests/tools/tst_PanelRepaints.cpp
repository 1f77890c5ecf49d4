// Every panel that refreshes on a timer paints only when what it shows has changed: fed the same
// values tick after tick it does not paint, nor for a reading that shows the same once rounded; it
// paints when a value it shows changes, and when the value goes (no value: a dash, a grey lamp, no
// bar, "?").

#include <QtTest>
#include <functional>
#include <memory>
#include <string>

#include "app/ui/CTyrnaApp.h"
#include "gauges/ui/VMultiBar.h"
#include "gauges/ui/VOdometer.h"
#include "gauges/ui/VScanGauge.h"
#include "gauges/ui/VSimpleGauge.h"
#include "gauges/ui/VTransmissionGauge.h"
#include "tests/support/CoolantDefinition.h"
#include "tests/support/PaintCounting.h"
#include "tests/support/PanelTestHost.h"
#include "tests/support/TempWorkDir.h"
#include "tests/support/TripPanelMeters.h"
#include "vehicle/VehicleGlobals.h"
#include "vehicle/catalog/VParameterList.h"
#include "vehicle/j1939/J1939Parser.h"

namespace {

// Coolant, 0 to 250 °F, shown as whole degrees.
constexpr uint16_t kCoolant = coolant::kPid;

// What the test feeds the panel: a value, another reading that shows the same, a value that shows
// otherwise, and no value.
enum Feed { kValue, kSameShown, kOtherShown, kNoValue };

struct Case {
  const char* name;
  std::function<VPanel*()> make;  // a configured panel that counts its paints
  std::function<int(VPanel*)> paints;
  std::function<void(Feed)> feed;
};

template <class Panel>
std::function<int(VPanel*)> PaintsOf() {
  return [](VPanel* p) { return static_cast<PaintCounting<Panel>*>(p)->m_nPaints; };
}

SimpleGaugeSettings CoolantGauge() {
  SimpleGaugeSettings s;
  s.m_wPid = kCoolant;
  s.m_bShowSpot = s.m_bShowValue = s.m_bShowGraph = s.m_bShowName = true;
  return s;
}

}  // namespace

class TestPanelRepaints : public QObject {
  Q_OBJECT

private slots:
  void initTestCase() {
    EnsureValueStore().SetClock([this] { return m_now; });
  }
  void cleanupTestCase() { DeleteVehicleObjects(); }
  void init() {
    m_dir = std::make_unique<TempWorkDir>();
    QVERIFY(m_host.Show());
    coolant::AddDefinition();
  }
  void cleanup() {
    m_host.Clear();
    g_parameterList.RemoveAll();
    g_pJ1939Parser->Reset();
    m_dir.reset();
  }

  void APanelPaintsOnlyWhatChanged_data() {
    QTest::addColumn<int>("row");
    for (size_t i = 0; i < Cases().size(); ++i) QTest::newRow(Cases()[i].name) << static_cast<int>(i);
  }
  void APanelPaintsOnlyWhatChanged() {
    QFETCH(int, row);
    const Case& c = Cases()[static_cast<size_t>(row)];
    c.feed(kValue);
    VPanel* panel = m_host.PlaceWithoutTimer(c.make(), QRect(0, 0, 200, 160));
    QTRY_VERIFY(c.paints(panel) > 0);
    const auto paintsAfterTicks = [&](int nTicks) {
      QCoreApplication::sendPostedEvents();
      const int before = c.paints(panel);
      for (int i = 0; i < nTicks; ++i) {
        panel->OnTimer();
        QCoreApplication::sendPostedEvents();
      }
      return c.paints(panel) - before;
    };
    paintsAfterTicks(1);
    QCOMPARE(paintsAfterTicks(3), 0);
    c.feed(kSameShown);
    QCOMPARE(paintsAfterTicks(2), 0);
    c.feed(kOtherShown);
    QCOMPARE(paintsAfterTicks(2), 1);
    QCOMPARE(paintsAfterTicks(2), 0);
    c.feed(kNoValue);
    QCOMPARE(paintsAfterTicks(2), 1);
    QCOMPARE(paintsAfterTicks(2), 0);
    // A new size draws everything anew, once.
    const int before = c.paints(panel);
    panel->resize(180, 150);
    QTRY_VERIFY(c.paints(panel) > before);
    QCOMPARE(paintsAfterTicks(2), 0);
  }

private:
  const std::vector<Case>& Cases() {
    static const std::vector<Case> cases = MakeCases();
    return cases;
  }

  std::vector<Case> MakeCases() {
    // The coolant as the value store takes it: a value, stale (gone) for kNoValue.
    const auto coolant = [this](Feed feed) {
      static const float kReadings[] = {180.0f, 180.2f, 181.0f};
      if (feed == kNoValue) {
        m_now += J1939Parser::kStaleMs + 1;
        return;
      }
      // The same value again is a new reading: the value store's time moves on.
      m_now += 100;
      const float f = kReadings[feed];
      g_pJ1939Parser->SetValue(kCoolant, 0, (f - 32.0f) / 1.8f, f);
    };
    return {
        {"simple gauge",
         [] {
           auto* p = new PaintCounting<VSimpleGauge>;
           p->m_settings = CoolantGauge();
           return p;
         },
         PaintsOf<VSimpleGauge>(), coolant},
        {"scan gauge",
         [] {
           auto* p = new PaintCounting<VScanGauge>;
           p->m_settings = CoolantGauge();
           p->m_scan.m_pids = {kCoolant};
           p->m_scan.m_nScanSpeed = 100;
           return p;
         },
         PaintsOf<VScanGauge>(), coolant},
        {"multibar",
         [] {
           auto* p = new PaintCounting<VMultiBar>;
           p->m_settings.m_pids = {kCoolant, kCoolant};
           p->m_settings.m_bShowValue = p->m_settings.m_bShowName = p->m_settings.m_bShowUnit = true;
           return p;
         },
         PaintsOf<VMultiBar>(), coolant},
        {"transmission indicator", [] { return new PaintCounting<VTransmissionGauge>; }, PaintsOf<VTransmissionGauge>(),
         [this](Feed feed) {
           if (feed == kNoValue) {
             m_now += J1939Parser::kStaleMs + 1;
             return;
           }
           m_now += 100;
           g_chSelectedGear = 'D';
           g_chAttainedGear = feed == kOtherShown ? '6' : '5';
           g_pJ1939Parser->NoteGearReceived(J1939Parser::Gear::Selected);
           g_pJ1939Parser->NoteGearReceived(J1939Parser::Gear::Attained);
         }},
        // The trip odometer's meters are totals: they keep their figures, so it has no "no value";
        // a new tenth of a mile shows, a hundredth does not.
        {"trip odometer",
         [] {
           auto* p = new PaintCounting<VOdometer>(PanelOrigin::Pasted());
           return p;
         },
         PaintsOf<VOdometer>(),
         [](Feed feed) {
           static const double kMiles[] = {1000.0, 1000.01, 1000.5, 1001.0};
           g_bTotalMilesRead = g_bTotalHoursRead = g_bTotalFuelRead = true;
           trippanels::SetMeters({kMiles[feed], 10.0, 100.0});
         }},
    };
  }

  int64_t m_now = 1000;
  std::unique_ptr<TempWorkDir> m_dir;
  PanelTestHost m_host;
};

int main(int argc, char** argv) {
  CTyrnaApp app(argc, argv);
  TestPanelRepaints test;
  return QTest::qExec(&test, argc, argv);
}

#include "tst_PanelRepaints.moc"
