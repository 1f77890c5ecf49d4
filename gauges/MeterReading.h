#pragma once
// One reading of the vehicle's lifetime meters (the shell's g_dTotalMiles, g_dTotalHours and
// g_dTotalFuel), in English units, as the trip odometer and the tank minder take it, and the
// factors by which they turn English units into metric ones.

struct MeterReading {
  double dMiles = 0.0;    // total distance
  double dHours = 0.0;    // total engine hours
  double dGallons = 0.0;  // total fuel used
  // Whether each meter holds a reading; one that never had one (no meters file gave it, nor the
  // bus) reads 0, which is no reading.
  bool bMilesRead = true;
  bool bHoursRead = true;
  bool bGallonsRead = true;

  static constexpr double kKmPerMile = 1.609344;
  static constexpr double kLitersPerGallon = 3.785412;
  // Litres per 100 km = this / miles per gallon.
  static constexpr double kLper100KmTimesMpg = 235.215;
  // Kilometres per litre = miles per gallon x this (kKmPerMile / kLitersPerGallon).
  static constexpr double kKmPerLiterPerMpg = 0.4251436831710789;

  double Km() const { return dMiles * kKmPerMile; }
  double Liters() const { return dGallons * kLitersPerGallon; }
};
