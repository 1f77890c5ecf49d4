// The parameter groups with rules of their own: lifetime totals, the transmission's gear, range
// and mode, the retarder, trouble codes, cruise control, and when horsepower and torque follow.

#include <cmath>
#include <gtest/gtest.h>
#include <optional>
#include <set>
#include <string>

#include "tests/vehicle/j1939/J1939Frames.h"
#include "vehicle/VehicleGlobals.h"
#include "vehicle/catalog/SharedEngineCurve.h"
#include "vehicle/j1939/J1939Parser.h"

namespace {

using j1939test::Frame;
using j1939test::Snapshot;

class J1939FrameParsing : public ::testing::Test {
protected:
  void SetUp() override {
    g_engineCurve.Set(EngineCurve{});
    g_byPid85Text = kCruiseNoData;
  }
  void TearDown() override {
    g_engineCurve.Set(EngineCurve{});
    g_byPid85Text = kCruiseNoData;
  }
  void Send(uint32_t pgn, const Frame& frame, bool fromSource3or22 = false) {
    store.ParseFrame(pgn, frame.data(), fromSource3or22);
  }
  J1939Parser store;
};

// A lifetime total: its group, where its 32 bits are, its number, the factor and limit of the
// plausibility test and the scales of its values.
struct Total {
  uint32_t pgn;
  unsigned start;
  uint16_t number;
  float factor;
  float limit;
  double englishScale, metricScale;
};
const Total kTotals[] = {
    {65217, 0, 245, 0.0031075f, 2000000.0f, 0.003106856, 0.005},
    {65253, 0, 247, 0.05f, 50000.0f, 0.05, 0.05},
    {65257, 4, 250, 0.13208602f, 250000.0f, 0.132086, 0.5},
};

// The reading compared with the limit, in single precision.
float Reading(const Total& t, uint32_t raw) { return static_cast<float>(raw) * t.factor; }

// The smallest raw value whose reading is at or above the limit.
uint32_t FirstAtLimit(const Total& t) {
  auto raw = static_cast<uint32_t>(static_cast<double>(t.limit) / t.factor) - 2000;
  while (Reading(t, raw) < t.limit) ++raw;
  return raw;
}

TEST_F(J1939FrameParsing, TotalsOnlyRiseAndStayBelowTheirLimits) {
  for (const Total& t : kTotals) {
    SCOPED_TRACE(t.number);
    const uint32_t atLimit = FirstAtLimit(t);
    uint32_t justUnder = atLimit - 1;
    while (Reading(t, justUnder) >= t.limit) --justUnder;

    // The values and flags of every number, whether the last report withdrew them aside.
    const auto values = [&] {
      Snapshot s = Snapshot::Of(store);
      for (auto& [n, reading] : s.numbers) reading.withdrawn = false;
      return s;
    };
    // Offers a raw value; returns whether the total took it.
    const auto offer = [&](uint32_t raw) {
      const Snapshot before = values();
      Send(t.pgn, Frame().Put(t.start, 4, raw));
      std::set<uint16_t> changed = Snapshot::ChangedNumbers(before, values());
      changed.erase(509);  // horsepower and torque follow every frame of these groups
      changed.erase(510);
      EXPECT_TRUE(changed.empty() || changed == std::set<uint16_t>{t.number}) << "raw " << raw;
      return !changed.empty();
    };
    // The total held, and held as the J1939 side's last (none on the J1587 side).
    const auto expectHolds = [&](uint32_t raw) {
      EXPECT_NEAR(store.GetValue(t.number), t.englishScale * raw, 1e-6 * t.englishScale * raw) << "raw " << raw;
      EXPECT_NEAR(store.GetMetricValue(t.number), t.metricScale * raw, 1e-6 * t.metricScale * raw) << "raw " << raw;
      EXPECT_EQ(store.LastTotal(t.number, J1939Parser::Bus::J1939), store.GetValue(t.number)) << "raw " << raw;
      EXPECT_EQ(store.LastTotal(t.number, J1939Parser::Bus::J1587), std::nullopt);
    };

    uint32_t resets = store.ResetCount();
    store.Reset();
    EXPECT_NE(store.ResetCount(), resets);
    EXPECT_FALSE(offer(0));
    EXPECT_FALSE(store.IsValid(t.number));
    EXPECT_FALSE(offer(atLimit));
    EXPECT_FALSE(offer(0xFFFFFFFF));  // not available
    EXPECT_FALSE(offer(0xFE000000));  // error: no total
    EXPECT_FALSE(store.HasValue(t.number));
    EXPECT_FALSE(offer(0xFB000000));  // reserved
    EXPECT_FALSE(store.IsValid(t.number));
    EXPECT_EQ(store.LastTotal(t.number, J1939Parser::Bus::J1939), std::nullopt);
    // The first reading of a store is taken whenever it is above 0 and below the limit.
    EXPECT_TRUE(offer(1000));
    EXPECT_TRUE(store.IsValid(t.number));
    expectHolds(1000);
    EXPECT_FALSE(offer(999));
    EXPECT_FALSE(offer(1000));
    // An error takes the total away at once; its figure and the last accepted reading stay, so
    // the meters that follow it neither move nor start again. A lower reading does not bring it
    // back; the same one again does.
    ASSERT_TRUE(store.HasValue(t.number));
    EXPECT_FALSE(offer(0xFE000000));
    EXPECT_FALSE(store.HasValue(t.number));
    EXPECT_TRUE(store.IsValid(t.number));
    expectHolds(1000);
    EXPECT_FALSE(offer(999));
    EXPECT_FALSE(store.HasValue(t.number));
    EXPECT_FALSE(offer(1000));
    EXPECT_TRUE(store.HasValue(t.number));
    EXPECT_FALSE(offer(0));
    expectHolds(1000);
    EXPECT_TRUE(offer(1001));
    EXPECT_FALSE(offer(atLimit));
    expectHolds(1001);
    EXPECT_TRUE(offer(justUnder));
    expectHolds(justUnder);
    EXPECT_FALSE(offer(atLimit));
    EXPECT_FALSE(offer(1002));

    // A reset forgets the last accepted total: a low reading is taken again.
    resets = store.ResetCount();
    store.Reset();
    EXPECT_NE(store.ResetCount(), resets);
    EXPECT_EQ(store.LastTotal(t.number, J1939Parser::Bus::J1939), std::nullopt);
    EXPECT_TRUE(offer(5));
    expectHolds(5);
  }
}

TEST_F(J1939FrameParsing, EngineHoursOfExactly50000AreRefused) {
  Send(65253, Frame().Put(0, 4, 1000000));
  EXPECT_FALSE(store.IsValid(247));
  Send(65253, Frame().Put(0, 4, 999999));
  EXPECT_FLOAT_EQ(store.GetValue(247), 49999.95f);
}

TEST_F(J1939FrameParsing, TheTotalsAreIndependent) {
  Send(65217, Frame().Put(0, 4, 100000));
  Send(65253, Frame().Put(0, 4, 50));
  Send(65257, Frame().Put(4, 4, 60));
  EXPECT_TRUE(store.IsValid(245));
  EXPECT_FLOAT_EQ(store.GetValue(247), 2.5f);
  EXPECT_FLOAT_EQ(store.GetMetricValue(250), 30.0f);
}

TEST_F(J1939FrameParsing, IdleTotalsTakeAnyValue) {
  Send(65244, Frame().Put(0, 4, 0x7FFFFFFF).Put(4, 4, 200000));
  EXPECT_FLOAT_EQ(store.GetMetricValue(236), 0.5f * 0x7FFFFFFF);
  EXPECT_FLOAT_EQ(store.GetValue(235), 10000.0f);
  // Lower readings are taken too; each half alone.
  Send(65244, Frame().Put(0, 4, 10));
  EXPECT_FLOAT_EQ(store.GetMetricValue(236), 5.0f);
  EXPECT_FLOAT_EQ(store.GetValue(235), 10000.0f);
  Send(65244, Frame().Put(4, 4, 0));
  EXPECT_FLOAT_EQ(store.GetValue(235), 0.0f);
  EXPECT_FLOAT_EQ(store.GetMetricValue(236), 5.0f);
}

TEST_F(J1939FrameParsing, AttainedGearByTheGearTable) {
  const std::string digits = "123456789", letters = "abcdefghijklmnopqrstuvwxyz";
  for (unsigned v = 0; v <= 255; ++v) {
    char expected = '#';  // unchanged
    if (v <= 124)
      expected = 'R';
    else if (v == 125)
      expected = 'N';
    else if (v <= 134)
      expected = digits.at(v - 126);
    else if (v <= 160)
      expected = letters.at(v - 135);
    else if (v == 251)
      expected = 'P';
    g_chAttainedGear = '#';
    g_chSelectedGear = '#';
    Send(61445, Frame().Byte(3, static_cast<uint8_t>(v)));
    EXPECT_EQ(g_chAttainedGear, expected) << v;
    EXPECT_EQ(g_chSelectedGear, '#') << v;
  }
}

TEST_F(J1939FrameParsing, SelectedRangeIsTheCharacterBelow250) {
  for (unsigned v = 0; v <= 255; ++v) {
    g_chSelectedGear = '#';
    g_chAttainedGear = '#';
    Send(61445, Frame().Byte(4, static_cast<uint8_t>(v)));
    EXPECT_EQ(g_chSelectedGear, v < 250 ? static_cast<char>(v) : '#') << v;
    EXPECT_EQ(g_chAttainedGear, '#') << v;
  }
  g_chSelectedGear = '?';
  g_chAttainedGear = '?';
}

TEST_F(J1939FrameParsing, TransmissionModeFromItsByte) {
  for (unsigned v = 0; v <= 255; ++v) {
    store.Reset();
    Send(61445, Frame().Byte(5, static_cast<uint8_t>(v)));
    const float expected = (v == 5 || v == 26 || v == 31) ? 2.0f : (v == 16 || v == 21 || v == 32) ? 1.0f : 0.0f;
    EXPECT_EQ(store.IsValid(13), expected != 0.0f) << v;
    EXPECT_EQ(store.GetValue(13), expected) << v;
    EXPECT_EQ(store.GetMetricValue(13), expected) << v;
  }
  Send(61445, Frame().Byte(5, 21));
  Send(61445, Frame().Byte(5, 6));
  EXPECT_EQ(store.GetValue(13), 1.0f);
  EXPECT_TRUE(store.HasValue(13));
  // An error takes the mode away until the next mode comes.
  Send(61445, Frame().Byte(5, 254));
  EXPECT_FALSE(store.HasValue(13));
  Send(61445, Frame().Byte(5, 6));
  EXPECT_FALSE(store.HasValue(13));
  Send(61445, Frame().Byte(5, 31));
  EXPECT_EQ(store.ReadValue(13), 2.0f);
}

TEST_F(J1939FrameParsing, RetarderTorqueFoldsOntoItsMagnitude) {
  constexpr float kUnchanged = -1.0f, kNoValue = -2.0f;
  struct Case {
    uint8_t byte;
    float expected;
  };
  const Case cases[] = {{0, 125},   {100, 25},         {124, 1},          {125, 0},        {126, 1},         {150, 25},
                        {250, 125}, {251, kUnchanged}, {253, kUnchanged}, {254, kNoValue}, {255, kUnchanged}};
  for (const Case& c : cases) {
    store.Reset();
    Send(61440, Frame().Byte(1, 200));
    ASSERT_EQ(store.GetValue(520), 75.0f);
    Send(61440, Frame().Byte(1, c.byte));
    // An error leaves the figure and takes the value away.
    const float expected = c.expected < 0 ? 75.0f : c.expected;
    EXPECT_EQ(store.GetValue(520), expected) << int(c.byte);
    EXPECT_EQ(store.GetMetricValue(520), expected) << int(c.byte);
    EXPECT_EQ(store.HasValue(520), c.expected != kNoValue) << int(c.byte);
  }
}

TEST_F(J1939FrameParsing, TroubleCodesFromSourceAddresses3And22AreNotRecorded) {
  // Lamp bytes, then SPN 110 FMI 0.
  const Frame dm1 = Frame().Byte(0, 0x04).Byte(1, 0x00).Byte(2, 0x6E).Byte(3, 0x00).Byte(4, 0x00).Byte(5, 0x01);
  const Snapshot before = Snapshot::Of(store);
  Send(65226, dm1, true);
  const Snapshot after = Snapshot::Of(store);
  EXPECT_TRUE(after.SameStateBesideNumbers(before));
  EXPECT_EQ(after.faults, 0);
  EXPECT_EQ(after.faultActive, 0);

  Send(65226, dm1, false);
  EXPECT_EQ(store.Faults().Count(), 1);
  EXPECT_EQ(g_bFaultActive, 1);
  EXPECT_EQ(store.Faults().J1939At(0).spn, 110u);
  // Nor does a report without a fault from those sources clear the active flag.
  Send(65226, Frame().Byte(0, 0).Byte(1, 0).Put(2, 4, 0), true);
  EXPECT_EQ(g_bFaultActive, 1);
  EXPECT_EQ(store.Faults().Count(), 1);
}

// Byte 3 of cruise control / vehicle speed: bits 0-1 say whether cruise control is active, bits
// 2-3 whether its switch is on. State bit 1 follows the first, bit 0 the second.
TEST_F(J1939FrameParsing, EveryCruiseCombination) {
  struct Case {
    unsigned active, enable;
    uint8_t startState, startText;
    uint8_t state, text;
  };
  const uint8_t N = kCruiseNoData, Off = kCruiseOff, On = kCruiseOn, Set = kCruiseSet;
  const Case cases[] = {
      {0, 0, 0, N, 0, Off},   {0, 1, 0, N, 1, On},    {0, 2, 0, N, 0, Off},   {0, 3, 0, N, 0, Off},
      {1, 0, 0, N, 2, On},    {1, 1, 0, N, 3, Set},   {1, 2, 0, N, 2, On},    {1, 3, 0, N, 2, On},
      {2, 0, 0, N, 0, Off},   {2, 1, 0, N, 1, On},    {2, 2, 0, N, 0, Off},   {2, 3, 0, N, 0, Off},
      {3, 0, 0, N, 0, Off},   {3, 1, 0, N, 1, On},    {3, 2, 0, N, 0, Off},   {3, 3, 0, N, 0, N},
      {0, 0, 3, Set, 0, Off}, {0, 1, 3, Set, 1, On},  {0, 2, 3, Set, 0, Off}, {0, 3, 3, Set, 1, Off},
      {1, 0, 3, Set, 2, On},  {1, 1, 3, Set, 3, Set}, {1, 2, 3, Set, 2, On},  {1, 3, 3, Set, 3, On},
      {2, 0, 3, Set, 0, Off}, {2, 1, 3, Set, 1, On},  {2, 2, 3, Set, 0, Off}, {2, 3, 3, Set, 1, Off},
      {3, 0, 3, Set, 2, On},  {3, 1, 3, Set, 3, Set}, {3, 2, 3, Set, 2, On},  {3, 3, 3, Set, 3, Set},
      {3, 0, 1, On, 0, Off},  {3, 1, 2, Off, 3, Set}, {0, 3, 2, On, 0, Off},  {1, 3, 1, Off, 3, On},
  };
  for (const Case& c : cases) {
    for (const unsigned high : {0x00u, 0xF0u, 0x50u}) {
      SCOPED_TRACE(testing::Message() << "active " << c.active << " enable " << c.enable << " from state "
                                      << int(c.startState) << " high bits 0x" << std::hex << high);
      g_byCruiseState = c.startState;
      g_byPid85Text = c.startText;
      Send(65265, Frame().Byte(3, static_cast<uint8_t>(high | c.enable << 2 | c.active)));
      EXPECT_EQ(g_byCruiseState, c.state);
      EXPECT_EQ(g_byPid85Text, c.text);
      EXPECT_EQ(store.GetValue(85), c.state);
      // Either field in error (2) leaves the cruise status without a value; two fields not
      // available (3) leave it as it was.
      if (c.active == 2 || c.enable == 2) {
        EXPECT_FALSE(store.HasValue(85));
      } else if (c.active != 3 || c.enable != 3) {
        EXPECT_TRUE(store.HasValue(85));
      }
    }
  }
}

TEST_F(J1939FrameParsing, CruiseFrameAlsoCarriesRoadAndSetSpeed) {
  Send(65265, Frame().Put(1, 2, 0x1900).Byte(3, 0x05).Byte(5, 90));
  EXPECT_FLOAT_EQ(store.GetMetricValue(84), 25.0f);
  EXPECT_FLOAT_EQ(store.GetMetricValue(86), 90.0f);
  EXPECT_FLOAT_EQ(store.GetValue(86), 55.935f);
  EXPECT_EQ(g_byCruiseState, 3);
  EXPECT_EQ(g_byPid85Text, kCruiseSet);
}

// Total vehicle distance (bytes 4-7 of 65248, 0.125 km per bit) feeds the same odometer as the
// high-resolution odometer group (5 m per bit), under the same plausibility test.
TEST_F(J1939FrameParsing, VehicleDistanceFeedsTheOdometer) {
  Send(65248, Frame().Put(0, 4, 123).Put(4, 4, 4096));
  EXPECT_TRUE(store.IsValid(245));
  EXPECT_FLOAT_EQ(store.GetMetricValue(245), 512.0f);
  EXPECT_NEAR(store.GetValue(245), 512 / 1.609344, 1e-3);
  // The trip distance in bytes 0-3 is not the odometer.
  Send(65248, Frame().Put(0, 4, 999999));
  EXPECT_FLOAT_EQ(store.GetMetricValue(245), 512.0f);
  for (const uint32_t v : {0xFFFFFFFFu, 0xFEFFFFFFu, 0xFB000000u, 4095u, 4096u, 0u}) {
    Send(65248, Frame().Put(4, 4, v));
    EXPECT_FLOAT_EQ(store.GetMetricValue(245), 512.0f) << v;
  }
  Send(65248, Frame().Put(4, 4, 4097));
  EXPECT_FLOAT_EQ(store.GetMetricValue(245), 512.125f);

  // The limit is the odometer group's: 643600000 steps of 5 m are below it, 643605000 are not.
  store.Reset();
  Send(65248, Frame().Put(4, 4, 643605000 / 25));
  EXPECT_FALSE(store.IsValid(245));
  Send(65248, Frame().Put(4, 4, 643600000 / 25));
  EXPECT_NEAR(store.GetMetricValue(245), 3218000.0, 1.0);
}

TEST_F(J1939FrameParsing, BothOdometerGroupsShareTheLastAcceptedReading) {
  // 800000 km, then each group 10 km below and 10 km above what the other reported.
  const uint32_t fine = 800000 * 200, coarse = 800000 * 8;
  struct Step {
    uint32_t pgn;
    uint32_t value;
    double km;  // the odometer afterwards
  };
  const Step fineFirst[] = {{65217, fine, 800000},
                            {65248, coarse - 80, 800000},
                            {65248, coarse + 80, 800010},
                            {65217, fine + 1000, 800010},
                            {65217, fine + 4000, 800020}};
  const Step coarseFirst[] = {{65248, coarse, 800000},
                              {65217, fine - 2000, 800000},
                              {65217, fine + 2000, 800010},
                              {65248, coarse + 40, 800010},
                              {65248, coarse + 160, 800020}};
  for (const auto* steps : {fineFirst, coarseFirst}) {
    store.Reset();
    for (int i = 0; i < 5; ++i) {
      const Step& s = steps[i];
      Send(s.pgn, Frame().Put(s.pgn == 65217 ? 0 : 4, 4, s.value));
      EXPECT_NEAR(store.GetMetricValue(245), s.km, 0.1) << "PGN " << s.pgn << " value " << s.value;
      EXPECT_NEAR(store.GetValue(245), s.km / 1.609344, 0.1) << "PGN " << s.pgn << " value " << s.value;
      EXPECT_EQ(store.LastTotal(245, J1939Parser::Bus::J1939), store.GetValue(245));
    }
  }
}

// A curve whose speeds are 600, 800, ... 2800 rpm.
EngineCurve TestCurve() {
  EngineCurve curve;
  for (int i = 0; i < EngineCurve::kPoints; ++i) {
    curve.speed[i] = static_cast<uint16_t>(600 + 200 * i);
    curve.torque[i] = static_cast<uint16_t>(1000 + 50 * i);
    curve.power[i] = static_cast<uint16_t>(100 + 40 * i);
  }
  return curve;
}

TEST_F(J1939FrameParsing, HorsepowerAndTorqueFollowHigherGroupsListedOrNot) {
  g_engineCurve.Set(TestCurve());
  // Full torque at 1400 rpm (the fifth point of the curve).
  Send(61444, Frame().Byte(2, 225).Put(3, 2, 1400 * 8));
  EXPECT_FALSE(store.IsValid(509));
  EXPECT_FALSE(store.IsValid(510));

  // An unlisted group changes nothing but horsepower and torque.
  const Snapshot before = Snapshot::Of(store);
  Send(65250, Frame().Put(0, 4, 0).Put(4, 4, 0));
  EXPECT_EQ(Snapshot::ChangedNumbers(before, Snapshot::Of(store)), (std::set<uint16_t>{509, 510}));
  EXPECT_FLOAT_EQ(store.GetValue(509), 260.0f);
  EXPECT_FLOAT_EQ(store.GetValue(510), 1200.0f);

  // 1800 rpm: the groups up to 61445 but 61442 leave the old figures.
  Send(61444, Frame().Byte(2, 225).Put(3, 2, 1800 * 8));
  for (const uint32_t pgn : {61440u, 61443u, 61444u, 61445u}) {
    Send(pgn, Frame());
    EXPECT_FLOAT_EQ(store.GetValue(509), 260.0f) << pgn;
  }
  Send(61442, Frame());
  EXPECT_FLOAT_EQ(store.GetValue(509), 340.0f);
  EXPECT_FLOAT_EQ(store.GetValue(510), 1300.0f);

  Send(61444, Frame().Byte(2, 225).Put(3, 2, 1400 * 8));
  Send(65262, Frame());
  EXPECT_FLOAT_EQ(store.GetValue(509), 260.0f);
}

TEST_F(J1939FrameParsing, UnlistedGroupsChangeNoDecodedValue) {
  Frame zeros;
  zeros.bytes.fill(0);
  for (const uint32_t pgn : {0u, 1u, 59904u, 61441u, 61446u, 64946u, 65216u, 65250u, 65260u, 65275u, 65277u, 65279u,
                             0x1FEF2u, 0xFFFFFFFFu}) {
    const Snapshot before = Snapshot::Of(store);
    Send(pgn, zeros);
    const std::set<uint16_t> changed = Snapshot::ChangedNumbers(before, Snapshot::Of(store));
    EXPECT_TRUE(changed.empty() || changed == (std::set<uint16_t>{509, 510})) << pgn;
    EXPECT_TRUE(Snapshot::Of(store).SameStateBesideNumbers(before)) << pgn;
  }
}

}  // namespace
