// The demonstration source: polled without threads (its pace, lines split over polls, the end of
// the file, the bytes that are not box text, read-only files), the reader thread retrying a file
// that is not there yet, and a raw log of the box's traffic replayed into the same values.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <vector>

#include "generators/BoxLines.h"
#include "tests/support/BoxSimulator.h"
#include "tests/support/LinkGlobals.h"
#include "tests/support/RawLogText.h"
#include "tests/support/RecordingUserInterface.h"
#include "tests/support/RecordingVehicleObjects.h"
#include "tests/support/TempWorkDir.h"
#include "vehicle/VehicleGlobals.h"
#include "vehicle/catalog/VParameterList.h"
#include "vehicle/j1939/J1939Parser.h"
#include "vehicle/link/DemoDataSource.h"
#include "vehicle/link/J1708DataSource.h"
#include "vehicle/link/RawLogRecorder.h"
#include "vehicle/tires/TTireTable.h"

namespace {

using namespace std::chrono_literals;

// The engine's coolant temperature in a J1939 frame, with the box's line ending.
std::string CoolantLine(int celsius) {
  return BoxLines::J1939Frame(0, 65262, {uint8_t(celsius + 40), 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}) + "\r\n";
}

float Rpm() { return g_pJ1939Parser->GetValue(190); }

class DemoReplay : public ::testing::Test, public LinkGlobals {
protected:
  // A replay of these bytes in the given box mode.
  void Replay(const std::string& bytes, uint8_t mode = kModeUsb) {
    WriteFileBytes("drive.txt", bytes);
    demo.SetPortName("drive.txt");
    demo.SetMode(mode);
  }

  TempWorkDir dir;
  DemoDataSource demo;
};

TEST_F(DemoReplay, FiftyBytesAPollLinesSplitOverPollsAndTheEndOfTheFile) {
  // 27 bytes a line: the second line ends in the second poll, the fifth line is cut by the file's end.
  const std::string bytes = BoxLines::EngineSpeedLine(1000) + CoolantLine(80) + BoxLines::EngineSpeedLine(1200) +
                            BoxLines::EngineSpeedLine(1500) + BoxLines::EngineSpeedLine(1800).substr(0, 11);
  ASSERT_EQ(bytes.size(), 119u);
  Replay(bytes);
  EXPECT_EQ(demo.GetLinkStatus(), kLinkStarting);

  demo.Poll();
  EXPECT_EQ(demo.Snapshot().m_nBytesReceived, 50u);
  EXPECT_EQ(Rpm(), 1000.0f);
  EXPECT_FALSE(g_pJ1939Parser->IsValid(110)) << "the coolant line is still in pieces";
  EXPECT_EQ(demo.Snapshot().m_nMessageRate, 10);
  EXPECT_EQ(demo.GetLinkStatus(), kLinkOk);

  demo.Poll();
  EXPECT_EQ(demo.Snapshot().m_nBytesReceived, 100u);
  EXPECT_EQ(g_pJ1939Parser->GetMetricValue(110), 80.0f);
  EXPECT_EQ(Rpm(), 1200.0f);
  EXPECT_EQ(demo.Snapshot().m_nMessageRate, 20);

  demo.Poll();
  EXPECT_EQ(demo.Snapshot().m_nBytesReceived, 119u);
  EXPECT_EQ(Rpm(), 1500.0f);

  // The end: nothing more is read, the values stand still and the file does not start again.
  for (int i = 0; i < 20; ++i) demo.Poll();
  EXPECT_EQ(demo.Snapshot().m_nBytesReceived, 119u);
  EXPECT_EQ(Rpm(), 1500.0f);
  EXPECT_EQ(demo.Snapshot().m_nMessageRate, 0);
  EXPECT_EQ(demo.GetLinkStatus(), kLinkOk);
}

// The values of a recording age while it plays, and stand still with the age they had once it
// has ended: the replay still counts as delivering, so nothing would say why they went.
TEST_F(DemoReplay, AtTheEndOfTheRecordingTheValuesStandStill) {
  int64_t now = 1000;
  g_pJ1939Parser->SetClock([&] { return now; });
  g_pTireTable->SetClock([&] { return static_cast<uint32_t>(now); });
  const std::string tires = BoxLines::J1708Message(BoxLines::TireSlotBytes(166, 211, {100})) + "\r\n";
  // Engine speed in the first poll, then only the coolant and the tires until the end.
  std::string bytes = BoxLines::EngineSpeedLine(1000);
  bytes += std::string(DemoDataSource::kBytesPerPoll - bytes.size() - 1, '\r') + "\n";
  for (int i = 0; i < 3; ++i) bytes += CoolantLine(80) + tires;
  Replay(bytes);

  demo.Poll();
  ASSERT_TRUE(g_pJ1939Parser->HasValue(190));
  now += J1939Parser::kStaleMs + 1;
  for (size_t read = DemoDataSource::kBytesPerPoll; read < bytes.size(); read += DemoDataSource::kBytesPerPoll)
    demo.Poll();
  EXPECT_FALSE(g_pJ1939Parser->HasValue(190)) << "it stopped coming while the recording played";
  ASSERT_TRUE(g_pJ1939Parser->HasValue(110));
  ASSERT_TRUE(g_pTireTable->CurrentRecord(0).m_bHasPressure);

  demo.Poll();  // the end
  now += 10 * TTireTable::kReadingStaleMs;
  demo.Poll();
  EXPECT_TRUE(g_pJ1939Parser->HasValue(110));
  EXPECT_EQ(g_pJ1939Parser->ReadMetricValue(110), 80.0f);
  EXPECT_TRUE(g_pTireTable->CurrentRecord(0).m_bHasPressure);
  EXPECT_FALSE(g_pJ1939Parser->HasValue(190));
}

TEST(DemoReplayText, ABytePastPlainTextEmptiesTheLineReadSoFar) {
  LinkGlobals globals;
  TempWorkDir dir;
  const std::string line = BoxLines::EngineSpeedLine(1000);
  const struct {
    std::string bytes;
    bool decoded;
  } cases[] = {
      {line, true},
      {"noise\x80" + line, true},                               // what came before is thrown away
      {line.substr(0, 10) + "\xC3" + line.substr(10), false},   // the line is cut
      {line.substr(0, 10) + "\x01\t" + line.substr(10), true},  // control characters are dropped
      {line.substr(0, 10) + "\xFF\xFF" + line, true},           // a new line after the cut
  };
  for (const uint8_t mode : {kModeUsb, kModeWifi}) {  // a Wi-Fi box's recording holds the same lines
    for (const auto& c : cases) {
      SCOPED_TRACE(testing::Message() << "mode " << int(mode) << ": " << c.bytes);
      RecordingVehicleObjects vehicle;
      DemoDataSource source;
      WriteFileBytes("drive.txt", c.bytes);
      source.SetPortName("drive.txt");
      source.SetMode(mode);
      for (size_t read = 0; read < c.bytes.size(); read += DemoDataSource::kBytesPerPoll) source.Poll();
      EXPECT_EQ(vehicle.store.Frames().size(), c.decoded ? 1u : 0u);
    }
  }
}

TEST_F(DemoReplay, ALineLongerThanTheBufferIsThrownAwayAsAnOverflow) {
  Replay(std::string(J1708DataSource::kBufferSize, 'A') + "\n" + BoxLines::EngineSpeedLine(900));
  for (size_t read = 0; read < J1708DataSource::kBufferSize; read += DemoDataSource::kBytesPerPoll) demo.Poll();
  EXPECT_EQ(demo.GetLinkStatus(), kLinkPortFailure);
  demo.Poll();
  EXPECT_EQ(Rpm(), 900.0f) << "the next line is whole";
  EXPECT_EQ(demo.GetLinkStatus(), kLinkOk);
}

TEST_F(DemoReplay, AFileThatMayNotBeWrittenPlays) {
  // Permissions stop everyone but root; the running test program's own file stops root too.
  MakeFolder("Shared Recordings");
  WriteFileBytes("Shared Recordings/Drive.TXT", BoxLines::EngineSpeedLine(1100) + BoxLines::EngineSpeedLine(1100));
  ASSERT_EQ(::chmod("Shared Recordings/Drive.TXT", 0444), 0);
  ASSERT_EQ(::chmod("Shared Recordings", 0555), 0);
  for (const char* name : {"Shared Recordings/Drive.TXT", "/proc/self/exe"}) {
    SCOPED_TRACE(name);
    demo.SetPortName(name);
    demo.SetMode(kModeUsb);
    EXPECT_EQ(demo.GetPortName(), name) << "the name as given";
    EXPECT_TRUE(demo.IsOpen());
    EXPECT_EQ(demo.GetLinkStatus(), kLinkStarting);
    demo.Poll();
    EXPECT_EQ(demo.Snapshot().m_nBytesReceived, 50u);
  }
  EXPECT_EQ(Rpm(), 1100.0f);
  ASSERT_EQ(::chmod("Shared Recordings", 0755), 0);  // so the folder can go
}

TEST_F(DemoReplay, TheReaderThreadTriesAMissingFileAgainUntilItPlays) {
  demo.SetPortName("later.txt");
  demo.SetMode(kModeUsb);
  EXPECT_FALSE(demo.IsOpen());
  EXPECT_EQ(demo.GetLinkStatus(), kLinkPortFailure);
  demo.Poll();
  EXPECT_EQ(demo.GetLinkStatus(), kLinkPortFailure);
  EXPECT_EQ(demo.Snapshot().m_nBytesReceived, 0u);

  demo.StartThreads();
  for (int tick = 0; tick < 5; ++tick) {
    demo.RequestPoll();
    std::this_thread::sleep_for(2ms);
  }
  WriteFileBytes("later.txt", BoxLines::EngineSpeedLine(1300));
  const auto deadline = std::chrono::steady_clock::now() + 30s;
  while (demo.Snapshot().m_nBytesReceived < 27 && std::chrono::steady_clock::now() < deadline) {
    demo.RequestPoll();
    std::this_thread::sleep_for(1ms);
  }
  demo.StopThreads();
  EXPECT_EQ(demo.Snapshot().m_nBytesReceived, 27u);
  EXPECT_EQ(Rpm(), 1300.0f);
}

// An overflowing line is thrown away and the replay goes on from there: it does not start the
// file again (which would never get past the long line).
TEST_F(DemoReplay, TheReaderThreadPlaysOnPastAnOverflow) {
  const std::string bytes = std::string(J1708DataSource::kBufferSize, 'A') + "\n" + BoxLines::EngineSpeedLine(1300);
  Replay(bytes);
  demo.StartThreads();
  const auto deadline = std::chrono::steady_clock::now() + 10s;
  while (demo.Snapshot().m_nBytesReceived < bytes.size() && std::chrono::steady_clock::now() < deadline) {
    demo.RequestPoll();
    std::this_thread::sleep_for(1ms);
  }
  demo.StopThreads();
  EXPECT_EQ(demo.Snapshot().m_nBytesReceived, bytes.size());
  EXPECT_EQ(Rpm(), 1300.0f);
}

TEST(DemoReplayRawLogName, TheLiveSourceOffersRawlogTheReplayNothingAndBothStopRecording) {
  TempWorkDir dir;
  {
    J1708DataSource live;
    EXPECT_EQ(g_strRawLogFileName, "rawlog.tyr");
    ASSERT_EQ(g_rawLog.Start(g_strRawLogFileName), RawLogRecorder::StartResult::Started);
  }
  DemoDataSource demo;
  EXPECT_EQ(g_strRawLogFileName, "");
  EXPECT_FALSE(g_bRawLogActive);
  EXPECT_EQ(g_rawLog.FileName(), "") << "the file is closed, not only the flag cleared";
}

// --- A raw log replayed -------------------------------------------------------------------------

// Everything the store and its neighbours hold, but the values computed once per poll: the
// replay's pace is its own, so economy, acceleration and peaks differ by design.
struct StoreState {
  std::map<uint16_t, std::tuple<bool, float, float>> values;
  uint8_t cruise, fault;
  char selected, attained;
  int faults;
  bool operator==(const StoreState&) const = default;
};

StoreState Capture() {
  static const std::set<uint16_t> kPerPoll = {9, 10, 11, 12, 502, 503, 504, 505, 506, 507, 508, 601, 602};
  StoreState state{};
  for (const uint16_t n : g_pJ1939Parser->GetKnownNumbers())
    if (!kPerPoll.count(n))
      state.values[n] = {g_pJ1939Parser->IsValid(n), g_pJ1939Parser->GetValue(n), g_pJ1939Parser->GetMetricValue(n)};
  state.cruise = g_byCruiseState;
  state.fault = g_bFaultActive;
  state.selected = g_chSelectedGear;
  state.attained = g_chAttainedGear;
  state.faults = GetFaultStore()->Count();
  return state;
}

// One read of the box's traffic: lines whose values move with k.
std::string Batch(int k) {
  std::string text;
  const auto add = [&](const std::string& line) { text += line + "\r\n"; };
  const uint32_t odometer = 40000000 + 37 * k;  // 5 m steps
  const unsigned speed = (40 + k) * 256;        // km/h
  add(BoxLines::J1939Frame(0, 61444, {0xF0, 0x7D, uint8_t(150 + k), uint8_t(k * 8), 0x30, 0, 0xFF, 0xFF}));
  add(BoxLines::J1939Frame(0, 65265,
                           {0xFF, uint8_t(speed), uint8_t(speed >> 8), uint8_t(k > 6 ? 0xF5 : 0xF0), 0xFF, 90}));
  add(BoxLines::J1939Frame(0, 65262, {uint8_t(120 + k), 0xFF, 0x00, uint8_t(0x2C + k), 0xFF, 0xFF, 0xFF, 0xFF}));
  add(BoxLines::J1939Frame(3, 61445, {uint8_t(125 + k), 0xFF, 0xFF, uint8_t(125 + k / 2), 'D', 0xFF, 0xFF, 0xFF}));
  add(BoxLines::J1939Frame(0, 65217,
                           {uint8_t(odometer), uint8_t(odometer >> 8), uint8_t(odometer >> 16), uint8_t(odometer >> 24),
                            0xFF, 0xFF, 0xFF, 0xFF}));
  add(BoxLines::J1939Frame(0, 65257, {0xFF, 0xFF, 0xFF, 0xFF, uint8_t(200 + k), 0x30, 0, 0}));
  if (k >= 4 && k < 9)  // a coolant fault for a while
    add(BoxLines::J1939Frame(0, 65226, {0x04, 0xFF, 0x6E, 0x00, 0x10, 0x01, 0xFF, 0xFF}));
  else
    add(BoxLines::J1939Frame(0, 65226, {0x00, 0xFF, 0x00, 0x00, 0x00, 0x00, 0xFF, 0xFF}));
  add(BoxLines::J1708Message({128, 100, uint8_t(60 + k), 105, uint8_t(150 - k)}));  // oil pressure, intake
  return text;
}

TEST(RawLogReplay, ARecordingOfTheBoxReplaysIntoTheSameValuesButTheLineEachStampBegins) {
  LinkGlobals globals;
  TempWorkDir dir;
  struct StopRawLog {
    ~StopRawLog() { g_rawLog.Stop(); }
  } stopRawLog;
  BoxSimulator box;
  ASSERT_TRUE(box.ListenTcp());
  constexpr int kReads = 12;
  StoreState live;
  {
    J1708DataSource source;
    source.SetIpAddress("127.0.0.1");
    source.SetIpPort(box.Port());
    source.SetMode(kModeWifi);
    ASSERT_TRUE(box.WaitForConnection());
    ASSERT_EQ(g_rawLog.Start("Drive"), RawLogRecorder::StartResult::Started);
    // Each batch is delivered whole before the poll, so each poll reads it in one piece and its
    // stamp lands at the start of its first line. That line is one the store does not need, but
    // in the last batch it carries the only engine-temperature reading of the drive.
    for (int k = 0; k < kReads; ++k) {
      const std::string first = k + 1 < kReads
                                    ? BoxLines::Version("QX250 1.4")
                                    : BoxLines::J1939Frame(0, 65262, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x55, 0xFF});
      ASSERT_TRUE(box.Send(first + "\r\n" + Batch(k)));
      ASSERT_TRUE(box.WaitUntilDelivered());
      source.Poll();
    }
    g_rawLog.Stop();
    live = Capture();
    EXPECT_TRUE(g_pJ1939Parser->IsValid(52));
    EXPECT_EQ(source.GetVersion(), "VQX250 1.4");
  }
  const std::string log = ReadFileBytes("drive.tyr");
  int stamps = 0;
  RawLogWithoutStamps(log, &stamps);
  ASSERT_EQ(stamps, kReads) << "one read a batch";

  DemoDataSource demo;
  demo.SetPortName("drive.tyr");
  demo.SetMode(kModeUsb);
  for (size_t read = 0; read <= log.size(); read += DemoDataSource::kBytesPerPoll) demo.Poll();
  EXPECT_EQ(demo.Snapshot().m_nBytesReceived, log.size());
  EXPECT_EQ(demo.GetVersion(), "Unknown") << "every version line began with a stamp";
  const StoreState replayed = Capture();

  // The intercooler reading rode on a stamped line: the replay never saw it.
  EXPECT_FALSE(g_pJ1939Parser->IsValid(52));
  StoreState expected = live;
  expected.values[52] = replayed.values.at(52);
  EXPECT_TRUE(replayed == expected);
  for (const auto& [number, value] : expected.values)
    EXPECT_TRUE(replayed.values.at(number) == value) << "parameter " << number;
  // The values did move with the drive: the comparison is not between two empty stores.
  EXPECT_TRUE(std::get<0>(replayed.values.at(245)));
  EXPECT_GT(std::get<1>(replayed.values.at(245)), 124000.0f);
  EXPECT_EQ(std::get<2>(replayed.values.at(110)), 80.0f + 11.0f);
  EXPECT_EQ(std::get<2>(replayed.values.at(100)), (60 + 11) * 0.5f * 6.895f);
  EXPECT_EQ(replayed.attained, '5');
  EXPECT_EQ(replayed.cruise, 3);
  EXPECT_EQ(replayed.faults, 1);
  EXPECT_EQ(replayed.fault, 0) << "the fault went away again";
}

}  // namespace

// --- The bundled demonstration drive ------------------------------------------------------------

TEST(BundledDrive, ReplayedQuicklyItDrivesWarmsUpReportsAFaultAndTheTotalsRise) {
  LinkGlobals globals;
  const std::string path = TYRNA_SOURCE_DIR "/resources/demo/demo-drive.txt";
  const uintmax_t size = std::filesystem::file_size(path);
  EXPECT_LT(size, 1000000u);

  DemoDataSource demo;
  demo.SetPortName(path);
  demo.SetMode(kModeUsb);
  ASSERT_TRUE(demo.IsOpen());
  J1939Parser& store = *g_pJ1939Parser;

  struct Range {
    float low = 1e30f, high = -1e30f;
    void Add(float v) { low = std::min(low, v), high = std::max(high, v); }
  };
  std::map<uint16_t, Range> seen;  // the English values over the drive, once they are valid
  std::map<uint16_t, float> first;
  std::set<char> gears;
  bool faultActive = false, cruiseSet = false, j1708Heard = false;
  const std::vector<uint16_t> watched = {84, 190, 110, 175, 245, 247, 250};
  for (uintmax_t read = 0; read <= size; read += DemoDataSource::kBytesPerPoll) {
    demo.Poll();
    ASSERT_NE(demo.GetLinkStatus(), kLinkPortFailure) << "at byte " << read;
    for (const uint16_t n : watched)
      if (store.IsValid(n)) {
        seen[n].Add(store.GetValue(n));
        first.try_emplace(n, store.GetValue(n));
      }
    gears.insert(g_chAttainedGear);
    faultActive |= g_bFaultActive == 1;
    cruiseSet |= g_byCruiseState == 3;
    j1708Heard |= cfg_databus == 1;
  }
  EXPECT_EQ(demo.Snapshot().m_nBytesReceived, size);

  // Standing, idling, pulling away through every gear to highway speed, and stopping again.
  EXPECT_EQ(seen[84].low, 0.0f);
  EXPECT_GT(seen[84].high, 55.0f) << "mph";
  EXPECT_EQ(store.GetValue(84), 0.0f);
  EXPECT_LT(seen[190].low, 700.0f);
  EXPECT_GT(seen[190].high, 1500.0f);
  EXPECT_EQ(gears, (std::set<char>{'?', 'N', '1', '2', '3', '4', '5', '6', '7', '8', '9'}));
  EXPECT_TRUE(cruiseSet);
  EXPECT_TRUE(j1708Heard);
  // Coolant and oil warm up, the hill makes them hot, and the coolant fault comes and goes.
  EXPECT_LT(first[110], 150.0f) << "degF";
  EXPECT_GT(seen[110].high, 215.0f);
  EXPECT_GT(seen[175].high, first[175] + 100.0f);
  EXPECT_TRUE(faultActive);
  EXPECT_EQ(g_bFaultActive, 0);
  ASSERT_EQ(store.Faults().Count(), 1);
  EXPECT_EQ(store.Faults().J1939At(0).spn, 110u);
  EXPECT_EQ(store.Faults().J1939At(0).fmi, 16);
  // The totals only rise, and do rise.
  for (const uint16_t n : {245, 247, 250}) {
    EXPECT_EQ(seen[n].low, first[n]) << n;
    EXPECT_GT(seen[n].high, first[n]) << n;
    EXPECT_EQ(store.GetValue(n), seen[n].high) << n;
  }
}

// A new user meets the program through this drive: road speed, engine speed and coolant
// temperature all move within its first seconds (at the replay's 500 bytes a second).
TEST(BundledDrive, RoadSpeedEngineSpeedAndCoolantMoveWithinTheFirstSeconds) {
  LinkGlobals globals;
  DemoDataSource demo;
  demo.SetPortName(TYRNA_SOURCE_DIR "/resources/demo/demo-drive.txt");
  demo.SetMode(kModeUsb);
  ASSERT_TRUE(demo.IsOpen());
  std::map<uint16_t, std::set<float>> values;
  constexpr int kPolls = 70;  // seven seconds
  for (int poll = 0; poll < kPolls; ++poll) {
    demo.Poll();
    for (const uint16_t n : {84, 190, 110})
      if (g_pJ1939Parser->IsValid(n)) values[n].insert(g_pJ1939Parser->GetValue(n));
  }
  for (const uint16_t n : {84, 190, 110}) EXPECT_GE(values[n].size(), 2u) << "parameter " << n;
}

namespace {

// Replays the bundled drive quickly, calling look after every poll.
void ReplayBundledDrive(const std::function<void()>& look) {
  DemoDataSource demo;
  const std::string path = TYRNA_SOURCE_DIR "/resources/demo/demo-drive.txt";
  demo.SetPortName(path);
  demo.SetMode(kModeUsb);
  ASSERT_TRUE(demo.IsOpen());
  const uintmax_t size = std::filesystem::file_size(path);
  for (uintmax_t read = 0; read <= size; read += DemoDataSource::kBytesPerPoll) {
    demo.Poll();
    look();
  }
}

double Correlation(const std::vector<float>& a, const std::vector<float>& b) {
  const double n = static_cast<double>(a.size());
  double ma = 0, mb = 0;
  for (size_t i = 0; i < a.size(); ++i) ma += a[i] / n, mb += b[i] / n;
  double ab = 0, aa = 0, bb = 0;
  for (size_t i = 0; i < a.size(); ++i) {
    ab += (a[i] - ma) * (b[i] - mb);
    aa += (a[i] - ma) * (a[i] - ma);
    bb += (b[i] - mb) * (b[i] - mb);
  }
  return aa > 0 && bb > 0 ? ab / std::sqrt(aa * bb) : 0.0;
}

}  // namespace

// The drive's coolant fault, a J1939 code, is listed as itself for the whole drive, also while the
// J1708 messages of the engine and the tire monitor come last: never a row of zeros in its place,
// before it clears, after, or a minute after.
TEST(BundledDrive, TheCoolantFaultIsListedAsItselfThroughoutTheDrive) {
  LinkGlobals globals;
  const std::string fault = "ENG SPN   110 16 Engine Coolant Temperature     High Reading     ";
  int listedWithJ1708Last = 0;
  std::string wrong;
  std::vector<std::string> last;  // the store lives as long as the replay's source
  ReplayBundledDrive([&] {
    const std::vector<std::string> lines = GetFaultStore()->Lines();
    last = lines;
    if (lines.empty()) return;
    if (cfg_databus == 1) ++listedWithJ1708Last;
    for (const std::string& line : lines)
      if (line.rfind(fault, 0) != 0 && wrong.empty()) wrong = line;
  });
  EXPECT_EQ(wrong, "");
  EXPECT_GT(listedWithJ1708Last, 100) << "the drive's J1708 messages come while the fault is listed";
  EXPECT_EQ(last, std::vector<std::string>{fault + "** INACTIVE **"});
}

// The turbocharger's boost follows the fuel the engine burns, and the engine's load with it: no
// boost without fuel, and no full load without fuel, anywhere in the drive. The load comes four
// times a second, fuel rate and boost once, so during a gear change the load may drop before the
// others are heard again: only a disagreement that outlasts that second is one the gauges would
// keep showing. The replay goes by bytes, 10 polls a second on average, and the seconds that also
// carry the tire monitor's reports take a few polls more: the bound is a second and a half.
TEST(BundledDrive, BoostFuelRateAndLoadRiseAndFallTogether) {
  LinkGlobals globals;
  std::vector<float> boost, fuel, load;  // psi, gallons an hour, percent, while the engine runs
  int disagreeing = 0;                   // polls in a row
  std::string disagreement;
  // The store lives as long as the replay's source.
  ReplayBundledDrive([&] {
    const J1939Parser& store = *g_pJ1939Parser;
    if (!store.IsValid(102) || !store.IsValid(183) || !store.IsValid(92) || Rpm() < 500.0f) return;
    const float b = store.GetValue(102), f = store.GetValue(183), l = store.GetValue(92);
    boost.push_back(b);
    fuel.push_back(f);
    load.push_back(l);
    const bool agree = (b <= 15.0f || (f > 5.0f && l > 40.0f)) && (f >= 2.0f || b < 10.0f) && (l <= 80.0f || f > 6.0f);
    disagreeing = agree ? 0 : disagreeing + 1;
    if (disagreeing > 15 && disagreement.empty())
      disagreement = std::to_string(b) + " psi, " + std::to_string(f) + " gph, " + std::to_string(l) + " % at sample " +
                     std::to_string(boost.size());
  });
  ASSERT_GT(boost.size(), 1000u);
  EXPECT_EQ(disagreement, "");
  EXPECT_GT(*std::max_element(boost.begin(), boost.end()), 25.0f) << "the hill takes full boost";
  EXPECT_GT(*std::max_element(fuel.begin(), fuel.end()), 10.0f);
  EXPECT_LT(*std::min_element(fuel.begin(), fuel.end()), 1.5f) << "idling and braking burn little";
  EXPECT_GT(Correlation(boost, fuel), 0.98);
  EXPECT_GT(Correlation(load, fuel), 0.85);
}

// With the shipped catalogue's limits, the gauges of the shipped screen warn only where
// something is wrong: road speed never (the drive keeps below 70 mph), the battery never while
// the engine runs, its bar mostly green at the 14.1 V of charging, and on the highway with cruise control set
// every gauge is normal until the hill heats the coolant towards its fault.
TEST(BundledDrive, TheShippedLimitsWarnOnlyWhereSomethingIsWrong) {
  LinkGlobals globals;
  TempWorkDir dir;
  RecordingUserInterface ui;
  CopyShippedData({kParamFileName});
  g_parameterList.RemoveAll();
  ASSERT_EQ(VParameter().LoadParameters(), kParamLoadOk);
  const auto normal = [](const VParameter& p, float v) { return v >= p.m_fLowYellow && v < p.m_fHighYellow; };
  const uint16_t screen[] = {84, 190, 110, 100, 175, 102, 183, 184, 177, 168};
  int highway = 0, running = 0;
  std::string warned;
  ReplayBundledDrive([&] {
    const J1939Parser& store = *g_pJ1939Parser;
    if (!warned.empty()) return;
    const VParameter& speed = *FindParameter(84);
    if (store.IsValid(84) && !normal(speed, speed.GetValue()))
      warned = "road speed " + std::to_string(speed.GetValue());
    if (Rpm() > 500.0f && store.IsValid(168)) {
      ++running;
      const VParameter& volts = *FindParameter(168);
      const float v = volts.GetValue();
      // While the alternator charges, the bar is mostly green.
      const float green = (v - volts.m_fLowYellow) / (v - volts.m_fGaugeMin);
      if (!normal(volts, v) || (v >= 13.5f && green < 2.0f / 3.0f)) warned = "battery " + std::to_string(v);
    }
    if (g_byCruiseState == 3 && g_bFaultActive == 0 && store.GetValue(110) < 212.0f) {
      ++highway;
      for (const uint16_t pid : screen) {
        const VParameter& p = *FindParameter(pid);
        if (store.IsValid(pid) && !normal(p, p.GetValue()))
          warned = p.m_strName + " " + std::to_string(p.GetValue()) + " on the highway";
      }
    }
  });
  EXPECT_EQ(warned, "");
  EXPECT_GT(running, 1500);
  EXPECT_GT(highway, 500);
  g_parameterList.RemoveAll();
}

// The drive's tire monitor: ten sensors placed within the first seconds, and one trailer tire
// (slot 8) losing air the whole way, from OK through CAUTION to ALARM, while the others hold.
TEST(BundledDrive, ATrailerTireLosesPressureFromOkThroughCautionToAlarm) {
  LinkGlobals globals;
  DemoDataSource demo;
  const std::string path = TYRNA_SOURCE_DIR "/resources/demo/demo-drive.txt";
  demo.SetPortName(path);
  demo.SetMode(kModeUsb);
  ASSERT_TRUE(demo.IsOpen());
  ASSERT_TRUE(g_pTireTable);
  const TTireTable& tires = *g_pTireTable;
  g_pTireTable->SetSink([](const uint8_t*, uint8_t) { ADD_FAILURE() << "the replay asks the monitor nothing"; });

  constexpr int kPollsPerSecond = 10;
  int placedAt = -1;
  std::vector<uint8_t> leakStates;  // each status of slot 8 in turn
  float lowest = 1000.0f, others = 1000.0f;
  const uintmax_t polls = std::filesystem::file_size(path) / DemoDataSource::kBytesPerPoll + 1;
  for (uintmax_t poll = 0; poll < polls; ++poll) {
    demo.Poll();
    const auto records = tires.GetRecords();
    if (placedAt < 0 && std::all_of(records.begin(), records.begin() + 10,
                                    [](const TireSensorRecord& r) { return r.m_byStatus == TireSensorRecord::kOk; }))
      placedAt = static_cast<int>(poll);
    if (leakStates.empty() || leakStates.back() != records[8].m_byStatus) leakStates.push_back(records[8].m_byStatus);
    if (records[8].m_fPressure > 0.0f) lowest = std::min(lowest, records[8].m_fPressure);
    for (int slot = 0; slot < 10; ++slot)
      if (slot != 8 && records[slot].m_fPressure > 0.0f) others = std::min(others, records[slot].m_fPressure);
  }
  EXPECT_GE(placedAt, 0);
  EXPECT_LT(placedAt, 10 * kPollsPerSecond) << "every sensor shows within the first seconds";
  EXPECT_EQ(tires.m_byMonitorMid, 166);
  EXPECT_EQ(leakStates, (std::vector<uint8_t>{TireSensorRecord::kUnassigned, TireSensorRecord::kOk,
                                              TireSensorRecord::kCaution, TireSensorRecord::kAlarm}));
  EXPECT_LT(lowest, 65.0f);
  EXPECT_GE(others, 99.0f);
  for (size_t slot = 10; slot < TTireTable::kSlotCount; ++slot)
    EXPECT_EQ(tires.GetRecord(slot).m_byStatus, TireSensorRecord::kUnassigned) << slot;
}
