/*
 * Holds every value the program shows from both buses: one decoder and one presenter per row of
 * kDatumRows, found by number. J1939 frames enter through ParseFrame, which applies its own rules
 * to the retarder, transmission, DM1, cruise and lifetime totals and otherwise runs the decoders
 * of the frame's group; the J1587 side writes through SetValue and the Note calls. Storing marks
 * the store dirty and calls TakeTime, and SetValue and most frames are followed by a recomputation
 * of power and torque from the shared engine curve. HasValue judges freshness against the clock,
 * held at its start during a standstill, and derived numbers also need fresh sources.
 * BuildDatumTable must run before Reset, as the constructor does.
 */
#include "vehicle/j1939/J1939Parser.h"

#include <algorithm>
#include <cmath>
#include <ctime>

#include "vehicle/VehicleGlobals.h"
#include "vehicle/catalog/SharedEngineCurve.h"
#include "vehicle/derived/VRollingMax.h"
#include "vehicle/j1939/TSPNByte.h"
#include "vehicle/j1939/TSPNDatum.h"
#include "vehicle/j1939/TSPNPresenterFloat.h"
#include "vehicle/j1939/TSPNPresenterLongFloat.h"
#include "vehicle/j1939/TSPNUint.h"
#include "vehicle/j1939/TSPNWord.h"

namespace {

// One decoder of the store. pgn 0: filled only through SetValue (or, for 509 and 510, through
// their raw value and Update). Class B byte, W word, U 32 bits, D a decoder that reads no field.
struct DatumRow {
  // 0 for a number that no group fills; such rows get no group entry.
  uint32_t pgn;
  // Offset into the frame's data, handed to the decoder's constructor; decoders of class D ignore
  // it.
  uint8_t start;
  char cls;
  // The key of m_presenterMap and of every lookup by number.
  uint16_t number;
  const char* label;
  const char* englishUnit;
  const char* metricUnit;
  float englishScale;
  float englishOffset;
  float metricScale;
  float metricOffset;
  char presenter;  // F float, L long float (totals and turbo speed)
  // Copied into the decoder as m_fNumerator; only row 603 sets one.
  float numerator;
};

// Injector metering rail pressure (157) is 1/256 MPa per bit; the fan drive (PGN 65213 byte 1) is
// SPN 975, the number the catalogue's fan row uses.
const DatumRow kDatumRows[] = {
    {61440, 1, 'B', 520, "RETARDER", "pct", "pct", 1.0f, -125.0f, 1.0f, -125.0f, 'F', 0.0f},
    {61442, 1, 'W', 191, "TRANS-OUT", "rpms", "rpms", 0.125f, 0.0f, 0.125f, 0.0f, 'F', 0.0f},
    {61442, 3, 'B', 522, "CLTCH-SLIP", "pct", "pct", 0.4f, 0.0f, 0.4f, 0.0f, 'F', 0.0f},
    {61442, 5, 'W', 161, "TRANS-IN", "rpms", "rpms", 0.125f, 0.0f, 0.125f, 0.0f, 'F', 0.0f},
    {61443, 1, 'B', 91, "AACCEL-POS", "pct", "pct", 0.4f, 0.0f, 0.4f, 0.0f, 'F', 0.0f},
    {61444, 2, 'B', 92, "TORQUE-PCT", "pct", "pct", 1.0f, -125.0f, 1.0f, -125.0f, 'F', 0.0f},
    {61444, 3, 'W', 190, "TACHOMETER", "rpms", "rpms", 0.125f, 0.0f, 0.125f, 0.0f, 'F', 0.0f},
    {61445, 0, 'W', 13, "Transmission Mode", nullptr, nullptr, 1.0f, 0.0f, 1.0f, 0.0f, 'F', 0.0f},
    {64947, 2, 'W', 3246, "DPF-OUTLET", "degF", "degC", 0.05625f, -459.4f, 0.03125f, -273.0f, 'F', 0.0f},
    {64948, 0, 'W', 3241, "EXHAUST-1", "degF", "degC", 0.05625f, -459.4f, 0.03125f, -273.0f, 'F', 0.0f},
    {64948, 2, 'W', 3242, "DPF-INTAKE", "degF", "degC", 0.05625f, -459.4f, 0.03125f, -273.0f, 'F', 0.0f},
    {65110, 0, 'B', 1761, "DEF-LEVEL", "pct", "pct", 0.4f, 0.0f, 0.4f, 0.0f, 'F', 0.0f},
    {65110, 1, 'B', 3031, "DEF-TEMP", "degF", "degC", 1.8f, -40.0f, 1.0f, -40.0f, 'F', 0.0f},
    {65188, 2, 'W', 1136, "ECU-TEMP", "degF", "degC", 0.05625f, -459.4f, 0.03125f, -273.0f, 'F', 0.0f},
    {65188, 4, 'W', 411, "EGR-DFRNTL", "psi", "kPa", 0.00113310735f, -36.2594337f, 0.0078125f, -250.0f, 'F', 0.0f},
    {65188, 6, 'W', 412, "EGR-TEMP", "degF", "degC", 0.05625f, -459.4f, 0.03125f, -273.0f, 'F', 0.0f},
    {65213, 0, 'B', 975, "FAN-SPEED", "pct", "pct", 0.4f, 0.0f, 0.4f, 0.0f, 'F', 0.0f},
    {65217, 0, 'U', 245, "ODOMETER", nullptr, nullptr, 0.003106856f, 0.0f, 0.005f, 0.0f, 'L', 0.0f},
    {65243, 2, 'W', 157, "INJ.-PRSR", "kPSI", "MPa", 0.000566554f, 0.0f, 0.00390625f, 0.0f, 'F', 0.0f},
    {65244, 0, 'U', 236, "IDLE-FUEL", nullptr, nullptr, 0.132086f, 0.0f, 0.5f, 0.0f, 'L', 0.0f},
    {65244, 4, 'U', 235, "IDLE-HOURS", nullptr, nullptr, 0.05f, 0.0f, 0.05f, 0.0f, 'L', 0.0f},
    {65245, 1, 'W', 103, "TURBO-RPMS", nullptr, nullptr, 4.0f, 0.0f, 4.0f, 0.0f, 'L', 0.0f},
    {65253, 0, 'U', 247, "HOURMETER", nullptr, nullptr, 0.05f, 0.0f, 0.05f, 0.0f, 'L', 0.0f},
    {65257, 4, 'U', 250, "FUELMETER", nullptr, nullptr, 0.132086f, 0.0f, 0.5f, 0.0f, 'L', 0.0f},
    {65262, 0, 'B', 110, "COOLANT", "degF", "degC", 1.8f, -40.0f, 1.0f, -40.0f, 'F', 0.0f},
    {65262, 1, 'B', 174, "FUEL-TEMP", "degF", "degC", 1.8f, -40.0f, 1.0f, -40.0f, 'F', 0.0f},
    {65262, 2, 'W', 175, "OIL-TEMP", "degF", "degC", 0.05625f, -459.4f, 0.03125f, -273.0f, 'F', 0.0f},
    {65262, 6, 'B', 52, "INTRCOOLER", "degF", "degC", 1.8f, -40.0f, 1.0f, -40.0f, 'F', 0.0f},
    {65263, 0, 'B', 94, "FUEL-PRSR", "psi", "kPa", 0.580151f, 0.0f, 4.0f, 0.0f, 'F', 0.0f},
    {65263, 2, 'B', 98, "OIL-LEVEL", "pct", "pct", 0.4f, 0.0f, 0.4f, 0.0f, 'F', 0.0f},
    {65263, 3, 'B', 100, "OIL-PRESS", "psi", "kPa", 0.580151f, 0.0f, 4.0f, 0.0f, 'F', 0.0f},
    {65263, 4, 'W', 101, "CRANKCASE", "psi", "kPa", 0.00113310735f, -36.2594337f, 0.0078125f, -250.0f, 'F', 0.0f},
    {65263, 6, 'B', 109, "COOL-PRSSR", "psi", "kPa", 0.2900755f, 0.0f, 2.0f, 0.0f, 'F', 0.0f},
    {65263, 7, 'B', 111, "COOL-LEVEL", "pct", "pct", 0.4f, 0.0f, 0.4f, 0.0f, 'F', 0.0f},
    {65265, 1, 'W', 84, "SPEED", "mph", "kph", 0.00242775f, 0.0f, 0.00390625f, 0.0f, 'F', 0.0f},
    {65265, 5, 'B', 86, "CRUISE", "mph", "kph", 0.6215f, 0.0f, 1.0f, 0.0f, 'F', 0.0f},
    {65266, 0, 'W', 183, "FUEL-RATE", "gph", "lph", 0.0132086f, 0.0f, 0.05f, 0.0f, 'F', 0.0f},
    {65266, 2, 'W', 184, "INST.-MPG", "mpg", "kpl", 0.0046f, 0.0f, 0.001953125f, 0.0f, 'F', 0.0f},
    {65266, 2, 'W', 603, "INST.-L/100km", "G/100M", "L/100KM", 0.0046f, 0.0f, 0.001953125f, 0.0f, 'F', 235.215f},
    {65269, 0, 'B', 108, "BAROMETER", "inHg", "kPa", 0.1476499f, 0.0f, 0.5f, 0.0f, 'F', 0.0f},
    {65269, 3, 'W', 171, "AMB.-TEMP", "degF", "degC", 0.05625f, -459.4f, 0.03125f, -273.0f, 'F', 0.0f},
    {65269, 5, 'B', 172, "INLET-TEMP", "degF", "degC", 1.8f, -40.0f, 1.0f, -40.0f, 'F', 0.0f},
    {65270, 1, 'B', 102, "TURBO", "psi", "kPa", 0.2900755f, 0.0f, 2.0f, 0.0f, 'F', 0.0f},
    {65270, 2, 'B', 105, "INTAKE", "degF", "degC", 1.8f, -40.0f, 1.0f, -40.0f, 'F', 0.0f},
    {65270, 3, 'B', 106, "INLET-PRSR", "psi", "kPa", 0.2900755f, 0.0f, 2.0f, 0.0f, 'F', 0.0f},
    {65270, 4, 'B', 107, "FILTER-DIF", "psi", "kPa", 0.007251887f, 0.0f, 0.05f, 0.0f, 'F', 0.0f},
    {65270, 5, 'W', 173, "EXHAUST", "degF", "degC", 0.05625f, -459.4f, 0.03125f, -273.0f, 'F', 0.0f},
    {65271, 4, 'W', 168, "VOLTAGE", "V dc", "V dc", 0.05f, 0.0f, 0.05f, 0.0f, 'F', 0.0f},
    {65272, 4, 'W', 177, "TRANS-TEMP", "degF", "degC", 0.05625f, -459.4f, 0.03125f, -273.0f, 'F', 0.0f},
    {65276, 1, 'B', 96, "FUEL-LEVEL", "pct", "pct", 0.4f, 0.0f, 0.4f, 0.0f, 'F', 0.0f},
    {0, 0, 'D', 9, "REAL-MPG", "mpg", "kpl", 1.0f, 0.0f, 1.0f, 0.0f, 'F', 0.0f},
    {0, 0, 'D', 10, "Acceleration", "Ft/s^2", "M/s^2", 1.0f, 0.0f, 1.0f, 0.0f, 'F', 0.0f},
    {0, 0, 'D', 11, "Peak Braking", "Ft/s^2", "M/s^2", 1.0f, 0.0f, 1.0f, 0.0f, 'F', 0.0f},
    {0, 0, 'D', 12, "Peak Acceleration", "Ft/s^2", "M/s^2", 1.0f, 0.0f, 1.0f, 0.0f, 'F', 0.0f},
    {0, 0, 'D', 47, "Retarder Switch", nullptr, nullptr, 1.0f, 0.0f, 1.0f, 0.0f, 'F', 0.0f},
    {0, 0, 'D', 119, "Retarder Oil Pressure", "psi", "kPa", 1.0f, 0.0f, 1.0f, 0.0f, 'F', 0.0f},
    {0, 0, 'D', 120, "Retarder Oil Temp", "degF", "degC", 1.0f, 0.0f, 1.0f, 0.0f, 'F', 0.0f},
    {0, 0, 'D', 121, "Retarder Status", nullptr, nullptr, 1.0f, 0.0f, 1.0f, 0.0f, 'F', 0.0f},
    {0, 0, 'D', 244, "ODOMETER", nullptr, nullptr, 1.0f, 0.0f, 1.0f, 0.0f, 'L', 0.0f},
    {0, 0, 'D', 502, "RECENT-MPG", "mpg", "kpl", 1.0f, 0.0f, 1.0f, 0.0f, 'F', 0.0f},
    {0, 0, 'W', 509, "HORSEPOWER", "hp", "kw", 1.0f, 0.0f, 0.7457f, 0.0f, 'F', 0.0f},
    {0, 0, 'W', 510, "TORQUE", "ftlb", "nm", 1.0f, 0.0f, 1.35581791f, 0.0f, 'F', 0.0f},
    {0, 0, 'D', 601, "ROLLING L/100km", "G/100M", "L/100KM", 1.0f, 0.0f, 1.0f, 0.0f, 'F', 0.0f},
    {0, 0, 'D', 602, "RECENT L/100km", "G/100M", "L/100KM", 1.0f, 0.0f, 1.0f, 0.0f, 'F', 0.0f},
};

// The plausibility test of the odometer: miles per 5 m step, and the limit in miles.
constexpr float kOdometerFactor = 0.0031075f;
// 1,000,000 steps read as 3107.5 miles, so the limit lies near 643.6 million steps.
constexpr float kOdometerLimit = 2000000.0f;

// The store's clock when none is put in: the monotonic clock at the resolution of the system's
// tick, which costs a fraction of a precise reading on the decode path.
int64_t MonotonicMs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC_COARSE, &t);
  // Whole milliseconds: the nanoseconds are cut, not rounded.
  return static_cast<int64_t>(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

// Groups whose fields need rules of their own; their decoders are not run by the group table.
bool HasOwnRules(uint32_t pgn) { return pgn == 61440 || pgn == 61445 || pgn == 65217 || pgn == 65253 || pgn == 65257; }

std::unique_ptr<TSPNDatum> MakeDatum(const DatumRow& row) {
  std::unique_ptr<TSPNDatum> datum;
  // Any class other than B, W and U, D included, gets a plain TSPNDatum; all D rows have PGN 0, so
  // no group ever parses them.
  switch (row.cls) {
    case 'B':
      datum =
          std::make_unique<TSPNByte>(row.start, row.englishScale, row.englishOffset, row.metricScale, row.metricOffset);
      break;
    case 'W':
      datum =
          std::make_unique<TSPNWord>(row.start, row.englishScale, row.englishOffset, row.metricScale, row.metricOffset);
      break;
    case 'U':
      datum =
          std::make_unique<TSPNUint>(row.start, row.englishScale, row.englishOffset, row.metricScale, row.metricOffset);
      break;
    default:
      datum = std::make_unique<TSPNDatum>();
      break;
  }
  datum->m_fNumerator = row.numerator;
  return datum;
}

// The two-bit J1939 field: 3 not available, 2 error, else 0 or 1.
FieldState ClassifyTwoBits(unsigned v) {
  if (v == 3) return FieldState::NotAvailable;
  if (v == 2) return FieldState::Error;
  return FieldState::Value;
}

}  // namespace

J1939Parser::J1939Parser() : m_clock(&MonotonicMs) {
  g_byEngineModel.store(0, std::memory_order_relaxed);
  // The table must exist first: Reset presets Datum(9) and Datum(502) through InitVehicleState,
  // which would dereference null lookups otherwise.
  BuildDatumTable();
  // The peaks are made before Reset, which resets each of them.
  for (int i = 0; i < kPeakCount; ++i) {
    m_englishPeaks[i] = std::make_unique<VRollingMax>(kPeakCapacity, kPeakWindow);
    m_metricPeaks[i] = std::make_unique<VRollingMax>(kPeakCapacity, kPeakWindow);
  }
  Reset();
}

J1939Parser::~J1939Parser() = default;

void J1939Parser::BuildDatumTable() {
  // Everything is cleared so a rebuild starts empty; the cached m_p pointers are refreshed at the
  // end because they point into m_datums.
  m_datums.clear();
  m_presenters.clear();
  m_presenterMap.clear();
  m_groups.clear();
  m_groupDatums.clear();

  for (const DatumRow& row : kDatumRows) {
    m_datums.push_back(MakeDatum(row));
    TSPNDatum* datum = m_datums.back().get();
    // Every decoder reads its receive time from the one shared m_nStoreTimeMs.
    datum->ReceiveTimeFrom(&m_nStoreTimeMs);
    if (row.presenter == 'L')
      m_presenters.push_back(std::make_unique<TSPNPresenterLongFloat>(datum, row.label, row.number));
    else
      m_presenters.push_back(
          std::make_unique<TSPNPresenterFloat>(datum, row.label, row.number, row.englishUnit, row.metricUnit));
    // emplace leaves an existing key alone, so if a number were repeated its first row would keep
    // the presenter.
    m_presenterMap.emplace(row.number, m_presenters.back().get());
  }

  // The decoders each group runs, grouped by PGN in table order.
  std::vector<size_t> order;
  // Rows with PGN 0 or with a PGN handled by its own rules are left out of the groups.
  for (size_t i = 0; i < std::size(kDatumRows); ++i)
    if (kDatumRows[i].pgn != 0 && !HasOwnRules(kDatumRows[i].pgn)) order.push_back(i);
  // A stable sort by PGN gives ascending groups, which DecodeGroup's binary search needs, and
  // keeps table order within a PGN: 65266 runs 183, 184, then 603.
  std::stable_sort(order.begin(), order.end(),
                   [](size_t a, size_t b) { return kDatumRows[a].pgn < kDatumRows[b].pgn; });
  for (const size_t i : order) {
    // A new group starts where the PGN changes, recording the index of its first decoder in
    // m_groupDatums.
    if (m_groups.empty() || m_groups.back().pgn != kDatumRows[i].pgn)
      m_groups.push_back({kDatumRows[i].pgn, static_cast<uint16_t>(m_groupDatums.size()), 0});
    m_groupDatums.push_back(m_datums[i].get());
    ++m_groups.back().count;
  }

  // Every number cached here has a row, so these pointers are set after the build; the odometer is
  // 245, the J1939 row, not 244.
  m_pRetarder = Datum(520);
  m_pTransMode = Datum(13);
  m_pOdometer = Datum(245);
  m_pHours = Datum(247);
  m_pFuel = Datum(250);
  m_pEngineSpeed = Datum(190);
  m_pPercentTorque = Datum(92);
  m_pPower = Datum(509);
  m_pTorque = Datum(510);
}

void J1939Parser::Reset() {
  ResetFaultRecords();
  for (auto& datum : m_datums) datum->Reset();
  // With the last accepted totals at 0, the first total after Reset is taken at any positive value
  // below its limit; J1587Decoder keeps last totals of its own.
  m_fLastOdometer = 0.0f;
  m_fLastHours = 0.0f;
  m_fLastFuel = 0.0f;
  for (auto& totals : m_busTotals)
    for (auto& total : totals) total.store(kNoTotal, std::memory_order_relaxed);
  m_nResets.fetch_add(1, std::memory_order_relaxed);
  InitVehicleState();
  // kNever makes cruise, both gears and the standstill report nothing until the next reception.
  m_nCruiseMs.store(kNever, std::memory_order_relaxed);
  m_nSelectedGearMs.store(kNever, std::memory_order_relaxed);
  m_nAttainedGearMs.store(kNever, std::memory_order_relaxed);
  m_nStillSinceMs.store(kNever, std::memory_order_relaxed);
  for (int i = 0; i < kPeakCount; ++i) {
    m_englishPeaks[i]->Reset();
    m_metricPeaks[i]->Reset();
  }
  m_nUpdateCount = 0;
  // Cleared last, after the presets that InitVehicleState makes.
  m_bDirty.store(false, std::memory_order_relaxed);
}

void J1939Parser::InitVehicleState() {
  // Rolling and recent economy start at 8 mpg until the windows know better; their flags stay clear.
  Datum(9)->Preset(8.0f, 3.39672f);
  Datum(502)->Preset(8.0f, 3.39672f);
  g_byCruiseState.store(0, std::memory_order_relaxed);
  g_bFaultActive.store(0, std::memory_order_relaxed);
  g_chSelectedGear.store('?', std::memory_order_relaxed);
  g_chAttainedGear.store('?', std::memory_order_relaxed);
}

TSPNDatum* J1939Parser::Datum(unsigned number) const {
  const auto it = m_presenterMap.find(static_cast<uint16_t>(number));
  // The number <= 0xFFFF test stops a wider number matching after the cast: 65781 (65536 + 245)
  // would otherwise find the odometer.
  return number <= 0xFFFF && it != m_presenterMap.end() ? it->second->GetDatum() : nullptr;
}

TSPNPresenter* J1939Parser::GetPresenter(unsigned number) const {
  if (number > 0xFFFF) return nullptr;
  const auto it = m_presenterMap.find(static_cast<uint16_t>(number));
  return it == m_presenterMap.end() ? nullptr : it->second;
}

TSPNPresenterLongFloat* J1939Parser::GetLongFloatPresenter(unsigned number) const {
  // Null for numbers without a row and for rows with a float presenter.
  return dynamic_cast<TSPNPresenterLongFloat*>(GetPresenter(number));
}

bool J1939Parser::IsValid(unsigned number) const {
  const TSPNPresenter* presenter = GetPresenter(number);
  return presenter && presenter->IsValid();
}

bool J1939Parser::IsWithdrawn(unsigned number) const {
  const TSPNDatum* datum = Datum(number);
  return datum && datum->IsWithdrawn();
}

void J1939Parser::WithdrawValue(unsigned number) {
  if (TSPNDatum* datum = Datum(number)) {
    // Only a known number marks the store dirty.
    m_bDirty.store(true, std::memory_order_relaxed);
    datum->Withdraw();
  }
}

int64_t J1939Parser::StaleMsOf(unsigned number) {
  // The six lifetime totals go stale after kTotalStaleMs, every other number after kStaleMs.
  switch (number) {
    case 235:
    case 236:
    case 244:
    case 245:
    case 247:
    case 250:
      return kTotalStaleMs;
    default:
      return kStaleMs;
  }
}

// An empty clock puts MonotonicMs back, so there is always a clock to call.
void J1939Parser::SetClock(Clock clock) { m_clock = clock ? std::move(clock) : Clock(&MonotonicMs); }

bool J1939Parser::IsFresh(const TSPNDatum* datum, unsigned number, int64_t now) const {
  // Fresh while the age is at most the number's stale limit; a decoder holding no value is never
  // fresh.
  return datum && datum->HoldsValue() && now - datum->GetReceivedMs() <= StaleMsOf(number);
}

void J1939Parser::StandStill(bool still) {
  // Only the first true of a standstill records its moment; later trues keep it, and false ends
  // it.
  if (!still)
    m_nStillSinceMs.store(kNever, std::memory_order_relaxed);
  else if (m_nStillSinceMs.load(std::memory_order_relaxed) == kNever)
    m_nStillSinceMs.store(Now(), std::memory_order_relaxed);
}

int64_t J1939Parser::AgeNow() const {
  const int64_t still = m_nStillSinceMs.load(std::memory_order_relaxed);
  // During a standstill ages are measured at its start, so values received before it keep the age
  // they had then.
  return still != kNever ? still : Now();
}

bool J1939Parser::HasValue(unsigned number) const { return HasValueAt(number, AgeNow()); }

bool J1939Parser::HasValueAt(unsigned number, int64_t now) const {
  // now is passed down so a derived number and its sources are judged at the same moment.
  const auto has = [&](unsigned source) { return HasValueAt(source, now); };
  const bool own = IsFresh(Datum(number), number, now);
  switch (number) {
    case 85: {
      // Cruise status has no decoder; its freshness comes from the last NoteCruiseReceived.
      const int64_t at = m_nCruiseMs.load(std::memory_order_relaxed);
      return at != kNever && now - at <= kStaleMs;
    }
    case 503:
    case 504:
    case 505:
    case 506:
    case 507:
    case 508: {
      const auto i = static_cast<size_t>(number - 503);
      // A peak needs a sample in its window and a fresh source value.
      return m_englishPeaks[i]->GetMax() != VRollingMax::kEmpty && has(kPeakSources[i]);
    }
    case 9:
    case 502:
    case 601:
    case 602:
      // Economy numbers need their own value, fresh road speed, and either fuel economy or fuel
      // rate.
      return own && has(84) && (has(184) || has(183));
    case 10:
    case 11:
    case 12:
      return own && has(84);
    case 509:
    case 510:
      // Power and torque need engine speed and percent torque, the inputs of
      // ComputePowerAndTorque.
      return own && has(190) && has(92);
    default:
      return own;
  }
}

std::optional<float> J1939Parser::ReadValue(unsigned number) const {
  // Empty unless the number is fresh now, so a stale reading is never returned as a number.
  return HasValue(number) ? std::optional<float>(GetValue(number)) : std::nullopt;
}

std::optional<float> J1939Parser::ReadMetricValue(unsigned number) const {
  return HasValue(number) ? std::optional<float>(GetMetricValue(number)) : std::nullopt;
}

bool J1939Parser::HasGear(Gear gear) const {
  const int64_t at = GearMs(gear).load(std::memory_order_relaxed);
  return at != kNever && AgeNow() - at <= kStaleMs;
}

void J1939Parser::NoteCruiseReceived() { m_nCruiseMs.store(Now(), std::memory_order_relaxed); }

void J1939Parser::NoteGearReceived(Gear gear) { GearMs(gear).store(Now(), std::memory_order_relaxed); }

void J1939Parser::WithdrawGear(Gear gear) { GearMs(gear).store(kNever, std::memory_order_relaxed); }

void J1939Parser::NoteTotalRepeated(unsigned number) {
  // A repeated total refreshes the receive time without changing the value.
  if (TSPNDatum* datum = Datum(number)) {
    TakeTime();
    datum->Touch();
  }
}

int J1939Parser::BusTotalIndex(unsigned number) {
  for (size_t i = 0; i < kBusTotalNumbers.size(); ++i)
    if (kBusTotalNumbers[i] == number) return static_cast<int>(i);
  return -1;
}

void J1939Parser::NoteTotalTaken(unsigned number, Bus bus, float english) {
  const int i = BusTotalIndex(number);
  // Unknown numbers and non-finite or negative totals are dropped, so a bus's last total is
  // kNoTotal or a usable figure.
  if (i < 0 || !std::isfinite(english) || english < 0.0f) return;
  m_busTotals[static_cast<size_t>(i)][static_cast<size_t>(bus)].store(english, std::memory_order_relaxed);
}

std::optional<float> J1939Parser::LastTotal(unsigned number, Bus bus) const {
  const int i = BusTotalIndex(number);
  if (i < 0) return std::nullopt;
  const float total = m_busTotals[static_cast<size_t>(i)][static_cast<size_t>(bus)].load(std::memory_order_relaxed);
  if (total == kNoTotal) return std::nullopt;
  return total;
}

std::vector<uint16_t> J1939Parser::GetKnownNumbers() const {
  std::vector<uint16_t> numbers;
  numbers.reserve(m_presenterMap.size());
  for (const auto& [number, presenter] : m_presenterMap) numbers.push_back(number);
  // Sorted here, so the order does not depend on the map's.
  std::sort(numbers.begin(), numbers.end());
  return numbers;
}

float J1939Parser::GetValue(unsigned number) const {
  // Number 85 reads the cruise state bits and 503-508 the rolling peaks; a number with no row
  // reads 0.
  if (number == 85) return static_cast<float>(g_byCruiseState.load(std::memory_order_relaxed));
  if (number >= 503 && number <= 508) return m_englishPeaks[number - 503]->GetMax();
  const TSPNDatum* datum = Datum(number);
  return datum ? datum->GetEnglish() : 0.0f;
}

float J1939Parser::GetMetricValue(unsigned number) const {
  if (number == 85) return static_cast<float>(g_byCruiseState.load(std::memory_order_relaxed));
  if (number >= 503 && number <= 508) return m_metricPeaks[number - 503]->GetMax();
  const TSPNDatum* datum = Datum(number);
  return datum ? datum->GetMetric() : 0.0f;
}

void J1939Parser::SetValue(uint16_t number, uint32_t raw, float metric, float english) {
  TSPNDatum* datum = Datum(number);
  if (!datum) return;
  // Nothing that is not a number is ever stored.
  if (!std::isfinite(metric) || !std::isfinite(english)) return;
  m_bDirty.store(true, std::memory_order_relaxed);
  TakeTime();
  datum->Store(raw, metric, english);
  // Power and torque follow every stored value; they are written through their decoders directly,
  // not through SetValue, so this does not recurse.
  ComputePowerAndTorque();
}

void J1939Parser::AddPeakSample(int i, float english, float metric, uint32_t stamp) {
  if (i < 0 || i >= kPeakCount) return;
  m_englishPeaks[i]->AddSample(english, stamp, kPeakLimits[i]);
  m_metricPeaks[i]->AddSample(metric, stamp, kPeakLimits[i]);
}

void J1939Parser::DecodeGroup(uint32_t pgn, const uint8_t* data) {
  const auto it =
      std::lower_bound(m_groups.begin(), m_groups.end(), pgn, [](const Group& g, uint32_t p) { return g.pgn < p; });
  // m_groups is ascending by PGN, so the binary search finds the group; a PGN with none is
  // ignored.
  if (it == m_groups.end() || it->pgn != pgn) return;
  // The group's decoders run in table order on the same data.
  for (uint16_t k = 0; k < it->count; ++k) m_groupDatums[it->first + k]->Parse(data);
}

uint8_t J1939Parser::TransmissionModeOf(uint8_t code) {
  if (code == 5 || code == 26 || code == 31) return 2;
  if (code == 16 || code == 21 || code == 32) return 1;
  // 0 means none of the listed codes; the parsers treat it as no mode.
  return 0;
}

void J1939Parser::ParseFrame(uint32_t pgn, const uint8_t* data, bool fromSource3or22) {
  // Every frame, even of a PGN with no decoders, marks the store dirty and takes the time.
  m_bDirty.store(true, std::memory_order_relaxed);
  TakeTime();
  switch (pgn) {
    case 61440:
      ParseRetarder(data);
      break;
    case 61445:
      ParseTransmission(data);
      break;
    case 65217:
      // High-resolution distance in 5 m steps from data[0-3].
      ApplyTotal(TSPNUint::ReadUint(data, 0), kOdometerFactor, kOdometerLimit, *m_pOdometer, m_fLastOdometer, 245);
      break;
    case 65226:
      // DM1 from source addresses 3 and 22 is never captured.
      if (!fromSource3or22) m_faults.RecordJ1939(data + 2);
      break;
    case 65248:
      ParseVehicleDistance(data);
      break;
    case 65253:
      ApplyTotal(TSPNUint::ReadUint(data, 0), 0.05f, 50000.0f, *m_pHours, m_fLastHours, 247);
      break;
    case 65257:
      // Total fuel from data[4-7].
      ApplyTotal(TSPNUint::ReadUint(data, 4), 0.13208602f, 250000.0f, *m_pFuel, m_fLastFuel, 250);
      break;
    case 65265:
      DecodeGroup(pgn, data);
      // The group's decoders take road speed and cruise set speed first; the cruise bits of
      // data[3] follow.
      ParseCruise(data);
      break;
    default:
      DecodeGroup(pgn, data);
      break;
  }
  // Power and torque are recomputed after PGN 61442 and after every PGN above 61445.
  if (pgn > 61445 || pgn == 61442) ComputePowerAndTorque();
}

void J1939Parser::ParseRetarder(const uint8_t* data) {
  const uint32_t v = data[1];
  const FieldState state = TSPNByte::ClassifyByte(v);
  // Not available leaves the last value; an error withdraws it.
  if (state == FieldState::NotAvailable) return;
  if (state == FieldState::Error) {
    m_pRetarder->Withdraw();
    return;
  }
  // Braking torque below 125 % folds onto the positive side: the gauge shows its magnitude.
  m_pRetarder->SetRaw(v < 125 ? 250 - v : v);
  m_pRetarder->Update();
}

void J1939Parser::ParseTransmission(const uint8_t* data) {
  // Each half on its own: an error in one leaves the other as it is.
  const uint8_t selected = data[4];
  // data[4] below 250 is a gear character, stored as it comes.
  if (selected < 250) {
    g_chSelectedGear.store(static_cast<char>(selected), std::memory_order_relaxed);
    NoteGearReceived(Gear::Selected);
  } else if (TSPNByte::ClassifyByte(selected) == FieldState::Error) {
    WithdrawGear(Gear::Selected);
  }

  const uint8_t v = data[3];
  char attained = 0;
  // 125 is neutral and anything below it reverse; 126-134 are forward gears (128 - 77 gives '3'),
  // 135-160 letters, 251 park, and any other value leaves attained at 0.
  if (v <= 124)
    attained = 'R';
  else if (v == 125)
    attained = 'N';
  else if (v <= 134)
    attained = static_cast<char>(v - 77);  // '1' to '9'
  else if (v <= 160)
    attained = static_cast<char>(v - 38);  // 'a' to 'z'
  else if (v == 251)
    attained = 'P';
  if (attained) {
    g_chAttainedGear.store(attained, std::memory_order_relaxed);
    NoteGearReceived(Gear::Attained);
  } else if (TSPNByte::ClassifyByte(v) == FieldState::Error) {
    WithdrawGear(Gear::Attained);
  }

  // A mode code of 0 is not stored, and only an error byte withdraws the mode.
  if (const uint32_t raw = TransmissionModeOf(data[5])) {
    m_pTransMode->SetRaw(raw);
    m_pTransMode->Update();
  } else if (TSPNByte::ClassifyByte(data[5]) == FieldState::Error) {
    m_pTransMode->Withdraw();
  }
}

void J1939Parser::ParseCruise(const uint8_t* data) {
  const unsigned byte = data[3];
  // Starting from the current state lets a field that is not available keep its bit.
  uint8_t state = g_byCruiseState.load(std::memory_order_relaxed);

  // The low two bits of data[3] drive state bit 0x02 and the next two drive 0x01: byte 0x05 gives
  // state 3 and the Set text.
  const unsigned active = byte & 0x03;
  const FieldState activeState = ClassifyTwoBits(active);
  if (activeState != FieldState::NotAvailable) {
    const bool on = activeState == FieldState::Value && active != 0;
    state = static_cast<uint8_t>(on ? (state | 0x02) : (state & ~0x02));
    // This text stands only when the enable field is not available; otherwise the block below
    // replaces it.
    g_byPid85Text.store(activeState == FieldState::Value && active == 1 ? kCruiseOn : kCruiseOff,
                        std::memory_order_relaxed);
  }

  const unsigned enable = (byte >> 2) & 0x03;
  const FieldState enableState = ClassifyTwoBits(enable);
  if (enableState != FieldState::NotAvailable) {
    const bool on = enableState == FieldState::Value && enable != 0;
    state = static_cast<uint8_t>(on ? (state | 0x01) : (state & ~0x01));
    // The text follows both bits, as the J1587 side shows them.
    const uint8_t text = state == 3 ? kCruiseSet : (state != 0 ? kCruiseOn : kCruiseOff);
    g_byPid85Text.store(text, std::memory_order_relaxed);
  }
  g_byCruiseState.store(state, std::memory_order_relaxed);

  // The cruise status is both bits: either one in error leaves it without a value.
  if (activeState == FieldState::Error || enableState == FieldState::Error)
    m_nCruiseMs.store(kNever, std::memory_order_relaxed);
  else if (activeState != FieldState::NotAvailable || enableState != FieldState::NotAvailable)
    NoteCruiseReceived();
}

void J1939Parser::ApplyTotal(uint32_t v, float factor, float limit, TSPNDatum& datum, float& lastAccepted,
                             unsigned number) {
  const FieldState state = TSPNUint::ClassifyUint(v);
  if (state == FieldState::Error) {
    // No total now; the one accepted stays, so the meters neither move nor start again.
    datum.Withdraw();
    return;
  }
  // Not available changes nothing.
  if (state != FieldState::Value) return;
  const float t = static_cast<float>(v) * factor;
  // Hours raw 20000 give 1000 h: taken after 999.95 h, ignored after 1000.05 h, touched when
  // equal; a lower meter is ignored until it passes the last total.
  if (t > lastAccepted && t < limit) {
    datum.SetRaw(v);
    datum.Update();
    lastAccepted = t;
    // The bus total is the decoder's English value by its row's scale, not t.
    NoteTotalTaken(number, Bus::J1939, datum.GetEnglish());
  } else if (t == lastAccepted) {
    datum.Touch();  // the same total again: a parked truck's meter is still received
  }
}

void J1939Parser::ParseVehicleDistance(const uint8_t* data) {
  // Total vehicle distance, bytes 5-8, 0.125 km per bit: 25 of the high-resolution odometer's 5 m
  // steps. Taken into those steps, both groups feed one odometer and are compared on one scale.
  const uint32_t v = TSPNUint::ReadUint(data, 4);
  const FieldState state = TSPNUint::ClassifyUint(v);
  // An error withdraws the odometer, and the next line then returns.
  if (state == FieldState::Error) m_pOdometer->Withdraw();
  if (state != FieldState::Value) return;
  // v = 8000 (1000 km) gives 200000 steps, read as 621.5 miles.
  const uint64_t steps = static_cast<uint64_t>(v) * 25u;
  if (steps > UINT32_MAX) return;  // far beyond the limit
  ApplyTotal(static_cast<uint32_t>(steps), kOdometerFactor, kOdometerLimit, *m_pOdometer, m_fLastOdometer, 245);
}

void J1939Parser::ComputePowerAndTorque() {
  const uint32_t version = g_engineCurve.GetVersion();
  // The shared curve is copied only when its version changes.
  if (version != m_dwCurveVersion) {
    m_curve = g_engineCurve.Get();
    m_dwCurveVersion = version;
  }

  const auto zero = [this] {
    m_pTorque->SetRaw(0);
    m_pTorque->Update();
    m_pPower->SetRaw(0);
    m_pPower->Update();
  };

  const float rpm = m_pEngineSpeed->GetEnglish();
  const auto& speed = m_curve.speed;
  // Outside the span from the curve's first speed up to its last, or for a NaN speed, power and
  // torque are 0.
  if (!(rpm >= static_cast<float>(speed[0])) || rpm >= static_cast<float>(speed[EngineCurve::kPoints - 1])) {
    zero();
    return;
  }
  int i = 1;
  while (i < EngineCurve::kPoints - 1 && rpm > static_cast<float>(speed[i])) ++i;

  const float p = m_pPercentTorque->GetEnglish() * 0.01f;
  const float lo = static_cast<float>(speed[i - 1]);
  const float width = static_cast<float>(speed[i]) - lo;
  // A motored engine reports negative torque: no power. A curve whose speeds do not rise gives nothing.
  if (!(p > 0.0f) || !(width > 0.0f)) {
    zero();
    return;
  }
  const auto interpolate = [&](const std::array<uint16_t, EngineCurve::kPoints>& column) {
    const float a = static_cast<float>(column[i - 1]);
    const float b = static_cast<float>(column[i]);
    // Continuing that example, torque 1000 and 1200 at those points with 50 % torque gives 1100 x
    // 0.5 = 550.
    return (a + (b - a) * (rpm - lo) / width) * p;
  };
  // Rounds to nearest and clamps to 0-65535; NaN gives 0.
  const auto toRaw = [](float v) -> uint32_t {
    const float r = v + 0.5f;
    if (!(r >= 0.0f)) return 0;
    if (r >= 65535.0f) return 65535;
    return static_cast<uint32_t>(r);
  };
  m_pTorque->SetRaw(toRaw(interpolate(m_curve.torque)));
  m_pTorque->Update();
  m_pPower->SetRaw(toRaw(interpolate(m_curve.power)));
  m_pPower->Update();
}
