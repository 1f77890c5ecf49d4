/*
 * Turns two readings of the meters, a trip's start and now, into the trip's distance, fuel, run
 * time and averages in both unit systems, and into the texts the odometer panel shows. StartAt
 * captures a start, Compute subtracts it from a later reading, and Items formats Compute's result
 * under the panel's settings. TimeText builds its text from WholeHours and Minutes. Every
 * difference passes through FiniteOrZero and then NotBelowZero, so a meter that went back or is
 * not a number gives 0.
 */
#include "gauges/OdometerTrip.h"

#include <cmath>

#include "gauges/OdometerSettings.h"
#include "platform/NumberText.h"
#include "vehicle/catalog/ValueFormat.h"

namespace {

// Differences of meters: never below 0, and 0 when not a number.
double NotBelowZero(double v) { return v > 0.0 ? v : 0.0; }

// Infinities and NaN both become 0; used on differences and again on quotients.
double FiniteOrZero(double v) { return std::isfinite(v) ? v : 0.0; }

}  // namespace

OdometerStart OdometerTrip::StartAt(const MeterReading& meters) {
  return OdometerStart{meters.dGallons, meters.dHours, meters.dMiles, meters.Liters(), meters.Km()};
}

OdometerValues OdometerTrip::Compute(const OdometerStart& start, const MeterReading& meters) {
  // A NaN difference becomes 0 before the clamp, and a meter that went back clamps to 0: 1000 then
  // 990 gives -10, then 0.
  const auto since = [](double now, double from) { return NotBelowZero(FiniteOrZero(now - from)); };
  OdometerValues v;
  v.dMiles = since(meters.dMiles, start.dMiles);
  v.dKm = since(meters.Km(), start.dKm);
  v.dGallons = since(meters.dGallons, start.dGallons);
  v.dLiters = since(meters.Liters(), start.dLiters);
  v.dHours = since(meters.dHours, start.dHours);
  // Each average over its own span: the trip's, or from where its later meter was first read.
  const double dEconomyMiles = start.economyMiles ? since(meters.dMiles, *start.economyMiles) : v.dMiles;
  v.dEconomyGallons = start.economyGallons ? since(meters.dGallons, *start.economyGallons) : v.dGallons;
  // The economy's litre start is converted from its gallon start, so both unit systems measure the
  // same span.
  v.dEconomyLiters =
      start.economyGallons ? since(meters.Liters(), *start.economyGallons * MeterReading::kLitersPerGallon) : v.dLiters;
  const double dSpeedMiles = start.speedMiles ? since(meters.dMiles, *start.speedMiles) : v.dMiles;
  const double dSpeedKm = start.speedMiles ? since(meters.Km(), *start.speedMiles * MeterReading::kKmPerMile) : v.dKm;
  v.dSpeedHours = start.speedHours ? since(meters.dHours, *start.speedHours) : v.dHours;
  // Below 0.1 gallon the MPG is 0: 10 miles on 0.05 gallon gives 0, not 200; 30 miles on 1.5
  // gallons gives 20.
  v.dMpg = v.dEconomyGallons < kMinGallons ? 0.0 : FiniteOrZero(dEconomyMiles / v.dEconomyGallons);
  v.dLper100Km =
      v.dEconomyLiters < kMinLiters || v.dMpg == 0.0 ? 0.0 : FiniteOrZero(MeterReading::kLper100KmTimesMpg / v.dMpg);
  v.dMph = v.dSpeedHours < kMinHours ? 0.0 : FiniteOrZero(dSpeedMiles / v.dSpeedHours);
  v.dKph = v.dSpeedHours < kMinHours ? 0.0 : FiniteOrZero(dSpeedKm / v.dSpeedHours);
  v.bMilesRead = meters.bMilesRead;
  v.bHoursRead = meters.bHoursRead;
  v.bGallonsRead = meters.bGallonsRead;
  // The read flags clear figures only after the averages were computed, so every value resting on
  // a meter never read ends at 0: without hours, the run time, the speed span and both speeds.
  if (!v.bMilesRead) v.dMiles = v.dKm = 0.0;
  if (!v.bGallonsRead) v.dGallons = v.dLiters = v.dEconomyGallons = v.dEconomyLiters = 0.0;
  if (!v.bHoursRead) v.dHours = v.dSpeedHours = 0.0;
  if (!v.bMilesRead || !v.bGallonsRead) v.dMpg = v.dLper100Km = 0.0;
  if (!v.bMilesRead || !v.bHoursRead) v.dMph = v.dKph = 0.0;
  return v;
}

int64_t OdometerTrip::WholeHours(double dHours) {
  // Catches negatives, zero and NaN, since every comparison with NaN is false; +infinity passes
  // and is capped below.
  if (!(dHours > 0.0)) return 0;
  // Far beyond any engine's life; kept within what an int64 holds.
  constexpr double kMax = 9.0e18;
  // A double beyond the int64 range cannot be cast to it, hence the cap.
  return static_cast<int64_t>(dHours < kMax ? std::trunc(dHours) : kMax);
}

int OdometerTrip::Minutes(double dHours) {
  if (!(dHours > 0.0) || !std::isfinite(dHours)) return 0;
  // 1.15 as a double is just below 1.15, so its fraction times 60 is 8.99..., cut to 8; the clamp
  // keeps any rounding within 0..59.
  const int nMinutes = static_cast<int>((dHours - std::trunc(dHours)) * 60.0);
  return nMinutes < 0 ? 0 : (nMinutes > 59 ? 59 : nMinutes);
}

std::string OdometerTrip::TimeText(double dHours) {
  const int nMinutes = Minutes(dHours);
  // Minutes get two digits: 2 hours and 5 minutes give "2:05".
  return std::to_string(WholeHours(dHours)) + (nMinutes < 10 ? ":0" : ":") + std::to_string(nMinutes);
}

std::vector<TripItem> OdometerTrip::Items(const OdometerSettings& s, const OdometerValues& trip) {
  const bool m = s.m_bShowInMetric;
  // A figure without the meters it rests on, or an average without the time or the fuel it rests
  // on, is not there.
  const auto shown = [](bool bHas, double value) { return bHas ? FormatFixed(value, 1) : std::string(kNoValueText); };
  std::vector<TripItem> items;
  if (s.m_bShowMiles)
    items.push_back({"Distance", m ? "Kilometers" : "Miles", shown(trip.HasDistance(), m ? trip.dKm : trip.dMiles)});
  if (s.m_bShowFuel)
    items.push_back({"Fuel", m ? "Liters" : "Gallons", shown(trip.HasFuel(), m ? trip.dLiters : trip.dGallons)});
  // The time has no unit and uses h:mm instead of one decimal.
  if (s.m_bShowHours) items.push_back({"Time", "", trip.HasTime() ? TimeText(trip.dHours) : kNoValueText});
  if (s.m_bShowSpeed) {
    // A dash instead of 0.0 when distance or time was never read, or the speed's span is under
    // kMinHours.
    const bool bHas = trip.HasDistance() && trip.HasTime() && !(trip.dSpeedHours < kMinHours);
    items.push_back({"Speed", m ? "KPH" : "MPH", shown(bHas, m ? trip.dKph : trip.dMph)});
  }
  if (s.m_bShowMpg) {
    // In metric the economy also needs a non-zero MPG, since litres per 100 km are derived from
    // it; in MPG only the gallon minimum applies.
    const bool bHas =
        trip.HasDistance() && trip.HasFuel() &&
        (m ? !(trip.dEconomyLiters < kMinLiters) && trip.dMpg != 0.0 : !(trip.dEconomyGallons < kMinGallons));
    items.push_back({"Economy", m ? "L/100Km" : "MPG", shown(bHas, m ? trip.dLper100Km : trip.dMpg)});
  }
  return items;
}
