// What the catalogue's dialogs rest on without a window: the snapshot their Cancel restores, and
// the PID Sniffer's list and automatic definitions.

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include "platform/AtomicFile.h"
#include "tests/support/CatalogueFields.h"
#include "tests/support/TempWorkDir.h"
#include "vehicle/VehicleGlobals.h"
#include "vehicle/catalog/CatalogueSnapshot.h"
#include "vehicle/catalog/ParameterCatalog.h"
#include "vehicle/catalog/PidSnifferList.h"
#include "vehicle/catalog/VParameter.h"
#include "vehicle/catalog/VParameterList.h"
#include "vehicle/derived/VDerivedValues.h"
#include "vehicle/j1939/J1939Parser.h"

namespace {

class CatalogueEditingTest : public ::testing::Test {
protected:
  void SetUp() override {
    g_parameterList.RemoveAll();
    EnsureValueStore().Reset();
  }
  void TearDown() override {
    g_parameterList.RemoveAll();
    EnsureValueStore().Reset();
    EnsureValueStore().SetClock(nullptr);
  }
  static VParameter& AddFromTable(uint16_t number) {
    return *g_parameterList.AddTail(MakeCatalogDefinition(*FindCatalogRow(number)));
  }

  TempWorkDir m_dir;
};

// Whatever a dialog did to the catalogue (fields changed, definitions deleted and added, two of
// the same name), the snapshot taken before puts back the same definitions in the same order,
// with no file to read them from.
TEST_F(CatalogueEditingTest, SnapshotPutsBackTheCatalogueAsItWasWithoutAnyFile) {
  for (uint16_t number : {84, 110, 190, 245}) AddFromTable(number);
  g_parameterList.GetAt(1)->m_fOffset = 32.0f;
  g_parameterList.GetAt(1)->m_fMultiplier = 0.5f;
  const std::vector<std::string> before = CatalogueFields();
  const CatalogueSnapshot snapshot = CatalogueSnapshot::Take();

  g_parameterList.GetHead()->m_strName = "Renamed";
  g_parameterList.GetAt(3)->m_fMultiplier = 1.05f;
  g_parameterList.Remove(g_parameterList.GetAt(2));
  g_parameterList.AddTail(std::make_unique<VParameter>())->m_strName = "Renamed";
  ASSERT_NE(CatalogueFields(), before);

  snapshot.Restore();
  EXPECT_EQ(CatalogueFields(), before);
  // A second Cancel of the same dialog run gives the same again.
  g_parameterList.RemoveAll();
  snapshot.Restore();
  EXPECT_EQ(CatalogueFields(), before);
  EXPECT_FALSE(FileExists("ParamData.xml"));
}

// The sniffer lists every number from 1 to 603 that the bus carried (a value or an error report),
// and the peaks always; numbers above 603 are not listed even with data.
TEST_F(CatalogueEditingTest, SnifferListsTheNumbersWithDataAndThePeaks) {
  J1939Parser& store = EnsureValueStore();
  // The derived values' passes over a store that never had data list nothing of their own.
  VDerivedValues derived;
  for (int pass = 0; pass < 3; ++pass) derived.Update(store);
  EXPECT_EQ(PidSnifferList::Numbers(&store), (std::vector<uint16_t>{503, 504, 505, 506, 507, 508}));
  EXPECT_FALSE(store.HasDataSinceReset());
  for (uint16_t number : {190, 84, 110, 601, 1761}) store.SetValue(number, 0, 1.0f, 1.0f);
  // Oil temperature only ever reported as an error: the bus carries it.
  const uint8_t oilInError[8] = {0xFF, 0xFF, 0x00, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF};
  store.ParseFrame(65262, oilInError, false);
  // Horsepower and torque (509, 510) are computed as soon as the store takes a value.
  EXPECT_EQ(PidSnifferList::Numbers(&store),
            (std::vector<uint16_t>{84, 110, 175, 190, 503, 504, 505, 506, 507, 508, 509, 510, 601}));
  EXPECT_EQ(PidSnifferList::Numbers(nullptr), (std::vector<uint16_t>{503, 504, 505, 506, 507, 508}));
}

// A line shows the value while the number has one, and "--" in the value's columns while it has
// none: never received, gone stale, in error, or a derived value without its sources. The line
// stays listed.
TEST_F(CatalogueEditingTest, SnifferLinesHaveTheirColumns) {
  J1939Parser& store = EnsureValueStore();
  int64_t now = 0;
  store.SetClock([&] { return now; });
  store.SetValue(110, 0, 87.8f, 190.0f);
  store.SetValue(190, 0, 1234.56f, 1234.56f);
  store.SetValue(84, 0, -16.1f, -10.04f);
  AddFromTable(110);
  const struct {
    uint16_t number;
    const char* line;
  } cases[] = {
      // A component name of the diagnostic texts.
      {110, "PID 110   Engine Coolant Temperature      Defined      190.0"},
      {190, "PID 190   Engine Speed                    Undefined   1234.6"},
      {84, "PID  84   Road Speed                      Undefined    -10.0"},
      // The fixed names of the derived values; a fresh store's starting figures are no values.
      {9, "PID   9   Rolling MPG (DERIVED)           Undefined       --"},
      {502, "PID 502   Recent MPG (DERIVED)            Undefined       --"},
      {503, "PID 503   Max Coolant Temp (DERIVED)      Undefined       --"},
      {603, "PID 603   Instant Liters/100km(DERIVED)   Undefined       --"},
      {7, "PID   7   ABS Road Speed                  Undefined       --"},
  };
  for (const auto& c : cases) EXPECT_EQ(PidSnifferList::Line(c.number, &store), c.line) << c.number;
  for (uint16_t n = PidSnifferList::kFirstNumber; n <= PidSnifferList::kLastNumber; ++n)
    ASSERT_EQ(PidSnifferList::Name(n).size(), PidSnifferList::kNameWidth) << n;

  // Coolant reported as an error, road speed no longer sent.
  const uint8_t coolantInError[8] = {0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
  store.ParseFrame(65262, coolantInError, false);
  EXPECT_EQ(PidSnifferList::Line(110, &store), "PID 110   Engine Coolant Temperature      Defined         --");
  now += J1939Parser::kStaleMs + 1;
  store.SetValue(190, 0, 1234.56f, 1234.56f);
  EXPECT_EQ(PidSnifferList::Line(84, &store), "PID  84   Road Speed                      Undefined       --");
  EXPECT_EQ(PidSnifferList::Line(190, &store), "PID 190   Engine Speed                    Undefined   1234.6");
  const std::vector<uint16_t> listed = PidSnifferList::Numbers(&store);
  for (const uint16_t n : {84, 110}) EXPECT_NE(std::find(listed.begin(), listed.end(), n), listed.end()) << n;
}

TEST_F(CatalogueEditingTest, SnifferDefinesANumberFromTheTableOnce) {
  AddFromTable(84);
  const struct {
    uint16_t number;
    PidSnifferList::AddResult result;
    const char* metricUnit;  // of the definition added
  } cases[] = {
      {110, PidSnifferList::AddResult::Added, "C"},
      {9, PidSnifferList::AddResult::Added, "KPL"},
      {168, PidSnifferList::AddResult::Added, "VDC"},
      {110, PidSnifferList::AddResult::AlreadyDefined, nullptr},
      {84, PidSnifferList::AddResult::AlreadyDefined, nullptr},
      {1, PidSnifferList::AddResult::NotAvailable, nullptr},
      {600, PidSnifferList::AddResult::NotAvailable, nullptr},
  };
  for (const auto& c : cases) {
    const size_t count = g_parameterList.GetCount();
    EXPECT_EQ(PidSnifferList::AddDefinition(c.number), c.result) << c.number;
    if (!c.metricUnit) {
      EXPECT_EQ(g_parameterList.GetCount(), count) << c.number;
      continue;
    }
    ASSERT_EQ(g_parameterList.GetCount(), count + 1);
    const VParameter& added = *g_parameterList.GetAt(count);
    const ParameterCatalogRow& row = *FindCatalogRow(c.number);
    EXPECT_EQ(added.m_wPid, c.number);
    EXPECT_EQ(added.m_strName, row.name);
    EXPECT_EQ(added.m_strMetricUnit, c.metricUnit);
    EXPECT_EQ(added.m_fHighRed, row.highRed);
    EXPECT_EQ(added.m_fOffset, 0.0f);
    EXPECT_EQ(added.m_fMultiplier, 1.0f);
  }
  EXPECT_EQ(PidSnifferList::RefusalText(PidSnifferList::AddResult::AlreadyDefined), "Parameter is already defined.");
  EXPECT_EQ(PidSnifferList::RefusalText(PidSnifferList::AddResult::NotAvailable),
            "Automatic definition is not available for this PID.");
}

}  // namespace
