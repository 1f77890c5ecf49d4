// The serial box's byte stream, framed directly (no port): the 0xFF runs that end messages,
// messages cut across reads, routing by MID, the checksum rule with the bus filter, the box
// status message, the buffer overflow and messages too long for the decoder's record.

#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "generators/SerialBoxStream.h"
#include "tests/support/LinkGlobals.h"
#include "tests/support/RecordingVehicleObjects.h"
#include "vehicle/VehicleGlobals.h"
#include "vehicle/link/J1708DataSource.h"

namespace {

using Bytes = std::vector<uint8_t>;
using Stream = SerialBoxStream;

const std::string kRun(4, '\xFF');

// The data source with the assembly state in view.
class FramingSource : public J1708DataSource {
public:
  int Length() const { return m_wLength; }
  unsigned FFRun() const { return m_wFFRun; }
  // The counters as Open leaves them: packet counts zero, the engine taken as heard.
  void AsOpened() { ResetOpenCounters(); }
};

// Recording decoders and a data source that frames what it is fed.
struct Rig : LinkGlobals {
  bool Feed(const std::string& bytes) {
    return source.FrameSerialBytes(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  }
  // The message with its run, then the start of a one-byte filler message, so the message is
  // handled now. The next Handle ends the filler: a lone 0x00, whose byte sum is 0 but which is
  // too short to be a message with a checksum, so it only marks J1708 as heard.
  void Handle(const Bytes& message) { Feed(kRun + Stream::Framed(message) + '\0'); }

  // The messages of the records handed to the decoder, as long as each record's count says.
  std::vector<Bytes> Messages() const {
    std::vector<Bytes> messages;
    for (const auto& r : vehicle.decoder.Records()) messages.emplace_back(r.begin(), r.begin() + r[50]);
    return messages;
  }

  RecordingVehicleObjects vehicle;  // before the source, which takes the recorders over
  FramingSource source;
};

class SerialStream : public ::testing::Test, public Rig {};

const Bytes kRoadSpeed{0x80, 0x54, 0x05, 0x27};  // MID 128, PID 84, checksum: the byte sum is 0

// --- Framing --------------------------------------------------------------------------------------

TEST_F(SerialStream, WorkedStreamIsHandledWhenTheNextMessageBegins) {
  Feed("\xFF\xFF\x80\x54\x05\x27\xFF\xFF\xFF\xFF");
  EXPECT_TRUE(vehicle.decoder.Records().empty()) << "the message waits for the byte after its run";
  EXPECT_EQ(source.FFRun(), 4u);
  Feed("\x80");
  const auto records = vehicle.decoder.Records();
  ASSERT_EQ(records.size(), 1u);
  RecordingVehicleObjects::Record expected{};
  expected[0] = 0x80, expected[1] = 0x54, expected[2] = 0x05, expected[3] = 0x27;
  expected[50] = 4;  // the checksum is counted in
  EXPECT_EQ(records[0], expected);
  EXPECT_EQ(source.Length(), 1) << "the byte after the run starts the next message";
  EXPECT_EQ(source.FFRun(), 0u);
  EXPECT_EQ(cfg_databus, 1);

  Feed("\x54\x05\x27\xFF\xFF\xFF\xFF\x80");
  EXPECT_EQ(Messages(), (std::vector<Bytes>{kRoadSpeed, kRoadSpeed}));
}

TEST(SerialStreamFraming, RunsShorterThanFourStayInTheMessageLongerOnesCountBeyondFour) {
  const Bytes m = kRoadSpeed;
  const auto join = [](std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
  };
  const struct {
    size_t run;
    Bytes message;
  } cases[] = {
      {1, join({m, Bytes(1, 0xFF), m})}, {2, join({m, Bytes(2, 0xFF), m})}, {3, join({m, Bytes(3, 0xFF), m})}, {4, m},
      {5, join({m, Bytes(1, 0xFF)})},    {6, join({m, Bytes(2, 0xFF)})},    {40, join({m, Bytes(36, 0xFF)})},
  };
  for (const auto& c : cases) {
    Rig rig;
    g_nCommDatabus = 1;  // every message admitted: only the framing decides
    // A run shorter than four is followed by the message again, and then a run that ends it.
    std::string stream = Stream::Framed(m, c.run);
    if (c.run < 4) stream += Stream::Framed(m, 4);
    rig.Feed(stream + "\x81");
    EXPECT_EQ(rig.Messages(), std::vector<Bytes>{c.message}) << "run of " << c.run;
  }
}

TEST(SerialStreamFraming, MessagesArriveWholeWhateverTheReads) {
  const Bytes engineSpeed = Stream::Message({0x80, 0xBE, 0x40, 0x1F});
  const Bytes tire = Stream::Message({0xA7, 0x10, 0x20});
  const std::string stream =
      "\xFF\xFF" +
      Stream::Stream({kRoadSpeed, Stream::BoxStatus(0x01020304, 9, 0), tire, Stream::BadChecksum({0x82, 0x54, 0x05}),
                      engineSpeed, Stream::Message({0xAC, 0x01})}) +
      "\x80";
  for (const size_t chunk : {1u, 2u, 3u, 4u, 5u, 7u, 11u, 64u, 1000u}) {
    Rig rig;
    for (size_t at = 0; at < stream.size(); at += chunk) rig.Feed(stream.substr(at, chunk));
    EXPECT_EQ(rig.Messages(), (std::vector<Bytes>{kRoadSpeed, engineSpeed})) << chunk;
    EXPECT_EQ(rig.source.Snapshot().m_nGoodPackets, 0x01020304u) << chunk;
    const auto packets = rig.vehicle.tires.Packets();
    ASSERT_EQ(packets.size(), 1u) << chunk;
    EXPECT_EQ(packets[0].message, tire) << chunk;
    EXPECT_EQ(rig.source.Length(), 1) << chunk;
  }
}

// --- Routing --------------------------------------------------------------------------------------

TEST_F(SerialStream, MessagesGoToTheirDecoderByMid) {
  for (const uint8_t mid : {128, 130, 136}) Handle(Stream::Message({mid, 0x54, 0x05}));
  for (const uint8_t mid : {0x00, 0x7F, 0x81, 0x87, 0x89, 0xA5, 0xAA, 0xC3, 0xC5, 0xFE})
    Handle(Stream::Message({mid, 0x54, 0x05}));
  EXPECT_EQ(Messages(), (std::vector<Bytes>{Stream::Message({128, 0x54, 0x05}), Stream::Message({130, 0x54, 0x05}),
                                            Stream::Message({136, 0x54, 0x05})}));
  EXPECT_TRUE(vehicle.tires.Packets().empty());

  for (const uint8_t mid : {166, 167, 168, 169}) Handle(Stream::Message({mid, 0xD3, 0x01, 0x64}));
  // The tire table takes the length the framing counts: the message and five.
  Feed(kRun + Stream::Framed(Stream::Message({166, 0xD3, 0x01}), 6) + '\0');
  const auto packets = vehicle.tires.Packets();
  ASSERT_EQ(packets.size(), 5u);
  for (size_t i = 0; i < 4; ++i) {
    const uint8_t mid = static_cast<uint8_t>(166 + i);
    EXPECT_EQ(packets[i].monitorMid, mid);
    EXPECT_EQ(packets[i].length, 5 + 5);
    EXPECT_EQ(packets[i].message, Stream::Message({mid, 0xD3, 0x01, 0x64}));
  }
  EXPECT_EQ(packets[4].length, 6 + 5);
  EXPECT_EQ(packets[4].message, (Bytes{166, 0xD3, 0x01, 0x86, 0xFF, 0xFF}));
  EXPECT_EQ(vehicle.tires.m_nPacketCount, 10) << "the table and the data source count each message";
  EXPECT_EQ(vehicle.decoder.Records().size(), 3u);
}

TEST_F(SerialStream, ChecksumRuleAndBusFilter) {
  const struct {
    const char* name;
    Bytes message;
    bool admitted[3];  // with bus selection 0, 1, 2
  } cases[] = {
      {"good sum", Stream::Message({0x80, 0x54, 0x05}), {true, true, false}},
      {"bad sum", Stream::BadChecksum({0x80, 0x54, 0x05}), {false, true, false}},
      {"transmission, bad sum", Stream::BadChecksum({0x82, 0x54, 0x05}), {false, true, false}},
      {"MID alone", {0x80}, {false, true, false}},
      {"MID and checksum", {0x80, 0x80}, {true, true, false}},
  };
  for (int bus = 0; bus < 3; ++bus) {
    g_nCommDatabus = bus;
    for (const auto& c : cases) {
      const size_t before = vehicle.decoder.Records().size();
      Handle(c.message);
      EXPECT_EQ(vehicle.decoder.Records().size(), before + c.admitted[bus]) << c.name << ", bus " << bus;
    }
    // Neither the tire monitors nor the box status message pass the checksum test or the filter.
    const size_t tires = vehicle.tires.Packets().size();
    Handle(Stream::BadChecksum({0xA6, 0x10}));
    EXPECT_EQ(vehicle.tires.Packets().size(), tires + 1) << "bus " << bus;
    Handle(Stream::BadChecksum({0xC4, 1, 0, 0, 0, 2, 0, 0, 0, 0}));
    EXPECT_EQ(source.Snapshot().m_nGoodPackets, 1u) << "bus " << bus;
    source.AsOpened();
  }
}

TEST_F(SerialStream, RefusedMessageResetsAStoreWithDataWhileTheSelectionHasJustChanged) {
  source.ProcessLine("R0000F0040011223344556677");  // the store holds data
  ASSERT_TRUE(g_pJ1939Parser->HasDataSinceReset());
  const int resets = vehicle.store.Resets();
  g_nCommDatabus = 2;
  g_bBusFilterChanged = true;
  Handle(Stream::Message({0x80, 0x54, 0x05}));
  EXPECT_EQ(vehicle.store.Resets(), resets + 1);
  EXPECT_TRUE(g_bBusFilterChanged);
  g_nCommDatabus = 1;
  Handle(Stream::BadChecksum({0x80, 0x54, 0x05}));
  EXPECT_FALSE(g_bBusFilterChanged) << "the first admitted message ends the change";
}

// --- Box status and engine traffic ----------------------------------------------------------------

TEST_F(SerialStream, BoxStatusCountersFailureByteAndEngineTraffic) {
  source.AsOpened();
  const struct {
    const char* name;
    Bytes message;
    int status;
    uint32_t good, errors;
  } steps[] = {
      {"first report", {0xC4, 0x01, 0x02, 0x03, 0x04, 0x0A, 0x0B, 0x0C, 0x0D, 0x00}, kLinkOk, 0x04030201, 0x0D0C0B0A},
      {"no traffic since", Stream::BoxStatus(0xFEDCBA98, 0x80000000, 0), kLinkEngineFailure, 0xFEDCBA98, 0x80000000},
      {"bad sum is no traffic", Stream::BadChecksum({0x80, 0x54, 0x05}), kLinkEngineFailure, 0xFEDCBA98, 0x80000000},
      {"still none", Stream::BoxStatus(3, 4, 0), kLinkEngineFailure, 3, 4},
      {"engine message", Stream::Message({0x80, 0x54, 0x05}), kLinkOk, 3, 4},
      {"report after traffic", Stream::BoxStatus(5, 6, 0), kLinkOk, 5, 6},
      {"tire monitor", Stream::Message({0xA8, 0x10}), kLinkOk, 5, 6},
      {"report after tire traffic", Stream::BoxStatus(7, 6, 0), kLinkOk, 7, 6},
      {"other MID", Stream::Message({0xAC, 0x01}), kLinkOk, 7, 6},
      {"box reports a failure", Stream::BoxStatus(8, 6, 1), kLinkEngineFailure, 8, 6},
      {"engine again", Stream::Message({0x82, 0x54, 0x05}), kLinkOk, 8, 6},
      {"failure byte of any value", Stream::BoxStatus(9, 6, 0x80), kLinkEngineFailure, 9, 6},
      {"report too short", {0xC4, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08}, kLinkEngineFailure, 9, 6},
  };
  for (const auto& s : steps) {
    Handle(s.message);
    EXPECT_EQ(source.GetLinkStatus(), s.status) << s.name;
    EXPECT_EQ(source.Snapshot().m_nGoodPackets, s.good) << s.name;
    EXPECT_EQ(source.Snapshot().m_nBadPackets, s.errors) << s.name;
  }
}

// --- Bytes that do not fit ------------------------------------------------------------------------

TEST_F(SerialStream, OverflowEmptiesTheBufferAndTheStreamRecovers) {
  const std::string noRun(J1708DataSource::kBufferSize - 1, '\x80');
  EXPECT_FALSE(Feed(noRun));
  EXPECT_EQ(source.Length(), 4095);
  EXPECT_TRUE(Feed("\x80")) << "the 4096th byte without a message end";
  EXPECT_EQ(source.Length(), 0);
  EXPECT_TRUE(Feed(noRun + "\x80" + std::string(100, '\x80')));
  EXPECT_EQ(source.Length(), 100);
  Feed(kRun + "\x80");  // ends the noise, which is longer than any message
  EXPECT_TRUE(vehicle.decoder.Records().empty());

  // A run that never ends fills the buffer too.
  EXPECT_TRUE(Feed(std::string(J1708DataSource::kBufferSize, '\xFF')));
  EXPECT_EQ(source.Length(), 0);
  EXPECT_EQ(source.FFRun(), 0u);

  // 0xFF bytes before a message are skipped, however many.
  EXPECT_FALSE(Feed(std::string(3 * J1708DataSource::kBufferSize, '\xFF')));
  EXPECT_EQ(source.Length(), 0);
  Feed(Stream::Framed(kRoadSpeed) + "\x80");
  EXPECT_EQ(Messages(), std::vector<Bytes>{kRoadSpeed});
}

TEST_F(SerialStream, MessageLongerThanTheRecordIsDropped) {
  Bytes longest{0x80};  // MID, 48 data bytes, checksum: 50
  for (uint8_t i = 1; i <= 48; ++i) longest.push_back(i);
  longest = Stream::Message(longest);
  std::string tooLong;  // 51 bytes with a byte sum of 0, from the engine, a tire monitor, the box
  for (const uint8_t mid : {0x80, 0xA6, 0xC4}) {
    Bytes message = longest;
    message.insert(message.begin() + 1, 0x00);
    message[0] = mid;
    message.back() = static_cast<uint8_t>(message.back() + 0x80 - mid);
    tooLong += Stream::Framed(message);
  }

  Feed(tooLong + "\x80");
  EXPECT_TRUE(vehicle.decoder.Records().empty());
  EXPECT_TRUE(vehicle.tires.Packets().empty());
  EXPECT_EQ(source.Snapshot().m_nGoodPackets, 0u);
  EXPECT_EQ(cfg_databus, 0xFF) << "line noise is no J1708 message";
  EXPECT_EQ(source.GetLinkStatus(), kLinkPortFailure);

  Feed(Stream::Framed(Bytes(longest.begin() + 1, longest.end())) + "\x80");  // the MID came above
  const auto records = vehicle.decoder.Records();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(Bytes(records[0].begin(), records[0].begin() + 50), longest);
  EXPECT_EQ(records[0][50], 50);
}

}  // namespace
