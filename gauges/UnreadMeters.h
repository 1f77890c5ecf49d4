#pragma once
// Which lifetime meters held no reading when a trip odometer or a tank minder took its start from
// them. Such a meter reads 0, so a start taken from it would count the vehicle's whole life the
// moment its first reading came. Instead the start of each such meter moves by that first
// reading: the trip counts from when the meter was first read, and a level typed meanwhile keeps
// its place. The trip file keeps which starts wait (TripFile), so a start taken before the meters
// were read waits for their first reading across restarts too; a start read from a file that says
// nothing of it is the user's. A tank's fill point of the fuel burnt (dFillGallons) is a start of
// its own: a level typed moves the fuel left's start, never the fill's.
//
// A figure that divides two meters (an economy, an average speed, the range resting on an
// economy) counts both from the same moment. When one of its meters is first read while the other
// has been read all along, the other's start for that figure moves to its reading of that moment:
// the trip odometer keeps such starts of its averages beside the trip's (OdometerStart), the tank
// minder moves its distance start or its fill point, which serve only its economy. Meters first
// read together need nothing more.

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
  // counts it read, and moves the starts of the figures that pair it with a meter read all along
  // to that meter's reading. True when a start moved. Start has dMiles, dKm, dGallons and
  // dLiters, and dHours and dFillGallons when it keeps them, or the starts of its averages.
  template <class Start>
  bool MoveToFirstReadings(Start& start, const MeterReading& meters) {
    // Each meter read for the first time now, and each read since the start was taken.
    const bool milesNow = bMiles && meters.bMilesRead;
    const bool hoursNow = bHours && meters.bHoursRead;
    const bool gallonsNow = bGallons && meters.bGallonsRead;
    const bool fillNow = bFillGallons && meters.bGallonsRead;
    const bool milesAlong = !bMiles && meters.bMilesRead;
    const bool hoursAlong = !bHours && meters.bHoursRead;
    const bool gallonsAlong = !bGallons && meters.bGallonsRead;
    const bool fillAlong = !bFillGallons && meters.bGallonsRead;
    bool moved = false;
    if (milesNow) {
      start.dMiles += meters.dMiles;
      start.dKm += meters.Km();
      bMiles = false;
      moved = true;
    }
    if (gallonsNow) {
      start.dGallons += meters.dGallons;
      start.dLiters += meters.Liters();
      bGallons = false;
      moved = true;
    }
    if (fillNow) {
      if constexpr (requires { start.dFillGallons; }) {
        start.dFillGallons += meters.dGallons;
        moved = true;
      }
      bFillGallons = false;
    }
    if (hoursNow) {
      if constexpr (requires { start.dHours; }) {
        start.dHours += meters.dHours;
        moved = true;
      }
      bHours = false;
    }
    if constexpr (requires { start.economyMiles; }) {
      // The trip's averages: the economy pairs the distance with the fuel, the average speed
      // the distance with the hours.
      if (gallonsNow && milesAlong) start.economyMiles = meters.dMiles;
      if (milesNow && gallonsAlong) start.economyGallons = meters.dGallons;
      if (hoursNow && milesAlong) start.speedMiles = meters.dMiles;
      if (milesNow && hoursAlong) start.speedHours = meters.dHours;
    } else if constexpr (requires { start.dFillGallons; }) {
      // The tank's economy: the distance since the fill over the fuel burnt since it.
      if (fillNow && milesAlong) {
        start.dMiles = meters.dMiles;
        start.dKm = meters.Km();
      }
      if (milesNow && fillAlong) start.dFillGallons = meters.dGallons;
    }
    return moved;
  }
};
