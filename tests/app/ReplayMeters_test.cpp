// A recorded drive that carries each lifetime meter on both buses, replayed as a start of the
// program with the drive on its command line replays it: the meters go on from where they stood
// by what the truck drove, burnt and ran, not by how often the two buses' readings took turns.

#include "app/ReplayMeters.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

#include "app/LifetimeMeters.h"
#include "app/ShellGlobals.h"
#include "generators/BoxLines.h"
#include "tests/support/LinkGlobals.h"
#include "tests/support/TempWorkDir.h"
#include "vehicle/VehicleGlobals.h"
#include "vehicle/j1939/J1939Parser.h"
#include "vehicle/link/DemoDataSource.h"
#include "vehicle/link/QubConnection.h"

namespace {

// The truck as the recording sets off, and its drive: ten minutes at 12 mph burning 6 gallons an
// hour, so 2.00 miles, 0.1667 hours and 1.00 gallon.
constexpr double kStartMiles = 120000.0;
constexpr double kStartHours = 8000.0;
constexpr double kStartGallons = 15000.0;
constexpr int kSeconds = 600;
constexpr double kMph = 12.0;
constexpr double kGallonsPerHour = 6.0;
// The J1708 side's counters stand a little behind the engine's J1939 ones.
constexpr double kJ1708BehindMiles = 0.15;
constexpr double kJ1708BehindHours = 0.1;
constexpr double kJ1708BehindGallons = 0.25;

std::vector<uint8_t> Le32(uint32_t v) {
  return {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v >> 16),
          static_cast<uint8_t>(v >> 24)};
}

// A total in units of resolution, cut toward zero as a controller's counter holds it.
uint32_t Counts(double value, double resolution) { return static_cast<uint32_t>(std::floor(value / resolution)); }

std::string J1939Line(uint32_t pgn, size_t at, uint32_t counts) {
  std::vector<uint8_t> data(8, 0xFF);
  const std::vector<uint8_t> le = Le32(counts);
  std::copy(le.begin(), le.end(), data.begin() + static_cast<std::ptrdiff_t>(at));
  return BoxLines::J1939Frame(0x00, pgn, data) + "\r\n";
}

std::string J1587Line(uint8_t pid, uint32_t counts) {
  std::vector<uint8_t> message{128, pid, 4};
  for (uint8_t b : Le32(counts)) message.push_back(b);
  return BoxLines::J1708Message(message) + "\r\n";
}

// Every second the engine gives its distance (PGN 65217, 5 m), hours (65253, 0.05 h) and fuel
// (65257, 0.5 l) on J1939, and the same on J1708 (PIDs 245, 0.1 mile; 247, 0.05 h; 250, 0.125
// gallon), there a little behind. Each decoder takes only a total that rose, so the value store
// holds the J1939 reading until the J1708 one steps up to a value still below it.
std::string TwoBusDrive() {
  std::string text;
  for (int s = 0; s <= kSeconds; ++s) {
    const double miles = kStartMiles + kMph * s / 3600.0;
    const double hours = kStartHours + s / 3600.0;
    const double gallons = kStartGallons + kGallonsPerHour * s / 3600.0;
    text += J1939Line(65217, 0, Counts(miles * 1.609344, 0.005));
    text += J1939Line(65253, 0, Counts(hours, 0.05));
    text += J1939Line(65257, 4, Counts(gallons * 3.785412, 0.5));
    text += J1587Line(245, Counts(miles - kJ1708BehindMiles, 0.1));
    text += J1587Line(247, Counts(hours - kJ1708BehindHours, 0.05));
    text += J1587Line(250, Counts(gallons - kJ1708BehindGallons, 0.125));
  }
  return text;
}

class TwoBusReplay : public ::testing::Test, public LinkGlobals {
protected:
  void TearDown() override {
    g_dTotalMiles = g_dTotalHours = g_dTotalFuel = 0.0;
    g_bTotalMilesRead = g_bTotalHoursRead = g_bTotalFuelRead = true;
    g_byOdometerPid = 245;
  }
  TempWorkDir m_dir;
};

}  // namespace

// The folder's meters stand where the recording starts; the whole drive played, a tick of the
// meters after every poll as the main tick takes them, adds 2.00 miles, 0.1667 hours and 1.00
// gallon, each within the coarser resolution of its two sources.
TEST_F(TwoBusReplay, AddsWhatWasDrivenNotHowOftenTheBusesTookTurns) {
  WriteFileBytes("drive.txt", TwoBusDrive());
  g_byOdometerPid = 245;
  g_dTotalMiles = kStartMiles;
  g_dTotalHours = kStartHours;
  g_dTotalFuel = kStartGallons;
  ReplayMeters replayMeters;
  DemoDataSource replay;  // a value store of its own, as at a start of the program
  replay.SetPortName("drive.txt");
  replay.SetMode(kModeUsb);
  const uint64_t size = ReadFileBytes("drive.txt").size();
  // How often each meter's reading fell below the one before: the buses taking turns.
  std::map<uint16_t, int> drops;
  std::map<uint16_t, double> last;
  for (int poll = 0; replay.Snapshot().m_nBytesReceived < size && poll < 100000; ++poll) {
    replay.Poll();
    for (const uint16_t pid : {245, 247, 250}) {
      if (!g_pJ1939Parser->IsValid(pid)) continue;
      const double reading = g_pJ1939Parser->GetValue(pid);
      if (last.count(pid) && reading < last[pid]) ++drops[pid];
      last[pid] = reading;
    }
    LifetimeMeters::TakeMeters(g_pJ1939Parser, &replayMeters);
  }
  for (const uint16_t pid : {245, 247, 250}) ASSERT_GE(drops[pid], 2) << pid << ": the buses do not take turns";
  EXPECT_NEAR(g_dTotalMiles - kStartMiles, 2.00, 0.1);
  EXPECT_NEAR(g_dTotalHours - kStartHours, kSeconds / 3600.0, 0.05);
  EXPECT_NEAR(g_dTotalFuel - kStartGallons, 1.00, 0.14);
  std::printf("two-bus replay of 2.00 mi, %.4f h, 1.00 gal: the meters rose by %.2f mi, %.4f h, %.2f gal\n",
              kSeconds / 3600.0, g_dTotalMiles - kStartMiles, g_dTotalHours - kStartHours,
              g_dTotalFuel - kStartGallons);
}
