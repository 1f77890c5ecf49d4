/*
 * Works out the tank minder's numbers from a fill point, the settings and the current meter
 * reading. FillAt sets a start point, Compute derives each tick's fuel left, economy and range,
 * and AfterFill stands in between a fill and the next tick. Items formats the values for the
 * panel. ForDialog, ConvertForDialog and ApplyDialog move the size and level between the stored
 * doubles and the properties' whole numbers. Every result goes through FiniteOrZero or Whole, so
 * no infinity or NaN gets out.
 */
#include "gauges/TankTrip.h"

#include <cmath>
#include <limits>

#include "gauges/TankMinderSettings.h"
#include "platform/NumberText.h"
#include "vehicle/catalog/VParameterList.h"
#include "vehicle/catalog/ValueFormat.h"

namespace {

double FiniteOrZero(double v) { return std::isfinite(v) ? v : 0.0; }

// Single precision, kept within its range (0 for what is not a number).
float ToFloat(double v) {
  constexpr double kMax = std::numeric_limits<float>::max();
  // Values beyond the float range clamp to plus or minus FLT_MAX rather than becoming infinite.
  return static_cast<float>(std::isnan(v) ? 0.0 : (v > kMax ? kMax : (v < -kMax ? -kMax : v)));
}

double NotBelowZero(double v) { return v > 0.0 ? v : 0.0; }

// A number of the dialog: the fraction dropped, kept within what an int holds.
int Whole(double v) {
  if (std::isnan(v)) return 0;
  // Comparing in double before the cast keeps out-of-range values from overflowing the int
  // conversion.
  if (v <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  if (v >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  return static_cast<int>(v);
}

// The fuel in the tank now on one side: its size less what was used since the fill point.
double LevelGallons(const TankStart& start, const TankMinderSettings& settings, const MeterReading& meters) {
  return settings.m_dTankSize - (meters.dGallons - start.dGallons);
}
double LevelLiters(const TankStart& start, const TankMinderSettings& settings, const MeterReading& meters) {
  return settings.m_dTankSizeMetric - (meters.Liters() - start.dLiters);
}

}  // namespace

TankStart TankTrip::FillAt(const MeterReading& meters) {
  // Both the level start and dFillGallons take the current gallons, so right after a fill the fuel
  // left is the full size and the fuel burnt is 0.
  return TankStart{meters.dGallons, meters.dMiles, meters.Liters(), meters.Km(), meters.dGallons};
}

std::optional<RecentEconomy> TankTrip::ReadRecentEconomy() {
  RecentEconomy recent;
  // With no definition for 502 the economy still comes back, with an MPG of 0; only a definition
  // that has no value gives none.
  if (const VParameter* pMpg = FindParameter(kRecentMpgPid)) {
    const std::optional<float> mpg = pMpg->ReadValue();
    if (!mpg) return std::nullopt;
    recent.dMpg = FiniteOrZero(*mpg);
  }
  // 602 rests on what 502 does: it has a value with it.
  if (const VParameter* pPer100 = FindParameter(kRecentLper100KmPid))
    recent.dLper100Km = FiniteOrZero(pPer100->ReadValue(true).value_or(0.0f));
  return recent;
}

TankValues TankTrip::Compute(const TankStart& start, const TankMinderSettings& settings, const MeterReading& meters,
                             const std::optional<RecentEconomy>& recent) {
  TankValues v;
  v.dGallonsLeft = NotBelowZero(FiniteOrZero(settings.m_dTankSize - meters.dGallons + start.dGallons));
  v.dLitersLeft = NotBelowZero(FiniteOrZero(settings.m_dTankSizeMetric - meters.Liters() + start.dLiters));
  // In single precision, as the economy of this tank has always been worked out.
  const float fUsed = ToFloat(meters.dGallons - start.dFillGallons);
  const float fDriven = ToFloat(meters.dMiles - start.dMiles);
  // Below one gallon burnt, or with rolling MPG chosen, the recent economy is used: 60 miles on 3
  // gallons gives 20 MPG, while 0.5 gallons falls back to recent.
  if (!settings.m_bUseRollingMpg && fUsed >= kMinGallonsForOwnEconomy) {
    // A distance meter that went back since the fill (another odometer parameter) drove nothing.
    v.dMpg = FiniteOrZero(static_cast<double>((fDriven > 0.0f ? fDriven : 0.0f) / fUsed));
    // An MPG of 0 gives an L/100 km of 0 instead of a division by zero.
    v.dLper100Km = v.dMpg == 0.0 ? 0.0 : FiniteOrZero(MeterReading::kLper100KmTimesMpg / v.dMpg);
    v.bRecentEconomy = false;
  } else {
    v.dMpg = recent ? FiniteOrZero(recent->dMpg) : 0.0;
    v.dLper100Km = recent ? FiniteOrZero(recent->dLper100Km) : 0.0;
    v.bRecentEconomy = true;
    // bHasEconomy stays at its default of true in this tank's branch; only the recent branch can
    // clear it.
    v.bHasEconomy = recent.has_value();
  }
  v.dRangeMiles = FiniteOrZero(v.dMpg * v.dGallonsLeft);
  // The metric range scales MPG into km per litre first, so it uses the litres left, not the
  // gallons.
  v.dRangeKm = FiniteOrZero(v.dMpg * MeterReading::kKmPerLiterPerMpg * v.dLitersLeft);
  v.bMilesRead = meters.bMilesRead;
  v.bGallonsRead = meters.bGallonsRead;
  return v;
}

TankValues TankTrip::AfterFill(const TankMinderSettings& settings, const std::optional<RecentEconomy>& recent,
                               bool bRecentEconomy, const MeterReading& meters) {
  TankValues v;
  v.dGallonsLeft = FiniteOrZero(settings.m_dTankSize);
  v.dLitersLeft = FiniteOrZero(settings.m_dTankSizeMetric);
  v.bRecentEconomy = bRecentEconomy;
  if (settings.m_bUseRollingMpg && recent) {
    // With rolling MPG off the range stays 0 until Compute runs, yet bHasEconomy below is true and
    // the 0 is shown.
    v.dRangeMiles = FiniteOrZero(v.dGallonsLeft * recent->dMpg);
    v.dRangeKm = FiniteOrZero(v.dLitersLeft * recent->dMpg * MeterReading::kKmPerLiterPerMpg);
  }
  v.bHasEconomy = !settings.m_bUseRollingMpg || recent.has_value();
  v.bMilesRead = meters.bMilesRead;
  v.bGallonsRead = meters.bGallonsRead;
  return v;
}

std::vector<TripItem> TankTrip::Items(const TankMinderSettings& s, const TankValues& v) {
  const bool m = s.m_bShowInMetric;
  std::vector<TripItem> items;
  // A value that is not there shows kNoValueText in place of the formatted number.
  const auto shown = [](bool bHas, double value, int decimals) {
    return bHas ? FormatFixed(value, decimals) : std::string(kNoValueText);
  };
  if (s.m_bShowRange)
    items.push_back({"To Empty", m ? "Kilometers" : "Miles", shown(v.HasRange(), m ? v.dRangeKm : v.dRangeMiles, 0)});
  if (s.m_bShowFuel)
    items.push_back({"Fuel", m ? "Liters" : "Gallons", shown(v.HasFuelLeft(), m ? v.dLitersLeft : v.dGallonsLeft, 1)});
  if (s.m_bShowMpg) {
    const char* metricUnit = s.m_bLayoutHorizontal ? "L/100KM" : "L/100Km";
    items.push_back({v.bRecentEconomy ? "Recent" : "This Tank", m ? metricUnit : "MPG",
                     shown(v.HasEconomy(), m ? v.dLper100Km : v.dMpg, 1)});
  }
  return items;
}

TankTrip::DialogNumbers TankTrip::ForDialog(const TankStart& start, const TankMinderSettings& settings, bool bMetric,
                                            const MeterReading& meters) {
  DialogNumbers n;
  n.nSize = Whole(bMetric ? settings.m_dTankSizeMetric : settings.m_dTankSize);
  const int nLevel = Whole(bMetric ? LevelLiters(start, settings, meters) : LevelGallons(start, settings, meters));
  // The clamp comes after truncation, so a level of -0.7 becomes 0 and so does -5.
  n.nLevel = nLevel < 0 ? 0 : nLevel;
  return n;
}

int TankTrip::ConvertForDialog(int nNumber, bool bToLiters) {
  const double v = static_cast<double>(nNumber);
  // Both directions truncate, so converting a number back and forth can come out one lower than it
  // started.
  return Whole(bToLiters ? v * MeterReading::kLitersPerGallon : v / MeterReading::kLitersPerGallon);
}

void TankTrip::ApplyDialog(TankStart& start, TankMinderSettings& settings, bool bMetric, std::optional<int> nSize,
                           std::optional<int> nLevel, const MeterReading& meters) {
  if (!nSize && !nLevel) return;
  if (bMetric) {
    // The current level is taken before the size changes, so entering only a new size keeps the
    // fuel left as it was.
    const double dLevel = nLevel ? *nLevel : LevelLiters(start, settings, meters);
    if (nSize) settings.m_dTankSizeMetric = *nSize;
    // The start is chosen so that size - (meters - start) equals the level entered.
    start.dLiters = meters.Liters() + dLevel - settings.m_dTankSizeMetric;
  } else {
    const double dLevel = nLevel ? *nLevel : LevelGallons(start, settings, meters);
    if (nSize) settings.m_dTankSize = *nSize;
    // Example: size 100, meter 50 gallons, level 30 gives a start of -20, and 100 - (50 - (-20)) =
    // 30 left.
    start.dGallons = dLevel + meters.dGallons - settings.m_dTankSize;
  }
}
