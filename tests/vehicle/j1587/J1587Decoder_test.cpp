// The J1587 decoder: every parameter it decodes, over the record as the serial link builds it
// (checksum counted) and as the text links build it (checksum left out); the walk's limits;
// truncated parameters; the lifetime totals; and the handing of diagnostic codes to fault capture.

#include "vehicle/j1587/J1587Decoder.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <ctime>
#include <gtest/gtest.h>
#include <initializer_list>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "generators/SerialBoxStream.h"
#include "vehicle/VehicleGlobals.h"
#include "vehicle/j1939/J1939Parser.h"

namespace {

using Record = std::array<uint8_t, J1587Decoder::kRecordSize>;

enum class Link { Serial, Text };

// The record for a message (MID first), zero-filled behind it as the links build it: a read past
// the message turns the zeros into a value.
Record MakeRecord(const std::vector<uint8_t>& message, Link link) {
  const std::vector<uint8_t> bytes = link == Link::Serial ? SerialBoxStream::Message(message) : message;
  Record record;
  // The array is not zero-initialised, so the fill is what guarantees that any read past the
  // message yields zeros rather than leftover stack bytes.
  record.fill(0);
  std::copy(bytes.begin(), bytes.end(), record.begin());
  // The count byte sits at index kMaxMessageBytes, past the message area. For Engine({84, 110}) in
  // text form it is 3; in serial form it is the length SerialBoxStream::Message returns, checksum
  // included.
  record[J1587Decoder::kMaxMessageBytes] = static_cast<uint8_t>(bytes.size());
  return record;
}

// A record whose count is given as it stands (no checksum added).
Record RawRecord(const std::vector<uint8_t>& message, int count = -1) {
  Record record;
  record.fill(0);
  std::copy(message.begin(), message.end(), record.begin());
  // A negative count means the message's own length. The walk test passes explicit counts of 0, 51
  // and 255 to check how the decoder treats counts that disagree with the bytes.
  record[J1587Decoder::kMaxMessageBytes] = static_cast<uint8_t>(count < 0 ? static_cast<int>(message.size()) : count);
  return record;
}

// Puts MID 128 in front of the parameters, so Engine({84, 110}) gives {128, 84, 110}.
std::vector<uint8_t> Engine(std::initializer_list<uint8_t> parameters) {
  std::vector<uint8_t> m{128};
  m.insert(m.end(), parameters);
  return m;
}

const char* LinkName(Link link) { return link == Link::Serial ? "serial" : "text"; }

class J1587DecoderTest : public ::testing::Test {
protected:
  // Each test starts with an emptied store and the cruise text at kCruiseNoData. TearDown sets
  // every global the decoder writes back to its default, so no test sees gears, cruise or fault
  // state left by another.
  void SetUp() override {
    EnsureValueStore().Reset();
    g_byPid85Text = kCruiseNoData;
    cfg_databus = 1;
  }
  void TearDown() override {
    DeleteValueStore();
    g_byPid85Text = kCruiseNoData;
    g_byCruiseState = 0;
    g_bFaultActive = 0;
    g_chSelectedGear = '?';
    g_chAttainedGear = '?';
    cfg_databus = 0xFF;
  }

  // Dereferences the global parser without checking it, so it is only used between SetUp and
  // TearDown.
  J1939Parser& Store() { return *g_pJ1939Parser; }

  // The numbers that hold data, leaving out horsepower and torque, which every store recomputes.
  std::set<uint16_t> ValidNumbers() {
    std::set<uint16_t> valid;
    for (const uint16_t n : Store().GetKnownNumbers())
      if (n != 509 && n != 510 && Store().IsValid(n)) valid.insert(n);
    return valid;
  }

  // Uses the fixture's one decoder, so anything it keeps, such as its last totals, carries from
  // one call to the next within a test. The table-driven tests build a fresh decoder per case
  // instead.
  void Decode(const Record& record) { decoder.DecodePacket(record.data()); }

  J1587Decoder decoder;
};

void ExpectClose(float actual, float expected, const std::string& what) {
  // The tolerance is relative, with a floor of 1: an expected 88.495 allows about 8.8e-4, while an
  // expected 0 allows 1e-5.
  EXPECT_NEAR(actual, expected, 1e-5f * std::max(1.0f, std::fabs(expected))) << what;
}

struct Value {
  uint16_t number;
  float english;
  float metric;
};

// Empty cruise fields mean the test expects state 0 and kCruiseNoData, and a '?' gear means that
// gear was never set.
struct Case {
  const char* what;
  std::vector<uint8_t> message;
  std::vector<Value> values;
  std::optional<uint8_t> cruiseState{};
  std::optional<uint8_t> cruiseText{};
  char selected = '?';
  char attained = '?';
};

TEST_F(J1587DecoderTest, EveryParameterOverBothRecordForms) {
  // Worked readings from the table: road speed 110 gives 55 mph (half a mile per bit) and 88.495
  // km/h. Economy 0x0800 is 2048, which gives 8 mpg, and 603 is then 235.215 / 8 = 29.401875. Fuel
  // temperature 0xFFD8 is -40 as a signed word and reads -10 F. Distance 0x2710 is 10000, which
  // gives 1000 miles.
  const Case cases[] = {
      {"road speed", Engine({84, 110}), {{84, 55.0f, 88.495f}}},
      {"cruise set speed", Engine({86, 130}), {{86, 65.0f, 104.585f}}},
      {"accelerator", Engine({91, 250}), {{91, 100.0f, 100.0f}}},
      {"engine load", Engine({92, 170}), {{92, 85.0f, 85.0f}}},
      {"oil pressure", Engine({100, 80}), {{100, 40.0f, 275.8f}}},
      {"boost pressure", Engine({102, 200}), {{102, 25.0f, 172.375f}}},
      {"intake temperature", Engine({105, 100}), {{105, 100.0f, 37.73f}}},
      {"coolant temperature", Engine({110, 212}), {{110, 212.0f, 99.89f}}},
      {"retarder oil pressure", Engine({119, 100}), {{119, 60.0f, 413.7f}}},
      {"retarder oil temperature", Engine({120, 100}), {{120, 200.0f, 93.23f}}},
      {"retarder torque goes to 520", Engine({122, 50}), {{520, 25.0f, 25.0f}}},
      {"voltage", Engine({168, 0x18, 0x01}), {{168, 14.0f, 14.0f}}},
      {"inlet temperature", Engine({172, 0x90, 0x01}), {{172, 100.0f, 37.73f}}},
      {"fuel temperature below zero", Engine({174, 0xD8, 0xFF}), {{174, -10.0f, -23.32f}}},
      {"oil temperature", Engine({175, 0xE8, 0x03}), {{175, 250.0f, 120.98f}}},
      {"transmission oil temperature", Engine({177, 0x20, 0x03}), {{177, 200.0f, 93.23f}}},
      {"fuel rate", Engine({183, 0x80, 0x02}), {{183, 10.0f, 37.85f}}},
      {"economy and litres per 100 km", Engine({184, 0x00, 0x08}), {{184, 8.0f, 3.4f}, {603, 29.401875f, 29.401875f}}},
      {"engine speed", Engine({190, 0x40, 0x1F}), {{190, 2000.0f, 2000.0f}}},
      {"transmission output speed", Engine({191, 0x40, 0x1F}), {{191, 2000.0f, 2000.0f}}},
      {"retarder switch on", Engine({47, 0x02}), {{47, 1.0f, 1.0f}}},
      {"retarder switch off", Engine({47, 0xFD}), {{47, 0.0f, 0.0f}}},
      {"retarder active", Engine({121, 0x80}), {{121, 1.0f, 1.0f}}},
      {"retarder inactive", Engine({121, 0x7F}), {{121, 0.0f, 0.0f}}},
      {"distance (245)", Engine({245, 4, 0x10, 0x27, 0, 0}), {{245, 1000.0f, 1609.344f}}},
      {"distance (244)", Engine({244, 4, 0x10, 0x27, 0, 0}), {{244, 1000.0f, 1609.344f}}},
      {"distance from all four bytes", Engine({245, 4, 0, 0, 0, 1}), {{245, 1677721.6f, 2700031.19f}}},
      {"engine hours", Engine({247, 4, 0x20, 0x4E, 0, 0}), {{247, 1000.0f, 1000.0f}}},
      {"total fuel", Engine({250, 4, 0x40, 0x1F, 0, 0}), {{250, 1000.0f, 3785.412f}}},
      {"cruise set", Engine({85, 0x81}), {}, 3, kCruiseSet},
      {"cruise on", Engine({85, 0x01}), {}, 1, kCruiseOn},
      {"cruise off", Engine({85, 0x80}), {}, 0, kCruiseOff},
      {"drive, manual mode", {130, 162, 'D', 16}, {{13, 1.0f, 1.0f}}, {}, {}, 'D'},
      {"neutral, mode 0x20", {130, 162, 'N', 0x20}, {{13, 1.0f, 1.0f}}, {}, {}, 'N'},
      {"neutral, no mode", {130, 162, 'N', 0x00}, {{13, 0.0f, 0.0f}}, {}, {}, 'N'},
      {"reverse, automatic mode", {130, 162, 'R', 31}, {{13, 2.0f, 2.0f}}, {}, {}, 'R'},
      {"attained gear", {130, 163, '5', 0}, {}, {}, {}, '?', '5'},
      {"several parameters",
       Engine({84, 110, 190, 0x40, 0x1F, 110, 212}),
       {{84, 55.0f, 88.495f}, {190, 2000.0f, 2000.0f}, {110, 212.0f, 99.89f}}},
      {"unknown parameters of each length class are stepped over",
       Engine({20, 1, 150, 1, 2, 200, 2, 9, 9, 84, 110}),
       {{84, 55.0f, 88.495f}}},
      {"diagnostic codes store no value", Engine({194, 3, 110, 0x03, 1}), {}},
  };

  // Every case runs in both record forms. The store is reset, the cruise text is cleared and a new
  // decoder is built each time, so no earlier case can supply a value or a last total.
  for (const Link link : {Link::Serial, Link::Text}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + ", " + LinkName(link) + " record");
      Store().Reset();
      g_byPid85Text = kCruiseNoData;
      J1587Decoder fresh;
      const Record record = MakeRecord(c.message, link);
      fresh.DecodePacket(record.data());

      std::set<uint16_t> expected;
      for (const Value& v : c.values) {
        expected.insert(v.number);
        ExpectClose(Store().GetValue(v.number), v.english, "English " + std::to_string(v.number));
        ExpectClose(Store().GetMetricValue(v.number), v.metric, "metric " + std::to_string(v.number));
      }
      // Comparing the whole set of valid numbers shows a case stored nothing beyond its listed
      // values; the diagnostic-code case expects an empty set.
      EXPECT_EQ(ValidNumbers(), expected);
      EXPECT_EQ(g_byCruiseState, c.cruiseState.value_or(0));
      EXPECT_EQ(g_byPid85Text, c.cruiseText.value_or(kCruiseNoData));
      EXPECT_EQ(g_chSelectedGear, c.selected);
      EXPECT_EQ(g_chAttainedGear, c.attained);
    }
  }
}

TEST_F(J1587DecoderTest, AParameterThatRunsPastTheMessageStoresNothing) {
  struct Truncated {
    const char* what;
    std::vector<uint8_t> message;
    std::set<uint16_t> stored;
  };
  // RawRecord counts exactly the message bytes with no checksum. A whole parameter before the
  // truncated one is still stored, as 84 is before the cut-off 190.
  const Truncated cases[] = {
      {"two-byte value after a whole one", Engine({84, 110, 190, 0x40}), {84}},
      {"two-byte value, no data", Engine({190}), {}},
      {"signed temperature, one byte", Engine({172, 0x90}), {}},
      {"economy, one byte", Engine({184, 0x00}), {}},
      {"one-byte value, no data", Engine({84}), {}},
      {"total, three bytes", Engine({245, 4, 0x10, 0x27, 0x00}), {}},
      {"total, count only", Engine({250, 4}), {}},
      {"total after a whole value", Engine({84, 110, 247, 4, 0x20, 0x4E}), {84}},
      {"transmission, one byte", {130, 162, 'D'}, {}},
      {"only the MID", {128}, {}},
  };
  for (const Truncated& c : cases) {
    SCOPED_TRACE(c.what);
    Store().Reset();
    J1587Decoder fresh;
    const Record record = RawRecord(c.message);
    fresh.DecodePacket(record.data());
    EXPECT_EQ(ValidNumbers(), c.stored);
    EXPECT_EQ(g_chSelectedGear, '?');
  }

  // Diagnostic codes longer than what follows their count are not captured.
  Decode(RawRecord(Engine({194, 3, 110, 0x03})));
  EXPECT_EQ(Store().Faults().Count(), 0);
  EXPECT_EQ(g_bFaultActive, 0);
}

TEST_F(J1587DecoderTest, TheWalkEndsWhereTheMessageSaysSo) {
  struct Walk {
    const char* what;
    Record record;
    std::set<uint16_t> stored;
  };
  // The message is MID, 84 110, ten two-byte unknown parameters and 110 212: 25 bytes. After 84's
  // value, 22 bytes remain, so 110 is reached. One extra byte makes it 23, the walk stops after
  // 84, and 110 is never stored.
  std::vector<uint8_t> longMessage = Engine({84, 110});
  for (int k = 0; k < 10; ++k) longMessage.insert(longMessage.end(), {20, 0});
  longMessage.insert(longMessage.end(), {110, 212});
  std::vector<uint8_t> tooLong = longMessage;
  tooLong.push_back(0);

  const Walk walks[] = {
      {"22 bytes left after a parameter: the walk goes on", RawRecord(longMessage), {84, 110}},
      {"23 bytes left: the walk ends", RawRecord(tooLong), {84}},
      {"a count above 50 drops the message", RawRecord(Engine({84, 110}), 51), {}},
      {"a count of 255 drops the message", RawRecord(Engine({84, 110}), 255), {}},
      {"an empty record", RawRecord({}, 0), {}},
      {"parameter 192 ends the walk", RawRecord(Engine({84, 110, 192, 110, 212})), {84}},
      {"parameter 254 ends the walk", RawRecord(Engine({254, 84, 110})), {}},
      {"parameter 255 ends the walk", RawRecord(Engine({84, 110, 255, 110, 212})), {84}},
      {"a total with count 5 ends the walk", RawRecord(Engine({245, 5, 0x10, 0x27, 0, 0, 0, 84, 110})), {}},
      {"a total goes on to the next parameter", RawRecord(Engine({245, 4, 0x10, 0x27, 0, 0, 84, 110})), {245, 84}},
      {"a variable-length parameter longer than the message", RawRecord(Engine({200, 9, 1, 2, 84, 110})), {}},
      {"diagnostic codes end the walk", RawRecord(Engine({194, 3, 110, 0x43, 1, 84, 110})), {}},
  };
  for (const Walk& w : walks) {
    SCOPED_TRACE(w.what);
    Store().Reset();
    J1587Decoder fresh;
    fresh.DecodePacket(w.record.data());
    EXPECT_EQ(ValidNumbers(), w.stored);
  }
}

TEST_F(J1587DecoderTest, TotalsOnlyRiseAndStayBelowTheirLimits) {
  // Splits v into four little-endian bytes after the count 4; for example, 10000 becomes 0x10 0x27
  // 0 0.
  const auto total = [&](uint8_t pid, uint32_t v) {
    Decode(MakeRecord(Engine({pid, 4, static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8),
                              static_cast<uint8_t>(v >> 16), static_cast<uint8_t>(v >> 24)}),
                      Link::Serial));
  };
  // The store holds what the decoder took as the J1587 side's last total (none on the J1939 side).
  const auto last = [&](unsigned number) { return Store().LastTotal(number, J1939Parser::Bus::J1587); };
  // 10000 tenths give 1000 miles. The next 9999 (999.9 miles) is below the last distance, so the
  // value stays at 1000.
  total(245, 10000);
  EXPECT_FLOAT_EQ(Store().GetValue(245), 1000.0f);
  EXPECT_EQ(last(245), 1000.0f);
  EXPECT_EQ(Store().LastTotal(245, J1939Parser::Bus::J1939), std::nullopt);
  total(245, 9999);  // 999.9 miles
  EXPECT_FLOAT_EQ(Store().GetValue(245), 1000.0f);
  EXPECT_EQ(last(245), 1000.0f);
  // 244 and 245 share one last distance.
  total(244, 9000);
  EXPECT_FALSE(Store().IsValid(244));
  EXPECT_EQ(last(244), std::nullopt);
  total(244, 10001);
  EXPECT_FLOAT_EQ(Store().GetValue(244), 1000.1f);
  EXPECT_EQ(last(244), Store().GetValue(244));
  EXPECT_EQ(last(245), 1000.0f);
  // 20000000 tenths is exactly 2000000 miles; a reading equal to the limit is refused, like 50000
  // hours and 250000 gallons below. One step under each limit is kept: 49999.95 hours and
  // 249999.875 gallons.
  total(245, 20000000);  // 2000000 miles: at the limit
  EXPECT_FLOAT_EQ(Store().GetValue(245), 1000.0f);
  EXPECT_EQ(last(245), 1000.0f);

  total(247, 1000000);  // 50000 hours: at the limit
  EXPECT_FALSE(Store().IsValid(247));
  total(247, 999999);
  EXPECT_FLOAT_EQ(Store().GetValue(247), 49999.95f);
  EXPECT_EQ(last(247), Store().GetValue(247));
  total(250, 2000000);  // 250000 gallons: at the limit
  EXPECT_FALSE(Store().IsValid(250));
  total(250, 1999999);
  EXPECT_FLOAT_EQ(Store().GetValue(250), 249999.875f);
  EXPECT_EQ(last(250), Store().GetValue(250));

  // A replaced store does not reset the decoder's last values; the store forgets its own.
  Store().Reset();
  for (const unsigned number : {244u, 245u, 247u, 250u}) EXPECT_EQ(last(number), std::nullopt) << number;
  total(245, 10000);
  EXPECT_FALSE(Store().IsValid(245));
  EXPECT_EQ(last(245), std::nullopt);
  total(245, 100000);
  EXPECT_FLOAT_EQ(Store().GetValue(245), 10000.0f);
  EXPECT_EQ(last(245), 10000.0f);
}

// At 0 mpg there are no litres per 100 km: no value, the last figure kept; the next economy
// brings them back.
TEST_F(J1587DecoderTest, ZeroEconomyGivesNoLitresPer100Km) {
  Decode(MakeRecord(Engine({184, 0x00, 0x08}), Link::Text));
  ASSERT_TRUE(Store().HasValue(603));
  // 0x0000 stores economy 0 but leaves 603 without a value. Its figures stay at 29.401875 until
  // 0x1000 (16 mpg) gives 235.215 / 16.
  Decode(MakeRecord(Engine({184, 0x00, 0x00}), Link::Text));
  EXPECT_EQ(Store().ReadValue(184), 0.0f);
  EXPECT_FALSE(Store().HasValue(603));
  EXPECT_FLOAT_EQ(Store().GetValue(603), 29.401875f);
  EXPECT_FLOAT_EQ(Store().GetMetricValue(603), 29.401875f);
  Decode(MakeRecord(Engine({184, 0x00, 0x10}), Link::Text));
  EXPECT_FLOAT_EQ(Store().ReadValue(603).value_or(0.0f), 235.215f / 16.0f);
}

TEST_F(J1587DecoderTest, DiagnosticCodesReachTheFaultList) {
  // The time is read before decoding, to compare against the date stamped on the fault record. The
  // record counts its year as tm_year does (years since 1900) and its month from 1; the day is
  // only checked to be at least 1.
  const std::time_t before = std::time(nullptr);
  Decode(MakeRecord(Engine({194, 3, 110, 0x03, 1}), Link::Serial));
  ASSERT_EQ(Store().Faults().Count(), 1);
  EXPECT_EQ(g_bFaultActive, 1);
  const J1587FaultRecord f = Store().Faults().J1587At(0);
  EXPECT_EQ(f.pidOrSid, 110);
  EXPECT_EQ(f.code, 0x03);
  EXPECT_EQ(f.mid, 128);
  std::tm local{};
  localtime_r(&before, &local);
  EXPECT_EQ(f.month, local.tm_mon + 1);
  EXPECT_EQ(f.year, local.tm_year);
  EXPECT_GE(f.day, 1);
}

TEST_F(J1587DecoderTest, FaultCaptureRules) {
  // Each step decodes one text-form message, then checks the number of listed faults and the
  // active flag.
  struct Step {
    std::vector<uint8_t> message;  // MID first
    int count;                     // listed entries afterwards
    uint8_t active;                // g_bFaultActive afterwards
  };
  struct Scenario {
    const char* what;
    // Seeds g_bFaultActive so a step shows whether it set, cleared or left the flag: MID 130 and
    // 136 messages leave it, and an empty code list keeps 1.
    uint8_t activeBefore;
    std::vector<Step> steps;
    std::vector<uint8_t> listed;  // PID or SID byte of each entry at the end
  };
  // In these cases, a code byte with 0x40 set is an inactive code, 0x80 set means an
  // occurrence-count byte follows, and 0x10 set makes 20 a SID. An SID and a PID with the same
  // number still count as one listed code.
  const Scenario scenarios[] = {
      {"transmission codes change nothing", 0, {{{130, 194, 3, 110, 0x03, 1}, 0, 0}}, {}},
      {"brake codes leave the active flag", 1, {{{136, 194, 3, 110, 0x43, 1}, 0, 1}}, {}},
      {"an inactive code stores nothing", 1, {{Engine({194, 3, 110, 0x43, 1}), 0, 0}}, {}},
      {"no codes", 1, {{Engine({194, 0}), 0, 1}}, {}},
      {"two active codes, two entries", 0, {{Engine({194, 4, 110, 0x03, 100, 0x01}), 2, 1}}, {110, 100}},
      {"codes with their occurrence counts", 0, {{Engine({194, 6, 110, 0x83, 1, 100, 0x81, 7}), 2, 1}}, {110, 100}},
      {"a count is read past, never as a code", 0, {{Engine({194, 5, 110, 0x83, 0x45, 100, 0x01}), 2, 1}}, {110, 100}},
      {"the last code decides the flag", 0, {{Engine({194, 4, 110, 0x03, 100, 0x41}), 1, 0}}, {110}},
      {"a message whose first code is listed stores none of its codes",
       0,
       {{Engine({194, 3, 110, 0x03, 1}), 1, 1},
        {Engine({194, 4, 110, 0x04, 100, 0x01}), 1, 1},
        {Engine({194, 4, 110, 0x03, 100, 0x41}), 1, 0}},
       {110}},
      {"SID 20 and PID 20 are one code",
       0,
       {{Engine({194, 3, 20, 0x01, 1}), 1, 1}, {Engine({194, 3, 20, 0x11, 1}), 1, 1}},
       {20}},
      {"a code without its code byte is not read", 0, {{Engine({194, 3, 110, 0x03, 100}), 1, 1}}, {110}},
      {"a code without its announced count is not read", 0, {{Engine({194, 4, 110, 0x03, 100, 0x81}), 1, 1}}, {110}},
  };
  for (const Scenario& s : scenarios) {
    SCOPED_TRACE(s.what);
    Store().Reset();
    g_bFaultActive = s.activeBefore;
    for (const Step& step : s.steps) {
      Decode(MakeRecord(step.message, Link::Text));
      EXPECT_EQ(Store().Faults().Count(), step.count);
      EXPECT_EQ(g_bFaultActive, step.active);
    }
    std::vector<uint8_t> listed;
    // Collects each entry's PID or SID byte in list order, so the comparison checks order as well
    // as content.
    for (int i = 0; i < Store().Faults().Count(); ++i) listed.push_back(Store().Faults().J1587At(i).pidOrSid);
    EXPECT_EQ(listed, s.listed);
  }

  // After the list is cleared, a code listed before is stored again.
  Store().Reset();
  Decode(MakeRecord(Engine({194, 3, 110, 0x03, 1}), Link::Text));
  Store().Faults().Clear();
  Decode(MakeRecord(Engine({194, 3, 110, 0x03, 1}), Link::Text));
  EXPECT_EQ(Store().Faults().Count(), 1);
  EXPECT_EQ(g_bFaultActive, 1);
}

}  // namespace
