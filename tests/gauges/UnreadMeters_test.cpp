// A trip or a tank started while the lifetime meters had no reading (no meters file, the box not
// yet heard) counts from the meters' first readings, not from 0: the totals arriving after that gap
// are no jump of the vehicle's whole life.

#include "gauges/UnreadMeters.h"

#include <gtest/gtest.h>
#include <optional>

#include "gauges/OdometerTrip.h"
#include "gauges/TankMinderSettings.h"
#include "gauges/TankTrip.h"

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

}  // namespace
