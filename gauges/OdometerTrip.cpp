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
  v.bMilesRead = meters.bMilesRead;
  v.bHoursRead = meters.bHoursRead;
  v.bGallonsRead = meters.bGallonsRead;
  if (!v.bMilesRead) v.dMiles = v.dKm = 0.0;
  if (!v.bGallonsRead) v.dGallons = v.dLiters = 0.0;
  if (!v.bHoursRead) v.dHours = 0.0;
  if (!v.bMilesRead || !v.bGallonsRead) v.dMpg = v.dLper100Km = 0.0;
  if (!v.bMilesRead || !v.bHoursRead) v.dMph = v.dKph = 0.0;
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
  // A figure without the meters it rests on, or an average without the time or the fuel it rests
  // on, is not there.
  const auto shown = [](bool bHas, double value) { return bHas ? FormatFixed(value, 1) : std::string(kNoValueText); };
  std::vector<TripItem> items;
  if (s.m_bShowMiles)
    items.push_back({"Distance", m ? "Kilometers" : "Miles", shown(trip.HasDistance(), m ? trip.dKm : trip.dMiles)});
  if (s.m_bShowFuel)
    items.push_back({"Fuel", m ? "Liters" : "Gallons", shown(trip.HasFuel(), m ? trip.dLiters : trip.dGallons)});
  if (s.m_bShowHours) items.push_back({"Time", "", trip.HasTime() ? TimeText(trip.dHours) : kNoValueText});
  if (s.m_bShowSpeed) {
    const bool bHas = trip.HasDistance() && trip.HasTime() && !(trip.dHours < kMinHours);
    items.push_back({"Speed", m ? "KPH" : "MPH", shown(bHas, m ? trip.dKph : trip.dMph)});
  }
  if (s.m_bShowMpg) {
    const bool bHas = trip.HasDistance() && trip.HasFuel() &&
                      (m ? !(trip.dLiters < kMinLiters) && trip.dMpg != 0.0 : !(trip.dGallons < kMinGallons));
    items.push_back({"Economy", m ? "L/100Km" : "MPG", shown(bHas, m ? trip.dLper100Km : trip.dMpg)});
  }
  return items;
}
