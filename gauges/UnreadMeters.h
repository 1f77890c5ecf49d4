#pragma once
// Which lifetime meters held no reading when a trip odometer or a tank minder took its start from
// them. Such a meter reads 0, so a start taken from it would count the vehicle's whole life the
// moment its first reading came. Instead the start of each such meter moves by that first
// reading: the trip counts from when the meter was first read, and a level typed meanwhile keeps
// its place. The trip file keeps which starts wait (TripFile), so a start taken before the meters
// were read waits for their first reading across restarts too; a start read from a file that says
// nothing of it is the user's. A tank's fill point of the fuel burnt (dFillGallons) is a start of
// its own: a level typed moves the fuel left's start, never the fill's.

#include "gauges/MeterReading.h"

struct UnreadMeters {
  bool bMiles = false;
  bool bHours = false;
  bool bGallons = false;
  bool bFillGallons = false;

  // The meters that hold no reading now.
  static UnreadMeters Of(const MeterReading& meters) {
    return {!meters.bMilesRead, !meters.bHoursRead, !meters.bGallonsRead, !meters.bGallonsRead};
  }
  bool Any() const { return bMiles || bHours || bGallons || bFillGallons; }
  bool operator==(const UnreadMeters&) const = default;

  // Moves the start of each unread meter that reads now by its reading (in both unit systems) and
  // counts it read. True when a start moved. Start has dMiles, dKm, dGallons and dLiters, and
  // dHours and dFillGallons when it keeps them.
  template <class Start>
  bool MoveToFirstReadings(Start& start, const MeterReading& meters) {
    bool moved = false;
    if (bMiles && meters.bMilesRead) {
      start.dMiles += meters.dMiles;
      start.dKm += meters.Km();
      bMiles = false;
      moved = true;
    }
    if (bGallons && meters.bGallonsRead) {
      start.dGallons += meters.dGallons;
      start.dLiters += meters.Liters();
      bGallons = false;
      moved = true;
    }
    if (bFillGallons && meters.bGallonsRead) {
      if constexpr (requires { start.dFillGallons; }) {
        start.dFillGallons += meters.dGallons;
        moved = true;
      }
      bFillGallons = false;
    }
    if (bHours && meters.bHoursRead) {
      if constexpr (requires { start.dHours; }) {
        start.dHours += meters.dHours;
        moved = true;
      }
      bHours = false;
    }
    return moved;
  }
};
