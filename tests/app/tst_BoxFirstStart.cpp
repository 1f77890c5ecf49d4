// The first start on a real box, in the real frame and view: a folder seeded as scripts/run --box
// seeds it (by scripts/seed itself), a USB box on a pseudo-terminal, and a truck that has been on
// the road a while. Before the truck is heard the trip odometer and the tank minder show no
// figure at all; its first readings start the trip at 0.0 and the tank full, and what the truck
// drives on from there is what they count. Nothing of the demonstration's truck shows: no fuel
// left beyond the tank's size, no range of thousands of miles.

#include <QMessageBox>
#include <QProcess>
#include <QtTest>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/ShellGlobals.h"
#include "app/ShellSettings.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/CTyrnaApp.h"
#include "gauges/OdometerTrip.h"
#include "gauges/TankTrip.h"
#include "gauges/ui/VOdometer.h"
#include "gauges/ui/VTankMinder.h"
#include "generators/BoxLines.h"
#include "tests/support/BoxSimulator.h"
#include "tests/support/TempWorkDir.h"
#include "tools/VDataLog.h"

namespace {

// A little-endian 32-bit total at offset in eight bytes of "not available".
std::vector<uint8_t> TotalAt(size_t offset, uint32_t counts) {
  std::vector<uint8_t> data(8, 0xFF);
  for (size_t i = 0; i < 4; ++i) data[offset + i] = static_cast<uint8_t>(counts >> (8 * i));
  return data;
}

// The engine's lifetime totals: distance (PGN 65217, 5 m), hours (65253, 0.05 h) and fuel used
// (65257, 0.5 l).
std::vector<std::string> MeterLines(double miles, double hours, double gallons) {
  return {BoxLines::J1939Frame(0x00, 65217, TotalAt(0, static_cast<uint32_t>(miles * 1.609344 / 0.005 + 0.5))),
          BoxLines::J1939Frame(0x00, 65253, TotalAt(0, static_cast<uint32_t>(hours / 0.05 + 0.5))),
          BoxLines::J1939Frame(0x00, 65257, TotalAt(4, static_cast<uint32_t>(gallons * 3.785412 / 0.5 + 0.5)))};
}

template <class Panel>
Panel* FindPanel() {
  for (VPanel* pPanel : g_panelList)
    if (auto* pFound = dynamic_cast<Panel*>(pPanel)) return pFound;
  return nullptr;
}

// The values a panel shows, in its order.
std::vector<std::string> Values(const std::vector<TripItem>& items) {
  std::vector<std::string> values;
  for (const TripItem& item : items) values.push_back(item.value);
  return values;
}

std::vector<std::string> TripShown(const VOdometer& odometer) {
  return Values(OdometerTrip::Items(odometer.m_settings, odometer.m_trip));
}

std::vector<std::string> TankShown(const VTankMinder& tank) {
  return Values(TankTrip::Items(tank.m_settings, tank.m_values));
}

}  // namespace

class TestBoxFirstStart : public QObject {
  Q_OBJECT

private slots:
  void cleanup() {
    m_frame.reset();
    TheApp()->UserInterface().SetDialogRunner(nullptr);
  }

  void ATruckOnTheRoadStartsTheTripAndTheTankFromItsFirstReadings() {
    TempWorkDir dir;
    QProcess seed;
    seed.setProcessChannelMode(QProcess::ForwardedChannels);
    seed.start(QStringLiteral("bash"), {QStringLiteral(TYRNA_SOURCE_DIR "/scripts/seed"), QStringLiteral("--box"),
                                        QString::fromStdString(dir.Path())});
    QVERIFY(seed.waitForFinished(60000));
    QCOMPARE(seed.exitCode(), 0);
    QVERIFY(!std::filesystem::exists("Odometer.xml"));

    BoxSimulator box;
    QVERIFY(box.OpenPty());
    {
      ShellSettings settings;
      VDataLog log;
      QCOMPARE(settings.LoadSettings(log), ShellSettings::Source::MainFile);
      settings.m_strPort = box.PortPath();
      QVERIFY(settings.SaveSettings(log));
    }
    QStringList shown;
    TheApp()->UserInterface().SetDialogRunner([&](QDialog& dialog) {
      if (auto* message = qobject_cast<QMessageBox*>(&dialog)) shown << message->text();
      return int(QDialog::Rejected);
    });
    m_frame = std::make_unique<CMainFrame>();
    QCOMPARE(m_frame->OnCreate(), 0);
    m_frame->ShowAsPlaced();
    // The first start lays out the first-start screen that fits, with its trip and its tank.
    QTRY_VERIFY_WITH_TIMEOUT(FindPanel<VOdometer>() && FindPanel<VTankMinder>(), 30000);
    VOdometer* odometer = FindPanel<VOdometer>();
    VTankMinder* tank = FindPanel<VTankMinder>();
    const double dTankSize = tank->m_settings.m_dTankSize;
    QCOMPARE(dTankSize, 185.0);

    // Before the truck is heard: no figure at all, on either panel (the tank's recent economy is
    // the bus's, and not there either).
    QTest::qWait(2 * OdometerTrip::kTimerMs);
    const std::vector<std::string> dashes(5, "--");
    QCOMPARE(TripShown(*odometer), std::vector<std::string>(dashes.begin(), dashes.begin() + 4));
    QCOMPARE(TankShown(*tank), std::vector<std::string>(dashes.begin(), dashes.begin() + 3));

    // The truck at 120,000 miles, 8,000 hours and 15,000 gallons: the trip counts from 0.0 and
    // the tank is full from there.
    box.StartStream(MeterLines(120000.0, 8000.0, 15000.0), 30.0, 1000000);
    QTRY_VERIFY_WITH_TIMEOUT(g_bTotalMilesRead && g_bTotalHoursRead && g_bTotalFuelRead, 30000);
    QTRY_COMPARE_WITH_TIMEOUT(TripShown(*odometer), (std::vector<std::string>{"0.0", "0.0", "0:00", "--"}), 30000);
    QTRY_COMPARE_WITH_TIMEOUT(TankShown(*tank)[1], std::string("185.0"), 30000);
    QCOMPARE(TankShown(*tank)[0], std::string("--"));  // no economy yet to give a range

    // Two miles and half a gallon further, an hour later: the trip holds just that, the tank has
    // lost just that, and no range of thousands of miles shows.
    box.StartStream(MeterLines(120002.0, 8001.0, 15000.5), 30.0, 1000000);
    QTRY_COMPARE_WITH_TIMEOUT(TripShown(*odometer)[0], std::string("2.0"), 30000);
    QTRY_COMPARE_WITH_TIMEOUT(TripShown(*odometer)[2], std::string("1:00"), 30000);
    QTRY_VERIFY_WITH_TIMEOUT(tank->m_values.dGallonsLeft < dTankSize, 30000);
    QVERIFY2(tank->m_values.dGallonsLeft > dTankSize - 1.0, qPrintable(QString::number(tank->m_values.dGallonsLeft)));
    QVERIFY2(!tank->m_values.HasRange() || tank->m_values.dRangeMiles < 2000.0,
             qPrintable(QString::number(tank->m_values.dRangeMiles)));
    box.StopStream();

    // Their files hold the first readings as their starts, waiting for nothing any more.
    OdometerStart trip;
    UnreadMeters waits{true, true, true, true};
    QVERIFY(TripFile::Load(odometer->m_settings.m_strFileName, trip, nullptr, &waits));
    QCOMPARE(waits, UnreadMeters{});
    QVERIFY2(std::abs(trip.dMiles - 120000.0) < 0.01, qPrintable(QString::number(trip.dMiles, 'f', 3)));
    TankStart fill;
    QVERIFY(TripFile::Load(tank->TripFilePath(), fill, nullptr, &waits));
    QCOMPARE(waits, UnreadMeters{});
    QVERIFY2(std::abs(fill.dFillGallons - 15000.0) < 0.2, qPrintable(QString::number(fill.dFillGallons, 'f', 3)));
    QVERIFY2(shown.isEmpty(), qPrintable(shown.join('\n')));
  }

private:
  std::unique_ptr<CMainFrame> m_frame;
};

int main(int argc, char** argv) {
  CTyrnaApp app(argc, argv);
  TestBoxFirstStart test;
  return QTest::qExec(&test, argc, argv);
}

#include "tst_BoxFirstStart.moc"
