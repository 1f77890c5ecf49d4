/*
 * Reads and writes the three totals' offset and multiplier in catalogue definitions found by
 * number, and passes the multipliers on to the quantities derived from them. ApplyToCatalogue
 * writes the rows first. It then divides the rows' multipliers pairwise through Ratio; a quotient
 * that Ratio refuses leaves that derived definition untouched. The alternative distance parameter
 * is handled last.
 */
#include "vehicle/catalog/EngineCorrections.h"

#include <cfloat>
#include <cmath>
#include <memory>

#include "vehicle/catalog/VParameter.h"
#include "vehicle/catalog/VParameterList.h"

namespace {

constexpr uint16_t kRollingEconomy = 9;
constexpr uint16_t kInstantEconomy = 184;
constexpr uint16_t kFuelRate = 183;
constexpr uint16_t kRoadSpeed = 84;
constexpr uint16_t kCruiseSetSpeed = 86;

EngineCorrections::Row RowOf(uint16_t number) {
  EngineCorrections::Row row;
  if (const VParameter* p = FindParameter(number)) {
    row.fOffset = p->m_fOffset;
    row.fMultiplier = p->m_fMultiplier;
  }
  return row;
}

void SetRow(uint16_t number, const EngineCorrections::Row& row) {
  // Both fields are checked before either is written, so a refused row never leaves a definition
  // half changed.
  if (!EngineCorrections::IsUsableMultiplier(row.fMultiplier) || !std::isfinite(row.fOffset)) return;
  if (VParameter* p = FindParameter(number)) {
    p->m_fOffset = row.fOffset;
    p->m_fMultiplier = row.fMultiplier;
  }
}

void SetMultiplier(uint16_t number, std::optional<float> multiplier) {
  // An empty optional, Ratio's refusal, returns before any lookup.
  if (!multiplier) return;
  if (VParameter* p = FindParameter(number)) p->m_fMultiplier = *multiplier;
}

// The definition of the alternative distance parameter, as the command adds it.
std::unique_ptr<VParameter> AlternativeDistanceDefinition() {
  auto p = std::make_unique<VParameter>();
  p->m_strName = "Total Miles (Alternative)";
  p->m_strAbbreviation = "Mls";
  p->m_strUnit = "Mi";
  p->m_strFormat = "%.1f";
  p->m_wPid = EngineCorrections::kAlternativeDistance;
  p->m_fGaugeMin = 0.0f;
  p->m_fGaugeMax = 1000000.0f;
  p->m_fLowYellow = 0.0f;
  p->m_fLowRed = 0.0f;
  p->m_fHighYellow = 1000000.0f;
  p->m_fHighRed = 1000000.0f;
  return p;
}

}  // namespace

EngineCorrections EngineCorrections::FromCatalogue() {
  EngineCorrections corrections;
  corrections.m_odometer = RowOf(kDistance);
  corrections.m_hourmeter = RowOf(kHours);
  corrections.m_fuelmeter = RowOf(kFuel);
  return corrections;
}

// Example: total 100000, offset 500 and multiplier 1.02 give (100000 + 500) x 1.02 = 102510.
double EngineCorrections::Corrected(double total, const Row& row) {
  return (total + static_cast<double>(row.fOffset)) * static_cast<double>(row.fMultiplier);
}

std::optional<float> EngineCorrections::Ratio(float a, float b) {
  // Zero is refused before dividing. The quotient is formed in double, so an infinite or
  // not-a-number input, or a result beyond FLT_MAX, is refused before narrowing to float, where it
  // would become infinite.
  if (b == 0.0f) return std::nullopt;
  const double q = static_cast<double>(a) / static_cast<double>(b);
  if (!std::isfinite(q) || std::fabs(q) > static_cast<double>(FLT_MAX)) return std::nullopt;
  const auto f = static_cast<float>(q);
  // A quotient too small for a float rounds to 0 and is refused here, as is any a of 0.
  if (!IsUsableMultiplier(f)) return std::nullopt;
  return f;
}

bool EngineCorrections::IsUsableMultiplier(float multiplier) { return std::isfinite(multiplier) && multiplier != 0.0f; }

void EngineCorrections::ApplyToCatalogue(uint8_t odometerPid) const {
  SetRow(kDistance, m_odometer);
  SetRow(kHours, m_hourmeter);
  SetRow(kFuel, m_fuelmeter);

  // An unusable multiplier here only makes Ratio refuse. 0 or infinity on either side gives 0,
  // infinity or not a number, so no derived multiplier ever follows a row whose multiplier is
  // unusable.
  const float md = m_odometer.fMultiplier;
  const float mh = m_hourmeter.fMultiplier;
  const float mf = m_fuelmeter.fMultiplier;
  // Example: a distance multiplier of 1.05 and a fuel multiplier of 0.98 give both economies 1.05
  // / 0.98 ≈ 1.071.
  const std::optional<float> economy = Ratio(md, mf);
  const std::optional<float> rate = Ratio(mf, mh);
  const std::optional<float> speed = Ratio(md, mh);
  SetMultiplier(kRollingEconomy, economy);
  SetMultiplier(kInstantEconomy, economy);
  SetMultiplier(kFuelRate, rate);
  SetMultiplier(kRoadSpeed, speed);
  SetMultiplier(kCruiseSetSpeed, speed);

  // Any other odometer selection leaves a definition of 244, if one exists, untouched.
  if (odometerPid != kAlternativeDistance) return;
  // The definition is appended only once. A repeated call finds it and only rewrites its offset
  // and multiplier.
  if (!ParameterExists(kAlternativeDistance)) g_parameterList.AddTail(AlternativeDistanceDefinition());
  SetRow(kAlternativeDistance, m_odometer);
}
