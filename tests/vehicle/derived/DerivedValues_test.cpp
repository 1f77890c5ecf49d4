// The values computed after every poll: rolling and recent economy with their windows,
// acceleration and the peaks, and a window length changed from another thread.

#include <atomic>
#include <cmath>
#include <gtest/gtest.h>
#include <thread>

#include "tests/vehicle/j1939/J1939Frames.h"
#include "vehicle/VehicleGlobals.h"
#include "vehicle/derived/VDerivedValues.h"
#include "vehicle/j1939/J1939Parser.h"

namespace {

float Per100(float mpg) { return 378.5412f / (mpg * 1.609344f); }

class DerivedValuesTest : public ::testing::Test {
protected:
  void TearDown() override { g_byOdometerPid = 245; }

  void Set(uint16_t number, float english, float metric) { store.SetValue(number, 0, metric, english); }
  void Totals(float gallons, float miles, uint16_t odometer = 245) {
    Set(250, gallons, gallons * 3.785412f);
    Set(odometer, miles, miles * 1.609344f);
  }
  // One pass at a road speed (mph) and an instantaneous economy (mpg).
  void Pass(float mph, float mpg) {
    Set(84, mph, mph * 1.609344f);
    Set(184, mpg, mpg * 0.425f);
    derived.Update(store);
  }
  void ExpectEconomy(float rolling, float recent) {
    EXPECT_FLOAT_EQ(store.GetValue(9), rolling);
    EXPECT_FLOAT_EQ(store.GetMetricValue(9), rolling * 0.42514372f);
    EXPECT_FLOAT_EQ(store.GetValue(601), Per100(rolling));
    EXPECT_FLOAT_EQ(store.GetValue(502), recent);
    EXPECT_FLOAT_EQ(store.GetMetricValue(502), recent * 0.42514372f);
    EXPECT_FLOAT_EQ(store.GetMetricValue(602), Per100(recent));
  }

  J1939Parser store;
  VDerivedValues derived;
};

// Until the windows fill from both totals, rolling economy is the instantaneous economy while that
// has a value, and none without it (a fuel rate alone gives none); recent economy has none.
TEST_F(DerivedValuesTest, UntilBothTotalsAreKnownRollingFollowsTheInstantEconomy) {
  struct Case {
    const char* what;
    bool fuel, distance245, distance244;
  };
  const Case cases[] = {
      {"no totals", false, false, false},
      {"fuel only", true, false, false},
      {"distance only", false, true, false},
      {"fuel and the other odometer parameter", true, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    J1939Parser fresh;
    VDerivedValues values;
    if (c.fuel) fresh.SetValue(250, 0, 3785.412f, 1000.0f);
    if (c.distance245) fresh.SetValue(245, 0, 12874.752f, 8000.0f);
    if (c.distance244) fresh.SetValue(244, 0, 12874.752f, 8000.0f);
    fresh.SetValue(184, 0, 2.55f, 6.0f);
    fresh.SetValue(84, 0, 96.56f, 60.0f);
    fresh.SetValue(183, 0, 37.85f, 10.0f);
    for (int i = 0; i < 3; ++i) values.Update(fresh);
    EXPECT_EQ(fresh.ReadValue(9), 6.0f);
    EXPECT_EQ(fresh.ReadValue(601), Per100(6.0f));
    // The 8 mpg a store starts at is no figure of this truck.
    EXPECT_FALSE(fresh.HasValue(502));
    EXPECT_FALSE(fresh.HasValue(602));

    // An economy of 0: rolling reads 0, and there are no litres per 100 km.
    fresh.SetValue(184, 0, 0.0f, 0.0f);
    values.Update(fresh);
    EXPECT_EQ(fresh.ReadValue(9), 0.0f);
    EXPECT_FALSE(fresh.HasValue(601));

    // The economy in error, road speed and fuel rate still there: no rolling economy, not the
    // last one and not 0.
    fresh.SetValue(184, 0, 2.55f, 6.0f);
    values.Update(fresh);
    ASSERT_TRUE(fresh.HasValue(9));
    fresh.ParseFrame(65266, j1939test::Frame().Put(0, 2, 757).Put(2, 2, 0xFE00).data(), false);
    ASSERT_TRUE(fresh.HasValue(183));
    values.Update(fresh);
    EXPECT_FALSE(fresh.HasValue(9));
    EXPECT_FALSE(fresh.HasValue(601));
    EXPECT_FALSE(fresh.HasValue(502));
  }
}

TEST_F(DerivedValuesTest, EmptyWindowsFillFromTheTotals) {
  struct Case {
    const char* what;
    float gallons, miles;
    uint8_t odometer;
    float mpg;
  };
  const Case cases[] = {
      {"1000 gallons over 8000 miles", 1000, 8000, 245, 8.0f},
      {"distance 0.5 miles: 7.5 gallons per hour", 1000, 0.5f, 245, 8.0f},
      {"distance 1.0 mile: 7.5 gallons per hour", 3, 1.0f, 245, 8.0f},
      {"distance 2 miles", 1, 2.0f, 245, 2.0f},
      {"odometer parameter 244", 100, 2000, 244, 20.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    g_byOdometerPid = c.odometer;
    J1939Parser fresh;
    VDerivedValues values;
    fresh.SetValue(250, 0, 0.0f, c.gallons);
    fresh.SetValue(c.odometer, 0, 0.0f, c.miles);
    fresh.SetValue(184, 0, 1.275f, 3.0f);
    values.Update(fresh);
    EXPECT_FLOAT_EQ(fresh.GetValue(9), c.mpg);
    EXPECT_FLOAT_EQ(fresh.GetValue(502), c.mpg);
    EXPECT_FLOAT_EQ(fresh.GetValue(601), Per100(c.mpg));
  }
}

TEST_F(DerivedValuesTest, DrivingAboveTwentyMphReplacesTheFill) {
  derived.SetRollingBufferSize(10);
  Totals(1000, 8000);
  derived.Update(store);
  ExpectEconomy(8.0f, 8.0f);

  // At 20 mph and below nothing is added, whatever the economy.
  for (int i = 0; i < 30; ++i) Pass(i % 2 ? 20.0f : 5.0f, 2.0f);
  ExpectEconomy(8.0f, 8.0f);

  // 50 mph at 5 mpg is 10 gallons per hour.
  for (int i = 0; i < 5; ++i) Pass(50.0f, 5.0f);
  EXPECT_FLOAT_EQ(store.GetValue(9), (5 * 60.0f + 5 * 50.0f) / (5 * 7.5f + 5 * 10.0f));
  for (int i = 0; i < 5; ++i) Pass(50.0f, 5.0f);
  ExpectEconomy(5.0f, static_cast<float>((11990 * 60.0 + 10 * 50.0) / (11990 * 7.5 + 10 * 10.0)));
  // The rolling window holds ten samples: more of the same changes nothing there.
  Pass(50.0f, 5.0f);
  EXPECT_FLOAT_EQ(store.GetValue(9), 5.0f);

  // Without a usable economy the fuel rate is the sample: 40 mph at 20 gallons per hour.
  Set(183, 20.0f, 75.7f);
  for (int i = 0; i < 10; ++i) Pass(40.0f, 0.1f);
  EXPECT_FLOAT_EQ(store.GetValue(9), 2.0f);
}

TEST_F(DerivedValuesTest, ANewWindowLengthEmptiesBothWindowsAndTheyRefill) {
  derived.SetRollingBufferSize(10);
  Totals(1000, 8000);
  derived.Update(store);
  for (int i = 0; i < 10; ++i) Pass(50.0f, 5.0f);
  EXPECT_FLOAT_EQ(store.GetValue(9), 5.0f);
  EXPECT_LT(store.GetValue(502), 8.0f);

  derived.SetRollingBufferSize(3);
  derived.Update(store);  // emptied, then filled from the totals in the same pass
  ExpectEconomy(8.0f, 8.0f);
  for (int i = 0; i < 3; ++i) Pass(50.0f, 5.0f);
  EXPECT_FLOAT_EQ(store.GetValue(9), 5.0f);

  // A length of 0 (a hand-edited settings file) is one sample, so the windows still take samples
  // and the recent economy moves; one above 6000 is 6000.
  derived.SetRollingBufferSize(0);
  derived.Update(store);
  Pass(50.0f, 4.0f);
  Pass(50.0f, 4.0f);
  EXPECT_FLOAT_EQ(store.GetValue(9), 4.0f);
  EXPECT_LT(store.GetValue(502), 8.0f);

  derived.SetRollingBufferSize(7000);
  derived.Update(store);
  for (int i = 0; i < 5999; ++i) Pass(50.0f, 5.0f);
  EXPECT_GT(store.GetValue(9), 5.0f);
  Pass(50.0f, 5.0f);
  EXPECT_FLOAT_EQ(store.GetValue(9), 5.0f);

  // Without totals the emptied windows stay empty and rolling follows the instant economy.
  J1939Parser fresh;
  derived.SetRollingBufferSize(10);
  fresh.SetValue(184, 0, 2.55f, 6.0f);
  derived.Update(fresh);
  EXPECT_FLOAT_EQ(fresh.GetValue(9), 6.0f);
}

TEST_F(DerivedValuesTest, AccelerationAndPeaksFollowTheRoadSpeed) {
  // 20 passes at 50 mph, 10 at 60, then one at 50.
  for (int i = 0; i < 20; ++i) Pass(50.0f, 6.0f);
  EXPECT_EQ(store.GetValue(10), 0.0f);
  EXPECT_EQ(store.GetValue(11), 0.0f);
  EXPECT_FALSE(std::signbit(store.GetValue(11)));
  EXPECT_EQ(store.GetValue(12), 0.0f);

  Pass(60.0f, 6.0f);
  EXPECT_FLOAT_EQ(store.GetValue(10), 10.0f);
  EXPECT_FLOAT_EQ(store.GetMetricValue(10), 16.0934f);
  for (int i = 0; i < 9; ++i) Pass(60.0f, 6.0f);
  EXPECT_FLOAT_EQ(store.GetValue(10), 10.0f);
  EXPECT_FLOAT_EQ(store.GetValue(12), 10.0f);
  EXPECT_EQ(store.GetValue(11), 0.0f);

  Pass(50.0f, 6.0f);
  EXPECT_FLOAT_EQ(store.GetValue(10), -10.0f);
  EXPECT_FLOAT_EQ(store.GetMetricValue(10), -16.0934f);
  EXPECT_FLOAT_EQ(store.GetValue(11), 10.0f);
  EXPECT_FLOAT_EQ(store.GetMetricValue(11), 16.0934f);
  EXPECT_FLOAT_EQ(store.GetValue(12), 10.0f);
  EXPECT_EQ(store.m_nUpdateCount, 31u);

  // The peaks: the highest road speed, in both units; impossible readings are ignored.
  EXPECT_FLOAT_EQ(store.GetValue(508), 60.0f);
  EXPECT_FLOAT_EQ(store.GetMetricValue(508), 60.0f * 1.609344f);
  Pass(200.0f, 6.0f);
  Set(190, 10000.0f, 10000.0f);
  Pass(50.0f, 6.0f);
  EXPECT_FLOAT_EQ(store.GetValue(508), 60.0f);
  EXPECT_FALSE(store.HasValue(507));  // engine speed never received before, 10000 rejected
  Set(190, 1800.0f, 1800.0f);
  Set(110, 190.0f, 87.68f);
  Pass(50.0f, 6.0f);
  EXPECT_FLOAT_EQ(store.GetValue(507), 1800.0f);
  EXPECT_FLOAT_EQ(store.GetValue(503), 190.0f);
  EXPECT_FLOAT_EQ(store.GetMetricValue(503), 87.68f);

  // Twenty minutes of passes later the 60 mph have left the window.
  for (int i = 0; i < 12001; ++i) Pass(45.0f, 6.0f);
  EXPECT_FLOAT_EQ(store.GetValue(508), 45.0f);
}

// The user-interface thread changes the window length while the reader thread runs passes and
// another thread reads the results: every economy stays between the two that feed the windows.
TEST_F(DerivedValuesTest, WindowLengthChangedFromAnotherThreadDuringPasses) {
  Totals(1000, 8000);
  std::atomic<bool> done{false};
  std::thread ui([&] {
    uint32_t size = 1;
    while (!done.load()) {
      derived.SetRollingBufferSize(size);
      size = size * 7 % 6007;
      std::this_thread::yield();
    }
  });
  std::thread reader([&] {
    double sink = 0;
    while (!done.load()) sink += store.GetValue(9) + store.GetValue(601) + store.GetValue(502);
    EXPECT_TRUE(std::isfinite(sink));
  });
  for (int i = 0; i < 3000; ++i) {
    Pass(50.0f, 5.0f);
    const float rolling = store.GetValue(9);
    ASSERT_GE(rolling, 5.0f - 1e-4f) << "pass " << i;
    ASSERT_LE(rolling, 8.0f + 1e-4f) << "pass " << i;
    ASSERT_TRUE(std::isfinite(store.GetValue(601)));
  }
  done = true;
  ui.join();
  reader.join();
}

}  // namespace
