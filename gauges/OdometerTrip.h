#pragma once
// The trip odometer's arithmetic, without a window: the start point of a trip, the trip since then
// from a reading of the meters in both unit systems, and the texts the panel shows.
//
// A trip is the meters now less the meters at its start, each at least 0. The economy and the
// average speed each divide two meters over one span: from the trip's start, or from the moment
// the later of their two meters was first read (UnreadMeters), so a meter read late never counts
// against the other's whole trip. The economy needs 0.1 gallon (MPG) or 0.1 litre (L/100 km) of
// fuel and the average speed 0.1 hour of running over that span, below which each is 0; litres
// per 100 km are 235.215 / MPG, and 0 while the MPG is 0. No value is ever infinite or not a
// number.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "gauges/MeterReading.h"
#include "gauges/TripItem.h"

struct OdometerSettings;

// The meters at the start of a trip; the metric ones are converted from the same reading.
struct OdometerStart {
  double dGallons = 0.0;
  double dHours = 0.0;
  double dMiles = 0.0;
  double dLiters = 0.0;
  double dKm = 0.0;
  // The averages' own starts, where they are not the trip's: a meter of an average first read
  // after the trip started, while the other was read all along, moves the other's start to that
  // moment (UnreadMeters). Each is a reading of its meter; its metric start is converted from it.
  std::optional<double> economyMiles = std::nullopt;    // the economy's distance
  std::optional<double> economyGallons = std::nullopt;  // the economy's fuel
  std::optional<double> speedMiles = std::nullopt;      // the average speed's distance
  std::optional<double> speedHours = std::nullopt;      // the average speed's hours
  bool operator==(const OdometerStart&) const = default;
};

// A trip in both unit systems.
struct OdometerValues {
  double dMiles = 0.0;
  double dGallons = 0.0;
  double dHours = 0.0;
  double dMpg = 0.0;
  double dMph = 0.0;
  double dKm = 0.0;
  double dLiters = 0.0;
  double dLper100Km = 0.0;
  double dKph = 0.0;
  // The spans the averages rest on: the economy's fuel and the average speed's hours.
  double dEconomyGallons = 0.0;
  double dEconomyLiters = 0.0;
  double dSpeedHours = 0.0;
  // Whether each meter the trip rests on had a reading: a figure that rests on a meter never read
  // is not there (its value is 0).
  bool bMilesRead = true;
  bool bHoursRead = true;
  bool bGallonsRead = true;
  bool operator==(const OdometerValues&) const = default;

  bool HasDistance() const { return bMilesRead; }
  bool HasFuel() const { return bGallonsRead; }
  bool HasTime() const { return bHoursRead; }
};

class OdometerTrip {
public:
  // The panel's timer period.
  static constexpr int kTimerMs = 500;
  // Below these the economy and the average speed are 0.
  static constexpr double kMinGallons = 0.1;
  static constexpr double kMinLiters = 0.1;
  static constexpr double kMinHours = 0.1;

  // A trip that starts at this reading (a reset); its averages count from there too.
  static OdometerStart StartAt(const MeterReading& meters);
  // A trip from the vehicle's first day: every start value 0, the averages' too.
  static OdometerStart DayOne() { return OdometerStart{}; }

  static OdometerValues Compute(const OdometerStart& start, const MeterReading& meters);

  // A run time as whole hours and the minutes of the rest (each cut toward zero): 2.5 gives 2 and
  // 30, 1.15 gives 1 and 8. A run time that is negative or not finite counts as 0.
  static int64_t WholeHours(double dHours);
  static int Minutes(double dHours);
  // "h:mm": 2.999 shows "2:59".
  static std::string TimeText(double dHours);

  // The shown items in their fixed order (distance, fuel, time, speed, economy), in the unit
  // system the settings choose; values "%.1f" but the time. The average speed below the minimum
  // hours, the economy below the minimum fuel (each over its span; in litres per 100 km also
  // without a distance) are not there: a dash; so is every figure that rests on a meter never
  // read.
  static std::vector<TripItem> Items(const OdometerSettings& settings, const OdometerValues& trip);
};
