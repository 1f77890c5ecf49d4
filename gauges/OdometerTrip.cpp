#include "gauges/OdometerTrip.h"

#include <cmath>

#include "gauges/OdometerSettings.h"
#include "platform/NumberText.h"
#include "vehicle/catalog/ValueFormat.h"

namespace {

// Differences of meters: never below 0, and 0 when not a number.
double NotBelowZero(double v) { return v > 0.0 ? v : 0.0; }

double FiniteOrZero(double v) { return std::isfinite(v) ? v : 0.0; }

}  // namespace

OdometerStart OdometerTrip::StartAt(const MeterReading& meters) {
  return OdometerStart{meters.dGallons, meters.dHours, meters.dMiles, meters.Liters(), meters.Km()};
}

OdometerValues OdometerTrip::Compute(const OdometerStart& start, const MeterReading& meters) {
  OdometerValues v;
  v.dMiles = NotBelowZero(FiniteOrZero(meters.dMiles - start.dMiles));
  v.dKm = NotBelowZero(FiniteOrZero(meters.Km() - start.dKm));
  v.dGallons = NotBelowZero(FiniteOrZero(meters.dGallons - start.dGallons));
  v.dLiters = NotBelowZero(FiniteOrZero(meters.Liters() - start.dLiters));
  v.dHours = NotBelowZero(FiniteOrZero(meters.dHours - start.dHours));
  v.dMpg = v.dGallons < kMinGallons ? 0.0 : FiniteOrZero(v.dMiles / v.dGallons);
  v.dLper100Km =
      v.dLiters < kMinLiters || v.dMpg == 0.0 ? 0.0 : FiniteOrZero(MeterReading::kLper100KmTimesMpg / v.dMpg);
  v.dMph = v.dHours < kMinHours ? 0.0 : FiniteOrZero(v.dMiles / v.dHours);
  v.dKph = v.dHours < kMinHours ? 0.0 : FiniteOrZero(v.dKm / v.dHours);
  return v;
}

int64_t OdometerTrip::WholeHours(double dHours) {
  if (!(dHours > 0.0)) return 0;
  // Far beyond any engine's life; kept within what an int64 holds.
  constexpr double kMax = 9.0e18;
  return static_cast<int64_t>(dHours < kMax ? std::trunc(dHours) : kMax);
}

int OdometerTrip::Minutes(double dHours) {
  if (!(dHours > 0.0) || !std::isfinite(dHours)) return 0;
  const int nMinutes = static_cast<int>((dHours - std::trunc(dHours)) * 60.0);
  return nMinutes < 0 ? 0 : (nMinutes > 59 ? 59 : nMinutes);
}

std::string OdometerTrip::TimeText(double dHours) {
  const int nMinutes = Minutes(dHours);
  return std::to_string(WholeHours(dHours)) + (nMinutes < 10 ? ":0" : ":") + std::to_string(nMinutes);
}

std::vector<TripItem> OdometerTrip::Items(const OdometerSettings& s, const OdometerValues& trip) {
  const bool m = s.m_bShowInMetric;
  std::vector<TripItem> items;
  if (s.m_bShowMiles)
    items.push_back({"Distance", m ? "Kilometers" : "Miles", FormatFixed(m ? trip.dKm : trip.dMiles, 1)});
  if (s.m_bShowFuel)
    items.push_back({"Fuel", m ? "Liters" : "Gallons", FormatFixed(m ? trip.dLiters : trip.dGallons, 1)});
  if (s.m_bShowHours) items.push_back({"Time", "", TimeText(trip.dHours)});
  // An average without the time or the fuel it rests on is not there.
  const auto average = [](bool bHas, double value) { return bHas ? FormatFixed(value, 1) : std::string(kNoValueText); };
  if (s.m_bShowSpeed)
    items.push_back({"Speed", m ? "KPH" : "MPH", average(!(trip.dHours < kMinHours), m ? trip.dKph : trip.dMph)});
  if (s.m_bShowMpg) {
    const bool bHas = m ? !(trip.dLiters < kMinLiters) && trip.dMpg != 0.0 : !(trip.dGallons < kMinGallons);
    items.push_back({"Economy", m ? "L/100Km" : "MPG", average(bHas, m ? trip.dLper100Km : trip.dMpg)});
  }
  return items;
}
