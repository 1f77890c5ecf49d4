// The bundled demonstration drive in the real frame and view: with "demo=" and the drive's name
// on the command line, start-up makes the replay source, the view's tick polls it, and road speed,
// engine speed and coolant temperature move in the value store within seconds. On a folder that
// has played the drive before, the lifetime meters drive on from the folder's totals.

#include <QElapsedTimer>
#include <QtTest>
#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "app/LifetimeMeters.h"
#include "app/ShellGlobals.h"
#include "app/ui/CTyrnaApp.h"
#include "tests/support/DemoStart.h"
#include "vehicle/VehicleGlobals.h"
#include "vehicle/catalog/SharedEngineCurve.h"
#include "vehicle/j1939/J1939Parser.h"
#include "vehicle/link/DemoDataSource.h"
#include "vehicle/link/RawLogRecorder.h"

class TestDemoDrive : public QObject {
  Q_OBJECT

private slots:
  void TheBundledDriveMovesTheMainValuesWithinSeconds() {
    DemoStart start("Demo=");
    QElapsedTimer clock;
    clock.start();
    QCOMPARE(start.CreateFrame(), 0);

    auto* demo = dynamic_cast<DemoDataSource*>(g_pDataSource);
    QVERIFY2(demo, "start-up made the replay source");
    QCOMPARE(demo->GetPortName(), DemoStart::kDriveName);
    QCOMPARE(g_strRawLogFileName, std::string());
    // The shipped settings' engine, from the engines folder beside the program.
    QCOMPARE(g_engineCurve.Get().speed[0], uint16_t{800});
    QCOMPARE(g_engineCurve.Get().torque[3], uint16_t{1650});

    // Every value each of the three parameters has taken since start-up.
    std::map<uint16_t, std::set<float>> seen;
    auto allMoved = [&] {
      bool moved = true;
      for (const uint16_t n : {84, 190, 110}) {
        if (g_pJ1939Parser->IsValid(n)) seen[n].insert(g_pJ1939Parser->GetValue(n));
        moved = moved && seen[n].size() >= 2;
      }
      return moved;
    };
    // Six seconds of ticks on an idle machine; the deadline leaves room for a loaded one.
    QTRY_VERIFY_WITH_TIMEOUT(allMoved(), 30000);
    qInfo("road speed, engine speed and coolant moved within %lld ms", static_cast<long long>(clock.elapsed()));
    QVERIFY(demo->Snapshot().m_nBytesReceived > 0);
    QVERIFY2(start.m_shown.isEmpty(), qPrintable(start.m_shown.join('\n')));

    start.m_frame.reset();
    QCOMPARE(g_pDataSource, nullptr);
  }

  // Meters ten miles, an hour and five gallons beyond the recording's, as a folder that has
  // played the drive before holds them: the replay never turns them back, the miles grow from
  // them once the truck pulls away, and the file keeps them when the program ends.
  void ASecondRunDrivesOnFromTheFoldersMeters() {
    DemoStart start("demo=");
    QCOMPARE(LifetimeMeters::LoadOdometer(), 0);
    g_dTotalMiles += 10.0;
    g_dTotalHours += 1.0;
    g_dTotalFuel += 5.0;
    const double miles = g_dTotalMiles, hours = g_dTotalHours, fuel = g_dTotalFuel;
    QVERIFY(LifetimeMeters::SaveOdometer());
    QCOMPARE(start.CreateFrame(), 0);

    double lowestMiles = miles, lowestHours = hours, lowestFuel = fuel;
    auto drivenOn = [&] {
      lowestMiles = std::min(lowestMiles, g_dTotalMiles);
      lowestHours = std::min(lowestHours, g_dTotalHours);
      lowestFuel = std::min(lowestFuel, g_dTotalFuel);
      return g_dTotalMiles > miles + 0.01;
    };
    // The truck pulls away some ten seconds into the drive; the deadline leaves room for a loaded
    // machine.
    QTRY_VERIFY_WITH_TIMEOUT(drivenOn(), 90000);
    QCOMPARE(lowestMiles, miles);
    QCOMPARE(lowestHours, hours);
    QCOMPARE(lowestFuel, fuel);
    QVERIFY(g_dTotalMiles < miles + 1.0);
    const double last = g_dTotalMiles;

    start.m_frame.reset();
    g_dTotalMiles = 0.0;
    QCOMPARE(LifetimeMeters::LoadOdometer(), 0);
    QVERIFY(g_dTotalMiles >= last);
    QVERIFY2(start.m_shown.isEmpty(), qPrintable(start.m_shown.join('\n')));
  }
};

int main(int argc, char** argv) {
  CTyrnaApp app(argc, argv);
  TestDemoDrive test;
  return QTest::qExec(&test, argc, argv);
}

#include "tst_DemoDrive.moc"
