// The first start on a real box, in the real frame and view: a folder seeded as scripts/run --box
// seeds it (by scripts/seed itself), a USB box on a pseudo-terminal, and a truck that has been on
// the road a while. Before the truck is heard the trip odometer and the tank minder show no
// figure at all; its first readings start the trip at 0.0 and the tank full, and what the truck
// drives on from there is what they count. Nothing of the demonstration's truck shows: no fuel
// left beyond the tank's size, no range of thousands of miles. A truck that gives one of its
// meters only later (an engine that gives its fuel used only on request) has its averages count
// both their meters from that moment, on either bus and across a restart.

#include <QMessageBox>
#include <QProcess>
#include <QtTest>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/ShellGlobals.h"
#include "app/ShellSettings.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/CTyrnaApp.h"
#include "gauges/OdometerTrip.h"
#include "gauges/TankTrip.h"
#include "gauges/TripHistory.h"
#include "gauges/ui/VOdometer.h"
#include "gauges/ui/VTankMinder.h"
#include "generators/BoxLines.h"
#include "tests/support/BoxSimulator.h"
#include "tests/support/ShellGlobalsReset.h"
#include "tests/support/TempWorkDir.h"
#include "tools/VDataLog.h"

namespace {

enum class Bus { J1939, J1587 };
enum class Meter { None, Distance, Hours, Fuel };

// The truck's lifetime totals.
struct Totals {
  double miles = 0.0;
  double hours = 0.0;
  double gallons = 0.0;

  Totals operator+(const Totals& leg) const { return {miles + leg.miles, hours + leg.hours, gallons + leg.gallons}; }
};

// A little-endian 32-bit total at offset in eight bytes of "not available".
std::vector<uint8_t> TotalAt(size_t offset, uint32_t counts) {
  std::vector<uint8_t> data(8, 0xFF);
  for (size_t i = 0; i < 4; ++i) data[offset + i] = static_cast<uint8_t>(counts >> (8 * i));
  return data;
}

// A total in units of resolution, to the nearest.
uint32_t Counts(double value, double resolution) { return static_cast<uint32_t>(value / resolution + 0.5); }

// The engine's lifetime totals on a bus, but the meter it does not give (yet). J1939: distance
// (PGN 65217, 5 m), hours (65253, 0.05 h) and fuel used (65257, 0.5 l); J1587: PIDs 245
// (0.1 mile), 247 (0.05 h) and 250 (0.125 gallon).
std::vector<std::string> MeterLines(Bus bus, const Totals& t, Meter missing = Meter::None) {
  const auto j1587 = [](uint8_t pid, uint32_t counts) {
    std::vector<uint8_t> message{128, pid, 4};
    for (size_t i = 0; i < 4; ++i) message.push_back(static_cast<uint8_t>(counts >> (8 * i)));
    return BoxLines::J1708Message(message);
  };
  std::vector<std::string> lines;
  if (missing != Meter::Distance)
    lines.push_back(bus == Bus::J1939 ? BoxLines::J1939Frame(0x00, 65217, TotalAt(0, Counts(t.miles * 1.609344, 0.005)))
                                      : j1587(245, Counts(t.miles, 0.1)));
  if (missing != Meter::Hours)
    lines.push_back(bus == Bus::J1939 ? BoxLines::J1939Frame(0x00, 65253, TotalAt(0, Counts(t.hours, 0.05)))
                                      : j1587(247, Counts(t.hours, 0.05)));
  if (missing != Meter::Fuel)
    lines.push_back(bus == Bus::J1939 ? BoxLines::J1939Frame(0x00, 65257, TotalAt(4, Counts(t.gallons * 3.785412, 0.5)))
                                      : j1587(250, Counts(t.gallons, 0.125)));
  return lines;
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

// Every item of the trip: distance, fuel, time, average speed and economy.
std::vector<std::string> TripShownWhole(const VOdometer& odometer) {
  OdometerSettings all = odometer.m_settings;
  all.m_bShowMiles = all.m_bShowFuel = all.m_bShowHours = all.m_bShowSpeed = all.m_bShowMpg = true;
  return Values(OdometerTrip::Items(all, odometer.m_trip));
}

// Within the bus's resolution: a total of 0.5 l is 0.13 gallon, 1 % of 20 gallons.
bool Near(double value, double expected, double tolerance) { return std::abs(value - expected) <= tolerance; }
bool NearPercent(double value, double expected) { return Near(value, expected, std::abs(expected) / 100.0); }

// What the trip and the tank show: distance, fuel and time of the trip, the trip's economy and
// average speed, and the tank's economy, fuel left and range.
struct TripFigures {
  double miles, gallons, hours, mpg, mph;
  double tankMpg, gallonsLeft, range;

  QString Text() const {
    return QStringLiteral("trip %1 mi, %2 gal, %3 h, %4 MPG, %5 MPH; tank %6 MPG, %7 gal left, %8 mi to empty")
        .arg(miles, 0, 'f', 2)
        .arg(gallons, 0, 'f', 2)
        .arg(hours, 0, 'f', 2)
        .arg(mpg, 0, 'f', 2)
        .arg(mph, 0, 'f', 2)
        .arg(tankMpg, 0, 'f', 2)
        .arg(gallonsLeft, 0, 'f', 2)
        .arg(range, 0, 'f', 1);
  }
};

TripFigures Shown(const VOdometer& odometer, const VTankMinder& tank) {
  const OdometerValues& t = odometer.m_trip;
  const TankValues& v = tank.m_values;
  return {t.dMiles, t.dGallons, t.dHours, t.dMpg, t.dMph, v.dMpg, v.dGallonsLeft, v.dRangeMiles};
}

// The distance, fuel and time shown are the expected ones (the trip has caught up with the box).
bool ShowsTrip(const TripFigures& shown, const TripFigures& expected) {
  return Near(shown.miles, expected.miles, 0.05) && Near(shown.gallons, expected.gallons, 0.15) &&
         Near(shown.hours, expected.hours, 0.01) && Near(shown.gallonsLeft, expected.gallonsLeft, 0.15);
}

// Empty when the averages are the expected ones, else what was shown and what was expected.
QString AveragesDiffer(const TripFigures& shown, const TripFigures& expected) {
  const bool bSame = NearPercent(shown.mpg, expected.mpg) && Near(shown.mph, expected.mph, 0.1) &&
                     NearPercent(shown.tankMpg, expected.tankMpg) && NearPercent(shown.range, expected.range);
  return bSame ? QString() : "shown: " + shown.Text() + "\nexpected: " + expected.Text();
}

}  // namespace

Q_DECLARE_METATYPE(Bus)
Q_DECLARE_METATYPE(Meter)
Q_DECLARE_METATYPE(TripFigures)

class TestBoxFirstStart : public QObject {
  Q_OBJECT

private slots:
  void init() {
    ResetShellGlobals();
    m_shown.clear();
    TheApp()->UserInterface().SetDialogRunner([this](QDialog& dialog) {
      if (auto* message = qobject_cast<QMessageBox*>(&dialog)) m_shown << message->text();
      return int(QDialog::Rejected);
    });
  }
  void cleanup() {
    m_frame.reset();
    TheApp()->UserInterface().SetDialogRunner(nullptr);
    ResetShellGlobals();
  }

  void ATruckOnTheRoadStartsTheTripAndTheTankFromItsFirstReadings() {
    TempWorkDir dir;
    BoxSimulator box;
    SeedFolderForBox(dir, box);
    if (QTest::currentTestFailed()) return;
    StartProgram();
    if (QTest::currentTestFailed()) return;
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
    box.StartStream(MeterLines(Bus::J1939, {120000.0, 8000.0, 15000.0}), 30.0, 1000000);
    QTRY_VERIFY_WITH_TIMEOUT(g_bTotalMilesRead && g_bTotalHoursRead && g_bTotalFuelRead, 30000);
    QTRY_COMPARE_WITH_TIMEOUT(TripShown(*odometer), (std::vector<std::string>{"0.0", "0.0", "0:00", "--"}), 30000);
    QTRY_COMPARE_WITH_TIMEOUT(TankShown(*tank)[1], std::string("185.0"), 30000);
    QCOMPARE(TankShown(*tank)[0], std::string("--"));  // no economy yet to give a range

    // Two miles and half a gallon further, an hour later: the trip holds just that, the tank has
    // lost just that, and no range of thousands of miles shows.
    box.StartStream(MeterLines(Bus::J1939, {120002.0, 8001.0, 15000.5}), 30.0, 1000000);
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
    QVERIFY2(m_shown.isEmpty(), qPrintable(m_shown.join('\n')));
  }

  // The truck gives two of its meters at once and the third 300 miles later; from then on, 200
  // miles in 5 hours on 20 gallons, and after a restart 100 miles in 2.5 hours on 10 gallons. Each
  // average counts both its meters from the moment the later one was first read: the trip's
  // economy and average speed, the tank's economy and the range (that economy times the fuel
  // left). Distance, fuel and time still count from the trip's start (each meter's first
  // reading), and the history line of the trip writes what the panel shows.
  void AnAverageCountsBothItsMetersFromTheSameMoment_data() {
    QTest::addColumn<Bus>("bus");
    QTest::addColumn<Meter>("late");
    QTest::addColumn<TripFigures>("expected");
    QTest::addColumn<TripFigures>("restarted");
    // Before the late meter: 300 miles in 6 hours on 80 gallons, counted only by the others.
    const struct {
      const char* name;
      Meter late;
      TripFigures expected, restarted;
    } cases[] = {
        // 500 miles and 11 hours, 20 gallons; the economy 200 / 20, the tank's too.
        {"fuel late",
         Meter::Fuel,
         {500.0, 20.0, 11.0, 10.0, 500.0 / 11.0, 10.0, 165.0, 10.0 * 165.0},
         {600.0, 30.0, 13.5, 10.0, 600.0 / 13.5, 10.0, 155.0, 10.0 * 155.0}},
        // 200 miles in 5 of the 11 hours, on 20 of the 100 gallons.
        {"distance late",
         Meter::Distance,
         {200.0, 100.0, 11.0, 10.0, 200.0 / 5.0, 10.0, 85.0, 10.0 * 85.0},
         {300.0, 110.0, 13.5, 10.0, 300.0 / 7.5, 10.0, 75.0, 10.0 * 75.0}},
        // 200 of the 500 miles in the 5 hours; the economy rests on no hours.
        {"hours late",
         Meter::Hours,
         {500.0, 100.0, 5.0, 5.0, 200.0 / 5.0, 5.0, 85.0, 5.0 * 85.0},
         {600.0, 110.0, 7.5, 600.0 / 110.0, 300.0 / 7.5, 600.0 / 110.0, 75.0, 600.0 / 110.0 * 75.0}},
    };
    for (const Bus bus : {Bus::J1939, Bus::J1587})
      for (const auto& c : cases)
        QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(bus == Bus::J1939 ? "J1939" : "J1587", c.name)))
            << bus << c.late << c.expected << c.restarted;
  }

  void AnAverageCountsBothItsMetersFromTheSameMoment() {
    QFETCH(Bus, bus);
    QFETCH(Meter, late);
    QFETCH(TripFigures, expected);
    QFETCH(TripFigures, restarted);
    TempWorkDir dir;
    BoxSimulator box;
    SeedFolderForBox(dir, box);
    if (QTest::currentTestFailed()) return;
    StartProgram();
    if (QTest::currentTestFailed()) return;
    VOdometer* odometer = FindPanel<VOdometer>();
    VTankMinder* tank = FindPanel<VTankMinder>();

    const Totals start{120000.0, 8000.0, 15000.0};
    const Totals lateRead = start + Totals{300.0, 6.0, 80.0};
    const Totals driven = lateRead + Totals{200.0, 5.0, 20.0};
    // Two meters at once: the panels take them, the third still waits.
    box.StartStream(MeterLines(bus, start, late), 30.0, 1000000);
    QTRY_VERIFY_WITH_TIMEOUT(int(g_bTotalMilesRead) + int(g_bTotalHoursRead) + int(g_bTotalFuelRead) == 2, 30000);
    QTRY_VERIFY_WITH_TIMEOUT(
        odometer->m_unread.bMiles != g_bTotalMilesRead && odometer->m_unread.bHours != g_bTotalHoursRead &&
            odometer->m_unread.bGallons != g_bTotalFuelRead && tank->m_unread.bGallons != g_bTotalFuelRead &&
            tank->m_unread.bMiles != g_bTotalMilesRead,
        30000);
    // 300 miles on: the two meters there, before the third is first read.
    box.StartStream(MeterLines(bus, lateRead, late), 30.0, 1000000);
    QTRY_VERIFY_WITH_TIMEOUT((late == Meter::Distance || Near(g_dTotalMiles, lateRead.miles, 0.05)) &&
                                 (late == Meter::Hours || Near(g_dTotalHours, lateRead.hours, 0.01)) &&
                                 (late == Meter::Fuel || Near(g_dTotalFuel, lateRead.gallons, 0.15)),
                             30000);
    box.StartStream(MeterLines(bus, lateRead), 30.0, 1000000);
    QTRY_VERIFY_WITH_TIMEOUT(!odometer->m_unread.Any() && !tank->m_unread.Any(), 30000);
    box.StartStream(MeterLines(bus, driven), 30.0, 1000000);
    QTRY_VERIFY_WITH_TIMEOUT(ShowsTrip(Shown(*odometer, *tank), expected), 30000);
    QVERIFY2(AveragesDiffer(Shown(*odometer, *tank), expected).isEmpty(),
             qPrintable(AveragesDiffer(Shown(*odometer, *tank), expected)));
    // The tank shows its own economy, and a range.
    QCOMPARE(TankTrip::Items(tank->m_settings, tank->m_values)[2].caption, std::string("This Tank"));
    QVERIFY(tank->m_values.HasRange());
    box.StopStream();

    // A restart: the trip and the tank read their files, and the averages go on from the same
    // moment.
    m_frame.reset();
    ResetShellGlobals();
    StartProgram();
    if (QTest::currentTestFailed()) return;
    odometer = FindPanel<VOdometer>();
    tank = FindPanel<VTankMinder>();
    box.StartStream(MeterLines(bus, driven + Totals{100.0, 2.5, 10.0}), 30.0, 1000000);
    QTRY_VERIFY_WITH_TIMEOUT(ShowsTrip(Shown(*odometer, *tank), restarted), 30000);
    QVERIFY2(AveragesDiffer(Shown(*odometer, *tank), restarted).isEmpty(),
             qPrintable(AveragesDiffer(Shown(*odometer, *tank), restarted)));
    box.StopStream();

    // The trip ends: its history line holds the figures the panel shows.
    const std::vector<std::string> shown = TripShownWhole(*odometer);
    QTest::mouseDClick(odometer, Qt::LeftButton, {}, QPoint(10, 10));
    const std::string history = ReadFileBytes(odometer->HistoryFileName());
    QVERIFY2(history.size() > TripHistory::Header().size(), history.c_str());
    QStringList fields = QString::fromStdString(history.substr(TripHistory::Header().size())).trimmed().split(',');
    QCOMPARE(fields.size(), 6);
    fields.removeFirst();  // the date
    for (QString& field : fields) field = field.trimmed();
    // The line's order: distance, time, fuel, speed, economy.
    QCOMPARE(fields, (QStringList{QString::fromStdString(shown[0]), QString::fromStdString(shown[2]),
                                  QString::fromStdString(shown[1]), QString::fromStdString(shown[3]),
                                  QString::fromStdString(shown[4])}));
    QVERIFY2(m_shown.isEmpty(), qPrintable(m_shown.join('\n')));
  }

private:
  // A folder seeded as scripts/run --box seeds it, its port the box's.
  void SeedFolderForBox(const TempWorkDir& dir, BoxSimulator& box) {
    QProcess seed;
    seed.setProcessChannelMode(QProcess::ForwardedChannels);
    seed.start(QStringLiteral("bash"), {QStringLiteral(TYRNA_SOURCE_DIR "/scripts/seed"), QStringLiteral("--box"),
                                        QString::fromStdString(dir.Path())});
    QVERIFY(seed.waitForFinished(60000));
    QCOMPARE(seed.exitCode(), 0);
    QVERIFY(!std::filesystem::exists("Odometer.xml"));
    QVERIFY(box.OpenPty());
    ShellSettings settings;
    VDataLog log;
    QCOMPARE(settings.LoadSettings(log), ShellSettings::Source::MainFile);
    settings.m_strPort = box.PortPath();
    QVERIFY(settings.SaveSettings(log));
  }

  // The program's frame on the working folder: it lays out the first-start screen that fits
  // (or the screen it saved), with its trip and its tank.
  void StartProgram() {
    m_frame = std::make_unique<CMainFrame>();
    QCOMPARE(m_frame->OnCreate(), 0);
    m_frame->ShowAsPlaced();
    QTRY_VERIFY_WITH_TIMEOUT(FindPanel<VOdometer>() && FindPanel<VTankMinder>(), 30000);
  }

  std::unique_ptr<CMainFrame> m_frame;
  QStringList m_shown;  // the message boxes shown
};

int main(int argc, char** argv) {
  CTyrnaApp app(argc, argv);
  TestBoxFirstStart test;
  return QTest::qExec(&test, argc, argv);
}

#include "tst_BoxFirstStart.moc"
