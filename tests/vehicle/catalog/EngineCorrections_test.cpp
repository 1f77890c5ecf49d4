// The corrections of the lifetime totals: what the preview shows against what a gauge shows, the
// multipliers the quantities made of the totals take, the quotients that must leave a multiplier
// alone, and the alternative distance parameter.

#include "vehicle/catalog/EngineCorrections.h"

#include <cfloat>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <map>
#include <string>

#include "tests/support/RecordingUserInterface.h"
#include "tests/support/TempWorkDir.h"
#include "vehicle/VehicleGlobals.h"
#include "vehicle/catalog/ParameterCatalog.h"
#include "vehicle/catalog/VParameter.h"
#include "vehicle/catalog/VParameterList.h"
#include "vehicle/j1939/J1939Parser.h"

namespace {

// The totals and the quantities made of them.
constexpr uint16_t kNumbers[] = {245, 247, 250, 9, 184, 183, 84, 86, 190};

class EngineCorrectionsTest : public ::testing::Test {
protected:
  void SetUp() override {
    g_parameterList.RemoveAll();
    for (uint16_t number : kNumbers) g_parameterList.AddTail(MakeCatalogDefinition(*FindCatalogRow(number)));
  }
  void TearDown() override {
    g_parameterList.RemoveAll();
    EnsureValueStore().Reset();
  }
  static std::map<uint16_t, float> Multipliers() {
    std::map<uint16_t, float> m;
    for (const VParameter& p : g_parameterList) m[p.m_wPid] = p.m_fMultiplier;
    return m;
  }
};

EngineCorrections With(float md, float mh, float mf) {
  EngineCorrections c;
  c.m_odometer = {100.0f, md};
  c.m_hourmeter = {-2.0f, mh};
  c.m_fuelmeter = {0.5f, mf};
  return c;
}

// The preview is what a gauge of the corrected total shows: (total + offset) x multiplier.
TEST_F(EngineCorrectionsTest, ThePreviewShowsWhatTheGaugeShows) {
  J1939Parser& store = EnsureValueStore();
  const struct {
    float total;
    float offset;
    float multiplier;
    double shown;
  } cases[] = {
      {100000.0f, 0.0f, 1.05f, 105000.0}, {100000.0f, 0.0f, 1.10f, 110000.0}, {100000.0f, 250.0f, 1.0f, 100250.0},
      {100.0f, 32.0f, 0.5f, 66.0},        {1000.0f, -1000.0f, 3.0f, 0.0},     {12.5f, 0.0f, 1.0f, 12.5},
  };
  VParameter& distance = *FindParameter(245);
  for (const auto& c : cases) {
    store.SetValue(245, 0, c.total * 1.609344f, c.total);
    distance.m_fOffset = c.offset;
    distance.m_fMultiplier = c.multiplier;
    const double preview = EngineCorrections::Corrected(c.total, {c.offset, c.multiplier});
    EXPECT_NEAR(preview, c.shown, 0.01) << c.total << " " << c.offset << " " << c.multiplier;
    EXPECT_NEAR(preview, distance.GetValue(), 0.01) << c.total << " " << c.offset << " " << c.multiplier;
  }
}

// The rows go into the totals' definitions; the economies take distance / fuel, the fuel rate
// fuel / hours, the speeds distance / hours; nothing else changes and nothing is added.
TEST_F(EngineCorrectionsTest, TheTotalsAndTheQuantitiesMadeOfThemTakeTheirMultipliers) {
  EXPECT_EQ(EngineCorrections::FromCatalogue().m_odometer.fMultiplier, 1.0f);
  With(1.05f, 0.8f, 1.1f).ApplyToCatalogue(245);
  const std::map<uint16_t, float> expected = {
      {245, 1.05f},       {247, 0.8f},        {250, 1.1f},        {9, 1.05f / 1.1f}, {184, 1.05f / 1.1f},
      {183, 1.1f / 0.8f}, {84, 1.05f / 0.8f}, {86, 1.05f / 0.8f}, {190, 1.0f},
  };
  const std::map<uint16_t, float> seen = Multipliers();
  ASSERT_EQ(seen.size(), expected.size());
  for (const auto& [number, multiplier] : expected) EXPECT_FLOAT_EQ(seen.at(number), multiplier) << number;
  EXPECT_EQ(FindParameter(245)->m_fOffset, 100.0f);
  EXPECT_EQ(FindParameter(247)->m_fOffset, -2.0f);
  EXPECT_EQ(FindParameter(250)->m_fOffset, 0.5f);
  EXPECT_EQ(FindParameter(84)->m_fOffset, 0.0f);

  const EngineCorrections back = EngineCorrections::FromCatalogue();
  EXPECT_EQ(back.m_hourmeter.fMultiplier, 0.8f);
  EXPECT_EQ(back.m_fuelmeter.fOffset, 0.5f);
}

// A multiplier of 0, and a quotient with a divisor of 0 or a result that a float cannot hold (or
// holds only as 0), leave that multiplier as it was: the saved file never holds inf, NaN or a
// multiplier of 0.
TEST_F(EngineCorrectionsTest, UnusableMultipliersLeaveTheirDefinitionsAlone) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  const struct {
    const char* what;
    EngineCorrections corrections;
    std::map<uint16_t, float> changed;  // every multiplier not listed stays 2
  } cases[] = {
      {"fuel multiplier 0", With(1.5f, 3.0f, 0.0f), {{245, 1.5f}, {247, 3.0f}, {84, 0.5f}, {86, 0.5f}}},
      {"hours multiplier 0", With(1.5f, 0.0f, 3.0f), {{245, 1.5f}, {250, 3.0f}, {9, 0.5f}, {184, 0.5f}}},
      {"speeds overflow",
       With(FLT_MAX, 1e-3f, 1.0f),
       {{245, FLT_MAX}, {247, 1e-3f}, {250, 1.0f}, {9, FLT_MAX}, {184, FLT_MAX}, {183, 1000.0f}}},
      {"economies underflow",
       With(1e-30f, 1.0f, 1e30f),
       {{245, 1e-30f}, {247, 1.0f}, {250, 1e30f}, {183, 1e30f}, {84, 1e-30f}, {86, 1e-30f}}},
      {"distance not a number", With(nan, 2.0f, 4.0f), {{247, 2.0f}, {250, 4.0f}, {183, 2.0f}}},
      {"hours infinite", With(1.0f, inf, 4.0f), {{245, 1.0f}, {250, 4.0f}, {9, 0.25f}, {184, 0.25f}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    for (VParameter& p : g_parameterList) p.m_fMultiplier = 2.0f;
    c.corrections.ApplyToCatalogue(245);
    for (const auto& [number, multiplier] : Multipliers()) {
      const auto it = c.changed.find(number);
      EXPECT_FLOAT_EQ(multiplier, it == c.changed.end() ? 2.0f : it->second) << number;
    }

    TempWorkDir dir;
    RecordingUserInterface ui;
    VParameter saver;
    ASSERT_TRUE(saver.SaveParameters());
    const std::string saved = ReadFileBytes("ParamData.xml");
    for (const char* bad : {"inf", "nan", "<Multiplier>0</Multiplier>"}) EXPECT_EQ(saved.find(bad), std::string::npos);
  }
}

// With 244 as the odometer parameter, its definition is added once, named as the alternative
// distance, and takes the odometer's correction; also when the catalogue has no 245.
TEST_F(EngineCorrectionsTest, TheAlternativeDistanceIsDefinedOnceAndCorrectedLikeTheOdometer) {
  With(1.05f, 1.0f, 1.0f).ApplyToCatalogue(245);
  EXPECT_FALSE(ParameterExists(244));

  for (int run = 0; run < 2; ++run) With(1.05f, 1.0f, 1.0f).ApplyToCatalogue(244);
  size_t count = 0;
  for (const VParameter& p : g_parameterList) count += p.m_wPid == 244;
  EXPECT_EQ(count, 1u);
  const VParameter& alternative = *FindParameter(244);
  EXPECT_EQ(alternative.m_strName, "Total Miles (Alternative)");
  EXPECT_EQ(alternative.m_strAbbreviation, "Mls");
  EXPECT_EQ(alternative.m_strUnit, "Mi");
  EXPECT_EQ(alternative.m_fGaugeMax, 1000000.0f);
  EXPECT_EQ(alternative.m_fLowRed, 0.0f);
  EXPECT_EQ(alternative.m_fHighYellow, 1000000.0f);
  EXPECT_EQ(alternative.m_fMultiplier, 1.05f);
  EXPECT_EQ(alternative.m_fOffset, 100.0f);

  g_parameterList.Remove(FindParameter(245));
  With(1.2f, 1.0f, 1.0f).ApplyToCatalogue(244);
  EXPECT_FALSE(ParameterExists(245));
  EXPECT_EQ(FindParameter(244)->m_fMultiplier, 1.2f);
  // Without the definitions the dialog shows the neutral correction.
  EXPECT_EQ(EngineCorrections::FromCatalogue().m_odometer.fMultiplier, 1.0f);
  EXPECT_EQ(EngineCorrections::FromCatalogue().m_odometer.fOffset, 0.0f);
}

}  // namespace
