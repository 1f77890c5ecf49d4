// The serial box on a pseudo-terminal, and J1708 messages sent to the box on every link: the poll
// over the binary stream, the exact bytes each box receives from SendPacket, frames that stay
// whole while the writer thread sends ring bytes and the port is reopened, and J1587 values from
// the simulated serial box reaching the value store through the real reader thread.

#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "generators/SerialBoxStream.h"
#include "tests/support/BoxSimulator.h"
#include "tests/support/Eventually.h"
#include "tests/support/LinkGlobals.h"
#include "tests/support/LinkRig.h"
#include "tests/support/RecordingVehicleObjects.h"
#include "vehicle/VehicleGlobals.h"
#include "vehicle/j1939/J1939Parser.h"
#include "vehicle/link/J1708DataSource.h"

namespace {

using namespace std::chrono_literals;
using Bytes = std::vector<uint8_t>;
using Stream = SerialBoxStream;

// A resolver that finds no Wi-Fi box.
std::optional<uint32_t> NoAddress(const std::string&) { return std::nullopt; }

// A link rig that resets the link settings as it is made and as it goes.
struct SerialRig : LinkGlobals, LinkRig {
  // The decoder's records as messages, each as long as its record's count says.
  std::vector<Bytes> Messages() const {
    std::vector<Bytes> messages;
    for (const auto& r : vehicle.decoder.Records()) messages.emplace_back(r.begin(), r.begin() + r[50]);
    return messages;
  }
};

class SerialLink : public ::testing::Test, public SerialRig {};

std::string Text(std::initializer_list<uint8_t> bytes) { return std::string(bytes.begin(), bytes.end()); }

// --- Polling the serial box -----------------------------------------------------------------------

TEST_F(SerialLink, PollFramesMessagesSplitAcrossPolls) {
  Connect(kModeSerial);
  ASSERT_EQ(source.GetLinkStatus(), kLinkStarting);
  BoxSends(Text({0xFF, 0xFF, 0x80, 0x54}));
  source.Poll();
  EXPECT_EQ(source.GetLinkStatus(), kLinkOk) << "data arrived";
  BoxSends(Text({0x05, 0x27, 0xFF, 0xFF}));
  source.Poll();
  BoxSends(Text({0xFF, 0xFF}));
  source.Poll();
  EXPECT_TRUE(vehicle.decoder.Records().empty());
  BoxSends(Text({0x82}));
  source.Poll();
  EXPECT_EQ(Messages(), (std::vector<Bytes>{{0x80, 0x54, 0x05, 0x27}}));
  EXPECT_EQ(source.Snapshot().m_nBytesReceived, 11u);
  EXPECT_EQ(cfg_databus, 1);
}

// Noise that never ends a message is thrown away and counted; the port stays open.
TEST_F(SerialLink, OverflowIsCountedAndThePortStays) {
  Connect(kModeSerial);
  const std::string noise(J1708DataSource::kBufferSize, '\x81');
  BoxSends(noise);
  for (int i = 0; i < 10 && source.Snapshot().m_nBytesReceived < noise.size(); ++i) source.Poll();
  ASSERT_EQ(source.Snapshot().m_nBytesReceived, noise.size());
  EXPECT_EQ(source.Snapshot().m_nDroppedLines, 1u);
  EXPECT_EQ(source.GetLinkStatus(), kLinkOk);
  EXPECT_TRUE(source.IsOpen());

  // The buffer was emptied: the next message is framed from its first byte.
  BoxSends(Stream::Framed(Stream::Message({0x80, 0x54, 0x05})) + "\x80");
  source.Poll();
  EXPECT_EQ(source.GetLinkStatus(), kLinkOk);
  EXPECT_EQ(Messages(), std::vector<Bytes>{Stream::Message({0x80, 0x54, 0x05})});
}

// --- SendPacket -----------------------------------------------------------------------------------

TEST(SerialLinkSend, EachBoxReceivesTheExactBytes) {
  const uint8_t zeros[10] = {};
  const uint8_t request[] = {0xB6, 0x80, 0xFE, 0xA6};
  uint8_t longest[23];
  for (uint8_t i = 0; i < 23; ++i) longest[i] = static_cast<uint8_t>(i + 1);  // CR, LF, XON, XOFF among them

  std::string serial = "SEND\x0A" + std::string(10, '\0') + '\0';
  serial += Text({'S', 'E', 'N', 'D', 0x04, 0xB6, 0x80, 0xFE, 0xA6, 0xDA});  // the plain byte sum
  serial += "SEND\x16" + std::string(longest, longest + 22) + "\xFD";
  std::string text = "S" + std::string(20, '0') + "\r\n";
  text += "SB680FEA6\r\n";
  text += "S0102030405060708090A0B0C0D0E0F10111213141516\r\n";

  const struct {
    uint8_t mode;
    std::string expected;
  } cases[] = {{kModeSerial, serial}, {kModeUsb, text}, {kModeWifi, text}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    SerialRig rig;
    rig.Connect(c.mode, LinkRig::WifiHello::kWaitAndClear);
    rig.source.SendPacket(zeros, 10);
    rig.source.SendPacket(request, 4);
    rig.source.SendPacket(longest, 23);  // too long for the box: nothing
    rig.source.SendPacket(longest, 22);
    if (c.mode == kModeSerial) {
      EXPECT_EQ(rig.source.TxPendingCount(), 0u) << "written at once, past the ring";
    } else {
      EXPECT_EQ(rig.source.TxPendingCount(), c.expected.size());
      rig.Drain();
    }
    EXPECT_TRUE(rig.box.WaitForReceivedCount(c.expected.size()));
    std::this_thread::sleep_for(20ms);
    EXPECT_EQ(rig.box.Received(), c.expected);
  }
}

TEST(SerialLinkSend, NothingGoesOutWithoutAPortButWifiAlwaysQueues) {
  const uint8_t zeros[10] = {};
  for (const uint8_t mode : {kModeSerial, kModeUsb}) {
    SCOPED_TRACE(static_cast<int>(mode));
    SerialRig rig;
    rig.Connect(mode);
    rig.source.Close();
    rig.source.SendPacket(zeros, 10);
    EXPECT_EQ(rig.source.TxPendingCount(), 0u);
    rig.source.SetPortName(rig.box.PortPath() + ".missing");
    rig.source.Open();
    ASSERT_EQ(rig.source.GetLinkStatus(), kLinkPortFailure);
    rig.source.SendPacket(zeros, 10);
    EXPECT_EQ(rig.source.TxPendingCount(), 0u);
    std::this_thread::sleep_for(20ms);
    EXPECT_EQ(rig.box.Received(), "");
  }

  // Wi-Fi without a connection, in a data source that never opened a port and in one that did.
  for (const bool hadPort : {false, true}) {
    SCOPED_TRACE(hadPort);
    SerialRig rig;
    if (hadPort) rig.Connect(kModeUsb);
    rig.source.SetHostResolver(NoAddress);
    rig.source.SetMode(kModeWifi);
    ASSERT_EQ(rig.source.GetLinkStatus(), kLinkAddressNotFound);
    rig.source.SendPacket(zeros, 10);
    EXPECT_EQ(rig.source.TxPendingCount(), 23u);
  }
}

TEST_F(SerialLink, FramesStayWholeWhileTheWriterSendsRingBytes) {
  Connect(kModeSerial);
  source.SetTxDelay(0);
  source.StartThreads();

  std::string queued;  // lower-case letters only, so no ring byte looks like a frame
  std::thread producer([&] {
    for (int i = 0; i < 300; ++i) {
      const std::string piece(static_cast<size_t>(1 + i % 13), static_cast<char>('a' + i % 26));
      while (!source.QueueText(piece)) std::this_thread::sleep_for(50us);
      queued += piece;
    }
  });
  std::vector<Stream::SendFrame> sent;
  size_t frameBytes = 0;
  for (int i = 0; i < 300; ++i) {
    Bytes message;
    unsigned sum = 0;
    for (int k = 0; k <= i % 22; ++k) {
      message.push_back(static_cast<uint8_t>(i * 7 + k));
      sum += message.back();
    }
    source.SendPacket(message.data(), static_cast<uint8_t>(message.size()));
    sent.push_back({message, static_cast<uint8_t>(sum)});
    frameBytes += message.size() + 6;
    if (i % 10 == 0) std::this_thread::sleep_for(100us);
  }
  producer.join();

  EXPECT_TRUE(box.WaitForReceivedCount(queued.size() + frameBytes, 30s));
  source.StopThreads();
  std::this_thread::sleep_for(20ms);
  const Stream::Received received = Stream::ParseReceived(box.Received());
  EXPECT_EQ(received.frames, sent);
  EXPECT_EQ(received.other, queued);
}

TEST_F(SerialLink, FramesNeverMeetAPortBeingReplaced) {
  Connect(kModeSerial);
  std::atomic<bool> running{true};
  std::thread sender([&] {
    const uint8_t message[] = {0xB6, 0x80, 0xFE, 0xA6};
    while (running) {
      source.SendPacket(message, 4);
      std::this_thread::sleep_for(50us);
    }
  });
  // At least 50 replacements, and on until frames got through (a loaded machine may give the
  // sender no turn during the first ones).
  const auto deadline = std::chrono::steady_clock::now() + 30s;
  for (int i = 0;
       i < 50 || (Stream::ParseReceived(box.Received()).frames.empty() && std::chrono::steady_clock::now() < deadline);
       ++i) {
    source.Open();
    std::this_thread::sleep_for(1ms);
    if (i % 5 == 0) source.Close();
  }
  running = false;
  sender.join();
  std::this_thread::sleep_for(20ms);
  const Stream::Received received = Stream::ParseReceived(box.Received());
  EXPECT_FALSE(received.frames.empty());
  EXPECT_EQ(received.other, "") << "only whole frames reach the box";
  for (const auto& f : received.frames) EXPECT_EQ(f, (Stream::SendFrame{{0xB6, 0x80, 0xFE, 0xA6}, 0xDA}));
}

// --- End to end -----------------------------------------------------------------------------------

TEST(SerialLinkEndToEnd, J1587ValuesFromTheSerialBoxReachTheStore) {
  LinkGlobals globals;
  DeleteVehicleObjects();  // the data source makes the real store, decoder and tire table
  BoxSimulator box;
  ASSERT_TRUE(box.OpenPty());
  J1708DataSource source;
  source.SetPortName(box.PortPath());
  source.SetMode(kModeSerial);
  ASSERT_TRUE(source.IsOpen());
  source.StartThreads();
  std::atomic<bool> running{true};
  std::thread tick([&] {
    while (running) {
      source.RequestPoll();
      std::this_thread::sleep_for(5ms);
    }
  });

  const std::vector<Bytes> messages = {
      Stream::Message({128, 84, 110}),  // road speed 55 mph
      Stream::BoxStatus(1234, 5, 0),
      Stream::Message({128, 190, 0x40, 0x1F, 110, 212}),  // engine speed 2000 rpm, coolant 212 degF
      Stream::BadChecksum({128, 84, 20}),                 // 10 mph, if it were taken
  };
  box.StartSerialStream(messages, 400.0, 40);
  EXPECT_TRUE(box.WaitStreamDone(10s));
  const Bytes last = Stream::Message({0xAC, 0x01});  // its first byte ends the message before it
  ASSERT_TRUE(box.SendSerial(last));
  size_t total = last.size() + 4;
  for (const Bytes& m : messages) total += 10 * (m.size() + 4);
  EXPECT_TRUE(Eventually([&] { return source.Snapshot().m_nBytesReceived == total; }));
  // One more poll after everything arrived.
  const uint32_t polls = source.Snapshot().m_nPollCount;
  EXPECT_TRUE(Eventually([&] { return source.Snapshot().m_nPollCount > polls + 1; }));
  running = false;
  tick.join();
  source.StopThreads();

  J1939Parser& store = *g_pJ1939Parser;
  const struct {
    unsigned number;
    float english, metric;
  } expected[] = {{84, 55.0f, 88.495f}, {190, 2000.0f, 2000.0f}, {110, 212.0f, 99.89f}};
  for (const auto& e : expected) {
    EXPECT_TRUE(store.IsValid(e.number)) << e.number;
    EXPECT_NEAR(store.GetValue(e.number), e.english, 1e-3) << e.number;
    EXPECT_NEAR(store.GetMetricValue(e.number), e.metric, 1e-3) << e.number;
  }
  EXPECT_EQ(source.Snapshot().m_nGoodPackets, 1234u);
  EXPECT_EQ(source.Snapshot().m_nBadPackets, 5u);
  EXPECT_EQ(source.GetLinkStatus(), kLinkOk);
  EXPECT_EQ(cfg_databus, 1);
}

}  // namespace
