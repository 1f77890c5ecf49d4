// The data logger at work: which ticks append a row, the engine-off rule, what a row holds, the
// names it logs into and the files it refuses to touch, and a log that cannot be written: said
// once, tried again at every interval, logged into again as soon as it can be.

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "tests/support/NumericLocale.h"
#include "tests/support/RecordingUserInterface.h"
#include "tests/support/TempWorkDir.h"
#include "tests/support/UtcZone.h"
#include "tests/support/WithoutFileOverride.h"
#include "tools/DataLogFile.h"
#include "tools/VDataLog.h"
#include "vehicle/VehicleGlobals.h"
#include "vehicle/catalog/VParameterList.h"
#include "vehicle/j1939/J1939Parser.h"

namespace {

void Store(uint16_t pid, float english) { g_pJ1939Parser->SetValue(pid, 0, english, english); }

VParameter& AddDefinition(uint16_t pid, const std::string& abbreviation) {
  auto p = std::make_unique<VParameter>();
  p->m_wPid = pid;
  p->m_strName = abbreviation + " name";
  p->m_strAbbreviation = abbreviation;
  return *g_parameterList.AddTail(std::move(p));
}

// The rows of a log file after its two header lines.
std::vector<std::string> Rows(const std::string& path) {
  const std::string text = ReadFileBytes(path);
  std::vector<std::string> rows;
  size_t at = 0;
  for (int line = 0; at < text.size(); ++line) {
    const size_t end = text.find("\r\n", at);
    if (end == std::string::npos) {
      rows.push_back("unended: " + text.substr(at));
      break;
    }
    if (line >= 2) rows.push_back(text.substr(at, end - at));
    at = end + 2;
  }
  return rows;
}

class DataLogTest : public ::testing::Test {
protected:
  void SetUp() override {
    CreateVehicleObjects();
    AddDefinition(84, "SPEED");
    AddDefinition(190, "RPM");
    m_log.m_strFileName = "log1.txt";
    m_log.m_nFrequency = 1;
    m_log.m_bActive = true;
    ASSERT_TRUE(DataLogFile::CreateIfMissing(m_log));
  }
  void TearDown() override {
    g_parameterList.RemoveAll();
    DeleteVehicleObjects();
  }

  // Runs ticks of 100 ms, with the engine speed that rpmAt gives for each tick (numbered from 1),
  // and returns the ticks after which the file had gained a row.
  std::vector<int> TicksWithRows(int ticks, const std::function<float(int)>& rpmAt) {
    std::vector<int> written;
    size_t rows = Rows(m_log.m_strFileName).size();
    for (int tick = 1; tick <= ticks; ++tick) {
      Store(190, rpmAt(tick));
      m_log.Tick(100);
      const size_t now = Rows(m_log.m_strFileName).size();
      if (now != rows) written.push_back(tick);
      rows = now;
    }
    return written;
  }

  TempWorkDir m_dir;
  RecordingUserInterface m_ui;
  VDataLog m_log;
};

TEST_F(DataLogTest, RowsComeOnceMoreThanAWholeIntervalHasCounted) {
  const auto running = [](int) { return 1200.0f; };
  struct Case {
    const char* name;
    uint32_t frequency;
    bool active;
    bool logWhenEngineOff;
    std::function<float(int)> rpmAt;
    std::vector<int> rows;  // in 60 ticks
  };
  const Case cases[] = {
      {"every second: the 11th tick, then every 10", 1, true, false, running, {11, 21, 31, 41, 51}},
      {"every 2 seconds", 2, true, false, running, {21, 41}},
      {"a frequency of 0 counts as 1 second", 0, true, false, running, {11, 21, 31, 41, 51}},
      {"logging off", 1, false, false, running, {}},
      {"engine stopped", 1, true, false, [](int) { return 0.0f; }, {}},
      {"1 rpm is not running", 1, true, false, [](int) { return 1.0f; }, {}},
      {"engine stopped, logged anyway", 1, true, true, [](int) { return 0.0f; }, {11, 21, 31, 41, 51}},
      // The 25 stopped ticks count nothing: the first row is a whole interval after the start.
      {"engine starts at tick 26", 1, true, false, [](int tick) { return tick > 25 ? 700.0f : 0.0f; }, {36, 46, 56}},
      // Stopping keeps what was counted so far.
      {"engine stops for ticks 16 to 30",
       1,
       true,
       false,
       [](int tick) { return tick > 15 && tick <= 30 ? 0.0f : 700.0f; },
       {11, 36, 46, 56}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_log.m_nFrequency = c.frequency;
    m_log.m_bActive = c.active;
    m_log.m_bLogWhenEngineOff = c.logWhenEngineOff;
    m_log.m_nElapsedMs = 0;
    ASSERT_TRUE(DataLogFile::Recreate(m_log.m_strFileName, {}));
    EXPECT_EQ(TicksWithRows(60, c.rpmAt), c.rows);
  }
}

TEST_F(DataLogTest, WithoutAnEngineSpeedDefinitionTheEngineCountsAsStopped) {
  g_parameterList.Remove(FindParameter(190));
  Store(190, 1500.0f);
  EXPECT_EQ(TicksWithRows(30, [](int) { return 1500.0f; }), std::vector<int>{});
  EXPECT_EQ(m_log.m_nElapsedMs, 0u);
  m_log.m_bLogWhenEngineOff = true;
  EXPECT_EQ(TicksWithRows(30, [](int) { return 0.0f; }), (std::vector<int>{11, 21}));
}

// Time counted towards a long interval, and then a short one chosen: one row, then the new pace.
TEST_F(DataLogTest, ALongIntervalCountedThenAShortOneGivesOneRowNotABurst) {
  m_log.m_nFrequency = 3600;
  Store(190, 800.0f);
  for (int tick = 0; tick < 30000; ++tick) m_log.Tick(100);
  EXPECT_TRUE(Rows(m_log.m_strFileName).empty());
  m_log.m_nFrequency = 1;
  EXPECT_EQ(TicksWithRows(25, [](int) { return 800.0f; }), (std::vector<int>{1, 11, 21}));
}

TEST_F(DataLogTest, ARowHoldsTheTimeAndEachValueWithOneDecimal) {
  UtcZone utc;
  GermanNumericLocale german;
  ASSERT_TRUE(german.Active());
  AddDefinition(110, "COOL").m_fOffset = 2.0f;
  AddDefinition(100, "OILP").m_fMultiplier = 1e30f;
  Store(84, 12.46f);
  Store(190, 1800.0f);
  Store(110, -2.04f);
  Store(100, 1e10f);  // corrected, beyond what a float holds
  // 09:05:03 UTC on 2 January 2024.
  const std::time_t when = 1704186303;
  struct Case {
    const char* name;
    std::vector<uint16_t> pids;
    std::string row;
  };
  const Case cases[] = {
      {"no parameters: the time alone", {}, "9,5,3,"},
      {"in the chosen order", {190, 84}, "9,5,3,1800.0,12.5,"},
      {"the offset and its sign", {110}, "9,5,3,-0.0,"},
      {"a number without a definition keeps its field, empty", {84, 999, 190}, "9,5,3,12.5,,1800.0,"},
      {"a value beyond a float's range", {100, 84}, "9,5,3,,12.5,"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_log.m_nPidCount = static_cast<int>(c.pids.size());
    std::copy(c.pids.begin(), c.pids.end(), m_log.m_wPids.begin());
    EXPECT_EQ(m_log.FormatRow(when), c.row);
  }
  // The header names the numbers as the rows fill them.
  m_log.m_nPidCount = 3;
  m_log.m_wPids = {84, 999, 190};
  EXPECT_EQ(DataLogFile::Header(m_log), "Log File\r\n\"Hr\",\"Min\",\"Sec\",\"SPEED\",\"999\",\"RPM\",\r\n");
}

// A value never received, or not for its stale time, leaves its field empty (never a 0) and keeps
// the columns; an engine speed that is not there is no running engine.
TEST_F(DataLogTest, AValueThatIsNotThereLeavesItsFieldEmpty) {
  UtcZone utc;
  int64_t now = 0;
  g_pJ1939Parser->SetClock([&] { return now; });
  AddDefinition(110, "COOL");
  Store(110, 180.0f);
  now += J1939Parser::kStaleMs + 1;
  Store(84, 0.0f);
  m_log.m_nPidCount = 3;
  m_log.m_wPids = {84, 190, 110};
  EXPECT_EQ(m_log.FormatRow(1704186303), "9,5,3,0.0,,,");
  EXPECT_FALSE(VDataLog::EngineRunning());
  Store(190, 1800.0f);
  EXPECT_TRUE(VDataLog::EngineRunning());
  now += J1939Parser::kStaleMs + 1;
  EXPECT_FALSE(VDataLog::EngineRunning());
}

TEST_F(DataLogTest, RowsAreAppendedAfterWhatTheFileHolds) {
  WriteFileBytes("log1.txt", "Log File\r\nold header\r\nold row\r\n");
  m_log.m_nPidCount = 1;
  m_log.m_wPids[0] = 84;
  Store(84, 55.0f);
  Store(190, 900.0f);
  for (int tick = 0; tick < 11; ++tick) m_log.Tick(100);
  const std::string text = ReadFileBytes("log1.txt");
  ASSERT_EQ(text.rfind("Log File\r\nold header\r\nold row\r\n", 0), 0u) << text;
  const std::string row = text.substr(std::string("Log File\r\nold header\r\nold row\r\n").size());
  EXPECT_TRUE(row.ends_with(",55.0,\r\n")) << row;
  EXPECT_EQ(std::count(row.begin(), row.end(), ','), 4);
}

// A row goes only into a log file: a data file of the program named in the settings, a text file
// that the logger did not make (its first line is not "Log File") or another kind of file is left
// as it is, and the interval restarts. A log file that is not there is made anew.
TEST_F(DataLogTest, RowsGoOnlyIntoALogFile) {
  MakeFolder("Logs");
  const std::map<std::string, std::string> kept = {
      {"DIAGNOSTICS.TXT", "kept\r\n"},        {"Settings.xml", "kept\r\n"},
      {"notes.txt", "Shopping list\r\n"},     {"empty.txt", ""},
      {"files.txt", "Log Files\r\nmine\r\n"}, {"headless.txt", "Log File"},
  };
  for (const auto& [name, bytes] : kept) WriteFileBytes(name, bytes);
  Store(190, 900.0f);
  for (const char* name : {"DIAGNOSTICS.TXT", "Logs/diagnostics.txt", "Settings.xml", "missing.txt", "Logs",
                           "notes.txt", "empty.txt", "files.txt", "headless.txt"}) {
    SCOPED_TRACE(name);
    m_log.m_strFileName = name;
    m_log.m_nElapsedMs = 0;
    for (int tick = 0; tick < 11; ++tick) m_log.Tick(100);
    EXPECT_EQ(m_log.m_nElapsedMs, 100u);
  }
  for (const auto& [name, bytes] : kept) EXPECT_EQ(ReadFileBytes(name), bytes) << name;
  EXPECT_EQ(Rows("missing.txt").size(), 1u);
  EXPECT_FALSE(std::filesystem::exists("Logs/diagnostics.txt"));
}

// A log that cannot take its rows (its folder is not there, it is read-only, a folder stands in its
// place) is said once when logging starts, with the file and the reason, and not again while it
// fails so; every interval tries again, and the rows go in as soon as they can, the logger
// logging again by itself. A later failure is said anew.
TEST_F(DataLogTest, ALogThatCannotBeWrittenIsSaidOnceAndLoggedIntoOnceItCanBe) {
  struct Case {
    const char* name;
    std::string file;
    std::function<void()> block;
    std::function<void()> clear;
    const char* reason;
  };
  const Case cases[] = {
      {"its folder is not there", "Logs/trip.txt", [] { std::filesystem::remove_all("Logs"); },
       [] { MakeFolder("Logs"); }, "No such file or directory"},
      {"a read-only log", "kept.txt",
       [] {
         if (!std::filesystem::exists("kept.txt")) WriteFileBytes("kept.txt", "Log File\r\nheader\r\n");
         ASSERT_EQ(::chmod("kept.txt", 0444), 0);
       },
       [] { ASSERT_EQ(::chmod("kept.txt", 0644), 0); }, "Permission denied"},
      {"a folder in its place", "place.txt",
       [] {
         std::filesystem::remove("place.txt");
         MakeFolder("place.txt");
       },
       [] { std::filesystem::remove("place.txt"); }, "the file there is not a data log"},
  };
  Store(190, 900.0f);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempWorkDir dir;
    m_ui.Clear();
    m_log.m_strFileName = c.file;
    m_log.m_nElapsedMs = 0;
    c.block();
    const WithoutFileOverride asAUser;
    m_log.Start();
    EXPECT_TRUE(m_log.m_bActive);
    EXPECT_FALSE(m_log.IsWriting());
    const auto said = [&] {
      const std::vector<ShownMessage> messages = m_ui.Messages();
      return std::count_if(messages.begin(), messages.end(), [&](const ShownMessage& m) {
        return m.text.find(c.file + " cannot be written: " + c.reason + ".") != std::string::npos;
      });
    };
    EXPECT_EQ(m_ui.Messages().size(), 1u);
    EXPECT_EQ(said(), 1);

    for (int tick = 0; tick < 35; ++tick) m_log.Tick(100);  // three intervals
    EXPECT_EQ(m_ui.Messages().size(), 1u) << "said once, not at every interval";
    EXPECT_FALSE(m_log.IsWriting());

    c.clear();
    for (int tick = 0; tick < 10; ++tick) m_log.Tick(100);
    EXPECT_TRUE(m_log.IsWriting());
    EXPECT_EQ(Rows(c.file).size(), 1u);
    EXPECT_EQ(m_ui.Messages().size(), 1u);

    c.block();
    for (int tick = 0; tick < 10; ++tick) m_log.Tick(100);
    EXPECT_FALSE(m_log.IsWriting());
    EXPECT_EQ(said(), 2) << "a failure after the log took rows again is said again";
    c.clear();
  }
}

// A log cut in the middle of a line (a crash, a full disk, an editor) gets a line end before the
// next row: a row never runs on from what the cut left.
TEST_F(DataLogTest, ARowNeverJoinsALineCutShort) {
  struct Case {
    const char* name;
    std::string before;
    std::string kept;  // what the file holds before the new row's line
  };
  const Case cases[] = {
      {"cut in a row", "Log File\r\nheader\r\n1,2,", "Log File\r\nheader\r\n1,2,\r\n"},
      {"cut between CR and LF", "Log File\r\nheader\r\n1,2,3,\r", "Log File\r\nheader\r\n1,2,3,\r\n"},
      {"whole", "Log File\r\nheader\r\n1,2,3,\r\n", "Log File\r\nheader\r\n1,2,3,\r\n"},
      {"ended by LF alone", "Log File\nheader\n", "Log File\nheader\n"},
  };
  Store(190, 900.0f);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFileBytes("log1.txt", c.before);
    m_log.m_nElapsedMs = 0;
    for (int tick = 0; tick < 11; ++tick) m_log.Tick(100);
    const std::string text = ReadFileBytes("log1.txt");
    ASSERT_EQ(text.rfind(c.kept, 0), 0u) << text;
    const std::string row = text.substr(c.kept.size());
    EXPECT_EQ(std::count(row.begin(), row.end(), '\n'), 1) << row;
    EXPECT_TRUE(row.ends_with(",\r\n")) << row;
    EXPECT_EQ(row.find('\r'), row.size() - 2) << row;
  }
}

TEST(DataLogFileName, TheFilePartIsLowerCasedAndGivenItsExtension) {
  struct Case {
    const char* typed;
    const char* name;
    bool dataFile;
  };
  const Case cases[] = {
      {"Log1", "log1.txt", false},
      {"/home/Driver/Logs/Log1", "/home/Driver/Logs/log1.txt", false},
      {"Trips/Week.TXT", "Trips/week.txt", false},
      {"run.csv", "run.csv.txt", false},
      {"DIAGNOSTICS.TXT", "diagnostics.txt", true},
      {"Logs/Diagnostics", "Logs/diagnostics.txt", true},
      {"Settings.xml", "settings.xml.txt", true},
      {"night.scr.xml", "night.scr.xml.txt", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    EXPECT_EQ(DataLogFile::LogFileName(c.typed), c.name);
    EXPECT_EQ(DataLogFile::IsProgramDataFile(c.typed), c.dataFile);
  }
}

TEST_F(DataLogTest, ClearLogReplacesTheFileWithTheHeaderOfTheGivenParameters) {
  WriteFileBytes("log1.txt", "Log File\r\nold\r\n1,2,3,\r\n");
  const std::vector<uint16_t> pids = {190, 84};
  ASSERT_TRUE(DataLogFile::Recreate("log1.txt", pids));
  EXPECT_EQ(ReadFileBytes("log1.txt"), "Log File\r\n\"Hr\",\"Min\",\"Sec\",\"RPM\",\"SPEED\",\r\n");
  WriteFileBytes("DIAGNOSTICS.TXT", "history\r\n");
  EXPECT_FALSE(DataLogFile::Recreate("DIAGNOSTICS.TXT", pids));
  EXPECT_FALSE(DataLogFile::Recreate("trip.xml", pids));
  EXPECT_EQ(ReadFileBytes("DIAGNOSTICS.TXT"), "history\r\n");
  EXPECT_FALSE(std::filesystem::exists("trip.xml"));
}

}  // namespace
