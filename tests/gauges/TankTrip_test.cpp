// The tank minder without a window: the fuel left, the economy and the range, the fill, the items
// shown, and the tank size and level of its properties.

#include "gauges/TankTrip.h"

#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gauges/TankMinderSettings.h"
#include "vehicle/VehicleGlobals.h"
#include "vehicle/catalog/VParameterList.h"
#include "vehicle/j1939/J1939Parser.h"

namespace {

constexpr double kKmPerLiterPerMpg = 0.4251436831710789;
const MeterReading kFill{1000.0, 50.0, 200.0};
const RecentEconomy kRecent{6.0, 39.2};

// The items as a line of text: "740 Miles (To Empty), ...".
std::string Shown(const std::vector<TripItem>& items) {
  std::string text;
  for (const TripItem& item : items)
    text += (text.empty() ? "" : ", ") + item.value + " " + item.unit + " (" + item.caption + ")";
  return text;
}

TankMinderSettings OwnEconomy() {
  TankMinderSettings s;
  s.m_bUseRollingMpg = false;
  return s;
}

}  // namespace

TEST(TankTrip, FuelLeftEconomyAndRange) {
  const TankMinderSettings rolling;
  const struct Case {
    const char* name;
    TankMinderSettings settings;
    MeterReading now;
    double dGallonsLeft, dLitersLeft, dMpg, dLper100Km;
    bool bRecent;
  } cases[] = {
      {"a full tank on the recent economy", rolling, kFill, 100.0, 378.5412, 6.0, 39.2, true},
      // This tank's economy needs a gallon used since the fill.
      {"under a gallon used", OwnEconomy(), {1004.0, 50.5, 200.9}, 99.1, 378.5412 - 0.9 * 3.785412, 6.0, 39.2, true},
      {"this tank", OwnEconomy(), {1065.0, 52.0, 210.0}, 90.0, 378.5412 - 37.85412, 6.5, 235.215 / 6.5, false},
      {"this tank, with the recent economy chosen", rolling, {1065.0, 52.0, 210.0}, 90.0, 340.68708, 6.0, 39.2, true},
      {"more used than the tank holds", rolling, {1700.0, 60.0, 320.0}, 0.0, 0.0, 6.0, 39.2, true},
      // A meter below the fill point: more than a tankful, without an upper bound.
      {"a meter gone back", rolling, {1000.0, 50.0, 150.0}, 150.0, 378.5412 + 50 * 3.785412, 6.0, 39.2, true},
      // 235.215 / 0 is not shown: the economy and its metric form are 0, and so is the range.
      {"fuel burnt standing still",
       OwnEconomy(),
       {1000.0, 55.0, 205.0},
       95.0,
       378.5412 - 5 * 3.785412,
       0.0,
       0.0,
       false},
      {"a distance meter gone back",
       OwnEconomy(),
       {900.0, 55.0, 205.0},
       95.0,
       378.5412 - 5 * 3.785412,
       0.0,
       0.0,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TankValues v = TankTrip::Compute(TankTrip::FillAt(kFill), c.settings, c.now, kRecent);
    EXPECT_NEAR(v.dGallonsLeft, c.dGallonsLeft, 1e-9);
    EXPECT_NEAR(v.dLitersLeft, c.dLitersLeft, 1e-9);
    EXPECT_NEAR(v.dMpg, c.dMpg, 1e-6);
    EXPECT_NEAR(v.dLper100Km, c.dLper100Km, 1e-5);
    EXPECT_EQ(v.bRecentEconomy, c.bRecent);
    EXPECT_NEAR(v.dRangeMiles, v.dMpg * c.dGallonsLeft, 1e-6);
    EXPECT_NEAR(v.dRangeKm, v.dMpg * kKmPerLiterPerMpg * c.dLitersLeft, 1e-6);
  }
}

// A tank size read from a screen file may be anything; nothing shown becomes infinite.
TEST(TankTrip, NoValueIsInfinite) {
  TankMinderSettings huge;
  huge.m_dTankSize = 1e308;
  huge.m_dTankSizeMetric = 1e308;
  TankMinderSettings own = huge;
  own.m_bUseRollingMpg = false;
  // A meter far beyond what single precision holds since the fill.
  const MeterReading far{1e300, 1e300, 1e300};
  for (const TankValues& v : {TankTrip::Compute(TankTrip::FillAt(kFill), huge, kFill, RecentEconomy{1e10, 1e10}),
                              TankTrip::Compute(TankTrip::FillAt(kFill), own, far, kRecent),
                              TankTrip::Compute(TankTrip::FillAt(far), own, kFill, kRecent)})
    for (double x : {v.dRangeMiles, v.dGallonsLeft, v.dMpg, v.dRangeKm, v.dLitersLeft, v.dLper100Km})
      EXPECT_TRUE(std::isfinite(x)) << x;
}

TEST(TankTrip, AFillShowsAFullTankAtOnce) {
  TankMinderSettings s;
  s.m_dTankSize = 150.0;
  s.m_dTankSizeMetric = 560.0;
  TankValues v = TankTrip::AfterFill(s, kRecent, false, kFill);
  EXPECT_EQ(v, (TankValues{900.0, 150.0, 0.0, 560.0 * 6.0 * kKmPerLiterPerMpg, 560.0, 0.0, false}));
  s.m_bUseRollingMpg = false;
  v = TankTrip::AfterFill(s, kRecent, true, kFill);
  EXPECT_EQ(v, (TankValues{0.0, 150.0, 0.0, 0.0, 560.0, 0.0, true}));
  EXPECT_EQ(TankTrip::FillAt(kFill), (TankStart{200.0, 1000.0, 200.0 * 3.785412, 1000.0 * 1.609344, 200.0}));
}

// Without 502 or 602 in the catalogue the recent economy is 0; with them, their corrected values;
// none while the store has no value for it (what it rests on, road speed and economy, not there).
TEST(TankTrip, TheRecentEconomyFromTheCatalogue) {
  J1939Parser& store = EnsureValueStore();
  int64_t now = 0;
  store.SetClock([&] { return now; });
  store.SetValue(502, 0, 2.55f, 6.0f);
  store.SetValue(602, 0, 39.25f, 39.25f);
  store.SetValue(84, 0, 96.6f, 60.0f);
  store.SetValue(184, 0, 2.55f, 6.0f);
  g_parameterList.RemoveAll();
  ASSERT_TRUE(TankTrip::ReadRecentEconomy());
  EXPECT_EQ(TankTrip::ReadRecentEconomy()->dMpg, 0.0);
  EXPECT_EQ(TankTrip::ReadRecentEconomy()->dLper100Km, 0.0);
  for (uint16_t pid : {TankTrip::kRecentMpgPid, TankTrip::kRecentLper100KmPid}) {
    auto p = std::make_unique<VParameter>();
    p->m_wPid = pid;
    p->m_fMultiplier = 2.0f;
    g_parameterList.AddTail(std::move(p));
  }
  const std::optional<RecentEconomy> recent = TankTrip::ReadRecentEconomy();
  ASSERT_TRUE(recent);
  EXPECT_EQ(recent->dMpg, 12.0);
  EXPECT_EQ(recent->dLper100Km, 78.5);
  now += J1939Parser::kStaleMs + 1;
  EXPECT_FALSE(TankTrip::ReadRecentEconomy());
  g_parameterList.RemoveAll();
  DeleteValueStore();
}

// Without a recent economy where it is needed the tank has no economy and no range: dashes, not 0.
TEST(TankTrip, WithoutARecentEconomyNeitherEconomyNorRangeIsShown) {
  TankMinderSettings s;
  s.m_dTankSize = 150.0;
  const TankStart start = TankTrip::FillAt(kFill);
  const TankValues none = TankTrip::Compute(start, s, kFill, std::nullopt);
  EXPECT_FALSE(none.bHasEconomy);
  EXPECT_DOUBLE_EQ(none.dGallonsLeft, 150.0);
  EXPECT_EQ(
      TankTrip::Items(s, none),
      (std::vector<TripItem>{{"To Empty", "Miles", "--"}, {"Fuel", "Gallons", "150.0"}, {"Recent", "MPG", "--"}}));
  EXPECT_NE(TankTrip::Items(s, TankTrip::Compute(start, s, kFill, RecentEconomy{0.0, 0.0})), TankTrip::Items(s, none));
  EXPECT_FALSE(TankTrip::AfterFill(s, std::nullopt, true, kFill).bHasEconomy);
  // This tank's own economy needs none.
  s.m_bUseRollingMpg = false;
  MeterReading later = kFill;
  later.dGallons += 10.0;
  later.dMiles += 65.0;
  const TankValues own = TankTrip::Compute(start, s, later, std::nullopt);
  EXPECT_TRUE(own.bHasEconomy);
  EXPECT_DOUBLE_EQ(own.dMpg, 6.5);
}

// While a meter has never been read, what rests on it is not there: the fuel left and the range
// on the fuel meter, this tank's economy on both meters. The recent economy rests on the value
// store alone.
TEST(TankTrip, AFigureOnAMeterNeverReadIsNotThere) {
  MeterReading later = kFill;
  later.dGallons += 10.0;
  later.dMiles += 65.0;
  const struct {
    const char* name;
    bool bOwnEconomy;
    bool bMiles, bGallons;
    const char* shown;
  } cases[] = {
      {"read, recent", false, true, true, "540 Miles (To Empty), 90.0 Gallons (Fuel), 6.0 MPG (Recent)"},
      {"read, this tank", true, true, true, "585 Miles (To Empty), 90.0 Gallons (Fuel), 6.5 MPG (This Tank)"},
      {"no fuel meter, recent", false, true, false, "-- Miles (To Empty), -- Gallons (Fuel), 6.0 MPG (Recent)"},
      {"no distance meter, recent", false, false, true, "540 Miles (To Empty), 90.0 Gallons (Fuel), 6.0 MPG (Recent)"},
      {"no distance meter, this tank", true, false, true,
       "-- Miles (To Empty), 90.0 Gallons (Fuel), -- MPG (This Tank)"},
      {"neither", false, false, false, "-- Miles (To Empty), -- Gallons (Fuel), 6.0 MPG (Recent)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MeterReading now = later;
    now.bMilesRead = c.bMiles;
    now.bGallonsRead = c.bGallons;
    TankMinderSettings s = c.bOwnEconomy ? OwnEconomy() : TankMinderSettings{};
    EXPECT_EQ(Shown(TankTrip::Items(s, TankTrip::Compute(TankTrip::FillAt(kFill), s, now, kRecent))), c.shown);
  }
  // A fill before the fuel meter was read shows no fuel left either (and an economy of 0 until
  // the next tick).
  const MeterReading unread{0.0, 0.0, 0.0, false, false, false};
  EXPECT_EQ(Shown(TankTrip::Items({}, TankTrip::AfterFill({}, kRecent, true, unread))),
            "-- Miles (To Empty), -- Gallons (Fuel), 0.0 MPG (Recent)");
}

TEST(TankTrip, TheItemsShownInTheirOrderAndUnits) {
  const TankValues v{612.5, 98.25, 6.25, 985.56, 371.9, 37.63, false};
  TankMinderSettings s;
  EXPECT_EQ(
      TankTrip::Items(s, v),
      (std::vector<TripItem>{{"To Empty", "Miles", "612"}, {"Fuel", "Gallons", "98.2"}, {"This Tank", "MPG", "6.2"}}));
  s.m_bShowInMetric = true;
  EXPECT_EQ(TankTrip::Items(s, v),
            (std::vector<TripItem>{
                {"To Empty", "Kilometers", "986"}, {"Fuel", "Liters", "371.9"}, {"This Tank", "L/100Km", "37.6"}}));
  s.m_bLayoutHorizontal = true;
  s.m_bShowRange = s.m_bShowFuel = false;
  TankValues recent = v;
  recent.bRecentEconomy = true;
  EXPECT_EQ(TankTrip::Items(s, recent), (std::vector<TripItem>{{"Recent", "L/100KM", "37.6"}}));
}

// The dialog's whole numbers: the size, and the fuel in the tank now, on the side it shows.
TEST(TankTrip, TheNumbersThePropertiesOpenWith) {
  const TankStart start = TankTrip::FillAt(kFill);
  const TankMinderSettings s;
  const struct {
    const char* name;
    MeterReading now;
    bool bMetric;
    TankTrip::DialogNumbers numbers;
  } cases[] = {
      {"English", {1100.0, 52.0, 237.8}, false, {100, 62}},
      {"metric, the fraction dropped", {1100.0, 52.0, 237.8}, true, {378, 235}},
      // More used than the tank holds opens as empty, so Fill Tank still works.
      {"more used than the tank holds", {1900.0, 62.0, 320.0}, false, {100, 0}},
      {"a meter gone back", {900.0, 50.0, 150.0}, false, {100, 150}},
  };
  for (const auto& c : cases) EXPECT_EQ(TankTrip::ForDialog(start, s, c.bMetric, c.now), c.numbers) << c.name;

  // 264 gallons are 999 litres; 265 become 1003, which the dialog's range would refuse.
  EXPECT_EQ(TankTrip::ConvertForDialog(264, true), 999);
  EXPECT_EQ(TankTrip::ConvertForDialog(265, true), 1003);
  EXPECT_EQ(TankTrip::ConvertForDialog(378, false), 99);
  EXPECT_EQ(TankTrip::ConvertForDialog(2147483647, true), 2147483647);
}

// OK of the properties: a level entered makes the fuel left that level on the side shown; a size
// entered alone keeps the fuel in the tank; nothing entered changes nothing, to the bit; the
// distance start stays at the fill.
TEST(TankTrip, ThePropertiesSetOnlyWhatTheUserEntered) {
  const MeterReading now{1100.0, 52.0, 237.8};
  const TankStart fill = TankTrip::FillAt(kFill);
  const TankMinderSettings before;
  const double exactLeft = 100.0 - 37.8;
  const struct Case {
    const char* name;
    bool bMetric;
    std::optional<int> nSize, nLevel;
    double dSize, dSizeMetric, dGallonsLeft, dLitersLeft;
  } cases[] = {
      {"nothing entered", false, std::nullopt, std::nullopt, 100.0, 378.5412, exactLeft, 378.5412 - 37.8 * 3.785412},
      {"nothing entered, metric", true, std::nullopt, std::nullopt, 100.0, 378.5412, exactLeft,
       378.5412 - 37.8 * 3.785412},
      {"a level", false, std::nullopt, 80, 100.0, 378.5412, 80.0, 378.5412 - 37.8 * 3.785412},
      {"a size", false, 120, std::nullopt, 120.0, 378.5412, exactLeft, 378.5412 - 37.8 * 3.785412},
      {"size and level", false, 150, 40, 150.0, 378.5412, 40.0, 378.5412 - 37.8 * 3.785412},
      {"a metric level", true, std::nullopt, 300, 100.0, 378.5412, exactLeft, 300.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TankStart start = fill;
    TankMinderSettings s = before;
    TankTrip::ApplyDialog(start, s, c.bMetric, c.nSize, c.nLevel, now);
    EXPECT_EQ(s.m_dTankSize, c.dSize);
    EXPECT_EQ(s.m_dTankSizeMetric, c.dSizeMetric);
    const TankValues v = TankTrip::Compute(start, s, now, kRecent);
    EXPECT_NEAR(v.dGallonsLeft, c.dGallonsLeft, 1e-9);
    EXPECT_NEAR(v.dLitersLeft, c.dLitersLeft, 1e-9);
    EXPECT_EQ(start.dMiles, fill.dMiles);
    EXPECT_EQ(start.dKm, fill.dKm);
    if (!c.nSize && !c.nLevel) {
      EXPECT_EQ(start, fill);
    }
  }
}

// A level typed into the properties sets the fuel left; this tank's economy, and the range it
// gives, stay those of the fuel burnt since the fill. The first rows are a 185-gallon tank after a
// drive: 740 mi, 113.9 gal and 6.5 MPG, then a level of 150 gal entered (which once made the
// economy 13.2 MPG and the range 1977 mi: the fuel start moved, and the economy divided the
// distance by the fuel the level said was missing).
TEST(TankTrip, ATypedLevelKeepsThisTanksEconomyAndRange) {
  TankMinderSettings s = OwnEconomy();
  s.m_dTankSize = 185.0;
  s.m_dTankSizeMetric = 700.0;
  // 71.1 gallons burnt over 462.15 miles since the fill: 6.5 MPG.
  const MeterReading afterDrive{kFill.dMiles + 462.15, 60.0, kFill.dGallons + 71.1};
  // Then 65 miles more on 10 gallons.
  const MeterReading drivenOn{afterDrive.dMiles + 65.0, 62.0, afterDrive.dGallons + 10.0};
  const struct Case {
    const char* name;
    MeterReading typedAt;
    std::optional<int> nLevel;  // gallons
    MeterReading now;
    const char* shown;  // the panel's items: value, unit and caption
  } cases[] = {
      {"after the drive", afterDrive, std::nullopt, afterDrive,
       "740 Miles (To Empty), 113.9 Gallons (Fuel), 6.5 MPG (This Tank)"},
      {"150 gallons entered", afterDrive, 150, afterDrive,
       "975 Miles (To Empty), 150.0 Gallons (Fuel), 6.5 MPG (This Tank)"},
      {"driven on after the level", afterDrive, 150, drivenOn,
       "910 Miles (To Empty), 140.0 Gallons (Fuel), 6.5 MPG (This Tank)"},
      // No upper bound: the fuel left is what the user says.
      {"a level above the tank's size", afterDrive, 200, afterDrive,
       "1300 Miles (To Empty), 200.0 Gallons (Fuel), 6.5 MPG (This Tank)"},
      {"an empty tank", afterDrive, 0, afterDrive, "0 Miles (To Empty), 0.0 Gallons (Fuel), 6.5 MPG (This Tank)"},
      // Nothing burnt since the fill: the recent economy, however much the level says is missing.
      {"no fuel burnt yet", kFill, 120, kFill, "720 Miles (To Empty), 120.0 Gallons (Fuel), 6.0 MPG (Recent)"},
      {"under a gallon burnt",
       kFill,
       120,
       {kFill.dMiles + 4.0, 50.2, kFill.dGallons + 0.6},
       "716 Miles (To Empty), 119.4 Gallons (Fuel), 6.0 MPG (Recent)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TankStart start = TankTrip::FillAt(kFill);
    TankMinderSettings settings = s;
    TankTrip::ApplyDialog(start, settings, false, std::nullopt, c.nLevel, c.typedAt);
    EXPECT_EQ(Shown(TankTrip::Items(settings, TankTrip::Compute(start, settings, c.now, kRecent))), c.shown);
  }

  // A level entered in litres: the litres left are that level, the economy stays the drive's.
  TankStart start = TankTrip::FillAt(kFill);
  TankMinderSettings metric = s;
  metric.m_bShowInMetric = true;
  TankTrip::ApplyDialog(start, metric, true, std::nullopt, 500, afterDrive);
  const TankValues v = TankTrip::Compute(start, metric, afterDrive, kRecent);
  EXPECT_NEAR(v.dLitersLeft, 500.0, 1e-9);
  EXPECT_NEAR(v.dMpg, 6.5, 1e-5);
  EXPECT_NEAR(v.dLper100Km, 235.215 / 6.5, 1e-4);
  EXPECT_NEAR(v.dRangeKm, 6.5 * kKmPerLiterPerMpg * 500.0, 1e-3);
  EXPECT_EQ(start.dFillGallons, kFill.dGallons);
}
