// The window's link changes made off its thread: a Wi-Fi open that waits for its name holds up
// neither the caller nor the changes posted after it, which run in order; the end drops what has
// not begun; the start's Wi-Fi connect waits off the caller's thread until a Close; a set-up put
// back reopens the link only when it differs.

#include "vehicle/link/LinkTasks.h"

#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <future>
#include <gtest/gtest.h>
#include <memory>
#include <netinet/in.h>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/BoxSimulator.h"
#include "tests/support/Eventually.h"
#include "tests/support/LinkGlobals.h"
#include "tests/support/RecordingVehicleObjects.h"
#include "tests/support/StalledListener.h"
#include "vehicle/link/J1708DataSource.h"

namespace {

using namespace std::chrono_literals;

class LinkTasksTest : public ::testing::Test, public LinkGlobals {
protected:
  // A resolver that answers the loopback address once the test lets it.
  void HoldTheName() {
    source.SetHostResolver([this](const std::string&) -> std::optional<uint32_t> {
      resolving = true;
      answered.wait_for(30s);  // bounded, so a failing test ends
      return htonl(INADDR_LOOPBACK);
    });
  }
  void AnswerTheName() {
    if (!bAnswered) answer.set_value();
    bAnswered = true;
  }
  void TearDown() override { AnswerTheName(); }

  RecordingVehicleObjects vehicle;
  J1708DataSource source;
  BoxSimulator wifiBox;
  BoxSimulator usbBox;
  std::promise<void> answer;
  std::shared_future<void> answered = answer.get_future().share();
  bool bAnswered = false;
  std::atomic<bool> resolving{false};
};

TEST_F(LinkTasksTest, AWaitingOpenHoldsUpNeitherTheCallerNorTheOrderOfWhatFollows) {
  ASSERT_TRUE(wifiBox.ListenTcp());
  ASSERT_TRUE(usbBox.OpenPty());
  source.SetIpAddress("qub.invalid");
  source.SetIpPort(wifiBox.Port());
  source.SetPortName(usbBox.PortPath());
  HoldTheName();

  LinkTasks tasks(source);
  std::vector<std::string> ran;
  const auto start = std::chrono::steady_clock::now();
  tasks.SetMode(kModeWifi);
  tasks.Post([&](J1708DataSource& s) {
    ran.push_back("after wifi: " + std::string(J1708DataSource::LinkStatusText(s.GetLinkStatus())));
  });
  tasks.SetMode(kModeUsb);
  tasks.Post([&](J1708DataSource& s) { ran.push_back(s.IsOpen() ? "usb open" : "usb closed"); });
  EXPECT_LT(std::chrono::steady_clock::now() - start, 1s) << "posting waited for the link";

  ASSERT_TRUE(Eventually([&] { return resolving.load(); }));
  EXPECT_EQ(source.GetLinkStatus(), kLinkFindingAddress);
  EXPECT_TRUE(tasks.Busy());
  AnswerTheName();
  ASSERT_TRUE(tasks.WaitUntilIdle(30s));
  EXPECT_FALSE(tasks.Busy());
  EXPECT_EQ(ran, (std::vector<std::string>{"after wifi: Wifi Connected", "usb open"}));
  EXPECT_EQ(source.GetMode(), kModeUsb);
  EXPECT_EQ(source.GetLinkStatus(), kLinkStarting);
  EXPECT_TRUE(wifiBox.WaitForReceived("V\r\n"));
}

TEST_F(LinkTasksTest, TheEndWaitsForTheRunningTaskAndDropsTheRest) {
  ASSERT_TRUE(wifiBox.ListenTcp());
  source.SetIpAddress("qub.invalid");
  source.SetIpPort(wifiBox.Port());
  HoldTheName();
  std::atomic<bool> laterRan{false};
  auto tasks = std::make_unique<LinkTasks>(source);
  tasks->SetMode(kModeWifi);
  tasks->Post([&](J1708DataSource&) { laterRan = true; });
  ASSERT_TRUE(Eventually([&] { return resolving.load(); }));

  std::thread answering([this] {
    std::this_thread::sleep_for(100ms);
    AnswerTheName();
  });
  tasks.reset();
  answering.join();
  EXPECT_FALSE(laterRan.load());
  EXPECT_EQ(source.GetLinkStatus(), kLinkWifiConnected) << "the running open ended as it would have";
}

// The mode the link starts in: a Wi-Fi box's mode is set at once and its connect waits off the
// caller's thread, which a Close (as at the end) stops at once however long the connect may take.
TEST_F(LinkTasksTest, AStartingWifiConnectWaitsOffTheCallerAndACloseEndsIt) {
  StalledListener stalled;
  if (!stalled.Stalled()) GTEST_SKIP() << "this kernel accepts beyond the listen queue";
  source.SetIpAddress("127.0.0.1");
  source.SetIpPort(stalled.Port());
  source.SetConnectTimeout(10min);
  LinkTasks tasks(source);
  auto started = std::async(std::launch::async, [&] { tasks.StartMode(kModeWifi); });
  ASSERT_EQ(started.wait_for(30s), std::future_status::ready) << "the caller waited for the connect";
  EXPECT_EQ(source.GetMode(), kModeWifi);
  ASSERT_TRUE(Eventually([&] { return source.GetLinkStatus() == kLinkConnecting; }));
  EXPECT_TRUE(tasks.Busy());

  source.Close();
  EXPECT_TRUE(tasks.WaitUntilIdle(30s)) << "the connect went on waiting after the Close";
  EXPECT_FALSE(source.IsOpen());
}

// A mode selected without opening is left to the Open that follows: the reader thread's polls
// neither open the link nor change its status.
TEST_F(LinkTasksTest, ASelectedModeWaitsForItsOpen) {
  ASSERT_TRUE(wifiBox.ListenTcp());
  source.SetIpAddress("127.0.0.1");
  source.SetIpPort(wifiBox.Port());
  source.SelectMode(kModeWifi);
  EXPECT_EQ(source.GetMode(), kModeWifi);
  EXPECT_EQ(source.GetLinkStatus(), kLinkWifiInitializing);
  source.StartThreads();
  ASSERT_TRUE(Eventually([&] {
    source.RequestPoll();
    return source.Snapshot().m_nPollCount >= 5;
  }));
  EXPECT_EQ(source.GetLinkStatus(), kLinkWifiInitializing);
  EXPECT_FALSE(source.IsOpen());
  EXPECT_EQ(wifiBox.ConnectionCount(), 0);

  LinkTasks tasks(source);
  tasks.Open();
  ASSERT_TRUE(tasks.WaitUntilIdle(30s));
  EXPECT_TRUE(wifiBox.WaitForConnection());
  EXPECT_EQ(source.GetLinkStatus(), kLinkWifiConnected);
  source.StopThreads();
}

TEST_F(LinkTasksTest, PuttingBackASetUpReopensOnlyWhatDiffers) {
  ASSERT_TRUE(usbBox.OpenPty());
  source.SetPortName(usbBox.PortPath());
  source.SetIpAddress("169.254.0.2");
  source.SetIpPort(51966);
  source.SetTxDelay(100);
  source.SetMode(kModeUsb);
  ASSERT_TRUE(source.IsOpen());
  LinkTasks tasks(source);
  const LinkTasks::Setup saved = tasks.Current();
  EXPECT_EQ(saved, (LinkTasks::Setup{usbBox.PortPath(), kModeUsb, "169.254.0.2", 51966, 100}));

  // Only the delay differs: no reopen, the bytes read since the open stay counted.
  ASSERT_TRUE(usbBox.Send("R00") && usbBox.WaitUntilDelivered());
  source.Poll();
  ASSERT_EQ(source.Snapshot().m_nBytesReceived, 3u);
  source.SetTxDelay(7);
  tasks.Restore(saved);
  ASSERT_TRUE(tasks.WaitUntilIdle(30s));
  EXPECT_EQ(source.GetTxDelay(), 100);
  EXPECT_EQ(source.Snapshot().m_nBytesReceived, 3u);

  // The dialog moved the link to another port and mode, the last move still waiting to run: the
  // saved set-up comes back after it, open.
  source.SetPortName("/dev/tyrna-no-such-port");
  source.SetIpAddress("qub.invalid");
  tasks.SetMode(kModeSerial);
  tasks.Restore(saved);
  ASSERT_TRUE(tasks.WaitUntilIdle(30s));
  EXPECT_EQ(tasks.Current(), saved);
  EXPECT_TRUE(source.IsOpen());
  EXPECT_EQ(source.GetLinkStatus(), kLinkStarting);
}

}  // namespace
