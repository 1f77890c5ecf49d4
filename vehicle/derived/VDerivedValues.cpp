#include "vehicle/derived/VDerivedValues.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <optional>

#include "vehicle/VehicleGlobals.h"
#include "vehicle/j1939/J1939Parser.h"

namespace {

constexpr float kKmPerLitrePerMpg = 0.42514372f;
constexpr float kMphToKmh = 1.60934f;
// Below this speed (mph) the economy windows take no samples.
constexpr float kMinimumSpeed = 20.0f;
// The windows' fill when no distance is known yet: 7.5 gallons per hour at 60 mph, 8 mpg.
constexpr float kFillSpeed = 60.0f;
constexpr float kFillRate = 7.5f;

// A quotient of two sums as a float; false when it does not fit one.
bool Quotient(double numerator, double denominator, float& out) {
  const double q = numerator / denominator;
  if (!std::isfinite(q) || std::fabs(q) > static_cast<double>(FLT_MAX)) return false;
  out = static_cast<float>(q);
  return true;
}

// A derived value that had one has none now. One that never had a value is left as it is: it
// has none already, and nothing in the store should say that its number was ever reported.
void Withdraw(J1939Parser& store, uint16_t number) {
  if (store.IsValid(number)) store.WithdrawValue(number);
}

// An economy (mpg) in both units, and its litres per 100 km: none for an economy of 0, and none
// of either without an economy.
void StoreEconomy(J1939Parser& store, uint16_t number, uint16_t per100Number, std::optional<float> mpg) {
  if (!mpg) {
    Withdraw(store, number);
    Withdraw(store, per100Number);
    return;
  }
  store.SetValue(number, 0, *mpg * kKmPerLitrePerMpg, *mpg);
  if (*mpg > 0.0f) {
    const float per100 = 378.5412f / (*mpg * 1.609344f);
    store.SetValue(per100Number, 0, per100, per100);
  } else {
    Withdraw(store, per100Number);
  }
}

}  // namespace

void VDerivedValues::Window::Clear() {
  std::fill(speed.begin(), speed.end(), 0.0f);
  std::fill(rate.begin(), rate.end(), 0.0f);
  next = 0;
  speedSum = 0.0;
  rateSum = 0.0;
}

void VDerivedValues::Window::Fill(uint32_t length, float speedValue, float rateValue) {
  std::fill_n(speed.begin(), length, speedValue);
  std::fill_n(rate.begin(), length, rateValue);
  speedSum = static_cast<double>(length) * speedValue;
  rateSum = static_cast<double>(length) * rateValue;
}

void VDerivedValues::Window::Add(uint32_t length, float speedValue, float rateValue) {
  if (next >= length) next = 0;
  speedSum += static_cast<double>(speedValue) - speed[next];
  rateSum += static_cast<double>(rateValue) - rate[next];
  speed[next] = speedValue;
  rate[next] = rateValue;
  next = (next + 1) % length;
}

VDerivedValues::VDerivedValues() = default;
VDerivedValues::~VDerivedValues() = default;

void VDerivedValues::SetRollingBufferSize(uint32_t samples) {
  // A window needs at least one sample (a size of 0 from a settings file would divide by zero).
  const uint32_t size = std::clamp<uint32_t>(samples, 1, kMaxRollingSamples);
  m_dwPendingSize.store(size, std::memory_order_release);
}

void VDerivedValues::ApplyPendingSize() {
  const uint32_t size = m_dwPendingSize.exchange(kNoPendingSize, std::memory_order_acq_rel);
  if (size == kNoPendingSize) return;
  m_dwRollingSize = size;
  m_rolling.Clear();
  m_recent.Clear();
}

void VDerivedValues::Update(J1939Parser& store) {
  ApplyPendingSize();
  UpdateEconomy(store);
  ++store.m_nUpdateCount;
  UpdatePeaks(store);
  UpdateAcceleration(store);
}

void VDerivedValues::UpdateEconomy(J1939Parser& store) {
  if (m_rolling.rateSum == 0.0) {
    // Empty windows fill from the lifetime totals while both have values.
    const unsigned odometer = g_byOdometerPid.load(std::memory_order_relaxed);
    if (store.HasValue(250) && store.HasValue(odometer)) {
      const float fuel = store.GetValue(250);
      const float distance = store.GetValue(odometer);
      const float rate = distance > 1.0f ? fuel * kFillSpeed / distance : kFillRate;
      if (std::isfinite(rate) && rate >= 0.0f) {
        m_rolling.Fill(m_dwRollingSize, kFillSpeed, rate);
        m_recent.Fill(kRecentSamples, kFillSpeed, rate);
      }
    }
  } else if (store.HasValue(84)) {
    // Samples only of values that are there: a lost link adds nothing to the windows.
    const float speed = store.GetValue(84);
    const float economy = store.GetValue(184);
    const bool byEconomy = store.HasValue(184) && economy > 0.1f;
    if (speed > kMinimumSpeed && (byEconomy || store.HasValue(183))) {
      const float rate = byEconomy ? speed / economy : store.GetValue(183);
      if (std::isfinite(rate)) {
        m_rolling.Add(m_dwRollingSize, speed, rate);
        m_recent.Add(kRecentSamples, speed, rate);
      }
    }
  }

  // Rolling economy: the window's, whose samples came from values that were there; with an empty
  // window, the instantaneous economy while it has a value, and else none. A quotient that does
  // not fit keeps the figure there was.
  std::optional<float> rolling = store.ReadValue(184);
  if (m_rolling.rateSum > 0.0) {
    float quotient = store.GetValue(9);
    Quotient(m_rolling.speedSum, m_rolling.rateSum, quotient);
    rolling = quotient;
  }
  StoreEconomy(store, 9, 601, rolling);

  // Recent economy: none before its window has samples; without a quotient that fits it stays as
  // it is.
  std::optional<float> recent;
  if (m_recent.rateSum > 0.0) {
    float quotient = store.GetValue(502);
    Quotient(m_recent.speedSum, m_recent.rateSum, quotient);
    recent = quotient;
  }
  StoreEconomy(store, 502, 602, recent);
}

void VDerivedValues::UpdatePeaks(J1939Parser& store) {
  const uint32_t stamp = store.m_nUpdateCount;
  for (int i = 0; i < J1939Parser::kPeakCount; ++i) {
    const uint16_t source = J1939Parser::kPeakSources[static_cast<size_t>(i)];
    if (store.HasValue(source)) store.AddPeakSample(i, store.GetValue(source), store.GetMetricValue(source), stamp);
  }
}

void VDerivedValues::UpdateAcceleration(J1939Parser& store) {
  // The change of road speed over the last ten passes (one second at one pass per 100 ms), only of
  // speeds that were there: a speed that comes back after a gap starts the history again, so
  // what changed unseen is no acceleration.
  if (!store.HasValue(84)) {
    m_bSpeedHistory = false;
    return;
  }
  const float speed = store.GetValue(84);
  if (!m_bSpeedHistory) {
    m_previousSpeed.fill(speed);
    m_speedChange.fill(0.0f);
    m_bSpeedHistory = true;
  }
  m_nSpeedIndex = (m_nSpeedIndex + 1) % kSpeedHistory;
  const auto k = static_cast<size_t>(m_nSpeedIndex);
  m_speedChange[k] = speed - m_previousSpeed[k];
  m_previousSpeed[k] = speed;
  store.SetValue(10, 0, m_speedChange[k] * kMphToKmh, m_speedChange[k]);

  float lowest = 0.0f;
  float highest = 0.0f;
  for (const float change : m_speedChange) {
    lowest = std::min(lowest, change);
    highest = std::max(highest, change);
  }
  const float braking = 0.0f - lowest;  // never -0
  store.SetValue(11, 0, braking * kMphToKmh, braking);
  store.SetValue(12, 0, highest * kMphToKmh, highest);
}
