// Fault lines and fault capture: the 79 columns of a line to the character, one list of both
// buses' faults each shown with its own texts, the DM1 rules (no fault, the conversion method,
// duplicates, the 21st fault, clearing), the history file's lines from both buses, and the lines
// the history file refuses: kept, said once for each reason, and written in order once it takes
// them again.

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "tests/support/FileSizeLimit.h"
#include "tests/support/RecordingUserInterface.h"
#include "tests/support/TempWorkDir.h"
#include "tests/support/WithoutFileOverride.h"
#include "vehicle/VehicleGlobals.h"
#include "vehicle/faults/DiagnosticsFile.h"
#include "vehicle/faults/FaultLine.h"
#include "vehicle/j1587/J1587Decoder.h"
#include "vehicle/j1939/J1939Parser.h"

namespace {

// 7 March 2024, 09:05 local time.
std::time_t SeventhOfMarch() {
  std::tm t{};
  t.tm_year = 124;
  t.tm_mon = 2;
  t.tm_mday = 7;
  t.tm_hour = 9;
  t.tm_min = 5;
  t.tm_isdst = -1;
  return std::mktime(&t);
}

J1587FaultRecord J1587(uint8_t mid, uint8_t pidOrSid, uint8_t code, std::array<uint8_t, 5> when = {3, 7, 124, 9, 5}) {
  return {when[0], when[1], when[2], when[3], when[4], pidOrSid, code, mid};
}

J1939FaultRecord J1939(uint32_t spn, uint8_t fmi, std::array<uint8_t, 5> when = {3, 7, 124, 9, 5}) {
  return {when[0], when[1], when[2], when[3], when[4], fmi, spn};
}

TEST(FaultLine, ColumnsToTheCharacter) {
  const struct {
    const char* what;
    std::string line;
    const char* expected;
  } cases[] = {
      {"an engine PID", FaultLine::Of(J1587(128, 110, 0x03), true),
       "ENG PID   110  3 Engine Coolant Temperature     High Voltage      3/ 7/24  9:05"},
      {"inactive", FaultLine::Of(J1587(128, 110, 0x03), false),
       "ENG PID   110  3 Engine Coolant Temperature     High Voltage     ** INACTIVE **"},
      {"the count and active bits are not the FMI", FaultLine::Of(J1587(128, 100, 0x81), true),
       "ENG PID   100  1 Engine Oil Pressure            Low Reading       3/ 7/24  9:05"},
      {"an engine SID", FaultLine::Of(J1587(128, 20, 0x15), true),
       "ENG SID    20  5 Timing Actuator                Low Current       3/ 7/24  9:05"},
      {"a transmission SID", FaultLine::Of(J1587(130, 20, 0x1F), true),
       "TRN SID    20 15 Special Function Inputs        High Reading      3/ 7/24  9:05"},
      {"a long brake text is cut to its column", FaultLine::Of(J1587(136, 14, 0x12), true),
       "ABS SID    14  2 Relay Diagonalcase  1          Invalid Data      3/ 7/24  9:05"},
      {"another MID as a number", FaultLine::Of(J1587(7, 231, 0x1B), true),
       "  7 SID   231 11 SAE J1939 Data Link            Unknown Failure   3/ 7/24  9:05"},
      {"a three-digit MID", FaultLine::Of(J1587(200, 2, 0x00), true),
       "200 PID     2  0 Transmitter System Status      High Reading      3/ 7/24  9:05"},
      {"a J1939 SPN", FaultLine::Of(J1939(110, 16), true),
       "ENG SPN   110 16 Engine Coolant Temperature     High Reading      3/ 7/24  9:05"},
      {"a six-digit SPN shows its last five and names its low 16 bits", FaultLine::Of(J1939(520192, 31), true),
       "ENG SPN 20192 31 UNKNOWN COMPONENT              UNKNOWN MODE      3/ 7/24  9:05"},
      {"two-digit date, midnight, the minute zero-padded", FaultLine::Of(J1939(3328, 19, {12, 31, 99, 0, 0}), true),
       "ENG SPN  3328 19 UNKNOWN COMPONENT              Bad Network Data 12/31/99  0:00"},
      {"the year's last two digits", FaultLine::Of(J1939(4097, 2, {1, 1, 200, 23, 59}), true),
       "ENG SPN  4097  2 DPF Fuel Drain                 Invalid Data      1/ 1/00 23:59"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.line, c.expected) << c.what;
    EXPECT_EQ(c.line.size(), FaultLine::kWidth) << c.what;
  }
}

// A store of its own, installed as the value store so that J1708 codes reach it, with the clock
// at 7 March 2024 09:05 and the working folder a fresh one.
class FaultCapture : public ::testing::Test {
protected:
  void SetUp() override {
    EnsureValueStore().Reset();
    Store().Faults().SetClock(SeventhOfMarch);
  }
  void TearDown() override {
    DeleteValueStore();
    g_bFaultActive = 0;
    cfg_databus = 0xFF;
  }

  static J1939Parser& Store() { return *g_pJ1939Parser; }

  // A DM1 frame's first trouble code: SPN bytes, FMI byte, conversion method and count.
  static void Dm1(std::array<uint8_t, 4> code) {
    cfg_databus = 0;
    const std::array<uint8_t, 8> frame = {0x04, 0xFF, code[0], code[1], code[2], code[3], 0xFF, 0xFF};
    Store().ParseFrame(65226, frame.data(), false);
  }
  static void Engine194(std::vector<uint8_t> codes) {
    cfg_databus = 1;
    std::array<uint8_t, J1587Decoder::kRecordSize> record{};
    std::vector<uint8_t> message = {128, 194, static_cast<uint8_t>(codes.size())};
    message.insert(message.end(), codes.begin(), codes.end());
    std::copy(message.begin(), message.end(), record.begin());
    record[J1587Decoder::kMaxMessageBytes] = static_cast<uint8_t>(message.size());
    J1587Decoder decoder;
    decoder.DecodePacket(record.data());
  }
  // A DM1 fault of SPN spn (1-65535), FMI 0, and its line in the history.
  static std::string Dm1Fault(uint16_t spn) {
    Dm1({static_cast<uint8_t>(spn & 0xFF), static_cast<uint8_t>(spn >> 8), 0, 0});
    return FaultLine::Of(J1939(spn, 0), true) + "\r\n";
  }
  static FaultHistory& History() { return Store().Faults().History(); }
  // A value store of its own, with a history that knows nothing yet, as at a start.
  static void NewStore() {
    DeleteValueStore();
    EnsureValueStore().Faults().SetClock(SeventhOfMarch);
  }
  // The try that writes the kept lines: a capture's (its line then written too, and added to
  // *pExpected), the reader thread's retry when due, or the last one at the end.
  enum class Try { Capture, Retry, End };
  static void TryNow(Try how, FaultHistory::Clock::time_point due, std::string* pExpected) {
    switch (how) {
      case Try::Capture:
        *pExpected += Dm1Fault(65000);
        break;
      case Try::Retry:
        History().RetryWhenDue(due);
        break;
      case Try::End:
        History().WriteKept();
        break;
    }
  }
  static std::vector<uint32_t> ListedSpns() {
    std::vector<uint32_t> spns;
    for (int i = 0; i < Store().Faults().Count(); ++i) spns.push_back(Store().Faults().J1939At(i).spn);
    return spns;
  }

  TempWorkDir m_dir;
};

TEST_F(FaultCapture, Dm1Rules) {
  struct Step {
    std::array<uint8_t, 4> code;
    uint8_t active;  // g_bFaultActive afterwards
  };
  const struct {
    const char* what;
    std::vector<Step> steps;
    std::vector<uint32_t> listed;
    uint8_t lastFmi;
  } cases[] = {
      {"SPN 0 is no fault, whatever the FMI", {{{0x6E, 0, 0, 0}, 1}, {{0, 0, 0x1F, 0}, 0}}, {110}, 0},
      {"all ones is no fault", {{{0x6E, 0, 0, 0}, 1}, {{0xFF, 0xFF, 0xFF, 0xFF}, 0}}, {110}, 0},
      {"low byte first", {{{0x6E, 0x00, 0x00, 0x01}, 1}}, {110}, 0},
      {"the drive's coolant fault", {{{0x6E, 0x00, 0x10, 0x01}, 1}}, {110}, 16},
      {"a modern SPN", {{{0x00, 0x0D, 0x03, 0x01}, 1}}, {3328}, 3},
      {"a proprietary SPN", {{{0x00, 0xF0, 0xE0, 0x00}, 1}}, {520192}, 0},
      {"the highest SPN", {{{0xFF, 0xFF, 0xFF, 0x00}, 0}}, {}, 0},
      {"an older controller, low byte first", {{{0x6E, 0x00, 0x00, 0x81}, 1}}, {110}, 0},
      {"an older controller, high byte first", {{{0x00, 0x0D, 0xC3, 0x80}, 1}}, {110}, 3},
      {"the same bytes from a modern controller", {{{0x00, 0x0D, 0xC3, 0x00}, 1}}, {396544}, 3},
      {"a listed SPN with another FMI is not stored", {{{0x6E, 0, 0x10, 0}, 1}, {{0x6E, 0, 0x03, 0}, 1}}, {110}, 16},
      {"SPNs in turn", {{{0x6E, 0, 0, 0}, 1}, {{0x64, 0, 1, 0}, 1}, {{0x6E, 0, 0, 0}, 1}}, {110, 100}, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Store().Reset();
    for (const Step& step : c.steps) {
      Dm1(step.code);
      EXPECT_EQ(g_bFaultActive, step.active);
    }
    EXPECT_EQ(ListedSpns(), c.listed);
    if (!c.listed.empty()) {
      EXPECT_EQ(Store().Faults().J1939At(Store().Faults().Count() - 1).fmi, c.lastFmi);
    }
  }
}

TEST_F(FaultCapture, TheListRestartsWithTheTwentyFirstAndAfterClearing) {
  for (uint8_t spn = 1; spn <= 20; ++spn) Dm1({spn, 0, 0, 0});
  ASSERT_EQ(Store().Faults().Count(), 20);
  Dm1({21, 0, 0, 0});
  EXPECT_EQ(ListedSpns(), std::vector<uint32_t>{21});
  // SPN 1 is listed no more: it is stored again.
  Dm1({1, 0, 0, 0});
  EXPECT_EQ(ListedSpns(), (std::vector<uint32_t>{21, 1}));

  Store().Faults().Clear();
  EXPECT_EQ(Store().Faults().Count(), 0);
  EXPECT_EQ(g_bFaultActive, 0);
  Dm1({21, 0, 0, 0});
  EXPECT_EQ(ListedSpns(), std::vector<uint32_t>{21});
  EXPECT_EQ(g_bFaultActive, 1);
}

// Faults of both buses in one list, in the order they came, each line with its own bus's texts
// whichever bus was heard last; each bus's duplicate test looks at its own codes only.
TEST_F(FaultCapture, EveryListedFaultShowsItsOwnBusWhicheverWasHeardLast) {
  Dm1({0x6E, 0x00, 0x10, 0x00});     // SPN 110, FMI 16
  Engine194({110, 0x03});            // PID 110: the same number, another bus, a new fault
  Dm1({0x64, 0x00, 0x01, 0x00});     // SPN 100
  Engine194({100, 0x01, 98, 0x02});  // PID 100 and PID 98
  Engine194({110, 0x04});            // PID 110 listed: nothing new
  Dm1({0x6E, 0x00, 0x03, 0x00});     // SPN 110 listed: nothing new
  const std::vector<std::string> expected = {
      "ENG SPN   110 16 Engine Coolant Temperature     High Reading      3/ 7/24  9:05",
      "ENG PID   110  3 Engine Coolant Temperature     High Voltage      3/ 7/24  9:05",
      "ENG SPN   100  1 Engine Oil Pressure            Low Reading       3/ 7/24  9:05",
      "ENG PID   100  1 Engine Oil Pressure            Low Reading       3/ 7/24  9:05",
      "ENG PID    98  2 Engine Oil Level               Invalid Data      3/ 7/24  9:05",
  };
  ASSERT_EQ(Store().Faults().Count(), 5);
  for (const uint8_t bus : {0, 1, 0xFF}) {
    SCOPED_TRACE(int(bus));
    cfg_databus = bus;
    EXPECT_EQ(Store().Faults().Lines(), expected);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Store().Faults().TextAt(i), expected[static_cast<size_t>(i)]);
    EXPECT_EQ(Store().Faults().TextAt(5), "") << "not listed";
  }
  EXPECT_EQ(Store().Faults().J1939At(0).spn, 110u);
  EXPECT_EQ(Store().Faults().J1587At(1).pidOrSid, 110);
  EXPECT_EQ(Store().Faults().J1939At(1).spn, 0u) << "a J1708 code is no J1939 code";

  // The report without a fault: every line shown is inactive.
  Dm1({0, 0, 0, 0});
  const std::vector<std::string> lines = Store().Faults().Lines();
  ASSERT_EQ(lines.size(), expected.size());
  for (size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i], expected[i].substr(0, 65) + "** INACTIVE **") << i;

  // Cleared: nothing listed, whatever the entries still hold; the 21st starts the list again
  // with the bus of the code that did.
  Store().Faults().Clear();
  EXPECT_TRUE(Store().Faults().Lines().empty());
  EXPECT_EQ(Store().Faults().TextAt(0), "");
  for (uint8_t spn = 1; spn <= 19; ++spn) Dm1({spn, 0, 0, 0});
  Engine194({110, 0x03});
  Engine194({100, 0x01});
  ASSERT_EQ(Store().Faults().Count(), 1);
  EXPECT_EQ(
      Store().Faults().Lines(),
      std::vector<std::string>{"ENG PID   100  1 Engine Oil Pressure            Low Reading       3/ 7/24  9:05"});
}

TEST_F(FaultCapture, EachStoredFaultIsOneLineOfTheHistory) {
  ASSERT_TRUE(DiagnosticsFile::CreateIfMissing());
  std::string expected = DiagnosticsFile::Header();

  Dm1({0x6E, 0x00, 0x10, 0x01});
  expected += "ENG SPN   110 16 Engine Coolant Temperature     High Reading      3/ 7/24  9:05\r\n";
  EXPECT_EQ(ReadFileBytes(DiagnosticsFile::kFileName), expected);
  EXPECT_EQ(ReadFileBytes(DiagnosticsFile::kFileName).size(), DiagnosticsFile::Header().size() + 81);

  // Listed already, no fault, another source: no line.
  Dm1({0x6E, 0x00, 0x03, 0x01});
  Dm1({0, 0, 0, 0});
  const std::array<uint8_t, 8> fromSource3 = {0x04, 0xFF, 0x64, 0, 0x01, 0, 0xFF, 0xFF};
  Store().ParseFrame(65226, fromSource3.data(), true);
  EXPECT_EQ(ReadFileBytes(DiagnosticsFile::kFileName), expected);

  // Two active J1708 codes, two lines; an inactive one none. The file's lines carry their time
  // even though the message's last code leaves no fault active.
  Engine194({100, 0x81, 1, 20, 0x11, 1, 98, 0x41});
  EXPECT_EQ(g_bFaultActive, 0);
  expected += "ENG PID   100  1 Engine Oil Pressure            Low Reading       3/ 7/24  9:05\r\n";
  expected += "ENG SID    20  1 Timing Actuator                Low Reading       3/ 7/24  9:05\r\n";
  EXPECT_EQ(ReadFileBytes(DiagnosticsFile::kFileName), expected);

  // Deleted while the program runs: the list goes on, no file comes back.
  std::filesystem::remove(DiagnosticsFile::kFileName);
  Dm1({0x64, 0x00, 0x01, 0x00});
  EXPECT_EQ(Store().Faults().Count(), 4);
  EXPECT_FALSE(std::filesystem::exists(DiagnosticsFile::kFileName));
}

// The history file full, then read-only, then writable again: every captured fault's line is in
// it, in the order of capture, once it takes lines again, also with no new fault to carry them;
// each reason is said once, however many lines it refuses.
TEST_F(FaultCapture, LinesTheHistoryRefusedAreWrittenInOrderOnceItTakesThemAgain) {
  using namespace std::chrono_literals;
  RecordingUserInterface ui;
  const std::string kFile = DiagnosticsFile::kFileName;
  ASSERT_TRUE(DiagnosticsFile::CreateIfMissing());
  std::string expected = DiagnosticsFile::Header() + Dm1Fault(101);
  ASSERT_EQ(ReadFileBytes(kFile), expected);
  const std::string written = expected;
  const FaultHistory::Clock::time_point t0{24h};

  {
    // Full: the file may not grow (a full disk fails the same write, with another reason).
    FileSizeLimit full(std::filesystem::file_size(kFile));
    expected += Dm1Fault(102);
    expected += Dm1Fault(103);
    History().RetryWhenDue(t0);
  }
  EXPECT_EQ(History().KeptLines().size(), 2u);
  {
    // Read-only.
    WithoutFileOverride asUser;
    ASSERT_EQ(::chmod(kFile.c_str(), 0444), 0);
    History().RetryWhenDue(t0 + FaultHistory::kRetryInterval);
    expected += Dm1Fault(104);
    History().RetryWhenDue(t0 + 2 * FaultHistory::kRetryInterval);
    expected += Dm1Fault(105);
    ASSERT_EQ(::chmod(kFile.c_str(), 0644), 0);
  }
  EXPECT_EQ(ReadFileBytes(kFile), written);
  EXPECT_EQ(History().KeptLines().size(), 4u);

  // Writable again: the reader thread's next try, when it is due, writes them.
  History().RetryWhenDue(t0 + 3 * FaultHistory::kRetryInterval - 1ms);
  EXPECT_EQ(ReadFileBytes(kFile), written) << "not due yet";
  History().RetryWhenDue(t0 + 3 * FaultHistory::kRetryInterval);
  EXPECT_EQ(ReadFileBytes(kFile), expected);
  EXPECT_TRUE(History().KeptLines().empty());
  expected += Dm1Fault(106);
  EXPECT_EQ(ReadFileBytes(kFile), expected);
  EXPECT_EQ(Store().Faults().Count(), 6);

  const std::vector<ShownMessage> shown = ui.Messages();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].text.rfind(SaveError::FromErrno(kFile, EFBIG).Text() + "\n", 0), 0u) << shown[0].text;
  EXPECT_EQ(shown[1].text.rfind(SaveError::FromErrno(kFile, EACCES).Text() + "\n", 0), 0u) << shown[1].text;
  for (const ShownMessage& message : shown) {
    EXPECT_EQ(message.caption, "Tyrna Save Error");
    EXPECT_NE(message.text.find("up to 1000"), std::string::npos) << message.text;
  }
}

// Beyond its bound the history keeps the oldest lines it refused, and says how many newer ones
// were lost once it takes lines again.
TEST_F(FaultCapture, TheHistoryKeepsTheOldestLinesUpToItsBoundAndSaysHowManyWereLost) {
  RecordingUserInterface ui;
  const std::string kFile = DiagnosticsFile::kFileName;
  ASSERT_TRUE(DiagnosticsFile::CreateIfMissing());
  std::string expected = DiagnosticsFile::Header();
  ASSERT_EQ(::chmod(kFile.c_str(), 0444), 0);
  {
    WithoutFileOverride asUser;
    for (uint16_t spn = 1; spn <= FaultHistory::kMaxKeptLines + 3; ++spn) {
      const std::string line = Dm1Fault(spn);
      if (spn <= FaultHistory::kMaxKeptLines) expected += line;
    }
  }
  EXPECT_EQ(ReadFileBytes(kFile), DiagnosticsFile::Header());
  ASSERT_EQ(::chmod(kFile.c_str(), 0644), 0);
  History().RetryWhenDue(FaultHistory::Clock::now());
  EXPECT_EQ(ReadFileBytes(kFile), expected);

  const std::vector<ShownMessage> shown = ui.Messages();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].text.rfind(SaveError::FromErrno(kFile, EACCES).Text(), 0), 0u) << shown[0].text;
  EXPECT_EQ(shown[1].text,
            "DIAGNOSTICS.TXT takes the fault history's lines again. 3 lines of faults captured while 1000 lines "
            "already waited for it were lost.");
}

// The kept lines belong to the history they were captured for: clearing it, or deleting it,
// drops them, and a deleted history is not made again.
TEST_F(FaultCapture, ClearingOrDeletingTheHistoryDropsTheLinesKeptForIt) {
  RecordingUserInterface ui;
  const std::string kFile = DiagnosticsFile::kFileName;
  const auto refused = [&](uint16_t spn) {
    WithoutFileOverride asUser;
    ASSERT_EQ(::chmod(kFile.c_str(), 0444), 0);
    Dm1Fault(spn);
    ASSERT_EQ(::chmod(kFile.c_str(), 0644), 0);
    EXPECT_EQ(History().KeptLines().size(), 1u);
  };
  ASSERT_TRUE(DiagnosticsFile::CreateIfMissing());
  refused(1);
  ASSERT_TRUE(History().StartAnew());
  EXPECT_TRUE(History().KeptLines().empty());
  const std::string second = Dm1Fault(2);
  EXPECT_EQ(ReadFileBytes(kFile), DiagnosticsFile::Header() + second);

  refused(3);
  std::filesystem::remove(kFile);
  History().RetryWhenDue(FaultHistory::Clock::now());
  EXPECT_TRUE(History().KeptLines().empty());
  EXPECT_FALSE(std::filesystem::exists(kFile));
  ASSERT_TRUE(DiagnosticsFile::CreateIfMissing());  // the next start
  const std::string fourth = Dm1Fault(4);
  EXPECT_EQ(ReadFileBytes(kFile), DiagnosticsFile::Header() + fourth);
  // Told at each refusal, the history started anew between them; the line that went with the
  // deleted history is told too, Clear History's are not.
  const std::vector<ShownMessage> shown = ui.Messages();
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[0], shown[1]);
  EXPECT_EQ(shown[2].text.rfind("DIAGNOSTICS.TXT was deleted while 1 line of faults waited", 0), 0u) << shown[2].text;
}

// Start-up could not make the history (a full disk, a folder that takes no new file): said once,
// with the file and why, also while captures still find no room. The lines captured meanwhile are
// kept, and once there is room the file is made with its header and then those lines in their
// order, by whichever try comes first: a capture, the reader thread's retry (also with no line
// kept), or the last try at the end. Lines lost beyond the bound are said once the file takes
// lines, except at the end, which says nothing.
TEST_F(FaultCapture, AHistoryTheStartCouldNotMakeIsMadeWithItsHeaderAheadOfTheKeptLines) {
  using namespace std::chrono_literals;
  const std::string kFile = DiagnosticsFile::kFileName;
  const std::string kStartConsequence =
      "\nThe fault history could not be made at start: Tyrna makes it, with its header, as soon as it can, trying "
      "every 2 seconds. The lines of the faults captured meanwhile are kept, up to 1000, and go into it in their "
      "order. Lines still kept when Tyrna ends are lost.";
  const size_t kBeyond = FaultHistory::kMaxKeptLines + 2;
  const struct {
    const char* what;
    bool fullDisk;  // else a folder that takes no new file
    Try made;
    size_t nCaptured;
  } cases[] = {
      {"a full disk, made by the next capture", true, Try::Capture, 7},
      {"a full disk, made by the reader thread's retry", true, Try::Retry, 7},
      {"a full disk, made at the end", true, Try::End, 7},
      {"a read-only folder, made by the next capture", false, Try::Capture, 7},
      {"a read-only folder, made by the retry with nothing kept", false, Try::Retry, 0},
      {"a read-only folder, more than the bound, made by the retry", false, Try::Retry, kBeyond},
      {"a read-only folder, more than the bound, made at the end", false, Try::End, kBeyond},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempWorkDir dir;
    RecordingUserInterface ui;
    NewStore();
    std::string expected = DiagnosticsFile::Header();
    const FaultHistory::Clock::time_point t0{24h};
    {
      const WithoutFileOverride asTheUser;
      ASSERT_EQ(::chmod(".", c.fullDisk ? 0755 : 0555), 0);
      std::optional<FileSizeLimit> full;
      if (c.fullDisk) full.emplace(0);
      History().CreateIfMissing();
      for (size_t i = 1; i <= c.nCaptured; ++i) {
        const std::string line = Dm1Fault(static_cast<uint16_t>(i));
        if (i <= FaultHistory::kMaxKeptLines) expected += line;
      }
      History().RetryWhenDue(t0);
      full.reset();
      ASSERT_EQ(::chmod(".", 0755), 0);
    }
    EXPECT_FALSE(std::filesystem::exists(kFile));
    EXPECT_EQ(History().KeptLines().size(), std::min(c.nCaptured, FaultHistory::kMaxKeptLines));

    TryNow(c.made, t0 + FaultHistory::kRetryInterval, &expected);
    EXPECT_EQ(ReadFileBytes(kFile), expected);
    EXPECT_TRUE(History().KeptLines().empty());
    // The history goes on as made.
    expected += Dm1Fault(65001);
    EXPECT_EQ(ReadFileBytes(kFile), expected);

    std::vector<ShownMessage> said = {
        {SaveError::FromErrno(kFile, c.fullDisk ? EFBIG : EACCES).Text() + kStartConsequence, "Tyrna Save Error"}};
    if (c.nCaptured > FaultHistory::kMaxKeptLines && c.made != Try::End)
      said.push_back(
          {"DIAGNOSTICS.TXT takes the fault history's lines again. 2 lines of faults captured while 1000 "
           "lines already waited for it were lost.",
           "Tyrna Save Error"});
    EXPECT_EQ(ui.Messages(), said);
  }
}

// A history the user deletes while lines wait for it stays deleted, and the lines go with it: the
// next capture or retry that finds it gone says how many (and how many had been lost before,
// beyond the bound). The last try at the end finds it gone without a word, as lines still kept at
// the end were said to be lost.
TEST_F(FaultCapture, AHistoryDeletedWhileLinesWaitStaysDeletedAndTheirLossIsSaid) {
  const std::string kFile = DiagnosticsFile::kFileName;
  const std::string kRefused = SaveError::FromErrno(kFile, EACCES).Text();
  const std::string kGone =
      " of faults waited to go into it. They went with it: a deleted fault history stays deleted until Clear History "
      "(Diagnostics) or the next start of Tyrna makes a new one.";
  const struct {
    const char* what;
    size_t nRefused;
    Try found;
    std::string said;  // empty: nothing
  } cases[] = {
      {"one line, found by the next capture", 1, Try::Capture, "DIAGNOSTICS.TXT was deleted while 1 line" + kGone},
      {"three lines, found by the retry", 3, Try::Retry, "DIAGNOSTICS.TXT was deleted while 3 lines" + kGone},
      {"more than the bound, found by the retry", FaultHistory::kMaxKeptLines + 2, Try::Retry,
       "DIAGNOSTICS.TXT was deleted while 1000 lines" + kGone +
           " 2 lines more, of faults captured while 1000 lines already waited, had been lost before."},
      {"three lines, found at the end", 3, Try::End, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempWorkDir dir;
    RecordingUserInterface ui;
    NewStore();
    History().CreateIfMissing();
    {
      const WithoutFileOverride asTheUser;
      ASSERT_EQ(::chmod(kFile.c_str(), 0444), 0);
      for (size_t i = 1; i <= c.nRefused; ++i) Dm1Fault(static_cast<uint16_t>(i));
    }
    std::filesystem::remove(kFile);
    std::string unused;
    TryNow(c.found, FaultHistory::Clock::now(), &unused);
    EXPECT_TRUE(History().KeptLines().empty());
    Dm1Fault(65001);
    History().RetryWhenDue(FaultHistory::Clock::now());
    EXPECT_FALSE(std::filesystem::exists(kFile));

    const std::vector<ShownMessage> shown = ui.Messages();
    ASSERT_EQ(shown.size(), c.said.empty() ? 1u : 2u);
    EXPECT_EQ(shown[0].text.rfind(kRefused + "\n", 0), 0u) << shown[0].text;
    if (!c.said.empty()) {
      EXPECT_EQ(shown[1], (ShownMessage{c.said, "Tyrna Save Error"}));
    }
  }
}

}  // namespace
