// Horsepower (509) and torque (510) from engine speed, percent torque and the engine curve.

#include <gtest/gtest.h>

#include "vehicle/catalog/EngineCurve.h"
#include "vehicle/catalog/SharedEngineCurve.h"
#include "vehicle/j1939/J1939Parser.h"

namespace {

// Speeds 1000 to 2100 rpm, torques 1000 to 1550 ft-lb, horsepowers 200 to 750, in equal steps.
EngineCurve StepCurve() {
  EngineCurve curve;
  for (int i = 0; i < EngineCurve::kPoints; ++i) {
    curve.speed[i] = static_cast<uint16_t>(1000 + 100 * i);
    curve.torque[i] = static_cast<uint16_t>(1000 + 50 * i);
    curve.power[i] = static_cast<uint16_t>(200 + 50 * i);
  }
  return curve;
}

class PowerAndTorqueTest : public ::testing::Test {
protected:
  // Puts the shared curve back to empty, so a curve set here does not reach the next test.
  void TearDown() override { g_engineCurve.Set(EngineCurve{}); }

  // Stores percent torque (92) before speed (190); the assertions read 509 and 510 right after,
  // with no frame sent, so these stores alone must produce them.
  void Run(float rpm, float percentTorque) {
    store.SetValue(92, 0, percentTorque, percentTorque);
    store.SetValue(190, 0, rpm, rpm);
  }

  J1939Parser store;
};

TEST_F(PowerAndTorqueTest, FollowTheCurveAndThePercentTorque) {
  // With the step curve, 1050 rpm lies halfway between the 1000 and 1100 points, so full torque
  // gives 1025 ft-lb and 225 hp, halfway between 1000/1050 and 200/250.
  g_engineCurve.Set(StepCurve());
  struct Case {
    float rpm, percent;
    float torque, power;
  };
  const Case cases[] = {
      {1050, 100, 1025, 225}, {1000, 100, 1000, 200},  // the first speed belongs to the curve
      {2099, 100, 1550, 750},                          // 1549.5 and 749.5 round up
      {1050, 50, 513, 113},                            // 512.5 and 112.5
      {1050, 125, 1281, 281},                          // 1281.25 and 281.25
      {2100, 100, 0, 0},                               // the last speed does not
      {900, 100, 0, 0},       {1050, -25, 0, 0},       // a motored engine
      {1050, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.rpm << " rpm at " << c.percent << " %");
    Run(c.rpm, c.percent);
    EXPECT_EQ(store.GetValue(510), c.torque);
    // Metric torque is the ft-lb figure times 1.35581791 (N·m per ft-lb), and metric power the hp
    // figure times 0.7457 (kW per hp).
    EXPECT_FLOAT_EQ(store.GetMetricValue(510), c.torque * 1.35581791f);
    EXPECT_EQ(store.GetValue(509), c.power);
    EXPECT_FLOAT_EQ(store.GetMetricValue(509), c.power * 0.7457f);
    EXPECT_TRUE(store.IsValid(509) && store.IsValid(510));
  }
  Run(1050, 100);
  // 1025 ft-lb × 1.35581791 ≈ 1389.71 N·m.
  EXPECT_NEAR(store.GetMetricValue(510), 1389.71f, 0.005f);
}

TEST_F(PowerAndTorqueTest, NoCurveOrAFlatIntervalGivesNothing) {
  // No curve has been set yet, so speeds below, inside and above the step curve's range all give
  // zero.
  for (const float rpm : {0.0f, 1050.0f, 3000.0f}) {
    Run(rpm, 100);
    EXPECT_EQ(store.GetValue(510), 0.0f) << rpm;
    EXPECT_EQ(store.GetValue(509), 0.0f) << rpm;
  }
  EngineCurve flat = StepCurve();
  flat.speed[1] = 1000;  // the interval 1000-1000 has no width
  g_engineCurve.Set(flat);
  Run(1000, 100);
  EXPECT_EQ(store.GetValue(510), 0.0f);
  EXPECT_EQ(store.GetValue(509), 0.0f);
}

TEST_F(PowerAndTorqueTest, ALoadedCurveIsTakenUpAtTheNextStore) {
  // The same store gives 0 before the curve is set and 1025 after, so it uses the curve set after
  // it was built.
  Run(1050, 100);
  EXPECT_EQ(store.GetValue(510), 0.0f);
  g_engineCurve.Set(StepCurve());
  Run(1050, 100);
  EXPECT_EQ(store.GetValue(510), 1025.0f);
}

}  // namespace
