// A trip or a tank started while the lifetime meters had no reading (no meters file, the box not
// yet heard) counts from the meters' first readings, not from 0: the totals arriving after that gap
// are no jump of the vehicle's whole life.

#include "gauges/UnreadMeters.h"

#include <gtest/gtest.h>
#include <optional>

#include "gauges/OdometerTrip.h"
#include "gauges/TankMinderSettings.h"
#include "gauges/TankTrip.h"
#include "gauges/TripFile.h"
#include "tests/support/TempWorkDir.h"

namespace {

// Meters that no file gave and the bus has not yet: zeros that are no readings.
constexpr MeterReading kUnread{0.0, 0.0, 0.0, false, false, false};
// The first readings of the truck's totals.
constexpr MeterReading kFirst{318356.8, 11873.5, 26091.1, true, true, true};

MeterReading Later(double miles, double hours, double gallons) {
  return {kFirst.dMiles + miles, kFirst.dHours + hours, kFirst.dGallons + gallons, true, true, true};
}

TEST(UnreadMeters, ATripStartedBeforeTheMetersWereReadCountsFromTheirFirstReadings) {
  OdometerStart start = OdometerTrip::StartAt(kUnread);
  UnreadMeters unread = UnreadMeters::Of(kUnread);
  ASSERT_TRUE(unread.Any());
  // Still nothing read: nothing moves.
  EXPECT_FALSE(unread.MoveToFirstReadings(start, kUnread));

  ASSERT_TRUE(unread.MoveToFirstReadings(start, kFirst));
  EXPECT_FALSE(unread.Any());
  EXPECT_EQ(start, OdometerTrip::StartAt(kFirst));
  const OdometerValues trip = OdometerTrip::Compute(start, Later(12.5, 0.25, 2.0));
  EXPECT_NEAR(trip.dMiles, 12.5, 1e-6);
  EXPECT_NEAR(trip.dHours, 0.25, 1e-6);
  EXPECT_NEAR(trip.dGallons, 2.0, 1e-6);
  // Read once, never again.
  EXPECT_FALSE(unread.MoveToFirstReadings(start, Later(100, 1, 10)));
}

TEST(UnreadMeters, OnlyTheMetersThatWereUnreadMove) {
  const MeterReading fuelRead{0.0, 0.0, 500.0, false, false, true};
  OdometerStart start = OdometerTrip::StartAt(fuelRead);
  UnreadMeters unread = UnreadMeters::Of(fuelRead);
  // The miles come first, the hours later; the fuel was read all along.
  MeterReading milesRead = fuelRead;
  milesRead.dMiles = kFirst.dMiles;
  milesRead.bMilesRead = true;
  ASSERT_TRUE(unread.MoveToFirstReadings(start, milesRead));
  EXPECT_DOUBLE_EQ(start.dMiles, kFirst.dMiles);
  EXPECT_DOUBLE_EQ(start.dHours, 0.0);
  EXPECT_DOUBLE_EQ(start.dGallons, 500.0);
  EXPECT_TRUE(unread.Any());
  MeterReading all = milesRead;
  all.dHours = kFirst.dHours;
  all.bHoursRead = true;
  ASSERT_TRUE(unread.MoveToFirstReadings(start, all));
  EXPECT_DOUBLE_EQ(start.dHours, kFirst.dHours);
  EXPECT_DOUBLE_EQ(start.dGallons, 500.0);
  EXPECT_FALSE(unread.Any());
}

TEST(UnreadMeters, ATankFilledAndLevelledBeforeTheFuelWasReadKeepsItsLevel) {
  TankMinderSettings settings;
  settings.m_dTankSize = 150.0;
  settings.m_bUseRollingMpg = false;
  TankStart start = TankTrip::FillAt(kUnread);
  UnreadMeters unread = UnreadMeters::Of(kUnread);
  // 80 gallons typed in while nothing was read.
  TankTrip::ApplyDialog(start, settings, false, std::nullopt, 80, kUnread);
  ASSERT_TRUE(unread.MoveToFirstReadings(start, kFirst));
  const TankValues now = TankTrip::Compute(start, settings, kFirst, std::nullopt);
  EXPECT_NEAR(now.dGallonsLeft, 80.0, 1e-6);
  const TankValues later = TankTrip::Compute(start, settings, Later(65.0, 1.0, 10.0), std::nullopt);
  EXPECT_NEAR(later.dGallonsLeft, 70.0, 1e-6);
  // This tank's economy counts the fuel burnt since the first reading, not the truck's life.
  EXPECT_FALSE(later.bRecentEconomy);
  EXPECT_NEAR(later.dMpg, 6.5, 1e-3);
  EXPECT_NEAR(later.dRangeMiles, 455.0, 0.1);
}

TEST(UnreadMeters, ALevelTypedBeforeTheFuelWasReadLeavesAFillFromTheTripFileWhereItWas) {
  TankMinderSettings settings;
  settings.m_dTankSize = 150.0;
  settings.m_bUseRollingMpg = false;
  // The fill point a trip file gave: real meters of an earlier run.
  TankStart start = TankTrip::FillAt(Later(-130.0, -2.0, -20.0));
  UnreadMeters unread;
  // 80 gallons typed in while nothing was read yet: only the fuel left's start waits for a reading.
  TankTrip::ApplyDialog(start, settings, false, std::nullopt, 80, kUnread);
  unread.bGallons = true;
  ASSERT_TRUE(unread.MoveToFirstReadings(start, kFirst));
  const TankValues now = TankTrip::Compute(start, settings, kFirst, std::nullopt);
  EXPECT_NEAR(now.dGallonsLeft, 80.0, 1e-6);
  EXPECT_FALSE(now.bRecentEconomy);
  EXPECT_NEAR(now.dMpg, 6.5, 1e-3);
}

// A figure that divides two meters counts both from the same moment: the moment the later of
// the two was first read. The truck drives three legs after the trip starts (or the tank is
// filled); each meter is first read at the start or after the first or the second leg:
//
//   leg 1: 300 mi, 6 h, 40 gal   leg 2: 40 mi, 0.5 h, 8 gal   leg 3: 20 mi, 0.5 h, 2 gal
//
// so from the start the averages are 360 mi / 50 gal and 360 mi / 7 h, after the first leg
// 60 mi / 10 gal and 60 mi / 1 h, after the second 20 mi / 2 gal and 20 mi / 0.5 h. What is shown
// of each meter counts from its own first reading. The starts go through the trip file after
// every reading, as a restart between them would read them.
struct LateMeters {
  const char* name;
  int miles, hours, gallons;  // after how many legs each meter is first read
  double dMpg, dMph;          // the trip's averages after the third leg
};
constexpr LateMeters kLateMeters[] = {
    {"all read at the start", 0, 0, 0, 360.0 / 50.0, 360.0 / 7.0},
    {"the fuel late", 0, 0, 1, 60.0 / 10.0, 360.0 / 7.0},
    {"the distance late", 1, 0, 0, 60.0 / 10.0, 60.0 / 1.0},
    {"the hours late", 0, 1, 0, 360.0 / 50.0, 60.0 / 1.0},
    {"all late together", 1, 1, 1, 60.0 / 10.0, 60.0 / 1.0},
    {"the distance late, the fuel later", 1, 0, 2, 20.0 / 2.0, 60.0 / 1.0},
    {"the fuel late, the distance later", 2, 0, 1, 20.0 / 2.0, 20.0 / 0.5},
    {"the hours late, the distance later", 2, 1, 0, 20.0 / 2.0, 20.0 / 0.5},
};

// The meters after a number of legs, each read or not yet (0 then).
MeterReading AfterLegs(int legs, const LateMeters& c) {
  constexpr MeterReading kLegs[] = {{300.0, 6.0, 40.0}, {40.0, 0.5, 8.0}, {20.0, 0.5, 2.0}};
  MeterReading m = kFirst;
  for (int i = 0; i < legs; ++i) {
    m.dMiles += kLegs[i].dMiles;
    m.dHours += kLegs[i].dHours;
    m.dGallons += kLegs[i].dGallons;
  }
  m.bMilesRead = legs >= c.miles;
  m.bHoursRead = legs >= c.hours;
  m.bGallonsRead = legs >= c.gallons;
  if (!m.bMilesRead) m.dMiles = 0.0;
  if (!m.bHoursRead) m.dHours = 0.0;
  if (!m.bGallonsRead) m.dGallons = 0.0;
  return m;
}

// What a meter shows after the third leg: the legs since its first reading.
double Since(int legs, double leg1, double leg2, double leg3) {
  const double each[] = {leg1, leg2, leg3};
  double sum = 0.0;
  for (int i = legs; i < 3; ++i) sum += each[i];
  return sum;
}

TEST(UnreadMeters, ATripsAveragesCountBothTheirMetersFromTheSameMoment) {
  TempWorkDir dir;
  for (const LateMeters& c : kLateMeters) {
    SCOPED_TRACE(c.name);
    OdometerStart start = OdometerTrip::StartAt(AfterLegs(0, c));
    UnreadMeters unread = UnreadMeters::Of(AfterLegs(0, c));
    for (int legs = 1; legs <= 3; ++legs) {
      unread.MoveToFirstReadings(start, AfterLegs(legs, c));
      ASSERT_EQ(TripFile::Save("Odo1.trp.xml", start, nullptr, nullptr, unread), TripFile::SaveResult::Saved);
      OdometerStart read;
      UnreadMeters readWaits;
      ASSERT_TRUE(TripFile::Load("Odo1.trp.xml", read, nullptr, &readWaits));
      EXPECT_EQ(read, start);
      start = read;
      unread = readWaits;
    }
    const OdometerValues trip = OdometerTrip::Compute(start, AfterLegs(3, c));
    EXPECT_NEAR(trip.dMpg, c.dMpg, 1e-6);
    EXPECT_NEAR(trip.dMph, c.dMph, 1e-6);
    EXPECT_NEAR(trip.dLper100Km, 235.215 / c.dMpg, 1e-6);
    EXPECT_NEAR(trip.dKph, c.dMph * MeterReading::kKmPerMile, 1e-6);
    // Distance, fuel and time as each meter has counted since its own first reading.
    EXPECT_NEAR(trip.dMiles, Since(c.miles, 300.0, 40.0, 20.0), 1e-6);
    EXPECT_NEAR(trip.dHours, Since(c.hours, 6.0, 0.5, 0.5), 1e-6);
    EXPECT_NEAR(trip.dGallons, Since(c.gallons, 40.0, 8.0, 2.0), 1e-6);
    EXPECT_NEAR(trip.dLiters, trip.dGallons * MeterReading::kLitersPerGallon, 1e-6);
  }
}

// The tank's economy (and the range that rests on it) counts the distance and the fuel burnt
// from the later of their first readings, as the trip's does; the fuel left counts from the
// fuel's own, as it always did. The tank holds 200 gallons and goes through its trip file as the
// trip does.
TEST(UnreadMeters, ATanksEconomyCountsBothItsMetersFromTheSameMoment) {
  TempWorkDir dir;
  TankMinderSettings settings;
  settings.m_dTankSize = 200.0;
  settings.m_bUseRollingMpg = false;
  for (const LateMeters& c : kLateMeters) {
    SCOPED_TRACE(c.name);
    TankStart start = TankTrip::FillAt(AfterLegs(0, c));
    UnreadMeters unread = UnreadMeters::Of(AfterLegs(0, c));
    for (int legs = 1; legs <= 3; ++legs) {
      unread.MoveToFirstReadings(start, AfterLegs(legs, c));
      ASSERT_EQ(TripFile::Save("Tnk1.trp.xml", start, nullptr, nullptr, unread), TripFile::SaveResult::Saved);
      ASSERT_TRUE(TripFile::Load("Tnk1.trp.xml", start, nullptr, &unread));
    }
    const TankValues tank = TankTrip::Compute(start, settings, AfterLegs(3, c), std::nullopt);
    const double dGallonsLeft = 200.0 - Since(c.gallons, 40.0, 8.0, 2.0);
    EXPECT_FALSE(tank.bRecentEconomy);
    EXPECT_NEAR(tank.dMpg, c.dMpg, 1e-4);
    EXPECT_NEAR(tank.dGallonsLeft, dGallonsLeft, 1e-6);
    EXPECT_NEAR(tank.dRangeMiles, c.dMpg * dGallonsLeft, 0.05);
  }
}

}  // namespace
