// The lifetime meters: loading Odometer.xml with its fall-backs, updating the meters from the
// value store, the file's exact layout, the rhythm of their saves on a stream that changes them on
// every tick, and files that survive the program being killed while its saver thread writes them.

#include "app/LifetimeMeters.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <gtest/gtest.h>
#include <optional>
#include <random>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <tinyxml2.h>
#include <unistd.h>
#include <utility>
#include <vector>

#include "app/ReplayMeters.h"
#include "app/ShellGlobals.h"
#include "platform/AtomicFile.h"
#include "platform/BackgroundSaver.h"
#include "platform/SaveRhythm.h"
#include "platform/XmlText.h"
#include "tests/support/MeterLines.h"
#include "tests/support/NumericLocale.h"
#include "tests/support/RecordingUserInterface.h"
#include "tests/support/TempWorkDir.h"
#include "vehicle/VehicleGlobals.h"
#include "vehicle/j1939/J1939Parser.h"

namespace {

using namespace std::chrono_literals;
using Time = SaveRhythm::Clock::time_point;

const ShownMessage kTryingBackup{"Failed to load Meters File, Attempting Backup", "Tyrna Load Error"};
const ShownMessage kNoCopy{"Could Not Load Odometer Information", "Tyrna Load Error"};
const ShownMessage kNoRoot{"Failed to load Odometer.xml", "Tyrna Load Error"};
// What the messages add when the file or the copy that failed was moved aside, and when the copy
// was written back as the file.
const std::string kFileKept = "\nThe file that failed has been kept as Odometer.xml.bad.";
const std::string kCopyKept = "\nThe copy that failed has been kept as backup/Odometer.xml.bad.";
const std::string kWrittenBack = "\nThe copy in backup/ has been written back as Odometer.xml.";

ShownMessage With(ShownMessage message, const std::string& lines) {
  message.text += lines;
  return message;
}

struct Meters {
  double miles, hours, fuel;
  bool operator==(const Meters&) const = default;
};

Meters Current() { return {g_dTotalMiles, g_dTotalHours, g_dTotalFuel}; }
void SetCurrent(const Meters& m) {
  g_dTotalMiles = m.miles;
  g_dTotalHours = m.hours;
  g_dTotalFuel = m.fuel;
}

void PrintTo(const Meters& m, std::ostream* os) { *os << "{" << m.miles << ", " << m.hours << ", " << m.fuel << "}"; }

// A meters file; a meter given as nullopt is left out.
std::string MetersFile(std::optional<std::string> miles, std::optional<std::string> hours,
                       std::optional<std::string> fuel) {
  std::string xml = "<!--c-->\n<Root>\n<Version>V4.0</Version>\n<Odometer-Data>\n";
  if (miles) xml += "<Odometer>" + *miles + "</Odometer>\n";
  if (hours) xml += "<Hourmeter>" + *hours + "</Hourmeter>\n";
  if (fuel) xml += "<Fuelmeter>" + *fuel + "</Fuelmeter>\n";
  return xml + "</Odometer-Data>\n</Root>\n";
}

class MetersTest : public ::testing::Test {
protected:
  void SetUp() override {
    SetCurrent({0, 0, 0});
    g_bTotalMilesRead = g_bTotalHoursRead = g_bTotalFuelRead = true;
    g_byOdometerPid = 245;
  }
  void TearDown() override { SetUp(); }
};

TEST_F(MetersTest, LoadingWithItsFallBacks) {
  const std::string whole = MetersFile("1000.5", "20.25", "300.125");
  const std::string copy = MetersFile("900.5", "19.25", "290.125");
  const Meters fromFile{1000.5, 20.25, 300.125};
  const Meters fromCopy{900.5, 19.25, 290.125};
  // A file or copy that does not give all three meters is moved aside as ".bad" (kept) before
  // the meters are ever saved over it, and a whole copy is written back as the file; one that
  // loads is left where it is.
  enum Kept { kNone, kFile, kCopy, kBoth };
  struct Case {
    const char* name;
    std::optional<std::string> main, backup;
    int result;
    Meters meters;
    std::vector<ShownMessage> messages;
    Kept kept = kNone;
    bool bWrittenBack = false;
  };
  const ShownMessage kFileFailed = With(kTryingBackup, kFileKept);
  const ShownMessage kCopyTakesOver = With(kTryingBackup, kFileKept + kWrittenBack);
  const Case cases[] = {
      {"whole file", whole, copy, 0, fromFile, {}},
      // A folder that never had meters: they wait for the truck's first readings, and nothing
      // failed to be told.
      {"first start: no file, no copy", std::nullopt, std::nullopt, 0, {0, 0, 0}, {}},
      {"no file, whole copy", std::nullopt, copy, 0, fromCopy, {With(kTryingBackup, kWrittenBack)}, kNone, true},
      {"not well-formed, whole copy", whole.substr(0, 60), copy, 0, fromCopy, {kCopyTakesOver}, kFile, true},
      {"not well-formed, copy without root",
       "<Root>",
       "<!--c-->",
       -1,
       {0, 0, 0},
       {kFileFailed, With(kNoRoot, kCopyKept)},
       kBoth},
      {"empty file, copy without Fuelmeter",
       "",
       MetersFile("900.5", "19.25", std::nullopt),
       -1,
       {900.5, 19.25, 0},
       {kFileFailed, With(kNoRoot, kCopyKept)},
       kBoth},
      // A file that loads but lacks a meter or holds one that is not a number also tries the
      // copy; without a whole copy the meters it gave up to there are kept.
      {"no Fuelmeter, no copy",
       MetersFile("1000.5", "20.25", std::nullopt),
       std::nullopt,
       -1,
       {1000.5, 20.25, 0},
       {kFileFailed, kNoCopy},
       kFile},
      {"no Fuelmeter, whole copy",
       MetersFile("1000.5", "20.25", std::nullopt),
       copy,
       0,
       fromCopy,
       {kCopyTakesOver},
       kFile,
       true},
      {"Hourmeter not a number, no copy",
       MetersFile("1000.5", "many", "300.125"),
       std::nullopt,
       -1,
       {1000.5, 0, 0},
       {kFileFailed, kNoCopy},
       kFile},
      {"Odometer infinite, no copy",
       MetersFile("1e999", "20.25", "300.125"),
       std::nullopt,
       -1,
       {0, 0, 0},
       {kFileFailed, kNoCopy},
       kFile},
      {"no Odometer-Data, whole copy",
       "<Root><Version>V4.0</Version></Root>",
       copy,
       0,
       fromCopy,
       {kCopyTakesOver},
       kFile,
       true},
      {"only a comment, whole copy", "<!--c-->", copy, 0, fromCopy, {kCopyTakesOver}, kFile, true},
      {"both lack a meter: the file's are kept",
       MetersFile("1000.5", "20.25", std::nullopt),
       MetersFile("900.5", std::nullopt, "290.125"),
       -1,
       {1000.5, 20.25, 0},
       {kFileFailed, With(kNoRoot, kCopyKept)},
       kBoth},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempWorkDir dir;
    RecordingUserInterface ui;
    MakeFolder("backup");
    if (c.main) WriteFileBytes("Odometer.xml", *c.main);
    if (c.backup) WriteFileBytes("backup/Odometer.xml", *c.backup);
    SetCurrent({1, 2, 3});
    EXPECT_EQ(LifetimeMeters::LoadOdometer(), c.result);
    EXPECT_EQ(Current(), c.meters);
    // A meter no file gave is no reading (every meter these files give is other than 0).
    EXPECT_EQ(g_bTotalMilesRead, c.meters.miles != 0);
    EXPECT_EQ(g_bTotalHoursRead, c.meters.hours != 0);
    EXPECT_EQ(g_bTotalFuelRead, c.meters.fuel != 0);
    EXPECT_EQ(ui.Messages(), c.messages);
    const bool bFileKept = c.kept == kFile || c.kept == kBoth;
    const bool bCopyKept = c.kept == kCopy || c.kept == kBoth;
    EXPECT_EQ(FileExists("Odometer.xml"), (c.main && !bFileKept) || c.bWrittenBack);
    if (c.bWrittenBack) {
      EXPECT_EQ(ReadFileBytes("Odometer.xml"), *c.backup);
    }
    EXPECT_EQ(FileExists("Odometer.xml.bad"), bFileKept);
    if (bFileKept) {
      EXPECT_EQ(ReadFileBytes("Odometer.xml.bad"), *c.main);
    }
    EXPECT_EQ(FileExists("backup/Odometer.xml.bad"), bCopyKept);
    if (bCopyKept) {
      EXPECT_EQ(ReadFileBytes("backup/Odometer.xml.bad"), *c.backup);
    }
  }
}

TEST_F(MetersTest, FileLayout) {
  TempWorkDir dir;
  GermanNumericLocale german;
  SetCurrent({1234.1, 0.1, 0});
  ASSERT_TRUE(LifetimeMeters::SaveOdometer());
  const std::string expected =
      "<!--DO NOT MODIFY THE CONTENTS OF THIS FILE UNLESS YOU KNOW WHAT YOU ARE DOING!!!-->\n"
      "<Root>\n"
      "    <Version>V4.0</Version>\n"
      "    <Odometer-Data>\n"
      "        <Odometer>1234.0999999999999</Odometer>\n"
      "        <Hourmeter>0.10000000000000001</Hourmeter>\n"
      "        <Fuelmeter>0</Fuelmeter>\n"
      "    </Odometer-Data>\n"
      "</Root>\n";
  EXPECT_EQ(ReadFileBytes("Odometer.xml"), expected);
  EXPECT_EQ(ReadFileBytes("backup/Odometer.xml"), expected);

  // Seventeen digits bring back the very same double.
  SetCurrent({0, 0, 0});
  EXPECT_EQ(LifetimeMeters::LoadOdometer(), 0);
  EXPECT_EQ(Current(), (Meters{1234.1, 0.1, 0}));
}

TEST_F(MetersTest, UpdateTakesEachMeterWhileItsParameterHasData) {
  struct Value {
    uint16_t number;
    float english;
  };
  struct Case {
    const char* name;
    uint8_t odometerPid;
    std::vector<Value> values;
    Meters meters;
    bool written;
  };
  const Meters before{1.0, 2.0, 3.0};
  const Case cases[] = {
      {"no data: nothing written", 245, {}, before, false},
      {"only fuel: the others as they were", 245, {{250, 42.5f}}, {1.0, 2.0, 42.5}, true},
      {"hours", 245, {{247, 1500.25f}}, {1.0, 1500.25, 3.0}, true},
      {"distance from 245", 245, {{245, 5000.5f}, {244, 6000.5f}}, {5000.5, 2.0, 3.0}, true},
      {"distance from 244", 244, {{245, 5000.5f}, {244, 6000.5f}}, {6000.5, 2.0, 3.0}, true},
      {"244 chosen, only 245 has data", 244, {{245, 5000.5f}}, before, false},
      // Any other number is read as 244, for the value and for whether it has data.
      {"other number, 244 has data", 100, {{244, 6000.5f}}, {6000.5, 2.0, 3.0}, true},
      {"other number, only that number has data", 100, {{100, 55.0f}}, before, false},
      {"all three", 245, {{247, 10.0f}, {245, 20.0f}, {250, 30.0f}}, {20.0, 10.0, 30.0}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempWorkDir dir;
    BackgroundSaver saver;
    J1939Parser store;
    for (const Value& v : c.values) {
      ASSERT_NE(store.GetPresenter(v.number), nullptr);
      // The metric value differs: the meters hold English units.
      store.SetValue(v.number, 0, v.english * 2, v.english);
    }
    g_byOdometerPid = c.odometerPid;
    SetCurrent(before);
    g_bTotalMilesRead = g_bTotalHoursRead = g_bTotalFuelRead = false;
    SaveRhythm rhythm;
    EXPECT_EQ(LifetimeMeters::UpdateOdometer(&store, saver, rhythm, Time{}), c.written);
    EXPECT_EQ(Current(), c.meters);
    // A meter the bus gave is a reading from then on.
    EXPECT_EQ(g_bTotalMilesRead, c.meters.miles != before.miles);
    EXPECT_EQ(g_bTotalHoursRead, c.meters.hours != before.hours);
    EXPECT_EQ(g_bTotalFuelRead, c.meters.fuel != before.fuel);
    saver.Flush();
    EXPECT_EQ(FileExists("Odometer.xml"), c.written);
    EXPECT_EQ(FileExists("backup/Odometer.xml"), c.written);
    if (c.written) {
      SetCurrent({0, 0, 0});
      EXPECT_EQ(LifetimeMeters::LoadOdometer(), 0);
      EXPECT_EQ(Current(), c.meters);
      // The next start: a meter the bus never gave is still no reading, whatever the file holds
      // in its place.
      EXPECT_EQ(g_bTotalMilesRead, c.meters.miles != before.miles);
      EXPECT_EQ(g_bTotalHoursRead, c.meters.hours != before.hours);
      EXPECT_EQ(g_bTotalFuelRead, c.meters.fuel != before.fuel);
    }
  }
  BackgroundSaver saver;
  SaveRhythm rhythm;
  EXPECT_FALSE(LifetimeMeters::UpdateOdometer(nullptr, saver, rhythm, Time{}));
}

// A recorded drive replayed on a folder's meters: the meters go on from where they stand by what
// the readings rose, never back, whatever readings the recording carries; a live link's readings
// are the meters.
TEST_F(MetersTest, AReplayDrivesOnFromTheMetersAsTheyStand) {
  struct Tick {
    Meters readings;    // of 245, 247 and 250
    Meters meters;      // afterwards
    bool anew = false;  // the value store begins anew before the readings (a change of the buses heard)
  };
  struct Case {
    const char* name;
    bool replay;
    std::optional<Meters> before;  // none: the folder has no saved meters (0, never read)
    std::vector<Tick> ticks;
  };
  const Case cases[] = {
      {"the recording's first readings are the meters: taken as they are",
       true,
       Meters{1000, 50, 300},
       {{{1000, 50, 300}, {1000, 50, 300}}, {{1002.5, 50.25, 301}, {1002.5, 50.25, 301}}}},
      {"meters beyond the recording (played before): the drive adds on",
       true,
       Meters{1010, 52, 310},
       {{{1000, 50, 300}, {1010, 52, 310}}, {{1002.5, 50.25, 301}, {1012.5, 52.25, 311}}}},
      {"meters below the recording: the drive adds on, the gap is not driven",
       true,
       Meters{990, 45, 290},
       {{{1000, 50, 300}, {990, 45, 290}}, {{1002.5, 50.25, 301}, {992.5, 45.25, 291}}}},
      {"no saved meters: the recording's readings",
       true,
       std::nullopt,
       {{{1000, 50, 300}, {1000, 50, 300}}, {{1001, 50.5, 300.5}, {1001, 50.5, 300.5}}}},
      {"the recording starts over: the meters stand until it passes where it stood",
       true,
       Meters{1000, 50, 300},
       {{{1000, 50, 300}, {1000, 50, 300}},
        {{1004, 52, 302}, {1004, 52, 302}},
        {{1000, 50, 300}, {1004, 52, 302}},
        {{1001, 50.5, 300.5}, {1004, 52, 302}},
        {{1005, 52.5, 302.5}, {1005, 52.5, 302.5}}}},
      {"the store begins anew: the meters stand, then add on",
       true,
       Meters{1000, 50, 300},
       {{{1000, 50, 300}, {1000, 50, 300}},
        {{1004, 52, 302}, {1004, 52, 302}},
        {{1000, 50, 300}, {1004, 52, 302}, true},
        {{1001, 50.5, 300.5}, {1005, 52.5, 302.5}}}},
      // Both buses give each meter, each at its own resolution and moments: a reading a little
      // below the last one is the other source, not a new start. Only the highest counts.
      {"two sources a little apart: the meters follow the higher",
       true,
       Meters{1000, 50, 300},
       {{{1000, 50, 300}, {1000, 50, 300}},
        {{1000.5, 50.25, 300.25}, {1000.5, 50.25, 300.25}},
        {{1000.25, 50.125, 300.125}, {1000.5, 50.25, 300.25}},
        {{1001, 50.5, 300.5}, {1001, 50.5, 300.5}},
        {{1000.75, 50.375, 300.375}, {1001, 50.5, 300.5}},
        {{1001.25, 50.5, 300.75}, {1001.25, 50.5, 300.75}}}},
      {"a drop of any size within one store adds nothing",
       true,
       Meters{1010, 52, 310},
       {{{1000, 50, 300}, {1010, 52, 310}},
        {{1002, 51, 302}, {1012, 53, 312}},
        {{990, 40, 290}, {1012, 53, 312}},
        {{1002.5, 51.5, 302.5}, {1012.5, 53.5, 312.5}}}},
      {"a live link: its readings, also below the meters",
       false,
       Meters{1010, 52, 310},
       {{{1000, 50, 300}, {1000, 50, 300}}, {{1002.5, 50.25, 301}, {1002.5, 50.25, 301}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    J1939Parser store;
    ReplayMeters replay;
    g_byOdometerPid = 245;
    SetCurrent(c.before.value_or(Meters{0, 0, 0}));
    g_bTotalMilesRead = g_bTotalHoursRead = g_bTotalFuelRead = c.before.has_value();
    for (const Tick& tick : c.ticks) {
      if (tick.anew) store.Reset();
      store.SetValue(245, 0, 0.0f, static_cast<float>(tick.readings.miles));
      store.SetValue(247, 0, 0.0f, static_cast<float>(tick.readings.hours));
      store.SetValue(250, 0, 0.0f, static_cast<float>(tick.readings.fuel));
      EXPECT_TRUE(LifetimeMeters::TakeMeters(&store, c.replay ? &replay : nullptr));
      EXPECT_EQ(Current(), tick.meters);
    }
  }
}

// A stream whose distance changes on every 100 ms tick for ten seconds, then stands, then
// changes once more just before a stop. After every tick the saver has written what it was
// handed: the file and its copy are replaced at most once a second, the disk is never more than
// a second behind the meters, the last meters of the stream reach it within a second, and the
// stop saves the change held back at once.
TEST_F(MetersTest, AStreamThatChangesOnEveryTickIsSavedAtMostOnceASecond) {
  TempWorkDir dir;
  BackgroundSaver saver;
  SaveRhythm rhythm;
  J1939Parser store;
  const auto inode = [](const char* path) {
    struct stat st {};
    return ::stat(path, &st) == 0 ? st.st_ino : 0;
  };
  const Time start = SaveRhythm::Clock::now();
  constexpr auto kTick = 100ms;
  constexpr int kTicksASecond = 10;
  const auto milesAt = [](int tick) { return 1000.0 + 0.5 * tick; };
  std::vector<int> saves;      // the ticks after which the disk held new files
  std::vector<double> onDisk;  // the miles on the disk after each tick
  ino_t file = 0, copy = 0;
  const auto tickAt = [&](int tick, double miles) {
    store.SetValue(245, 0, 0.0f, static_cast<float>(miles));
    LifetimeMeters::UpdateOdometer(&store, saver, rhythm, start + tick * kTick);
    saver.Flush();
    const ino_t newFile = inode("Odometer.xml");
    const ino_t newCopy = inode("backup/Odometer.xml");
    EXPECT_EQ(newFile != file, newCopy != copy) << "tick " << tick << ": the file and its copy go together";
    if (newFile != file) saves.push_back(tick);
    file = newFile;
    copy = newCopy;
    onDisk.push_back(ReadMeters("Odometer.xml").at(0));
  };

  constexpr int kStreamTicks = 10 * kTicksASecond;
  for (int tick = 0; tick < kStreamTicks; ++tick) tickAt(tick, milesAt(tick));
  const double last = milesAt(kStreamTicks - 1);
  for (int tick = kStreamTicks; tick < kStreamTicks + 2 * kTicksASecond; ++tick) tickAt(tick, last);

  ASSERT_FALSE(saves.empty());
  EXPECT_EQ(saves.front(), 0) << "the first meters are saved at once";
  for (size_t n = 1; n < saves.size(); ++n)
    EXPECT_GE(saves[n] - saves[n - 1], kTicksASecond)
        << "two saves within a second, at ticks " << saves[n - 1] << " and " << saves[n];
  for (int tick = 0; tick < kStreamTicks; ++tick)
    EXPECT_GE(onDisk[tick], milesAt(std::max(0, tick - kTicksASecond))) << "more than a second behind at " << tick;
  EXPECT_EQ(onDisk[kStreamTicks - 1 + kTicksASecond], last) << "the stream's last meters not on the disk in a second";
  EXPECT_LE(saves.size(), static_cast<size_t>(kStreamTicks / kTicksASecond + 1));

  // One change, then the stop a tick later: saved by the stop.
  const int changeTick = kStreamTicks + 2 * kTicksASecond;
  tickAt(changeTick, last + 7.5);
  ASSERT_EQ(saves.back(), changeTick) << "a change a second after the last hand-over is saved on its tick";
  tickAt(changeTick + 1, last + 8.0);
  EXPECT_EQ(onDisk.back(), last + 7.5);
  EXPECT_TRUE(LifetimeMeters::HandOverHeldBack(saver, rhythm));
  saver.Finish();
  EXPECT_EQ(ReadMeters("Odometer.xml").at(0), last + 8.0);
  EXPECT_EQ(ReadMeters("backup/Odometer.xml").at(0), last + 8.0);
  EXPECT_FALSE(LifetimeMeters::HandOverHeldBack(saver, rhythm)) << "nothing is held back after the stop";
}

// The meters of step i of the writer below; every value is exact in a float.
Meters Step(long i) { return {100000.0 + 1.5 * i, 0.25 * i, 5000.0 + 0.125 * i}; }

// The step whose meters a file holds; none when it does not parse or holds meters that no step had.
std::optional<long> StepInFile(const std::string& path) {
  tinyxml2::XMLDocument doc;
  if (doc.LoadFile(path.c_str()) != tinyxml2::XML_SUCCESS || !doc.RootElement()) return std::nullopt;
  const tinyxml2::XMLElement* data = doc.RootElement()->FirstChildElement("Odometer-Data");
  if (!data) return std::nullopt;
  Meters m{-1, -1, -1};
  if (!ReadDoubleElement(data->FirstChildElement("Odometer"), m.miles) ||
      !ReadDoubleElement(data->FirstChildElement("Hourmeter"), m.hours) ||
      !ReadDoubleElement(data->FirstChildElement("Fuelmeter"), m.fuel))
    return std::nullopt;
  const long i = static_cast<long>(m.hours / 0.25);
  if (i < 0 || !(Step(i) == m)) return std::nullopt;
  return i;
}

TEST_F(MetersTest, KilledWhileWritingLeavesBothFilesWholeAndTrue) {
  TempWorkDir dir;
  RecordingUserInterface ui;
  J1939Parser store;
  const auto setStep = [&store](long i) {
    const Meters m = Step(i);
    store.SetValue(245, 0, 0.0f, static_cast<float>(m.miles));
    store.SetValue(247, 0, 0.0f, static_cast<float>(m.hours));
    store.SetValue(250, 0, 0.0f, static_cast<float>(m.fuel));
  };
  setStep(0);
  {
    BackgroundSaver saver;
    SaveRhythm rhythm;
    ASSERT_TRUE(LifetimeMeters::UpdateOdometer(&store, saver, rhythm, Time{}));
  }

  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 rng(seed);
  std::uniform_int_distribution<int> delayUs(0, 15000);
  constexpr int kRounds = 150;
  constexpr long kStepsPerChild = 1000000;
  long lastMain = 0;
  long lastCopy = 0;
  long maxReachable = 0;
  for (int round = 0; round < kRounds; ++round) {
    const long start = lastMain + 1;
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // The program's way, a second between steps so that each is due: each step handed to the
      // saver thread, which writes the newest.
      BackgroundSaver saver;
      SaveRhythm rhythm;
      Time now;
      for (long i = start; i < start + kStepsPerChild; ++i) {
        setStep(i);
        LifetimeMeters::UpdateOdometer(&store, saver, rhythm, now += SaveRhythm::kInterval);
      }
      saver.Finish();
      ::_exit(0);
    }
    maxReachable = start + kStepsPerChild - 1;
    // Both files are whole and true whenever they are read, also while the child replaces them,
    // and neither goes back in time. Until the child's first save of this round they hold the
    // last round's meters; the kill comes at a random moment among its later saves, however long
    // a loaded machine takes for the first.
    long seenMain = lastMain;
    long seenCopy = lastCopy;
    bool readsSound = true;
    const auto readBoth = [&] {
      const auto main = StepInFile("Odometer.xml");
      const auto copy = StepInFile("backup/Odometer.xml");
      if (!main || !copy || *main < seenMain || *copy < seenCopy) return readsSound = false;
      seenMain = *main;
      seenCopy = *copy;
      return true;
    };
    const auto firstSaveDeadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (readBoth() && seenMain < start && std::chrono::steady_clock::now() < firstSaveDeadline) ::usleep(100);
    const auto killAt = std::chrono::steady_clock::now() + std::chrono::microseconds(delayUs(rng));
    while (readBoth() && std::chrono::steady_clock::now() < killAt) {
    }
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));

    SCOPED_TRACE("round " + std::to_string(round));
    ASSERT_TRUE(readsSound) << "a file read while the child saved was not whole, or went back to older meters";
    ASSERT_GE(seenMain, start) << "the child never saved before the kill";
    const auto main = StepInFile("Odometer.xml");
    const auto copy = StepInFile("backup/Odometer.xml");
    ASSERT_TRUE(main.has_value());
    ASSERT_TRUE(copy.has_value());
    // Neither goes back in time, and the file is written before its copy.
    EXPECT_LE(*main, maxReachable);
    EXPECT_GE(*main, lastMain);
    EXPECT_GE(*copy, lastCopy);
    EXPECT_LE(*copy, *main);
    lastMain = *main;
    lastCopy = *copy;

    // The next start reads what the file holds.
    SetCurrent({0, 0, 0});
    ASSERT_EQ(LifetimeMeters::LoadOdometer(), 0);
    EXPECT_EQ(Current(), Step(*main));
  }
  EXPECT_TRUE(ui.Messages().empty());
  // The writers got far enough for the kills to fall among their writes: every round's child saved.
  EXPECT_GE(lastMain, kRounds);
}

}  // namespace
