// The text protocol of the USB and Wi-Fi boxes: each kind of line, the bus filter, the J1708
// suppression rule, the line assembly, and the texts the program sends.

#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "generators/BoxLines.h"
#include "tests/support/LinkGlobals.h"
#include "tests/support/RecordingVehicleObjects.h"
#include "vehicle/VehicleGlobals.h"
#include "vehicle/link/J1708DataSource.h"
#include "vehicle/link/QubCommands.h"

namespace {

using Bytes = std::vector<uint8_t>;

// The data source with the counts a statistics line is weighed against set beforehand, as earlier
// lines would have left them.
class StatisticsSource : public J1708DataSource {
public:
  // Writes the counters straight into the source's m_counters, so the next J1708 statistics line
  // is weighed against these previous good and error counts, this J1939 received count and this
  // starting suppression flag.
  void Prime(uint32_t good, uint32_t errors, uint16_t j1939Received, bool suppressed) {
    m_counters.m_nGoodPackets = good;
    m_counters.m_nBadPackets = errors;
    m_counters.m_wJ1939Received = j1939Received;
    m_counters.m_bJ1708Suppressed = suppressed;
  }
  // Sets only the suppression flag and leaves every count as it is. This lets a test show which
  // lines still act while J1708 is suppressed.
  void Suppress() { m_counters.m_bJ1708Suppressed = true; }
};

class TextProtocol : public ::testing::Test {
protected:
  // The tests write g_nCommDatabus, cfg_databus and g_bBusFilterChanged directly. ResetLinkGlobals
  // runs both before and after each test so one test's settings cannot carry into the next.
  TextProtocol() { ResetLinkGlobals(); }
  ~TextProtocol() override { ResetLinkGlobals(); }

  // Hands a string's bytes to AssembleText, the entry that raw reads use, and ignores its result.
  // Tests that need to know whether a line was thrown away call AssembleText themselves.
  void Feed(const std::string& bytes) {
    source.AssembleText(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  }

  // Everything a line can change.
  struct State {
    // One field per value a line can change: link status, counters, the bus heard last, the kept
    // texts, the recorders' counts and the number of registers set.
    int status, frames;
    uint32_t good, bad, read, discarded;
    uint16_t received, missed, overflows;
    uint8_t gap, bus;
    bool traffic, suppressed;
    std::string version, hello;
    size_t parsed, records, tirePackets;
    int registersSet;
    // The defaulted comparison checks every field. A single EXPECT_EQ on two snapshots therefore
    // catches a change to any of them.
    bool operator==(const State&) const = default;
  };
  State Snapshot() const {
    int registersSet = 0;
    // Counts the registers that hold a non-zero value, so a register report that stores a value
    // shows up as a changed count.
    for (size_t r = 0; r < J1708DataSource::kRegisterCount; ++r) registersSet += source.GetRegister(r) != 0;
    const LinkCounters::Values counters = source.Snapshot();
    return {source.GetLinkStatus(),
            counters.m_nJ1939Frames,
            counters.m_nGoodPackets,
            counters.m_nBadPackets,
            counters.m_nBoxBytesRead,
            counters.m_nBoxBytesDiscarded,
            counters.m_wJ1939Received,
            counters.m_wJ1939Missed,
            counters.m_wUsbOverflows,
            counters.m_byBitGap,
            cfg_databus,
            counters.m_bEngineTraffic,
            counters.m_bJ1708Suppressed,
            source.GetVersion(),
            source.GetHelloReply(),
            vehicle.store.Frames().size(),
            vehicle.decoder.Records().size(),
            vehicle.tires.Packets().size(),
            registersSet};
  }

  // Members are constructed in declaration order and destroyed in reverse. The recorders therefore
  // exist before the source is built and outlive it.
  RecordingVehicleObjects vehicle;  // before the source, which takes the recorders over
  StatisticsSource source;
};

// --- J1939 frames -------------------------------------------------------------------------------

TEST_F(TextProtocol, J1939FrameLinesReachTheStoreWithTheirPgnDataAndSourceFlag) {
  const Bytes kFF(8, 0xFF);
  // A frame line is 'R', two hex digits of source, six hex digits of PGN, then data pairs from
  // column 9. For example "R1600FECA" is source 0x16 = 22 and PGN 0x00FECA = 65226.
  const struct {
    const char* line;
    uint32_t pgn;
    Bytes data;
    bool flag;
  } cases[] = {
      // Eight data bytes: the last pair sits at columns 23 and 24.
      {"R0000F0040011223344556677", 61444, {0x00, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77}, false},
      // No data pairs: eight bytes of 0xFF.
      {"R0000F004", 61444, kFF, false},
      {"R0000F0042A", 61444, {0x2A, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, false},
      // Sources 3 and 22 carry the flag; their neighbours do not.
      {"R0300FECA00112233", 65226, {0x00, 0x11, 0x22, 0x33, 0xFF, 0xFF, 0xFF, 0xFF}, true},
      {"R1600FECA00112233", 65226, {0x00, 0x11, 0x22, 0x33, 0xFF, 0xFF, 0xFF, 0xFF}, true},
      {"R0200FECA", 65226, kFF, false},
      {"R0400FECA", 65226, kFF, false},
      {"R1500FECA", 65226, kFF, false},
      {"R1700FECA", 65226, kFF, false},
      {"R03123456", 0x123456, kFF, true},
  };
  for (const auto& c : cases) {
    const size_t before = vehicle.store.Frames().size();
    // Setting cfg_databus to 0xFF before each line shows that the frame line itself sets the bus
    // heard last to 0.
    cfg_databus = 0xFF;
    source.ProcessLine(c.line);
    const auto frames = vehicle.store.Frames();
    // ASSERT rather than EXPECT, because frames.back() below would read a frame from an earlier
    // case if this line added none.
    ASSERT_EQ(frames.size(), before + 1) << c.line;
    EXPECT_EQ(frames.back().pgn, c.pgn) << c.line;
    EXPECT_EQ(Bytes(frames.back().data.begin(), frames.back().data.end()), c.data) << c.line;
    EXPECT_EQ(frames.back().fromSource3or22, c.flag) << c.line;
    EXPECT_EQ(cfg_databus, 0) << c.line;
  }
  // Each of the ten cases adds exactly one to the J1939 frame count.
  EXPECT_EQ(source.Snapshot().m_nJ1939Frames, static_cast<int>(std::size(cases)));
  EXPECT_EQ(source.GetLinkStatus(), kLinkOk);
  EXPECT_TRUE(source.Snapshot().m_bEngineTraffic);
}

TEST_F(TextProtocol, OverlongJ1939LineIsCountedButNeverDecoded) {
  // The header takes nine characters, so data can fill at most sixteen, through column 24. Each of
  // these lines runs past that, by a half pair or by whole pairs.
  for (const char* line : {"R0000F00400112233445566778",  // 26 characters: a ninth, half pair
                           "R0000F004001122334455667788", "R0000F004001122334455667788990011"}) {
    cfg_databus = 0xFF;
    const int frames = source.Snapshot().m_nJ1939Frames;
    source.ProcessLine(line);
    // An overlong frame still raises the frame count and still marks J1939 as the bus heard last,
    // yet nothing reaches the store.
    EXPECT_EQ(source.Snapshot().m_nJ1939Frames, frames + 1) << line;
    EXPECT_EQ(cfg_databus, 0) << line;
  }
  EXPECT_TRUE(vehicle.store.Frames().empty());
  EXPECT_EQ(source.GetLinkStatus(), kLinkPortFailure) << "a dropped frame is no sign of a working link";
}

// --- Lines that cannot be read --------------------------------------------------------------------

TEST_F(TextProtocol, LinesTooShortForTheirColumnsOrNotHexadecimalChangeNothing) {
  // A complete line of each kind first, so the buffer holds bytes a short line could borrow.
  source.ProcessLine(BoxLines::J1708Statistics(9, 1, 2, 3, 4));
  source.ProcessLine(BoxLines::RegisterReport(6, 0x10));
  // With 0xFF as the bus heard last, any line that was read would move cfg_databus and so alter
  // the snapshot.
  cfg_databus = 0xFF;
  // The decoder's record takes a MID, 49 data bytes and a checksum, 51 bytes in all. Fifty-two raw
  // bytes is one too many.
  const std::string tooLong = BoxLines::J1708Raw(Bytes(52, 0x01));
  const std::string longest = BoxLines::J1708Raw(Bytes(51, 0x01));
  // clang-format off
  const char* const lines[] = {
      "J", "J8", "J805", "J80542", "J80g42C", "J80542c",     // half pairs, bad digits
      "JS", "JS GAP 09 0001 0002 0003 000", "JS GAP 0X 0001 0002 0003 0004",
      "R", "R0000F00", "R0000F0040", "R0000F00400112", "R0000f004", "R00\xC3\xA9" "F004",
      "I", "I1000020000F", "I1000020000FG",
      "!", "!R       F    0007", "!R       F    00070", "!R       F    00X711",
      "!X       F    000711", "!R       G    000711",
      "", "X0000F004", "\x80" "0000F004", "j80542C", "r0000F004",
  };
  // clang-format on
  const State before = Snapshot();
  // The list covers odd lengths, non-hex digits, lowercase hex ("J80542c", "R0000f004"), lowercase
  // kind letters, bytes above 0x7F and unknown kinds. Each must leave every snapshot field
  // untouched.
  for (const char* line : lines) {
    source.ProcessLine(line);
    EXPECT_EQ(Snapshot(), before) << line;
  }
  source.ProcessLine(tooLong);
  EXPECT_EQ(Snapshot(), before) << "a message longer than the decoder's record";
  // Bus 1 admits J1708 messages whatever their checksum. The all-0x01 message is therefore
  // admitted, and the bus heard last becomes 1 only if the line was read.
  g_nCommDatabus = 1;
  source.ProcessLine(longest);
  EXPECT_EQ(cfg_databus, 1) << "the longest message that fits is read";
}

// --- J1939 statistics, version, hello, registers --------------------------------------------------

TEST_F(TextProtocol, J1939StatisticsAreLittleEndianPairs) {
  // Each four-digit group is a little-endian pair. "1000" gives 0x0010 = 16, "0200" gives 2, and
  // "00FF" gives 0xFF00.
  source.ProcessLine("I1000020000FF");
  EXPECT_EQ(source.Snapshot().m_wJ1939Received, 16);
  EXPECT_EQ(source.Snapshot().m_wJ1939Missed, 2);
  EXPECT_EQ(source.Snapshot().m_wUsbOverflows, 0xFF00);
  // The generator's line must come back to the same three values, including 0xFFFF and 0.
  source.ProcessLine(BoxLines::J1939Statistics(0x1234, 0xFFFF, 0));
  EXPECT_EQ(source.Snapshot().m_wJ1939Received, 0x1234);
  EXPECT_EQ(source.Snapshot().m_wJ1939Missed, 0xFFFF);
  EXPECT_EQ(source.Snapshot().m_wUsbOverflows, 0);
}

TEST_F(TextProtocol, VersionAndHelloKeepTheirLastLine) {
  // Before any version line the version reads "Unknown" and the hello reply is empty.
  EXPECT_EQ(source.GetVersion(), "Unknown");
  EXPECT_EQ(source.GetHelloReply(), "");
  // The whole line is kept, kind letter included. A byte above 0x7F such as 0xE9 stays in the
  // text.
  source.ProcessLine("VQX201 2.10");
  source.ProcessLine("HHello from QX250 \xE9");
  EXPECT_EQ(source.GetVersion(), "VQX201 2.10");
  EXPECT_EQ(source.GetHelloReply(), "HHello from QX250 \xE9");
  // The version is cut at the first control byte, so "VQX201\x01 3.0" keeps only "VQX201".
  source.ProcessLine(std::string("VQX201\x01 3.0", 11));  // a replayed line may hold control bytes
  EXPECT_EQ(source.GetVersion(), "VQX201");
  // A bare "V" replaces the version all the same. Version and hello are kept apart, so the hello
  // reply is unchanged.
  source.ProcessLine("V");
  EXPECT_EQ(source.GetVersion(), "V");
  EXPECT_EQ(source.GetHelloReply(), "HHello from QX250 \xE9");
}

TEST_F(TextProtocol, RegisterReportsFillTheMirrorBelow2048) {
  const struct {
    uint16_t reg;
    uint8_t value;
    bool stored;
  } cases[] = {{0, 0x11, true},     {1, 0x01, true},       {6, 0x0A, true},      {2047, 0x7F, true},
               {2048, 0x55, false}, {0x8001, 0x66, false}, {0xFFFF, 0x77, false}};
  for (const auto& c : cases) {
    source.ProcessLine(BoxLines::RegisterReport(c.reg, c.value));
    if (c.stored) {
      EXPECT_EQ(source.GetRegister(c.reg), c.value) << c.reg;
    }
  }
  int set = 0;
  for (size_t r = 0; r < J1708DataSource::kRegisterCount; ++r) set += source.GetRegister(r) != 0;
  // Only the four reports below 2048 hold non-zero values in the mirror.
  EXPECT_EQ(set, 4) << "no report above 2047 lands anywhere in the mirror";
  // Reading a register at or beyond kRegisterCount gives 0.
  EXPECT_EQ(source.GetRegister(2048), 0);
}

// --- J1708 messages -------------------------------------------------------------------------------

TEST_F(TextProtocol, J1708MessagesGoToTheirDecoderByMid) {
  g_nCommDatabus = 1;             // every message admitted, whatever its checksum
  // The checksum makes the byte sum zero: 0x80 + 0x54 = 0xD4, and 0x100 - 0xD4 = 0x2C.
  source.ProcessLine("J80542C");  // engine: MID 0x80, one data byte, checksum
  auto records = vehicle.decoder.Records();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0][0], 0x80);
  EXPECT_EQ(records[0][1], 0x54);
  EXPECT_EQ(records[0][2], 0) << "the checksum stays out of the record";
  // Byte 50 of a record holds the message length without the checksum: MID and one data byte make
  // 2.
  EXPECT_EQ(records[0][50], 2);
  EXPECT_EQ(cfg_databus, 1);

  // The longest message the record holds: MID, 49 data bytes and the checksum.
  Bytes longest{0x82};
  // MID 0x82 plus data bytes 1 to 49 make 50 bytes. This fills the record up to the length byte,
  // which then reads 50.
  for (uint8_t i = 1; i < 50; ++i) longest.push_back(i);
  source.ProcessLine(BoxLines::J1708Message(longest));
  records = vehicle.decoder.Records();
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(Bytes(records[1].begin(), records[1].begin() + 50), longest);
  EXPECT_EQ(records[1][50], 50);

  // MIDs 0x88, 0x80 and 0x82 each add a decoder record, taking the count from two to five.
  for (const uint8_t mid : {0x88, 0x80, 0x82}) source.ProcessLine(BoxLines::J1708Message({mid, 0x01}));
  EXPECT_EQ(vehicle.decoder.Records().size(), 5u);
  for (const uint8_t mid : {0x00, 0x7F, 0x81, 0x89, 0xA5, 0xAA, 0xB6, 0xFF})
    source.ProcessLine(BoxLines::J1708Message({mid, 0x01}));
  EXPECT_EQ(vehicle.decoder.Records().size(), 5u) << "other MIDs go nowhere";
  EXPECT_TRUE(vehicle.tires.Packets().empty());

  // MIDs 166 to 169 go to the tire table instead of the decoder. Each message here is four bytes
  // plus a checksum, so the table receives 5 + 5 = 10.
  for (const uint8_t mid : {166, 167, 168, 169}) source.ProcessLine(BoxLines::J1708Message({mid, 0xD3, 0x01, 0x64}));
  const auto packets = vehicle.tires.Packets();
  ASSERT_EQ(packets.size(), 4u);
  for (size_t i = 0; i < packets.size(); ++i) {
    const uint8_t mid = static_cast<uint8_t>(166 + i);
    EXPECT_EQ(packets[i].monitorMid, mid);
    EXPECT_EQ(packets[i].length, 5 + 5) << "the tire table takes the message length plus five";
    EXPECT_EQ(packets[i].message,
              (Bytes{mid, 0xD3, 0x01, 0x64, static_cast<uint8_t>(0x100 - ((mid + 0xD3 + 0x65) & 0xFF))}));
  }
  EXPECT_EQ(vehicle.tires.m_nPacketCount, 8) << "the table and the data source count each message";
  EXPECT_EQ(vehicle.decoder.Records().size(), 5u);
}

TEST_F(TextProtocol, BusFilterMatrix) {
  // "J80542D" differs from the good line only in its checksum, which is one too high.
  const std::string goodJ1708 = "J80542C";
  const std::string badJ1708 = "J80542D";
  const std::string j1939 = "R0000F0040011223344556677";
  const struct {
    int bus;
    bool goodAdmitted, badAdmitted, frameAdmitted;
  } cases[] = {{0, true, false, true}, {1, true, true, false}, {2, false, false, true}};
  for (const auto& c : cases) {
    g_nCommDatabus = c.bus;
    size_t records = vehicle.decoder.Records().size();
    source.ProcessLine(goodJ1708);
    EXPECT_EQ(vehicle.decoder.Records().size(), records + c.goodAdmitted) << "bus " << c.bus;
    records = vehicle.decoder.Records().size();
    source.ProcessLine(badJ1708);
    EXPECT_EQ(vehicle.decoder.Records().size(), records + c.badAdmitted) << "bus " << c.bus;
    const size_t frames = vehicle.store.Frames().size();
    source.ProcessLine(j1939);
    EXPECT_EQ(vehicle.store.Frames().size(), frames + c.frameAdmitted) << "bus " << c.bus;
  }
}

TEST_F(TextProtocol, ChangedBusSelectionResetsAStoreWithDataInPlaceUntilAMessageIsAdmitted) {
  // The store pointer is kept so the test can show later that a reset keeps the same object.
  J1939Parser* const store = g_pJ1939Parser;
  source.ProcessLine("R0000F0040011223344556677");  // data from both buses so far
  ASSERT_TRUE(store->HasDataSinceReset());
  const int resets = vehicle.store.Resets();

  g_nCommDatabus = 2;  // the user picks J1939 only
  g_bBusFilterChanged = true;
  // With the change flag set and a J1708 message refused on bus 2, a store holding data is reset
  // once. The flag stays set.
  source.ProcessLine("J80542C");
  EXPECT_EQ(vehicle.store.Resets(), resets + 1);
  EXPECT_FALSE(store->HasDataSinceReset());
  EXPECT_EQ(g_pJ1939Parser, store) << "reset in place, never replaced";
  EXPECT_TRUE(g_bBusFilterChanged);

  // A refused stream on a store already clean leaves it alone.
  for (int i = 0; i < 200; ++i) source.ProcessLine("J80542C");
  EXPECT_EQ(vehicle.store.Resets(), resets + 1);
  EXPECT_TRUE(g_bBusFilterChanged);

  // The first message the filter admits clears the change flag. After that, refused messages no
  // longer reset anything.
  source.ProcessLine("R0000F0040011223344556677");
  EXPECT_FALSE(g_bBusFilterChanged) << "the first admitted message ends the change";
  source.ProcessLine("J80542C");
  EXPECT_EQ(vehicle.store.Resets(), resets + 1) << "after that a refused message resets nothing";
  EXPECT_TRUE(store->HasDataSinceReset());

  // The other way round: J1708 only, a J1939 frame refused.
  g_nCommDatabus = 1;
  g_bBusFilterChanged = true;
  source.ProcessLine("R0000F0040011223344556677");
  EXPECT_EQ(vehicle.store.Resets(), resets + 2);
  // On bus 1 a J1708 message is admitted even with a bad sum, and that admission ends the change.
  source.ProcessLine("J80542D");  // admitted on J1708 only, even with a bad sum
  EXPECT_FALSE(g_bBusFilterChanged);
}

// --- Suppression ----------------------------------------------------------------------------------

TEST_F(TextProtocol, J1708StatisticsStoreTheirCountsAndApplySuppression) {
  // The arguments run bit gap, bytes read, bytes discarded, good packets, bad packets.
  source.ProcessLine(BoxLines::J1708Statistics(0x3C, 0x1234, 0x0056, 0x0789, 0x000A));
  EXPECT_EQ(source.Snapshot().m_byBitGap, 0x3C);
  EXPECT_EQ(source.Snapshot().m_nBoxBytesRead, 0x1234u);
  EXPECT_EQ(source.Snapshot().m_nBoxBytesDiscarded, 0x56u);
  EXPECT_EQ(source.Snapshot().m_nGoodPackets, 0x789u);
  EXPECT_EQ(source.Snapshot().m_nBadPackets, 10u);
  // A J1708 statistics line marks J1708 as the bus heard last.
  EXPECT_EQ(cfg_databus, 1);

  enum Expect { kClear, kSet, kUnchanged };
  const struct {
    uint32_t oldGood, oldErrors;
    uint16_t newGood, newErrors, j1939Received;
    Expect expect;
  } cases[] = {
      {100, 10, 100, 20, 10, kUnchanged},  // no new good packets
      {100, 10, 90, 20, 10, kUnchanged},   // fewer good packets (a box restart)
      {100, 10, 101, 10, 10, kClear},      // no new errors: admitted whatever the ratio
      {100, 10, 210, 20, 10, kClear},      // 11 good per error
      {100, 10, 200, 20, 10, kUnchanged},  // 10
      {100, 10, 150, 20, 10, kUnchanged},  // 5
      {100, 10, 149, 20, 10, kSet},        // 4, with J1939 traffic
      {100, 10, 149, 20, 4, kSet},        {100, 10, 149, 20, 3, kUnchanged},  // 4, but hardly any J1939
      {100, 10, 101, 30, 10, kSet},                                           // 0
      {100, 10, 5000, 5, 10, kSet},  // errors went down: the difference wraps, ratio 0
  };
  for (const auto& c : cases) {
    // Each case runs from both starting flag values, so "unchanged" can be told apart from set and
    // clear.
    for (const bool initially : {false, true}) {
      source.Prime(c.oldGood, c.oldErrors, c.j1939Received, initially);
      // Bit gap, bytes read and bytes discarded are zero. Only the good and error counts feed the
      // rule.
      source.ProcessLine(BoxLines::J1708Statistics(0, 0, 0, c.newGood, c.newErrors));
      const bool expected = c.expect == kUnchanged ? initially : c.expect == kSet;
      EXPECT_EQ(source.Snapshot().m_bJ1708Suppressed, expected)
          << c.oldGood << "/" << c.oldErrors << " -> " << c.newGood << "/" << c.newErrors << " j1939 "
          << c.j1939Received << " initially " << initially;
    }
  }
}

TEST_F(TextProtocol, SuppressedJ1708LinesChangeOnlyTheBusHeardLast) {
  source.Suppress();
  // Starting from bus 0 makes the move to 1 visible. Apart from that one field, the snapshot must
  // not change.
  cfg_databus = 0;
  State expected = Snapshot();
  expected.bus = 1;
  source.ProcessLine("J80542C");
  // A J1708 message for the tire table is held back while suppressed, just as a decoder message
  // is.
  source.ProcessLine(BoxLines::J1708Message({166, 0xFE, 0x01}));
  source.ProcessLine(BoxLines::BoxStatus(5, 6, 1));
  EXPECT_EQ(Snapshot(), expected);
}

// --- Link status from lines -----------------------------------------------------------------------

TEST_F(TextProtocol, EngineFailureStandsOnlyWhileTheEngineIsSilent) {
  const struct {
    // The steps run in order, and each status depends on the traffic the earlier steps brought
    // since the last report.
    std::string line;
    int status;
  } steps[] = {
      {BoxLines::J1939Statistics(0, 0, 0), kLinkEngineFailure},  // no engine traffic since start
      {"J80542D", kLinkEngineFailure},                           // a bad sum is no engine traffic
      {"R0000F0040011223344556677", kLinkOk},                    // a J1939 frame
      {BoxLines::J1939Statistics(1, 0, 0), kLinkOk},             // traffic was seen: stays
      {BoxLines::J1939Statistics(1, 0, 0), kLinkEngineFailure},  // none since the last report
      {"J80542C", kLinkOk},                                      // a good J1708 message: engine traffic
      {BoxLines::BoxStatus(7, 0, 0), kLinkOk},                   // box report after traffic
      {BoxLines::BoxStatus(8, 0, 0), kLinkEngineFailure},        // box report without traffic
      {BoxLines::J1708Message({0xAA, 0x01}), kLinkOk},           // any admitted good message
      {BoxLines::BoxStatus(9, 1, 1), kLinkEngineFailure},        // the box reports a failure
      {BoxLines::J1708Message({0xB6, 0x01}), kLinkOk},
      {"VQX201", kLinkOk},
  };
  for (const auto& s : steps) {
    source.ProcessLine(s.line);
    EXPECT_EQ(source.GetLinkStatus(), s.status) << s.line;
  }
  EXPECT_EQ(source.Snapshot().m_nGoodPackets, 9u);
  EXPECT_EQ(source.Snapshot().m_nBadPackets, 1u);
}

TEST_F(TextProtocol, EngineTrafficNeedsTheBusFilter) {
  // Only admitted messages count as engine traffic, so a good J1708 message refused on bus 2
  // leaves the engine failure standing.
  g_nCommDatabus = 2;  // J1939 only: J1708 messages are refused and show no engine
  source.ProcessLine(BoxLines::J1939Statistics(0, 0, 0));
  source.ProcessLine("J80542C");
  EXPECT_EQ(source.GetLinkStatus(), kLinkEngineFailure);
  g_nCommDatabus = 1;  // J1708 only: J1939 frames are refused
  source.ProcessLine("R0000F0040011223344556677");
  EXPECT_EQ(source.GetLinkStatus(), kLinkEngineFailure);
  source.ProcessLine("J80542C");
  EXPECT_EQ(source.GetLinkStatus(), kLinkOk);
}

// --- Line assembly --------------------------------------------------------------------------------

TEST_F(TextProtocol, AssemblyDropsControlBytesAndKeepsHighBytes) {
  // Only a line feed ends a line. Carriage return, tab, 0x01 and ESC are dropped, while 0x7F and
  // bytes above it are kept.
  Feed(
      "H\x01"
      "A\rB\x80\xFF\x7F\t!\r\n");
  EXPECT_EQ(source.GetHelloReply(), "HAB\x80\xFF\x7F!");
  Feed("VQX\r\r201\x1B\r\n");
  EXPECT_EQ(source.GetVersion(), "VQX201");
}

TEST_F(TextProtocol, LinesArriveWholeWhateverTheChunks) {
  // The frame line is 25 characters plus CR LF. Chunk 26 splits it between the CR and the LF, and
  // chunk 27 ends exactly at its end.
  const std::string stream = "R0000F0040011223344556677\r\nI1000020000FF\r\n" + BoxLines::Version("QX201") + "\r\n";
  for (size_t chunk : {1u, 2u, 3u, 7u, 26u, 27u, 100u}) {
    const size_t before = vehicle.store.Frames().size();
    // Every chunk size must yield exactly one new frame and the same statistics and version. A
    // line split over reads is put back together whole.
    for (size_t at = 0; at < stream.size(); at += chunk) Feed(stream.substr(at, chunk));
    ASSERT_EQ(vehicle.store.Frames().size(), before + 1) << chunk;
    EXPECT_EQ(vehicle.store.Frames().back().data[7], 0x77) << chunk;
    EXPECT_EQ(source.Snapshot().m_wUsbOverflows, 0xFF00) << chunk;
    EXPECT_EQ(source.GetVersion(), "VQX201") << chunk;
  }
}

TEST_F(TextProtocol, ALineThatFillsTheBufferIsThrownAwayAndReported) {
  // kBufferSize - 1 characters is the longest line that still fits. AssembleText returns false
  // because nothing was thrown away.
  const std::string longest(J1708DataSource::kBufferSize - 1, 'H');
  EXPECT_FALSE(source.AssembleText(reinterpret_cast<const uint8_t*>(longest.data()), longest.size()));
  Feed("\n");
  EXPECT_EQ(source.GetHelloReply(), longest) << "4095 characters still make a line";

  EXPECT_EQ(source.Snapshot().m_nDroppedLines, 0u);

  // 5,000 bytes without a line feed: the line is thrown away up to its line feed, however it
  // arrives, and counted once; the next line is read whole.
  source.ClearHelloReply();
  // 4096 'H' bytes fill the buffer. The remaining 904 bytes bring the flood to 5000 with no line
  // feed, and AssembleText returns true because it dropped a line.
  std::string flood(4096, 'H');
  flood += "H" + std::string(903, 'x');
  EXPECT_TRUE(source.AssembleText(reinterpret_cast<const uint8_t*>(flood.data()), flood.size()));
  // Everything up to the next line feed still belongs to the dropped line, so this frame is
  // discarded. The "H" after the feed starts a new line, finished by the next feed as "HQX".
  Feed("R0000F0040011223344556677");
  Feed("\nH");
  Feed("QX\n");
  EXPECT_EQ(source.GetHelloReply(), "HQX");
  EXPECT_TRUE(vehicle.store.Frames().empty()) << "a frame at the end of the long line is part of it";
  EXPECT_EQ(source.Snapshot().m_nDroppedLines, 1u);
  Feed("R0000F0040011223344556677\n");
  EXPECT_EQ(vehicle.store.Frames().size(), 1u);
}

TEST_F(TextProtocol, UsbTxErrorFollowsSingleByteReads) {
  const uint8_t one[] = {'V'};
  const uint8_t two[] = {'V', 'X'};
  // A one-byte read sets m_bUsbTxError, a read of zero bytes leaves it as it is, and a read of two
  // bytes clears it.
  source.AssembleText(one, 1);
  EXPECT_TRUE(source.Snapshot().m_bUsbTxError);
  source.AssembleText(two, 0);
  EXPECT_TRUE(source.Snapshot().m_bUsbTxError) << "a read that brings nothing leaves it";
  source.AssembleText(two, 2);
  EXPECT_FALSE(source.Snapshot().m_bUsbTxError);
}

// --- Texts sent -----------------------------------------------------------------------------------

TEST(QubCommands, EveryTextCarriesItsEnding) {
  // Each byte is sent as two upper-case hex digits, so ten zero bytes give twenty '0' characters
  // after "S".
  const uint8_t zeros[10] = {};
  const uint8_t request[] = {0xB6, 0x80, 0xFE, 0xA6};
  // Endings differ by command. Hello and J1708 sends end "\r\n". T, R, M and G commands end
  // "\n\r". Keep-alives and the single-letter queries carry little or none.
  const struct {
    std::string text, expected;
  } cases[] = {
      {QubCommands::WifiHello(), "V\r\n"},
      {QubCommands::UsbKeepAlive(), "V"},
      {QubCommands::WifiKeepAlive(), "V\r"},
      {QubCommands::J1708Message(zeros, 10), "S" + std::string(20, '0') + "\r\n"},
      {QubCommands::J1708Message(request, 4), "SB680FEA6\r\n"},
      {QubCommands::FuelRequest(), "TF900EA00E9FE00FFFFFFFFFF\n\r"},
      {QubCommands::OdometerRequest(), "TF900EA00E0FE00FFFFFFFFFF\n\r"},
      {QubCommands::J1939Request(0x12ABCD), "TF900EA00CDAB12FFFFFFFFFF\n\r"},
      {QubCommands::BoxQuery(), "?"},
      {QubCommands::BoxQueryZ(), "Z"},
      {QubCommands::ReadRegister(QubCommands::kFuelmeterRegister), "R0001\n\r"},
      {QubCommands::ReadRegister(QubCommands::kCanCycleRegister), "R0006\n\r"},
      {QubCommands::WriteRegister(6, 0x0A), "M00060A\n\r"},
      {QubCommands::WriteRegister(1, 0), "M000100\n\r"},
      {QubCommands::WriteRegister(1, 1), "M000101\n\r"},
      {QubCommands::WriteRegister(0x07FF, 0xFF), "M07FFFF\n\r"},
      {QubCommands::SetBitGap(0xFA), "GFA\n\r"},
      {QubCommands::SetBitGap(5), "G05\n\r"},
      {QubCommands::ZeroFuelmeter(), "O"},
      {QubCommands::HelloTest(), "?VV"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.text, c.expected);
}

TEST(LinkStatus, EveryStatusHasItsCaption) {
  // The captions are indexed by status number, 0 through 13.
  const char* const captions[] = {"Starting",
                                  "Ok",
                                  "Failure Between Engine and QUB",
                                  "Failure Between QUB and PC",
                                  "PC Port Failure",
                                  "Initializing Wifi",
                                  "Initializing Socket",
                                  "Finding IP Address",
                                  "Creating Connection",
                                  "Wifi Connected",
                                  "Failed to Create Connection",
                                  "Failed to Find IP Address",
                                  "Failed to Initialize Socket",
                                  "Failed to Initialize Wifi"};
  for (int s = 0; s < 14; ++s) EXPECT_STREQ(J1708DataSource::LinkStatusText(s), captions[s]) << s;
  // Any number outside 0 to 13, negative or large, gives "Error".
  for (const int s : {-1, 14, 255, 1000}) EXPECT_STREQ(J1708DataSource::LinkStatusText(s), "Error") << s;
}

}  // namespace
