#pragma once
// The tank minder's arithmetic, without a window: the fill point, the fuel left, the economy the
// range rests on and the range to an empty tank in both unit systems, the texts
// the panel shows and the tank size and level of its properties.
//
// The fuel left is the tank's size less the fuel used since the fill, or since the level entered
// in the properties (at least 0, with no upper bound). The economy is this tank's (distance over
// the fuel actually burnt since the fill: a level entered changes what is left, not what was
// burnt) once a gallon has been burnt and the recent economy is not chosen, else the recent
// economy of the value store (parameters 502 and 602; 0 where the catalogue has no definition).
// While the store has no recent economy (nothing it rests on was received) the panel keeps the
// last it read; before the first there is no economy and no range to show. The English and the
// metric tank stand side by side: a fill sets both, a size or level entered in the properties only
// the side they show. No value is ever infinite or not a number.

#include <cstdint>
#include <optional>
#include <vector>

#include "gauges/MeterReading.h"
#include "gauges/TripItem.h"

struct TankMinderSettings;

// The meters at the last fill. The fuel left counts from dGallons and dLiters, which a level
// entered in the properties moves; this tank's economy counts the distance from dMiles (dKm) and
// the fuel burnt from dFillGallons, which a fill sets. A meter first read after the fill while the
// other was read all along moves the other's start to that moment (UnreadMeters), so the economy
// counts both from the same moment.
struct TankStart {
  double dGallons = 0.0;
  double dMiles = 0.0;
  double dLiters = 0.0;
  double dKm = 0.0;
  double dFillGallons = 0.0;
  bool operator==(const TankStart&) const = default;
};

// The recent economy as the value store has it: miles per gallon (502) and litres per 100 km
// (602, its metric value).
struct RecentEconomy {
  double dMpg = 0.0;
  double dLper100Km = 0.0;
};

struct TankValues {
  double dRangeMiles = 0.0;
  double dGallonsLeft = 0.0;
  double dMpg = 0.0;
  double dRangeKm = 0.0;
  double dLitersLeft = 0.0;
  double dLper100Km = 0.0;
  bool bRecentEconomy = true;  // the economy is the recent one ("Recent"), else this tank's ("This Tank")
  bool bHasEconomy = true;     // false without a recent economy: economy and range are not there
  // Whether the meters the tank rests on had a reading: without the fuel meter's there is no fuel
  // left and no range; this tank's economy rests on both.
  bool bMilesRead = true;
  bool bGallonsRead = true;
  bool operator==(const TankValues&) const = default;

  bool HasFuelLeft() const { return bGallonsRead; }
  bool HasEconomy() const { return bHasEconomy && (bRecentEconomy || (bMilesRead && bGallonsRead)); }
  bool HasRange() const { return HasFuelLeft() && HasEconomy(); }
};

class TankTrip {
public:
  static constexpr int kTimerMs = 500;
  static constexpr uint16_t kRecentMpgPid = 502;
  static constexpr uint16_t kRecentLper100KmPid = 602;
  // This tank's economy counts from this much fuel used since the fill (gallons).
  static constexpr float kMinGallonsForOwnEconomy = 1.0f;
  // The properties take whole numbers from 0 to this.
  static constexpr int kMaxDialogNumber = 999;

  // A fill at this reading.
  static TankStart FillAt(const MeterReading& meters);

  // The recent economy from the catalogue's definitions of 502 and 602 (with their corrections);
  // none while the value store has no value for 502.
  static std::optional<RecentEconomy> ReadRecentEconomy();

  // With no recent economy where it is needed, the values have no economy and no range.
  static TankValues Compute(const TankStart& start, const TankMinderSettings& settings, const MeterReading& meters,
                            const std::optional<RecentEconomy>& recent);
  // What a fill shows until the next tick computes: a full tank, an economy of 0 and, with the
  // recent economy chosen, the range of a full tank at the recent MPG (else 0; none without it),
  // each resting on the meters as Compute's do.
  static TankValues AfterFill(const TankMinderSettings& settings, const std::optional<RecentEconomy>& recent,
                              bool bRecentEconomy, const MeterReading& meters);

  // The shown items in their fixed order (range, fuel left, economy) in the unit system the
  // settings choose: the range "%.0f", the others "%.1f" (range and economy a dash without an
  // economy; fuel left and range a dash while the fuel meter was never read). The metric
  // economy's unit is "L/100KM" side by side and "L/100Km" in rows.
  static std::vector<TripItem> Items(const TankMinderSettings& settings, const TankValues& values);

  // The properties' tank size and current level in the unit system they show, as whole numbers
  // (the fraction dropped); a level below 0 (more used than the tank holds) opens as 0.
  struct DialogNumbers {
    int nSize = 0;
    int nLevel = 0;
    bool operator==(const DialogNumbers&) const = default;
  };
  static DialogNumbers ForDialog(const TankStart& start, const TankMinderSettings& settings, bool bMetric,
                                 const MeterReading& meters);
  // A whole number of the dialog converted to the other unit system (towards litres or towards
  // gallons), the fraction dropped.
  static int ConvertForDialog(int nNumber, bool bToLiters);

  // OK of the properties, on the side they showed: the tank size and the level the user entered
  // (none where the user left the number alone: the size stays exact, the level stays what it is)
  // so that the fuel left equals the level. The fill point of the distance and of the fuel burnt
  // stays. Nothing changes when neither was entered.
  static void ApplyDialog(TankStart& start, TankMinderSettings& settings, bool bMetric, std::optional<int> nSize,
                          std::optional<int> nLevel, const MeterReading& meters);
};
