// The TCP client over loopback: connecting, refused and stalled connections, receiving and
// sending, and a peer that goes away.

#include "platform/TcpClient.h"

#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <optional>
#include <string>
#include <thread>
#include <unistd.h>

#include "tests/support/BoxSimulator.h"
#include "tests/support/StalledListener.h"

namespace {

using namespace std::chrono_literals;
const uint32_t kLoopback = htonl(INADDR_LOOPBACK);

TEST(TcpClient, ConnectsThenReceivesAndSendsWithoutWaiting) {
  BoxSimulator box;
  ASSERT_TRUE(box.ListenTcp());
  TcpClient client;
  ASSERT_TRUE(client.CreateSocket());
  ASSERT_TRUE(client.Connect(kLoopback, box.Port(), 3s));
  ASSERT_TRUE(client.IsConnected());
  ASSERT_TRUE(box.WaitForConnection());

  uint8_t buffer[64];
  size_t got = 99;
  EXPECT_EQ(client.Receive(buffer, sizeof buffer, got), TcpClient::ReceiveResult::NoData);
  EXPECT_EQ(got, 0u);

  ASSERT_TRUE(box.SendLine("VQX250"));
  ASSERT_TRUE(box.WaitUntilDelivered());
  ASSERT_EQ(client.Receive(buffer, sizeof buffer, got), TcpClient::ReceiveResult::Data);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer), got), "VQX250\r\n");

  const uint8_t hello[] = {'V', '\r', '\n'};
  EXPECT_EQ(client.Send(hello, sizeof hello), 3);
  EXPECT_TRUE(box.WaitForReceived("V\r\n"));
}

TEST(TcpClient, RefusedConnectionFailsAndClosesTheSocket) {
  TcpClient client;
  ASSERT_TRUE(client.CreateSocket());
  EXPECT_FALSE(client.Connect(kLoopback, StalledListener::ClosedPort(), 3s));
  EXPECT_FALSE(client.IsOpen());
  uint8_t b = 0;
  size_t got = 0;
  EXPECT_EQ(client.Receive(&b, 1, got), TcpClient::ReceiveResult::Failed);
  EXPECT_EQ(client.Send(&b, 1), -1);
}

// A connection that never stands ends at its time-out, or earlier when the caller is told to stop
// (the program ending while the reader thread waits for the box).
TEST(TcpClient, ConnectionThatNeverStandsFailsAtItsTimeOutOrWhenStopped) {
  StalledListener listener;
  if (!listener.Stalled()) GTEST_SKIP() << "this kernel accepts beyond the listen queue";
  const struct {
    std::chrono::milliseconds timeout;
    bool watchStop;
    std::chrono::milliseconds stopAfter;
    std::chrono::milliseconds least;
  } cases[] = {
      {300ms, false, 0ms, 290ms},
      {300ms, true, 10s, 290ms},  // a stop flag that stays clear changes nothing
      {60s, true, 200ms, 200ms},
      {60s, true, 0ms, 0ms},  // set before the connect began
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stopAfter.count());
    std::atomic<bool> stop{c.watchStop && c.stopAfter == 0ms};
    std::thread stopper;
    if (c.watchStop && c.stopAfter > 0ms && c.stopAfter < c.timeout)
      stopper = std::thread([&] {
        std::this_thread::sleep_for(c.stopAfter);
        stop = true;
      });
    TcpClient client;
    ASSERT_TRUE(client.CreateSocket());
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(client.Connect(kLoopback, listener.Port(), c.timeout, c.watchStop ? &stop : nullptr));
    const auto took = std::chrono::steady_clock::now() - start;
    if (stopper.joinable()) stopper.join();
    EXPECT_GE(took, c.least);
    EXPECT_LT(took, c.least + 3s);
    EXPECT_FALSE(client.IsOpen());
  }
}

TEST(TcpClient, PeerThatClosesIsSeenAsClosedAndSendingRaisesNoSignal) {
  BoxSimulator box;
  ASSERT_TRUE(box.ListenTcp());
  TcpClient client;
  ASSERT_TRUE(client.CreateSocket());
  ASSERT_TRUE(client.Connect(kLoopback, box.Port(), 3s));
  ASSERT_TRUE(box.WaitForConnection());
  box.DropConnection();

  uint8_t buffer[8];
  size_t got = 0;
  // Deadlines only a failing test reaches: a loaded machine may take long to pass the end of the
  // stream and the reset on.
  auto deadline = std::chrono::steady_clock::now() + 30s;
  TcpClient::ReceiveResult r = TcpClient::ReceiveResult::NoData;
  while (r == TcpClient::ReceiveResult::NoData && std::chrono::steady_clock::now() < deadline) {
    r = client.Receive(buffer, sizeof buffer, got);
    if (r == TcpClient::ReceiveResult::NoData) usleep(1000);
  }
  EXPECT_EQ(r, TcpClient::ReceiveResult::Closed);
  // The first send draws a reset, the next ones fail; a SIGPIPE would end this test program.
  deadline = std::chrono::steady_clock::now() + 30s;
  long last = 0;
  while (last >= 0 && std::chrono::steady_clock::now() < deadline) {
    last = client.Send(buffer, 1);
    usleep(1000);
  }
  EXPECT_EQ(last, -1);
}

TEST(TcpClient, DottedAddressesResolveWithoutLookup) {
  EXPECT_EQ(TcpClient::ResolveWithSystem("127.0.0.1"), kLoopback);
  EXPECT_EQ(TcpClient::ResolveWithSystem("192.168.4.1"), htonl(0xC0A80401));
  EXPECT_EQ(TcpClient::ResolveWithSystem(""), std::nullopt);
}

// A resolver that gets no answer from its servers must not hold the caller beyond the limit; one
// that answers in time gives its address, and a dotted address never waits for the look-up.
TEST(TcpClient, ALookUpCountsOnlyWithinItsLimit) {
  struct Case {
    const char* host;
    std::chrono::milliseconds lookUpTakes;
    std::chrono::milliseconds limit;
    std::optional<uint32_t> expected;
  };
  const uint32_t kFound = htonl(0x0A000001);
  const Case cases[] = {
      {"qub.local", 0ms, 20s, kFound},
      {"qub.local", 60s, 200ms, std::nullopt},
      {"10.1.2.3", 60s, 60s, htonl(0x0A010203)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.host);
    const auto lookUp = [c, kFound](const std::string&) -> std::optional<uint32_t> {
      std::this_thread::sleep_for(c.lookUpTakes);
      return kFound;
    };
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(TcpClient::ResolveWithin(c.host, c.limit, lookUp), c.expected);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 20s);
  }
}

}  // namespace
