// The bundled demonstration drive in the real frame and view: with "demo=" and the drive's name
// on the command line, start-up makes the replay source, the view's tick polls it, and road speed,
// engine speed and coolant temperature move in the value store within seconds.

#include <QElapsedTimer>
#include <QtTest>
#include <map>
#include <set>
#include <string>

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
};

int main(int argc, char** argv) {
  CTyrnaApp app(argc, argv);
  TestDemoDrive test;
  return QTest::qExec(&test, argc, argv);
}

#include "tst_DemoDrive.moc"
