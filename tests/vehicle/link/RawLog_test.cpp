// The raw log: its file names, the names it refuses, the header and the stamp of every read, and
// Start and Stop from another thread while the reader thread writes.

#include <atomic>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <vector>

#include "generators/BoxLines.h"
#include "tests/support/BoxSimulator.h"
#include "tests/support/RawLogText.h"
#include "tests/support/RecordingUserInterface.h"
#include "tests/support/RecordingVehicleObjects.h"
#include "tests/support/TempWorkDir.h"
#include "vehicle/link/J1708DataSource.h"
#include "vehicle/link/RawLogRecorder.h"

namespace {

using namespace std::chrono_literals;
using Result = RawLogRecorder::StartResult;

// Whether a raw log is the header line, then each read's stamp directly followed by its bytes.
::testing::AssertionResult IsLogOf(const std::string& log, const std::vector<std::string>& reads) {
  // The header is everything up to the first CR LF. It is checked with its CR LF included, so a
  // log that has no CR LF at all fails before any stamp is looked for.
  const size_t headerEnd = log.find("\r\n");
  if (headerEnd == std::string::npos || !IsRawLogHeader(log.substr(0, headerEnd + 2)))
    return ::testing::AssertionFailure() << "no header line: " << log;
  // This is the offset of the first stamp. Each read then moves it on by kRawLogStampLength plus
  // the read's size. For reads "R00" and five bytes, it ends at header + stamp + 3 + stamp + 5.
  size_t at = headerEnd + 2;
  for (const std::string& read : reads) {
    if (!IsRawLogStampAt(log, at)) return ::testing::AssertionFailure() << "no stamp at " << at << ": " << log;
    at += kRawLogStampLength;
    // Exactly read.size() bytes are compared at the offset, so a read holding NUL, 0xFF or CR LF
    // bytes is matched byte for byte and not as text.
    if (log.compare(at, read.size(), read) != 0)
      return ::testing::AssertionFailure() << "not the bytes read at " << at << ": " << log;
    at += read.size();
  }
  // Bytes left over fail the check, so anything written after Stop shows up here. With no reads,
  // the log must be the header line alone.
  if (at != log.size()) return ::testing::AssertionFailure() << "more than was read: " << log.substr(at);
  return ::testing::AssertionSuccess();
}

// A recorder of its own with its own flag, in a fresh working folder.
class RawLogRecorderTest : public ::testing::Test {
protected:
  TempWorkDir dir;
  RecordingUserInterface ui;
  // Start sets this flag, and Stop or a failed Start leaves it false; the tests read it directly.
  // It is declared before log because members are built in declaration order, so the flag exists
  // when the recorder takes it.
  std::atomic<bool> active{false};
  RawLogRecorder log{active};
};

TEST(RawLogNames, TheNameIsLowerCasedAndEndsInTyr) {
  const struct {
    const char* typed;
    const char* recorded;
  } cases[] = {
      {"Trip1.TYR", "trip1.tyr"},
      {"trip1", "trip1.tyr"},
      {"trip1.txt", "trip1.txt.tyr"},
      {"trip1.tyr", "trip1.tyr"},
      {"Trip1.Tyr.bak", "trip1.tyr.bak.tyr"},
      // The chosen folder keeps its case: on this system another case is another folder.
      {"/home/Driver/Logs/Trip1.TYR", "/home/Driver/Logs/trip1.tyr"},
      {"Logs/Trip1", "Logs/trip1.tyr"},
  };
  // The cases show that only the last path part is lower-cased. ".tyr" is appended unless the
  // lower-cased name already ends in it, so "Trip1.Tyr.bak" ends in ".bak" and becomes
  // "trip1.tyr.bak.tyr".
  for (const auto& c : cases) EXPECT_EQ(RawLogRecorder::RecordingName(c.typed), c.recorded) << c.typed;
}

TEST_F(RawLogRecorderTest, StartReplacesTheFileWithTheHeaderLine) {
  // The older file is longer than a header. If Start overwrote without truncating, its tail would
  // follow the header and IsLogOf would fail with "more than was read".
  WriteFileBytes("trip1.tyr", "an older recording, much longer than a header line ...................");
  // The folder has to exist, since a name in a missing folder gives CreateFailed.
  MakeFolder("Logs");
  for (const char* typed : {"Trip1.TYR", "Logs/Drive"}) {
    SCOPED_TRACE(typed);
    ASSERT_EQ(log.Start(typed), Result::Started);
    EXPECT_TRUE(active);
    EXPECT_TRUE(log.IsRecording());
    const std::string name = RawLogRecorder::RecordingName(typed);
    EXPECT_EQ(log.FileName(), name);
    log.Stop();
    EXPECT_FALSE(active);
    EXPECT_EQ(log.FileName(), "");
    EXPECT_TRUE(IsLogOf(ReadFileBytes(name), {}));
  }
  // Only the lower-cased name is created, never a file with the typed case.
  EXPECT_FALSE(std::filesystem::exists("Trip1.TYR"));
  EXPECT_TRUE(ui.Messages().empty());
}

TEST_F(RawLogRecorderTest, EachReadGetsItsStampFollowedByItsBytesAndNothingAfterStop) {
  // This Append and the one after Stop are both dropped, so neither appears in the expected reads.
  log.Append(reinterpret_cast<const uint8_t*>("xyz"), 3);  // not recording: nowhere to go
  ASSERT_EQ(log.Start("drive"), Result::Started);
  log.Append(reinterpret_cast<const uint8_t*>("R00"), 3);
  // The length is passed as 5 because the literal starts with a NUL, which would end a plain
  // C-string read at once. The expected string is built with the same length for the same reason.
  log.Append(reinterpret_cast<const uint8_t*>("\x00\xFF\r\nJ"), 5);
  log.Stop();
  log.Append(reinterpret_cast<const uint8_t*>("late"), 4);
  EXPECT_TRUE(IsLogOf(ReadFileBytes("drive.tyr"), {"R00", std::string("\x00\xFF\r\nJ", 5)}));
}

TEST(RawLogStamps, DateAndTimeAreWrittenOutInFull) {
  // Zero-padded, 24-hour, whatever the locale's time format.
  for (const auto& [hour, text] :
       std::vector<std::pair<int, std::string>>{{7, "2024-03-05.07:08:09"}, {19, "2024-03-05.19:08:09"}}) {
    // tm_year counts from 1900 and tm_mon from 0, so 124 and 2 mean 2024 and March. Setting
    // tm_isdst to -1 lets mktime work out daylight saving for the local time itself.
    std::tm local{};
    local.tm_year = 124;
    local.tm_mon = 2;
    local.tm_mday = 5;
    local.tm_hour = hour;
    local.tm_min = 8;
    local.tm_sec = 9;
    local.tm_isdst = -1;
    EXPECT_EQ(RawLogRecorder::FormatStamp(std::mktime(&local)), text);
  }
}

// Both the typed name and its recording name are filled first, so a refused Start that still
// truncated either file would be caught.
TEST_F(RawLogRecorderTest, TheProgramsDataFilesAreRefusedWithAMessage) {
  const char* const names[] = {"ParamData.xml",
                               "settings.xml",
                               "Odometer.xml",
                               "maintenance.tyr",
                               "Maintenance",
                               "Day.scr.xml",
                               "AlarmData.xml",
                               "Messages.xml",
                               "Tire-Data.xml",
                               "DIAGNOSTICS.TXT",
                               "./maintenance.TYR",
                               "Odo73886547107.trp.xml",
                               "Odo73886547107.trp.TXT",
                               "Tnk73886547107.trp.xml",
                               "Mine.TRP.XML"};
  for (const char* typed : names) {
    SCOPED_TRACE(typed);
    const std::string recorded = RawLogRecorder::RecordingName(typed);
    WriteFileBytes(typed, "program data");
    WriteFileBytes(recorded, "program data");
    // The recorder is cleared per name so that the count of one message belongs to this name
    // alone.
    ui.Clear();
    EXPECT_EQ(log.Start(typed), Result::RefusedDataFile);
    EXPECT_FALSE(active);
    EXPECT_EQ(ReadFileBytes(typed), "program data");
    EXPECT_EQ(ReadFileBytes(recorded), "program data");
    EXPECT_EQ(ui.Messages().size(), 1u);
    // Both files are removed so each name, and the look-alike names below, start without files
    // left by an earlier case.
    std::filesystem::remove(typed);
    std::filesystem::remove(recorded);
  }
  // Names that only resemble them are fine.
  for (const char* typed : {"settings", "maintenance-trip.tyr", "scr.xml", "Odo73886547107.trp"}) {
    EXPECT_EQ(log.Start(typed), Result::Started) << typed;
    log.Stop();
  }
}

TEST_F(RawLogRecorderTest, ASecondStartWhileRecordingChangesNothing) {
  ASSERT_EQ(log.Start("first"), Result::Started);
  log.Append(reinterpret_cast<const uint8_t*>("abc"), 3);
  EXPECT_EQ(log.Start("first"), Result::AlreadyRecording);
  EXPECT_EQ(log.Start("second"), Result::AlreadyRecording);
  // A refused name also gets AlreadyRecording and no message, so the recording check comes before
  // the name check.
  EXPECT_EQ(log.Start("settings.xml"), Result::AlreadyRecording);
  log.Append(reinterpret_cast<const uint8_t*>("def"), 3);
  EXPECT_TRUE(active);
  EXPECT_EQ(log.FileName(), "first.tyr");
  log.Stop();
  // Both Appends land in the one file, around the refused Starts.
  EXPECT_EQ(RawLogWithoutStamps(ReadFileBytes("first.tyr")), "abcdef");
  EXPECT_FALSE(std::filesystem::exists("second.tyr"));
  EXPECT_TRUE(ui.Messages().empty());
}

TEST_F(RawLogRecorderTest, AFileThatCannotBeCreatedLeavesRecordingOffWithoutAMessage) {
  // The file cannot be created because its folder does not exist. Unlike a refused name, this
  // gives no message.
  EXPECT_EQ(log.Start("no-such-folder/drive"), Result::CreateFailed);
  EXPECT_FALSE(active);
  EXPECT_EQ(log.FileName(), "");
  EXPECT_TRUE(ui.Messages().empty());
  EXPECT_EQ(log.Start("drive"), Result::Started) << "a later Start with a good name works";
  log.Stop();
}

// --- The program's raw log on the live link ----------------------------------------------------

class LiveRawLog : public ::testing::Test {
protected:
  // g_rawLog is global, so it is stopped even when an ASSERT ends a test early, and no recording
  // is carried into the next test.
  ~LiveRawLog() override { g_rawLog.Stop(); }

  TempWorkDir dir;
  RecordingVehicleObjects vehicle;
  J1708DataSource source;
  BoxSimulator box;
};

TEST_F(LiveRawLog, TwoReadsOfThreeAndFiveBytesGiveTwoStampsEachBeforeItsBytes) {
  ASSERT_TRUE(box.OpenPty());
  source.SetPortName(box.PortPath());
  source.SetMode(kModeUsb);
  ASSERT_TRUE(source.IsOpen());
  // Each Poll that reads data should add one stamp followed by its bytes.
  ASSERT_EQ(g_rawLog.Start("Road"), Result::Started);

  for (const char* read : {"R00", "F004\n"}) {
    ASSERT_TRUE(box.Send(read));
    // Waiting for delivery before each Poll makes every Poll read exactly one send, which gives
    // the two separate stamps.
    ASSERT_TRUE(box.WaitUntilDelivered());
    source.Poll();
  }
  source.Poll();  // a poll without data writes nothing
  g_rawLog.Stop();
  // These bytes are read after Stop, so IsLogOf would see them as extra bytes if they were logged.
  ASSERT_TRUE(box.Send("after"));
  ASSERT_TRUE(box.WaitUntilDelivered());
  source.Poll();

  EXPECT_TRUE(IsLogOf(ReadFileBytes("road.tyr"), {"R00", "F004\n"}));
}

TEST_F(LiveRawLog, StopAndStartWhileTheReaderThreadWritesLoseNothingAndWriteNothingLate) {
  ASSERT_TRUE(box.ListenTcp());
  source.SetIpAddress("127.0.0.1");
  source.SetIpPort(box.Port());
  source.SetMode(kModeWifi);
  ASSERT_TRUE(box.WaitForConnection());
  const std::vector<std::string> lines = {BoxLines::J1939Frame(0, 61444, {0, 125, 150, 0x80, 0x3E, 0, 0, 0}),
                                          BoxLines::J1708Message({128, 84, 100})};
  box.StartStream(lines, 4000, 100000000);
  // From here the reader thread writes into g_rawLog while the main thread calls Start and Stop.
  source.StartThreads();
  std::atomic<bool> ticking{true};
  // The tick thread keeps asking for polls so the reader thread has reads to log during each short
  // recording.
  std::thread tick([&] {  // the main view's tick, much faster than 100 ms
    while (ticking) {
      source.RequestPoll();
      std::this_thread::sleep_for(200us);
    }
  });

  // At least 30 rounds, and on until the reader thread has written into the files (a loaded
  // machine may give it no turn during the first short recordings).
  size_t recorded = 0;
  // The deadline caps how long the loop may run past 30 rounds while nothing has been recorded.
  const auto deadline = std::chrono::steady_clock::now() + 60s;
  for (int round = 0; round < 30 || (recorded == 0 && std::chrono::steady_clock::now() < deadline); ++round) {
    // Two names in turn: a new file may get the descriptor number the last one had.
    const std::string name = round % 2 ? "odd.tyr" : "even.tyr";
    ASSERT_EQ(g_rawLog.Start(name), Result::Started);
    std::this_thread::sleep_for(std::chrono::milliseconds(1 + round % 5));
    g_rawLog.Stop();
    // The file is read twice, 2 ms apart. Any write that lands after Stop returned makes the two
    // reads differ.
    const std::string closed = ReadFileBytes(name);
    std::this_thread::sleep_for(2ms);
    const std::string later = ReadFileBytes(name);
    EXPECT_EQ(later, closed) << "written after Stop, round " << round;
    // Every file starts with its header, and holds box lines and stamps only.
    EXPECT_TRUE(IsRawLogHeader(later.substr(0, later.find('\n') + 1))) << round;
    const std::string text = RawLogWithoutStamps(later);
    EXPECT_EQ(text.find_first_not_of("RJ0123456789ABCDEF\r\n"), std::string::npos) << round << ": " << text;
    // The recorded bytes are summed over all rounds, and the loop goes past round 30 only while
    // this sum is still zero.
    recorded += text.size();
  }
  EXPECT_GT(recorded, 0u) << "the reader thread wrote while the files were open";
  // The tick thread is joined first, then the reader threads are stopped, and the box's stream is
  // stopped last.
  ticking = false;
  tick.join();
  source.StopThreads();
  box.StopStream();
}

}  // namespace
