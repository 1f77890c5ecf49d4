#pragma once
// The corrections of the vehicle's three lifetime totals, distance (245), engine hours (247) and
// fuel used (250): an offset and a multiplier each, kept as those definitions' Offset and
// Multiplier, so they act wherever a total is shown, logged or tested, as (value + Offset) x
// Multiplier. The value store and the meters keep the uncorrected totals.
//
// The quantities made of the totals follow their multipliers: the fuel economies (9, 184) take
// distance / fuel, the fuel rate (183) fuel / hours, the speeds (84, 86) distance / hours. No
// multiplier is ever 0, infinite or not a number: a quotient that would give one leaves that
// multiplier as it was. User-interface thread only.

#include <cstdint>
#include <optional>

class EngineCorrections {
public:
  // The parameter numbers.
  static constexpr uint16_t kDistance = 245;
  static constexpr uint16_t kAlternativeDistance = 244;
  static constexpr uint16_t kHours = 247;
  static constexpr uint16_t kFuel = 250;

  struct Row {
    float fOffset = 0.0f;
    float fMultiplier = 1.0f;
  };
  Row m_odometer;
  Row m_hourmeter;
  Row m_fuelmeter;

  // The corrections the catalogue holds now; a total without a definition shows offset 0 and
  // multiplier 1.
  static EngineCorrections FromCatalogue();

  // What a gauge shows for a total with a row's correction: (total + offset) x multiplier.
  static double Corrected(double total, const Row& row);
  // a / b as a multiplier: none when it would be 0, infinite or not a number in a float.
  static std::optional<float> Ratio(float a, float b);
  // A usable correction multiplier: finite and not 0.
  static bool IsUsableMultiplier(float multiplier);

  // Writes the rows into the definitions of 245, 247 and 250 and the derived multipliers into
  // those of 9, 184, 183, 84 and 86 (only definitions the catalogue holds). With odometerPid 244
  // the definition of 244 (appended, "Total Miles (Alternative)", when the catalogue has none)
  // takes the odometer's row too. A row whose multiplier is not usable changes nothing.
  void ApplyToCatalogue(uint8_t odometerPid) const;
};
