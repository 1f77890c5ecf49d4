// The J1939 decoders: every decoded field with its offset, width and scales, the worked readings,
// the not-available / error / reserved ranges of each width, and which numbers the store knows.
// An error field is no value: the number has none at once, its figures stay as they were.

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <optional>
#include <set>
#include <vector>

#include "tests/vehicle/j1939/J1939Frames.h"
#include "vehicle/VehicleGlobals.h"
#include "vehicle/catalog/SharedEngineCurve.h"
#include "vehicle/j1939/J1939Parser.h"
#include "vehicle/j1939/TSPNDatum.h"
#include "vehicle/j1939/TSPNPresenter.h"
#include "vehicle/j1939/TSPNPresenterFloat.h"
#include "vehicle/j1939/TSPNPresenterLongFloat.h"

namespace {

using j1939test::Frame;
using j1939test::Snapshot;

// One decoded field as the J1939 documents define it. `put` is the field value the test sends
// (0: a default per width); `raw` the raw value the decoder then holds (0: the same as put).
struct Row {
  uint32_t pgn;
  unsigned start;
  unsigned width;
  uint16_t number;
  double englishScale, englishOffset, metricScale, metricOffset;
  double numerator = 0;
  uint32_t put = 0;
  uint32_t raw = 0;
};

// Byte: 200, word: 0x1234, 32 bits: 0x000ABCDE (a plausible total for every lifetime total).
uint32_t DefaultPut(unsigned width) { return width == 1 ? 200u : width == 2 ? 0x1234u : 0x000ABCDEu; }

constexpr double kTempWordE = 0.05625, kTempWordEOff = -459.4, kTempWordM = 0.03125, kTempWordMOff = -273;
constexpr double kPressWordE = 0.00113310735, kPressWordEOff = -36.2594337, kPressWordM = 0.0078125,
                 kPressWordMOff = -250;

const Row kRows[] = {
    {61440, 1, 1, 520, 1, -125, 1, -125},
    {61442, 1, 2, 191, 0.125, 0, 0.125, 0},
    {61442, 3, 1, 522, 0.4, 0, 0.4, 0},
    {61442, 5, 2, 161, 0.125, 0, 0.125, 0},
    {61443, 1, 1, 91, 0.4, 0, 0.4, 0},
    {61444, 2, 1, 92, 1, -125, 1, -125},
    {61444, 3, 2, 190, 0.125, 0, 0.125, 0},
    // The transmission mode reads its byte by a table: 16 is mode 1.
    {61445, 5, 1, 13, 1, 0, 1, 0, 0, 16, 1},
    {64947, 2, 2, 3246, kTempWordE, kTempWordEOff, kTempWordM, kTempWordMOff},
    {64948, 0, 2, 3241, kTempWordE, kTempWordEOff, kTempWordM, kTempWordMOff},
    {64948, 2, 2, 3242, kTempWordE, kTempWordEOff, kTempWordM, kTempWordMOff},
    {65110, 0, 1, 1761, 0.4, 0, 0.4, 0},
    {65110, 1, 1, 3031, 1.8, -40, 1, -40},
    {65188, 2, 2, 1136, kTempWordE, kTempWordEOff, kTempWordM, kTempWordMOff},
    {65188, 4, 2, 411, kPressWordE, kPressWordEOff, kPressWordM, kPressWordMOff},
    {65188, 6, 2, 412, kTempWordE, kTempWordEOff, kTempWordM, kTempWordMOff},
    {65213, 0, 1, 975, 0.4, 0, 0.4, 0},
    {65217, 0, 4, 245, 0.003106856, 0, 0.005, 0},
    // 1/256 MPa per bit.
    {65243, 2, 2, 157, 0.000566554, 0, 0.00390625, 0},
    {65244, 0, 4, 236, 0.132086, 0, 0.5, 0},
    {65244, 4, 4, 235, 0.05, 0, 0.05, 0},
    {65245, 1, 2, 103, 4, 0, 4, 0},
    {65253, 0, 4, 247, 0.05, 0, 0.05, 0},
    {65257, 4, 4, 250, 0.132086, 0, 0.5, 0},
    {65262, 0, 1, 110, 1.8, -40, 1, -40},
    {65262, 1, 1, 174, 1.8, -40, 1, -40},
    {65262, 2, 2, 175, kTempWordE, kTempWordEOff, kTempWordM, kTempWordMOff},
    {65262, 6, 1, 52, 1.8, -40, 1, -40},
    {65263, 0, 1, 94, 0.580151, 0, 4, 0},
    {65263, 2, 1, 98, 0.4, 0, 0.4, 0},
    {65263, 3, 1, 100, 0.580151, 0, 4, 0},
    {65263, 4, 2, 101, kPressWordE, kPressWordEOff, kPressWordM, kPressWordMOff},
    {65263, 6, 1, 109, 0.2900755, 0, 2, 0},
    {65263, 7, 1, 111, 0.4, 0, 0.4, 0},
    {65265, 1, 2, 84, 0.00242775, 0, 0.00390625, 0},
    {65265, 5, 1, 86, 0.6215, 0, 1, 0},
    {65266, 0, 2, 183, 0.0132086, 0, 0.05, 0},
    {65266, 2, 2, 184, 0.0046, 0, 0.001953125, 0},
    {65266, 2, 2, 603, 0.0046, 0, 0.001953125, 0, 235.215},
    {65269, 0, 1, 108, 0.1476499, 0, 0.5, 0},
    {65269, 3, 2, 171, kTempWordE, kTempWordEOff, kTempWordM, kTempWordMOff},
    {65269, 5, 1, 172, 1.8, -40, 1, -40},
    {65270, 1, 1, 102, 0.2900755, 0, 2, 0},
    {65270, 2, 1, 105, 1.8, -40, 1, -40},
    {65270, 3, 1, 106, 0.2900755, 0, 2, 0},
    {65270, 4, 1, 107, 0.007251887, 0, 0.05, 0},
    {65270, 5, 2, 173, kTempWordE, kTempWordEOff, kTempWordM, kTempWordMOff},
    {65271, 4, 2, 168, 0.05, 0, 0.05, 0},
    {65272, 4, 2, 177, kTempWordE, kTempWordEOff, kTempWordM, kTempWordMOff},
    {65276, 1, 1, 96, 0.4, 0, 0.4, 0},
};

// Numbers no frame decodes: filled by stores from the J1587 side and the derived values.
const uint16_t kStoredOnly[] = {9, 10, 11, 12, 47, 119, 120, 121, 244, 502, 509, 510, 601, 602};
const std::set<uint16_t> kLongFloat{103, 235, 236, 244, 245, 247, 250};

// The expected value in double precision; the store computes in single precision.
void ExpectClose(float actual, double expected, const char* what) {
  EXPECT_NEAR(actual, expected, 1e-4 + 2e-6 * std::fabs(expected)) << what;
}

class J1939Decoders : public ::testing::Test {
protected:
  void SetUp() override {
    g_engineCurve.Set(EngineCurve{});
    g_byPid85Text = kCruiseNoData;
    // Horsepower and torque follow many frames; computing them once first keeps them out of the
    // comparison of what a frame changed.
    store.ComputePowerAndTorque();
  }
  J1939Parser store;
};

TEST_F(J1939Decoders, EachFieldChangesExactlyItsNumbersToTheScaledValues) {
  for (const Row& row : kRows) {
    SCOPED_TRACE(testing::Message() << "PGN " << row.pgn << " number " << row.number);
    store.Reset();
    store.ComputePowerAndTorque();
    const uint32_t put = row.put ? row.put : DefaultPut(row.width);
    const Snapshot before = Snapshot::Of(store);
    store.ParseFrame(row.pgn, Frame().Put(row.start, row.width, put).data(), false);
    const Snapshot after = Snapshot::Of(store);

    // Every row reading the same field changes; nothing else does.
    std::set<uint16_t> expected;
    for (const Row& other : kRows)
      if (other.pgn == row.pgn && other.start == row.start) expected.insert(other.number);
    EXPECT_EQ(Snapshot::ChangedNumbers(before, after), expected);
    EXPECT_TRUE(after.SameStateBesideNumbers(before));

    const double x = row.raw ? row.raw : put;
    double english = row.englishScale * x + row.englishOffset;
    double metric = row.metricScale * x + row.metricOffset;
    if (row.numerator != 0) english = metric = row.numerator / english;
    ExpectClose(store.GetValue(row.number), english, "English");
    ExpectClose(store.GetMetricValue(row.number), metric, "metric");
    EXPECT_TRUE(store.IsValid(row.number));
  }
}

TEST_F(J1939Decoders, WorkedReadings) {
  // Coolant: 255 changes nothing, 254 is an error (no value, never -40 F), 130 is 194 F / 90 C.
  store.ParseFrame(65262, Frame().Byte(0, 255).data(), false);
  EXPECT_FALSE(store.IsValid(110));
  EXPECT_EQ(store.GetValue(110), 0.0f);
  store.ParseFrame(65262, Frame().Byte(0, 254).data(), false);
  EXPECT_FALSE(store.IsValid(110));
  EXPECT_FALSE(store.HasValue(110));
  store.ParseFrame(65262, Frame().Byte(0, 130).data(), false);
  EXPECT_FLOAT_EQ(store.GetValue(110), 194.0f);
  EXPECT_FLOAT_EQ(store.GetMetricValue(110), 90.0f);
  EXPECT_TRUE(store.HasValue(110));
  store.ParseFrame(65262, Frame().Byte(0, 255).data(), false);
  EXPECT_FLOAT_EQ(store.GetValue(110), 194.0f);
  EXPECT_FLOAT_EQ(store.GetMetricValue(110), 90.0f);
  EXPECT_TRUE(store.HasValue(110));
  store.ParseFrame(65262, Frame().Byte(0, 254).data(), false);
  EXPECT_EQ(store.ReadValue(110), std::nullopt);
  EXPECT_EQ(store.ReadMetricValue(110), std::nullopt);
  EXPECT_FLOAT_EQ(store.GetValue(110), 194.0f);

  // Road speed bytes 00 19.
  store.ParseFrame(65265, Frame().Byte(1, 0x00).Byte(2, 0x19).data(), false);
  EXPECT_FLOAT_EQ(store.GetValue(84), 15.5376f);
  EXPECT_FLOAT_EQ(store.GetMetricValue(84), 25.0f);

  // Instantaneous economy 0x0FA0: mpg, km/L and litres per 100 km in both units.
  store.ParseFrame(65266, Frame().Put(2, 2, 0x0FA0).data(), false);
  EXPECT_FLOAT_EQ(store.GetValue(184), 18.4f);
  EXPECT_FLOAT_EQ(store.GetMetricValue(184), 7.8125f);
  EXPECT_FLOAT_EQ(store.GetValue(603), 12.783424f);
  EXPECT_FLOAT_EQ(store.GetMetricValue(603), 12.783424f);

  // A 32-bit field of all ones leaves its decoder as it was.
  store.ParseFrame(65244, Frame().Put(0, 4, 1000).Put(4, 4, 2000).data(), false);
  const Snapshot before = Snapshot::Of(store);
  for (const uint32_t pgn : {65244u, 65217u, 65253u, 65257u}) store.ParseFrame(pgn, Frame().data(), false);
  EXPECT_TRUE(Snapshot::ChangedNumbers(before, Snapshot::Of(store)).empty());
  EXPECT_FLOAT_EQ(store.GetValue(236), 132.086f);
  EXPECT_FLOAT_EQ(store.GetValue(235), 100.0f);
}

// Litres per 100 km at 0 mpg, or from an economy in error, are no value; the figure stays.
TEST_F(J1939Decoders, AnEconomyOfZeroOrInErrorGivesNoLitresPer100Km) {
  struct Case {
    uint32_t word;
    bool economy;  // 184 has a value
  };
  for (const Case c : {Case{0x0000, true}, Case{0xFE00, false}, Case{0xFEFF, false}}) {
    SCOPED_TRACE(c.word);
    store.ParseFrame(65266, Frame().Put(2, 2, 0x0FA0).data(), false);
    ASSERT_EQ(store.ReadValue(603), 12.783424f);
    store.ParseFrame(65266, Frame().Put(2, 2, c.word).data(), false);
    EXPECT_EQ(store.HasValue(184), c.economy);
    EXPECT_FALSE(store.HasValue(603));
    EXPECT_FLOAT_EQ(store.GetValue(603), 12.783424f);
    EXPECT_FLOAT_EQ(store.GetMetricValue(603), 12.783424f);
  }
  // Never received: an economy of zero leaves 603 without data.
  store.Reset();
  store.ParseFrame(65266, Frame().Put(2, 2, 0).data(), false);
  EXPECT_TRUE(store.IsValid(184));
  EXPECT_FALSE(store.IsValid(603));
  EXPECT_EQ(store.GetValue(603), 0.0f);
}

// Each width's ranges: the valid maximum is a value, the indicator range above it changes nothing,
// the error range takes the value away and keeps the figure, the not-available range changes
// nothing.
TEST_F(J1939Decoders, ReservedRangesOfEachWidth) {
  enum Expect { kValue, kError, kUnchanged };
  struct Case {
    unsigned width;
    uint32_t field;
    Expect expect;
  };
  // clang-format off
  const Case cases[] = {
      {1, 0, kValue},              {1, 250, kValue},            {1, 251, kUnchanged},        {1, 253, kUnchanged},
      {1, 254, kError},            {1, 255, kUnchanged},        {2, 0xFAFF, kValue},         {2, 0xFB00, kUnchanged},
      {2, 0xFDFF, kUnchanged},     {2, 0xFE00, kError},         {2, 0xFEFF, kError},         {2, 0xFF00, kUnchanged},
      {2, 0xFFFE, kUnchanged},     {2, 0xFFFF, kUnchanged},     {4, 0xFAFFFFFF, kValue},     {4, 0xFB000000, kUnchanged},
      {4, 0xFDFFFFFF, kUnchanged}, {4, 0xFE000000, kError},     {4, 0xFEFFFFFE, kError},     {4, 0xFFFFFFFE, kUnchanged},
      {4, 0xFF000000, kUnchanged}, {4, 0xFFFFFFFF, kUnchanged},
  };
  // clang-format on
  // Coolant (byte at 0 of 65262), oil temperature (word at 2 of 65262), idle fuel (32 bits at 0
  // of 65244, no plausibility test).
  struct Field {
    uint32_t pgn;
    unsigned start;
    uint16_t number;
    double metricScale, metricOffset;
  };
  const auto fieldOf = [](unsigned width) {
    return width == 1   ? Field{65262, 0, 110, 1, -40}
           : width == 2 ? Field{65262, 2, 175, 0.03125, -273}
                        : Field{65244, 0, 236, 0.5, 0};
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "width " << c.width << " field 0x" << std::hex << c.field);
    const Field f = fieldOf(c.width);
    store.Reset();
    store.ParseFrame(f.pgn, Frame().Put(f.start, c.width, 100).data(), false);
    const float seeded = store.GetMetricValue(f.number);
    store.ParseFrame(f.pgn, Frame().Put(f.start, c.width, c.field).data(), false);
    const float now = store.GetMetricValue(f.number);
    switch (c.expect) {
      case kValue:
        ExpectClose(now, f.metricScale * c.field + f.metricOffset, "metric");
        break;
      case kError:
      case kUnchanged:
        EXPECT_EQ(now, seeded);
        break;
    }
    EXPECT_EQ(store.HasValue(f.number), c.expect != kError);
    EXPECT_EQ(store.IsWithdrawn(f.number), c.expect == kError);
    EXPECT_TRUE(store.IsValid(f.number));
  }
}

TEST_F(J1939Decoders, TheStoreKnowsEachNumberOnceWithItsPresenterKind) {
  std::vector<uint16_t> expected(std::begin(kStoredOnly), std::end(kStoredOnly));
  for (const Row& row : kRows) expected.push_back(row.number);
  std::sort(expected.begin(), expected.end());
  ASSERT_EQ(std::adjacent_find(expected.begin(), expected.end()), expected.end())
      << "the test's table repeats a number";

  const J1939Parser fresh;
  EXPECT_EQ(fresh.GetKnownNumbers(), expected);
  for (const uint16_t n : expected) {
    SCOPED_TRACE(n);
    const TSPNPresenter* presenter = fresh.GetPresenter(n);
    ASSERT_NE(presenter, nullptr);
    EXPECT_EQ(presenter->GetNumber(), n);
    EXPECT_FALSE(presenter->IsValid());
    const bool isLong = dynamic_cast<const TSPNPresenterLongFloat*>(presenter) != nullptr;
    const bool isFloat = dynamic_cast<const TSPNPresenterFloat*>(presenter) != nullptr;
    EXPECT_EQ(isLong, kLongFloat.count(n) == 1);
    EXPECT_EQ(isFloat, kLongFloat.count(n) == 0);
  }
  // The fan speed is filed under the catalogue's number.
  EXPECT_EQ(fresh.GetPresenter(986), nullptr);
  // Every number has a decoder of its own.
  std::set<const TSPNDatum*> datums;
  for (const uint16_t n : expected) datums.insert(fresh.GetPresenter(n)->GetDatum());
  EXPECT_EQ(datums.size(), expected.size());
}

TEST_F(J1939Decoders, HorsepowerAndTorqueScaleTheirRawValues) {
  struct Case {
    uint16_t number;
    double metricScale;
  };
  for (const Case c : {Case{509, 0.7457}, Case{510, 1.35581791}}) {
    TSPNDatum* datum = store.GetPresenter(c.number)->GetDatum();
    datum->SetRaw(400);
    datum->Update();
    EXPECT_FLOAT_EQ(store.GetValue(c.number), 400.0f) << c.number;
    ExpectClose(store.GetMetricValue(c.number), 400 * c.metricScale, "metric");
  }
}

TEST_F(J1939Decoders, StoredOnlyNumbersHoldWhatIsStored) {
  for (const uint16_t n : kStoredOnly) {
    SCOPED_TRACE(n);
    if (n == 509 || n == 510) continue;  // recomputed by every store
    store.SetValue(n, 7, 12.5f, 3.25f);
    EXPECT_EQ(store.GetValue(n), 3.25f);
    EXPECT_EQ(store.GetMetricValue(n), 12.5f);
    EXPECT_TRUE(store.IsValid(n));
  }
}

}  // namespace
