// When the value store has a value: a number never received has none; a received one has its value
// until its stale time has passed without another (the totals, requested every 5 s, stay longer);
// a total sent again unchanged stays a value; derived values have one only while their sources
// do, and the derived pass takes no samples from values that are gone; values that stand still (a
// recording that has ended) keep the age they had. All on a clock the test drives, so nothing
// sleeps.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <utility>
#include <vector>

#include "tests/vehicle/j1939/J1939Frames.h"
#include "vehicle/VehicleGlobals.h"
#include "vehicle/derived/VDerivedValues.h"
#include "vehicle/j1587/J1587Decoder.h"
#include "vehicle/j1939/J1939Parser.h"

namespace {

using j1939test::Frame;

class ValueFreshnessTest : public ::testing::Test {
protected:
  ValueFreshnessTest() {
    store.SetClock([this] { return now; });
  }
  ~ValueFreshnessTest() override {
    g_byCruiseState = 0;
    g_byPid85Text = kCruiseNoData;
  }

  void Set(uint16_t number, float english) { store.SetValue(number, 0, english, english); }
  void Pass() { derived.Update(store); }

  int64_t now = 1000;
  J1939Parser store;
  VDerivedValues derived;
};

TEST_F(ValueFreshnessTest, AValueLastsItsStaleTimeAfterItWasReceived) {
  struct Case {
    const char* what;
    unsigned number;
    int64_t stale;
    std::function<void(J1939Parser&)> receive;
  };
  const Case cases[] = {
      {"coolant from its J1939 group", 110, J1939Parser::kStaleMs,
       [](J1939Parser& s) { s.ParseFrame(65262, Frame().Byte(0, 140).data(), false); }},
      {"road speed as the J1587 decoder stores it", 84, J1939Parser::kStaleMs,
       [](J1939Parser& s) { s.SetValue(84, 0, 96.5f, 60.0f); }},
      {"the transmission mode", 13, J1939Parser::kStaleMs,
       [](J1939Parser& s) { s.ParseFrame(61445, Frame().Byte(5, 16).data(), false); }},
      {"the cruise state", 85, J1939Parser::kStaleMs,
       [](J1939Parser& s) { s.ParseFrame(65265, Frame().Byte(3, 0x05).data(), false); }},
      {"the odometer, a total", 245, J1939Parser::kTotalStaleMs,
       [](J1939Parser& s) { s.ParseFrame(65217, Frame().Put(0, 4, 1000000).data(), false); }},
      {"the fuel used, a total", 250, J1939Parser::kTotalStaleMs,
       [](J1939Parser& s) { s.ParseFrame(65257, Frame().Put(4, 4, 50000).data(), false); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    J1939Parser fresh;
    int64_t clock = 5000;
    fresh.SetClock([&] { return clock; });
    EXPECT_FALSE(fresh.HasValue(c.number)) << "never received";
    EXPECT_EQ(fresh.ReadValue(c.number), std::nullopt);
    c.receive(fresh);
    ASSERT_TRUE(fresh.HasValue(c.number));
    EXPECT_EQ(fresh.ReadValue(c.number), fresh.GetValue(c.number));
    EXPECT_EQ(fresh.ReadMetricValue(c.number), fresh.GetMetricValue(c.number));
    clock += c.stale;
    EXPECT_TRUE(fresh.HasValue(c.number)) << "at its stale time";
    clock += 1;
    EXPECT_FALSE(fresh.HasValue(c.number)) << "past its stale time";
    EXPECT_EQ(fresh.ReadMetricValue(c.number), std::nullopt);
    EXPECT_TRUE(!fresh.GetPresenter(c.number) || fresh.IsValid(c.number)) << "it was received once";
    c.receive(fresh);
    EXPECT_TRUE(fresh.HasValue(c.number)) << "received again";
    fresh.Reset();
    EXPECT_FALSE(fresh.HasValue(c.number)) << "after a reset";
  }
  // A value broadcast every second stays a value when four in a row are lost.
  EXPECT_GT(J1939Parser::kStaleMs, 4 * 1000);
  // A total requested every 5 s stays one when three replies in a row are lost.
  EXPECT_GT(J1939Parser::kTotalStaleMs, 3 * 5000);
}

TEST_F(ValueFreshnessTest, ATotalSentAgainUnchangedStaysAValue) {
  // A parked truck: the odometer and the J1587 fuel total repeat the same reading every second.
  g_pJ1939Parser = &store;
  J1587Decoder j1587;
  const uint8_t fuel[J1587Decoder::kRecordSize] = {128, 250, 4, 0x40, 0x42, 0x0F, 0x00};
  uint8_t record[J1587Decoder::kRecordSize] = {};
  std::copy(fuel, fuel + 7, record);
  record[J1587Decoder::kMaxMessageBytes] = 7;
  for (int second = 0; second < 60; ++second) {
    store.ParseFrame(65217, Frame().Put(0, 4, 1000000).data(), false);
    j1587.DecodePacket(record);
    now += 1000;
    ASSERT_TRUE(store.HasValue(245)) << second;
    ASSERT_TRUE(store.HasValue(250)) << second;
  }
  // A lower reading is not taken, nor does it keep the total: it is not the same meter's.
  for (int second = 0; second < 25; ++second) {
    store.ParseFrame(65217, Frame().Put(0, 4, 900000).data(), false);
    now += 1000;
  }
  EXPECT_FALSE(store.HasValue(245));
  EXPECT_FLOAT_EQ(store.GetValue(245), 1000000 * 0.003106856f);
  g_pJ1939Parser = nullptr;
}

TEST_F(ValueFreshnessTest, DerivedValuesHaveAValueOnlyWhileTheirSourcesDo) {
  // Passes with nothing received store the derived numbers, yet none of them is a value.
  for (int i = 0; i < 5; ++i) {
    Pass();
    now += 100;
  }
  const unsigned derivedNumbers[] = {9, 10, 11, 12, 502, 503, 504, 505, 506, 507, 508, 509, 510, 601, 602};
  for (const unsigned n : derivedNumbers) EXPECT_FALSE(store.HasValue(n)) << n;

  // Every source received (the totals too, which fill the economy windows): every derived number
  // is a value.
  const auto receiveAll = [&] {
    for (const uint16_t n : {84, 184, 183, 190, 92, 110, 177, 175, 105}) Set(n, n == 92 ? 60.0f : 50.0f);
    Set(250, 1000.0f);
    Set(245, 8000.0f);
  };
  receiveAll();
  Pass();
  for (const unsigned n : derivedNumbers) EXPECT_TRUE(store.HasValue(n)) << n;

  // Each source that goes: the numbers computed from it go with it.
  struct Case {
    const char* what;
    std::vector<uint16_t> kept;  // sources received again
    std::vector<unsigned> gone;
    std::vector<unsigned> still;
  };
  const Case cases[] = {
      {"road speed", {184, 183, 190, 92, 110, 177, 175, 105}, {9, 10, 11, 12, 502, 508, 601, 602}, {503, 507, 509}},
      {"economy and fuel rate", {84, 190, 92, 110, 177, 175, 105}, {9, 502, 601, 602}, {10, 508, 509, 510}},
      {"economy alone: the fuel rate serves", {84, 183, 190, 92, 110, 177, 175, 105}, {}, {9, 502, 601, 602}},
      {"engine speed", {84, 184, 92, 110, 177, 175, 105}, {507, 509, 510}, {9, 503, 508}},
      {"engine load", {84, 184, 190, 110, 177, 175, 105}, {509, 510}, {507}},
      {"coolant", {84, 184, 190, 92, 177, 175, 105}, {503}, {504, 505, 506}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    receiveAll();
    Pass();
    now += J1939Parser::kStaleMs + 1;
    for (const uint16_t n : c.kept) Set(n, n == 92 ? 60.0f : 50.0f);
    Pass();
    for (const unsigned n : c.gone) EXPECT_FALSE(store.HasValue(n)) << n;
    for (const unsigned n : c.still) EXPECT_TRUE(store.HasValue(n)) << n;
  }
}

// A source the controller reports in error takes with it, at once, the derived numbers computed
// from it, as one that went stale does; the figures stored stay.
TEST_F(ValueFreshnessTest, DerivedValuesGoAtOnceWithASourceInError) {
  const auto receiveAll = [&] {
    for (const uint16_t n : {84, 184, 183, 190, 92, 110, 177, 175, 105}) Set(n, n == 92 ? 60.0f : 50.0f);
    Set(250, 1000.0f);
    Set(245, 8000.0f);
  };
  struct Case {
    const char* what;
    uint32_t pgn;
    Frame frame;
    std::vector<unsigned> gone;  // the sources in error first
    std::vector<unsigned> still;
  };
  const Case cases[] = {
      {"road speed", 65265, Frame().Put(1, 2, 0xFE00), {84, 9, 10, 11, 12, 502, 508, 601, 602}, {503, 507, 509}},
      {"engine speed", 61444, Frame().Put(3, 2, 0xFE00), {190, 507, 509, 510}, {9, 503, 508}},
      {"engine load", 61444, Frame().Byte(2, 254), {92, 509, 510}, {190, 507}},
      {"coolant", 65262, Frame().Byte(0, 254), {110, 503}, {504, 505}},
      {"economy and fuel rate",
       65266,
       Frame().Put(0, 2, 0xFE00).Put(2, 2, 0xFEFF),
       {183, 184, 9, 502, 601, 602},
       {84, 10, 508}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    receiveAll();
    Pass();
    for (const unsigned n : c.gone) ASSERT_TRUE(store.HasValue(n)) << n;
    store.ParseFrame(c.pgn, c.frame.data(), false);
    for (const unsigned n : c.gone) EXPECT_FALSE(store.HasValue(n)) << n << ", at once";
    for (const unsigned n : c.still) EXPECT_TRUE(store.HasValue(n)) << n;
    Pass();
    for (const unsigned n : c.gone) EXPECT_FALSE(store.HasValue(n)) << n << ", after a pass";
    for (const unsigned n : c.still) EXPECT_TRUE(store.HasValue(n)) << n;
    now += 100;
  }
}

TEST_F(ValueFreshnessTest, TheDerivedPassTakesNoSamplesFromValuesThatAreGone) {
  derived.SetRollingBufferSize(10);
  // The totals fill the windows; 50 mph at 5 mpg then replaces the fill.
  Set(250, 1000.0f);
  Set(245, 8000.0f);
  for (int i = 0; i < 20; ++i) {
    Set(84, 50.0f);
    Set(184, 5.0f);
    Pass();
    now += 100;
  }
  ASSERT_FLOAT_EQ(store.GetValue(9), 5.0f);

  // The link goes while the last values read 60 mph at 2 mpg: the passes go on, the windows and
  // the peaks take nothing.
  Set(84, 60.0f);
  Set(184, 2.0f);
  now += J1939Parser::kStaleMs + 1;
  for (int i = 0; i < 100; ++i) {
    Pass();
    now += 100;
  }
  EXPECT_FLOAT_EQ(store.GetValue(9), 5.0f);
  EXPECT_FLOAT_EQ(store.GetValue(508), 50.0f);

  // It comes back at 30 mph after the truck slowed unseen: no acceleration is made of the gap.
  for (int i = 0; i < 3; ++i) {
    Set(84, 30.0f);
    Set(184, 5.0f);
    Pass();
    now += 100;
    EXPECT_EQ(store.GetValue(10), 0.0f) << i;
    EXPECT_EQ(store.GetValue(11), 0.0f) << i;
  }
  Set(84, 32.0f);
  Pass();
  EXPECT_FLOAT_EQ(store.GetValue(10), 2.0f);
  EXPECT_FLOAT_EQ(store.GetValue(12), 2.0f);
}

// Each half of the gears (the selected range, the attained gear) is a value while the
// transmission reports that half, from either bus: one that stops going leaves the other showing.
TEST_F(ValueFreshnessTest, EachHalfOfTheGearsHasItsOwnAge) {
  using Gear = J1939Parser::Gear;
  const auto halves = [&] { return std::pair(store.HasGear(Gear::Selected), store.HasGear(Gear::Attained)); };
  g_pJ1939Parser = &store;
  J1587Decoder j1587;
  const auto sendJ1587 = [&](uint8_t pid, uint8_t first, uint8_t second) {
    uint8_t record[J1587Decoder::kRecordSize] = {130, pid, first, second};
    record[J1587Decoder::kMaxMessageBytes] = 4;
    j1587.DecodePacket(record);
  };
  struct Case {
    const char* what;
    std::function<void()> report;  // one half only
    std::pair<bool, bool> after;   // selected, attained: once the first report is stale
  };
  const Case cases[] = {
      {"J1939 attained gear alone",
       [&] { store.ParseFrame(61445, Frame().Byte(3, 130).data(), false); },
       {false, true}},
      {"J1939 selected range alone",
       [&] { store.ParseFrame(61445, Frame().Byte(4, 'N').data(), false); },
       {true, false}},
      {"J1587 attained gear (163)", [&] { sendJ1587(163, '5', '5'); }, {false, true}},
      {"J1587 selected range (162)", [&] { sendJ1587(162, 'D', 16); }, {true, false}},
  };
  EXPECT_EQ(halves(), std::pair(false, false)) << "never reported";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    store.Reset();
    store.ParseFrame(61445, Frame().Byte(3, 128).Byte(4, 'D').data(), false);
    EXPECT_EQ(halves(), std::pair(true, true));
    now += 3000;
    c.report();
    now += 3000;
    EXPECT_EQ(halves(), c.after);
    now += J1939Parser::kStaleMs;
    EXPECT_EQ(halves(), std::pair(false, false));
  }
  g_pJ1939Parser = nullptr;
}

// A half the transmission reports as an error (254) has no value at once, the other half keeps
// its own; the next good report brings it back. Not-available and the undefined codes change
// nothing.
TEST_F(ValueFreshnessTest, AGearReportedAsAnErrorIsGoneAtOnce) {
  using Gear = J1939Parser::Gear;
  const auto halves = [&] { return std::pair(store.HasGear(Gear::Selected), store.HasGear(Gear::Attained)); };
  struct Case {
    uint8_t attained, selected;
    std::pair<bool, bool> expected;
  };
  const Case cases[] = {
      {254, 'D', {true, false}}, {130, 254, {false, true}}, {254, 254, {false, false}},
      {255, 255, {true, true}},  {252, 250, {true, true}},  {161, 251, {true, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "attained " << int(c.attained) << ", selected " << int(c.selected));
    store.Reset();
    store.ParseFrame(61445, Frame().Byte(3, 128).Byte(4, 'D').data(), false);
    store.ParseFrame(61445, Frame().Byte(3, c.attained).Byte(4, c.selected).data(), false);
    EXPECT_EQ(halves(), c.expected);
    store.ParseFrame(61445, Frame().Byte(3, 128).Byte(4, 'D').data(), false);
    EXPECT_EQ(halves(), std::pair(true, true)) << "a good report again";
  }
}

TEST_F(ValueFreshnessTest, ValuesThatStandStillKeepTheAgeTheyHad) {
  Set(110, 80.0f);  // received long before the stand-still: gone by then
  now += J1939Parser::kStaleMs + 1;
  Set(84, 50.0f);
  store.ParseFrame(61445, Frame().Byte(3, 128).Byte(4, 'D').data(), false);
  now += 1000;
  store.StandStill(true);
  now += 1000;
  store.StandStill(true);  // still: the time it began stays
  now += 10 * J1939Parser::kTotalStaleMs;
  EXPECT_TRUE(store.HasValue(84));
  EXPECT_TRUE(store.HasGear(J1939Parser::Gear::Selected));
  EXPECT_TRUE(store.HasGear(J1939Parser::Gear::Attained));
  EXPECT_FALSE(store.HasValue(110));

  // Aging again: from the clock as it is now.
  store.StandStill(false);
  EXPECT_FALSE(store.HasValue(84));
  EXPECT_FALSE(store.HasGear(J1939Parser::Gear::Selected));
  EXPECT_FALSE(store.HasGear(J1939Parser::Gear::Attained));

  store.StandStill(true);
  Set(84, 50.0f);
  store.Reset();  // the reset ages again
  Set(84, 50.0f);
  now += J1939Parser::kStaleMs + 1;
  EXPECT_FALSE(store.HasValue(84));
}

}  // namespace
