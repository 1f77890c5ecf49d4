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
constexpr double kDrivenMiles = kMph * kSeconds / 3600.0;
constexpr double kDrivenHours = kSeconds / 3600.0;
constexpr double kDrivenGallons = kGallonsPerHour * kSeconds / 3600.0;
// What the meters may be off by: a step of the coarser of each meter's two sources (0.1 mile on
// J1708 against 5 m on J1939; 0.05 hour on both; 0.5 litre, 0.132 gallon, on J1939 against 0.125
// gallon on J1708).
constexpr double kMilesStep = 0.1;
constexpr double kHoursStep = 0.05;
constexpr double kGallonsStep = 0.14;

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

// A recording of the drive and how it is played.
struct Drive {
  const char* name;
  // How far the J1708 side's counters stand behind the engine's J1939 ones (below 0: ahead).
  double behindMiles = 0.0;
  double behindHours = 0.0;
  double behindGallons = 0.0;
  // The second of the drive from which the J1939 frames come: before it only J1708 is heard.
  int j1939From = 0;
  // How often the drive stands in the file: a recording that starts over holds it twice.
  int passes = 1;
  // The value store begins anew halfway through the file, as a change of the buses heard does.
  bool resetHalfway = false;
};

// Every second the engine gives its distance (PGN 65217, 5 m), hours (65253, 0.05 h) and fuel
// (65257, 0.5 l) on J1939, and the same on J1708 (PIDs 245, 0.1 mile; 247, 0.05 h; 250, 0.125
// gallon), there apart by the drive's figures. Each decoder takes only a total that rose, so the
// value store holds the one bus's reading until the other's steps up.
std::string TwoBusDrive(const Drive& drive) {
  std::string once;
  for (int s = 0; s <= kSeconds; ++s) {
    const double miles = kStartMiles + kMph * s / 3600.0;
    const double hours = kStartHours + s / 3600.0;
    const double gallons = kStartGallons + kGallonsPerHour * s / 3600.0;
    if (s >= drive.j1939From) {
      once += J1939Line(65217, 0, Counts(miles * 1.609344, 0.005));
      once += J1939Line(65253, 0, Counts(hours, 0.05));
      once += J1939Line(65257, 4, Counts(gallons * 3.785412, 0.5));
    }
    once += J1587Line(245, Counts(miles - drive.behindMiles, 0.1));
    once += J1587Line(247, Counts(hours - drive.behindHours, 0.05));
    once += J1587Line(250, Counts(gallons - drive.behindGallons, 0.125));
  }
  std::string text;
  for (int n = 0; n < drive.passes; ++n) text += once;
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
// gallon, each within the coarser resolution of its two sources, however far apart the buses'
// counters stand, whichever is heard first, however often the recording starts over and when the
// value store begins anew. On the way no meter ever goes back.
TEST_F(TwoBusReplay, AddsWhatWasDrivenNotHowOftenTheBusesTookTurns) {
  const Drive drives[] = {
      {"J1708 a tenth behind", 0.1, 0.1, 0.25},
      {"J1708 2 behind", 2.0, 2.0, 2.0},
      {"J1708 50 behind", 50.0, 50.0, 50.0},
      {"J1708 2 ahead", -2.0, -2.0, -2.0},
      {"J1708 2 behind and heard a minute first", 2.0, 2.0, 2.0, 60},
      {"J1708 2 ahead and heard a minute first", -2.0, -2.0, -2.0, 60},
      {"J1708 2 behind, the drive twice in the file", 2.0, 2.0, 2.0, 0, 2},
      {"J1708 2 behind, the store anew halfway", 2.0, 2.0, 2.0, 0, 1, true},
  };
  for (const Drive& drive : drives) {
    SCOPED_TRACE(drive.name);
    WriteFileBytes("drive.txt", TwoBusDrive(drive));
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
    bool wentBack = false;
    bool reset = !drive.resetHalfway;
    for (int poll = 0; replay.Snapshot().m_nBytesReceived < size && poll < 100000; ++poll) {
      replay.Poll();
      if (!reset && replay.Snapshot().m_nBytesReceived >= size / 2) {
        g_pJ1939Parser->Reset();
        last.clear();
        reset = true;
      }
      for (const uint16_t pid : {245, 247, 250}) {
        if (!g_pJ1939Parser->IsValid(pid)) continue;
        const double reading = g_pJ1939Parser->GetValue(pid);
        if (last.count(pid) && reading < last[pid]) ++drops[pid];
        last[pid] = reading;
      }
      const double miles = g_dTotalMiles, hours = g_dTotalHours, fuel = g_dTotalFuel;
      LifetimeMeters::TakeMeters(g_pJ1939Parser, &replayMeters);
      if (g_dTotalMiles < miles || g_dTotalHours < hours || g_dTotalFuel < fuel) wentBack = true;
    }
    for (const uint16_t pid : {245, 247, 250}) EXPECT_GE(drops[pid], 2) << pid << ": the buses do not take turns";
    EXPECT_FALSE(wentBack) << "a meter went back";
    EXPECT_NEAR(g_dTotalMiles - kStartMiles, kDrivenMiles, kMilesStep);
    EXPECT_NEAR(g_dTotalHours - kStartHours, kDrivenHours, kHoursStep);
    EXPECT_NEAR(g_dTotalFuel - kStartGallons, kDrivenGallons, kGallonsStep);
    std::printf("two-bus replay of %.2f mi, %.4f h, %.2f gal, %s: the meters rose by %.2f mi, %.4f h, %.2f gal\n",
                kDrivenMiles, kDrivenHours, kDrivenGallons, drive.name, g_dTotalMiles - kStartMiles,
                g_dTotalHours - kStartHours, g_dTotalFuel - kStartGallons);
  }
}
