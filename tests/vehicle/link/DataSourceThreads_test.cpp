// The link threads: the transmit ring under two producers and the writer, the writer's pace, poll
// requests that are never lost, the reader thread's tries of the fault history, and shutdown while
// everything is in flight.

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "generators/BoxLines.h"
#include "tests/support/BoxSimulator.h"
#include "tests/support/Eventually.h"
#include "tests/support/LinkGlobals.h"
#include "tests/support/LinkRig.h"
#include "tests/support/PauseGate.h"
#include "tests/support/RecordingUserInterface.h"
#include "tests/support/RecordingVehicleObjects.h"
#include "tests/support/TempWorkDir.h"
#include "vehicle/VehicleGlobals.h"
#include "vehicle/faults/DiagnosticsFile.h"
#include "vehicle/faults/FaultHistory.h"
#include "vehicle/link/J1708DataSource.h"
#include "vehicle/tires/TTireTable.h"

namespace {

using namespace std::chrono_literals;

class DataSourceThreads : public ::testing::Test, public LinkGlobals, public LinkRig {};

TEST_F(DataSourceThreads, RingRefusesWhatDoesNotFitWholeAndNeverOverwrites) {
  Connect(kModeUsb);
  EXPECT_TRUE(source.QueueText(std::string(150, 'A')));
  EXPECT_FALSE(source.QueueText(std::string(50, 'B')));
  EXPECT_TRUE(source.QueueText(std::string(49, 'C')));  // 199 bytes: full
  EXPECT_FALSE(source.QueueByte('D'));
  EXPECT_FALSE(source.QueueText(std::string(300, 'E')));
  EXPECT_TRUE(source.QueueText(""));
  EXPECT_EQ(source.TxRefusedCount(), 3u);
  EXPECT_EQ(source.TxPendingCount(), 199u);

  while (source.SendQueuedByte()) {
  }
  const std::string sent = std::string(150, 'A') + std::string(49, 'C');
  ASSERT_TRUE(box.WaitForReceivedCount(sent.size()));
  EXPECT_EQ(box.Received(), sent);
  // Wrapped round, the ring takes a full load again.
  EXPECT_TRUE(source.QueueText(std::string(199, 'F')));
  EXPECT_FALSE(source.QueueByte('G'));
}

TEST_F(DataSourceThreads, TwoProducersQueueTenThousandTextsEachAndEveryTextArrivesWhole) {
  Connect(kModeWifi, WifiHello::kWaitAndClear);
  source.SetTxDelay(0);
  source.StartThreads();
  constexpr int kTexts = 10000;
  const auto text = [](char producer, int i) {
    char t[16];
    std::snprintf(t, sizeof t, "%c%05d;", producer, i);
    return std::string(t);
  };
  const auto produce = [&](char producer) {
    for (int i = 0; i < kTexts; ++i)
      while (!source.QueueText(text(producer, i))) std::this_thread::yield();  // full: try again
  };
  std::thread a(produce, 'a');
  std::thread b(produce, 'b');
  a.join();
  b.join();
  const size_t total = 2u * kTexts * 7u;
  ASSERT_TRUE(box.WaitForReceivedCount(total, 120s));
  source.StopThreads();

  const std::string received = box.Received();
  ASSERT_EQ(received.size(), total);
  int next[2] = {0, 0};
  for (size_t at = 0; at < received.size(); at += 7) {
    const std::string piece = received.substr(at, 7);
    ASSERT_TRUE(piece[0] == 'a' || piece[0] == 'b') << at << ": " << piece;
    const int p = piece[0] - 'a';
    ASSERT_EQ(piece, text(piece[0], next[p])) << "at byte " << at;
    ++next[p];
  }
  EXPECT_EQ(next[0], kTexts);
  EXPECT_EQ(next[1], kTexts);
}

TEST_F(DataSourceThreads, WriterSendsOneBytePerPause) {
  Connect(kModeUsb);
  source.SetTxDelay(50);
  const std::string text = "0123456789ABCDEFGHIJ";
  ASSERT_TRUE(source.QueueText(text));
  const auto start = std::chrono::steady_clock::now();
  source.StartThreads();
  // Never faster than a byte per pause, counted from the first byte on (a loaded machine may
  // start the writer late, never early).
  ASSERT_TRUE(box.WaitForReceivedCount(1));
  std::this_thread::sleep_for(300ms);
  const size_t early = box.Received().size();
  const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
  EXPECT_LE(early, static_cast<size_t>(elapsed.count() / 50 + 1)) << "after " << elapsed.count() << " ms";
  ASSERT_TRUE(box.WaitForReceivedCount(text.size()));
  EXPECT_EQ(box.Received(), text);
}

// A poll that takes a while, as one that completes a tire-sensor learn does.
class SlowPollSource : public J1708DataSource {
public:
  ~SlowPollSource() override { StopThreads(); }
  void UpdateDerivedValues() override {
    std::this_thread::sleep_for(1ms);
    J1708DataSource::UpdateDerivedValues();
  }
};

TEST_F(DataSourceThreads, APollRequestMadeWhileAPollRunsIsNeverLost) {
  SlowPollSource slow;
  ASSERT_TRUE(box.OpenPty());
  slow.SetPortName(box.PortPath());
  slow.SetMode(kModeUsb);
  ASSERT_TRUE(slow.IsOpen());
  slow.StartThreads();
  // Each request goes in as soon as the poll before it has begun, while it still runs.
  for (int i = 0; i < 300; ++i) {
    const uint32_t before = slow.Snapshot().m_nPollCount;
    slow.RequestPoll();
    const auto deadline = std::chrono::steady_clock::now() + 30s;
    while (slow.Snapshot().m_nPollCount == before) {
      ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "request " << i << " was lost";
      std::this_thread::yield();
    }
  }
  slow.StopThreads();
  EXPECT_TRUE(g_bReaderStopped);
}

// A learn that a report completes: the reader thread sends the assign in its poll, and the stop
// only after the pause, which it takes with the link free: a Close and an Open meanwhile go
// through at once, and the stop still goes out on the link they left.
TEST_F(DataSourceThreads, ATireLearnEndsOnTheReaderThreadWithThePauseOutsideTheLink) {
  Connect(kModeUsb);
  source.SetTxDelay(0);
  g_pDataSource = &source;  // where the table's commands go; the source clears it as it goes
  // The table keeps the gate as long as it may pause on it.
  auto gate = std::make_shared<PauseGate>();
  vehicle.tires.SetSleep([gate](std::chrono::milliseconds pause) {
    EXPECT_EQ(pause, 250ms);
    gate->Pause();
  });
  vehicle.tires.LearnSensor(3, 255);
  source.StartThreads();
  ASSERT_TRUE(box.WaitForReceived("SB6FEA6FCFFFF\r\n"));

  BoxLines::TireReport report;
  report.id[0] = 0x12, report.id[1] = 0x34, report.id[2] = 0x56;
  BoxSends(BoxLines::J1708Message(BoxLines::TireSensorReport(167, report)) + "\r\n");
  source.RequestPoll();
  ASSERT_TRUE(gate->WaitEntered());
  ASSERT_TRUE(box.WaitForReceived("SB6FEA70113123456FFFFFF0003FF00\r\n"));
  EXPECT_EQ(vehicle.tires.GetLearnTarget(), TTireTable::kNone);

  // The window's link calls while the reader thread waits out the pause.
  source.Close();
  source.Open();
  const bool waited = gate->TimedOut();
  gate->Open();
  EXPECT_FALSE(waited) << "the window waited behind the pause";
  ASSERT_TRUE(source.IsOpen());
  ASSERT_TRUE(box.WaitForReceived("SB6FEA7FD\r\n"));
  const std::string sent = box.Received();
  EXPECT_LT(sent.find("SB6FEA70113"), sent.find("SB6FEA7FD"));
}

// A fault line the history file refused is written by the reader thread once the file takes lines
// again, with no new fault to carry it.
TEST_F(DataSourceThreads, TheReaderThreadWritesAFaultLineTheHistoryRefusedOnceItTakesLines) {
  TempWorkDir dir;
  RecordingUserInterface ui;
  const std::string kFile = DiagnosticsFile::kFileName;
  std::filesystem::create_symlink("/dev/null", kFile);  // no file: takes no line
  Connect(kModeUsb);
  source.StartThreads();
  BoxSends(BoxLines::J1939Frame(0, 65226, {0x04, 0xFF, 0x6E, 0x00, 0x10, 0x01, 0xFF, 0xFF}) + "\r\n");
  FaultHistory& history = vehicle.store.Faults().History();
  std::vector<std::string> kept;
  ASSERT_TRUE(Eventually([&] {
    source.RequestPoll();
    kept = history.KeptLines();
    return !kept.empty();
  }));
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(kept[0].substr(0, 16), "ENG SPN   110 16");

  // In place of the link at once: a history missing meanwhile would drop the line.
  WriteFileBytes("history.new", DiagnosticsFile::Header());
  std::filesystem::rename("history.new", kFile);
  const std::string expected = DiagnosticsFile::Header() + kept[0] + "\r\n";
  EXPECT_TRUE(Eventually([&] {
    source.RequestPoll();
    return ReadFileBytes(kFile) == expected;
  }));
  source.StopThreads();
  EXPECT_EQ(vehicle.store.Faults().Count(), 1);
  EXPECT_EQ(ui.Messages().size(), 1u);
}

TEST_F(DataSourceThreads, ShutdownWithPollsOpensAndClosesInFlight) {
  BoxSimulator wifi;
  ASSERT_TRUE(wifi.ListenTcp());
  ASSERT_TRUE(box.OpenPty());
  source.SetPortName(box.PortPath());
  source.SetIpAddress("127.0.0.1");
  source.SetIpPort(wifi.Port());
  source.SetTxDelay(1);
  g_bAutoRestart = true;
  source.SetMode(kModeUsb);
  const std::vector<std::string> lines = {"R0000F0040011223344556677",
                                          "J80542C",
                                          "I1000020000FF",
                                          "VQX201",
                                          BoxLines::J1708Statistics(4, 100, 0, 50, 1),
                                          "HHELLO"};
  box.StartStream(lines, 4000, 1000000);
  wifi.StartStream(lines, 4000, 1000000);
  source.StartThreads();

  std::atomic<bool> running{true};
  std::vector<std::thread> helpers;
  helpers.emplace_back([&] {  // the main view's tick
    while (running) {
      source.RequestPoll();
      std::this_thread::sleep_for(1ms);
    }
  });
  helpers.emplace_back([&] {  // the Communications dialog
    for (int i = 0; running; ++i) {
      switch (i % 4) {
        case 0:
          source.Close();
          break;
        case 1:
          source.Open();
          break;
        case 2:
          source.SetMode(kModeWifi);
          break;
        default:
          source.SetMode(kModeUsb);
          break;
      }
      std::this_thread::sleep_for(2ms);
    }
  });
  helpers.emplace_back([&] {  // periodic requests and a dialog reading the counters
    while (running) {
      source.QueueText("TF900EA00E9FE00FFFFFFFFFF\n\r");
      (void)source.GetVersion();
      (void)source.GetHelloReply();
      (void)source.GetLinkStatus();
      (void)source.Snapshot();
      (void)source.GetRegister(6);
      std::this_thread::sleep_for(1ms);
    }
  });
  std::this_thread::sleep_for(500ms);

  source.StopThreads();
  EXPECT_FALSE(source.ThreadsRunning());
  EXPECT_TRUE(g_bReaderStopped);
  EXPECT_FALSE(g_bReaderRun);
  std::this_thread::sleep_for(20ms);  // the helpers go on against stopped threads
  running = false;
  for (std::thread& t : helpers) t.join();
}

}  // namespace
