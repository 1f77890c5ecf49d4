/*
 * Keeps one TireSensorRecord per slot, filled from the tire monitor's J1587 messages, and sends
 * the monitor its learn, clear and query commands. ProcessPacket dispatches on the PID, and every
 * reader updates records under m_mutex. The Current readers age copies, so pressure, temperature
 * and a reported status lapse after kReadingStaleMs, and age stops growing while StandStill(true)
 * holds. Learning takes three steps: LearnSensor sends the learn command, ReadSensorReport assigns
 * the next unplaced sensor to the target and marks a stop as pending, and FinishLearn sends the
 * stop after kAssignPause. Sink, clock and sleep are replaceable, and an empty one restores its
 * default.
 */
#include "vehicle/tires/TTireTable.h"

#include <thread>
#include <utility>

#include "vehicle/link/J1708DataSource.h"

TTireTable* g_pTireTable = nullptr;

namespace {

// PIDs of the tire monitor's messages.
constexpr uint8_t kPidStatusPairs = 194;
// This PID is read the same way as kPidStatusPairs.
constexpr uint8_t kPidStatusPairsToo = 241;
constexpr uint8_t kPidTemperatures = 210;
constexpr uint8_t kPidPressures = 211;
constexpr uint8_t kPidSecondPressures = 212;
constexpr uint8_t kPidSensorReport = 254;
constexpr uint8_t kSensorReportSubCode = 1;
// The J1587 request PID (component-specific parameter request).
constexpr uint8_t kPidRequest = 128;

// Command codes after the monitor's MID.
constexpr uint8_t kLearn = 0xFC;
constexpr uint8_t kStopLearning = 0xFD;
constexpr uint8_t kSetPosition = 0x01;

// The length the data source adds to the message length.
constexpr int kLengthOverhead = 5;
// The sensor report's columns: the last one it reads is byte 14.
constexpr int kReportBytes = 15;

constexpr double kPsiPerCountExact = 0.6;
constexpr double kDegreesPerCount = 2.5;
constexpr float kClearedTemperature = -40.0f;

// For example, raw 100 gives 60.0 psi.
float Psi(uint8_t raw) { return static_cast<float>(raw * kPsiPerCountExact); }

// Steady-clock milliseconds are truncated to 32 bits, so the value wraps. Ages are therefore taken
// as unsigned differences.
uint32_t SteadyTickCount() {
  const auto now = std::chrono::steady_clock::now().time_since_epoch();
  return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

void SendToDataSource(const uint8_t* bytes, uint8_t count) {
  // When there is no data source, the packet is dropped.
  if (g_pDataSource) g_pDataSource->SendPacket(bytes, count);
}

void RealSleep(std::chrono::milliseconds pause) { std::this_thread::sleep_for(pause); }

}  // namespace

TTireTable::TTireTable() : m_sink(&SendToDataSource), m_clock(&SteadyTickCount), m_sleep(&RealSleep) {}

TTireTable::~TTireTable() = default;

void TTireTable::SetSink(Sink sink) {
  std::lock_guard lock(m_mutex);
  // An empty sink puts back the default, so m_sink is never empty.
  m_sink = sink ? std::move(sink) : Sink(&SendToDataSource);
}

void TTireTable::SetClock(Clock clock) {
  std::lock_guard lock(m_mutex);
  m_clock = clock ? std::move(clock) : Clock(&SteadyTickCount);
}

void TTireTable::SetSleep(Sleep sleep) {
  std::lock_guard lock(m_mutex);
  m_sleep = sleep ? std::move(sleep) : Sleep(&RealSleep);
}

TireSensorRecord TTireTable::GetRecord(size_t slot) const {
  std::lock_guard lock(m_mutex);
  // An out-of-range slot gets a default-constructed record, not an error.
  return slot < kSlotCount ? m_records[slot] : TireSensorRecord{};
}

std::array<TireSensorRecord, TTireTable::kSlotCount> TTireTable::GetRecords() const {
  std::lock_guard lock(m_mutex);
  return m_records;
}

TireSensorRecord TTireTable::CurrentRecord(size_t slot) const {
  std::lock_guard lock(m_mutex);
  // AsOf works on a copy; the stored record keeps its flags.
  return slot < kSlotCount ? AsOf(m_records[slot], AgeNowLocked()) : TireSensorRecord{};
}

std::array<TireSensorRecord, TTireTable::kSlotCount> TTireTable::CurrentRecords() const {
  std::lock_guard lock(m_mutex);
  // One "now" is used for every slot, so all records are aged alike.
  const uint32_t now = AgeNowLocked();
  std::array<TireSensorRecord, kSlotCount> records;
  for (size_t i = 0; i < kSlotCount; ++i) records[i] = AsOf(m_records[i], now);
  return records;
}

void TTireTable::StandStill(bool still) {
  std::lock_guard lock(m_mutex);
  // Only the change to still records the time. A repeated StandStill(true) keeps the earlier
  // start.
  if (still && !m_bStill) m_dwStillSince = m_clock();
  m_bStill = still;
}

// While still, age is frozen at the moment stopping began, so readings do not go stale while
// parked.
uint32_t TTireTable::AgeNowLocked() const { return m_bStill ? m_dwStillSince : m_clock(); }

TireSensorRecord TTireTable::AsOf(TireSensorRecord r, uint32_t now) {
  // The unsigned difference stays right across a wrap: now 5 against tick 0xFFFFFFF0 is 21 ms.
  const auto old = [now](uint32_t tick) { return static_cast<uint32_t>(now - tick) > kReadingStaleMs; };
  if (r.m_bHasPressure && old(r.m_dwPressureTick)) r.m_bHasPressure = false;
  if (r.m_bHasTemperature && old(r.m_dwTemperatureTick)) r.m_bHasTemperature = false;
  // Only reported statuses lapse to kNoReport; kUnassigned and kNoReport stay as they are.
  const bool reported = r.m_byStatus == TireSensorRecord::kOk || r.m_byStatus == TireSensorRecord::kCaution ||
                        r.m_byStatus == TireSensorRecord::kAlarm;
  if (reported && old(r.m_dwHeardTick)) r.m_byStatus = TireSensorRecord::kNoReport;
  return r;
}

uint8_t TTireTable::GetLearnTarget() const {
  std::lock_guard lock(m_mutex);
  return m_byLearnTarget;
}

uint8_t TTireTable::GetLearnPosition() const {
  std::lock_guard lock(m_mutex);
  return m_byLearnPosition;
}

bool TTireTable::IsStopPending() const {
  std::lock_guard lock(m_mutex);
  return m_bStopPending;
}

uint8_t TTireTable::PositionByte(uint8_t mid, uint8_t position) {
  // The result is truncated to a byte. For example, mid 5 and position 3 give 15 * 16 + 3 = 243,
  // and mid 6 wraps to 0 + position.
  return static_cast<uint8_t>((mid + 10) * 16 + position);
}

void TTireTable::ResetRecordLocked(size_t slot) {
  TireSensorRecord& r = m_records[slot];
  // Ticks and m_byPosition are left as they were.
  r.m_byStatus = TireSensorRecord::kUnassigned;
  r.m_fPressure = 0.0f;
  r.m_fPressure2 = 0.0f;
  r.m_fTemperature = kClearedTemperature;
  r.m_byPercent = 0;
  r.m_byCount = 0;
  r.m_bHasPressure = false;
  r.m_bHasTemperature = false;
}

void TTireTable::SendStopLocked(uint8_t mid) {
  SendLocked(std::array<uint8_t, 4>{kOwnMid, kCommandPid, mid, kStopLearning});
}

// ---------------------------------------------------------------------------------------------
// Messages

void TTireTable::ProcessPacket(int length, const uint8_t* bytes) {
  // Only packets within the length bounds are counted.
  if (!bytes || length < kMinLength || length > kMaxLength) return;
  m_nPacketCount.fetch_add(1);
  // The checksum's index: the data before it is what lists may be read from.
  const int dataEnd = length - kLengthOverhead - 1;
  switch (const uint8_t pid = bytes[1]) {
    case kPidStatusPairs:
    case kPidStatusPairsToo:
      ReadStatusPairs(bytes, dataEnd);
      break;
    case kPidTemperatures:
    case kPidSecondPressures:
      ReadSlotBytes(bytes, dataEnd, pid);
      break;
    case kPidPressures:
      ReadSlotBytes(bytes, dataEnd, pid);
      // Only a pressure message expires held cautions and alarms.
      ApplyStatusHold();
      break;
    case kPidSensorReport:
      ReadSensorReport(bytes, dataEnd);
      break;
    default:
      break;
  }
}

void TTireTable::ReadStatusPairs(const uint8_t* bytes, int dataEnd) {
  // bytes[2] is a byte count, so an odd trailing byte is ignored.
  const int pairs = bytes[2] / 2;
  std::lock_guard lock(m_mutex);
  const uint32_t now = m_clock();
  for (int k = 0; k < pairs; ++k) {
    const int at = 3 + 2 * k;
    // This stops before the checksum even when bytes[2] claims more pairs.
    if (at + 1 >= dataEnd) break;  // the message holds no more whole pairs
    const uint8_t code = bytes[at];
    const uint8_t flags = bytes[at + 1];
    // A pair whose flags have bit 0x40 set leaves its record untouched, ticks included.
    if (flags & 0x40) continue;
    const uint8_t shifted = static_cast<uint8_t>(code - 2);
    // Code 2 gives slot 0. Code 0 wraps to 254 before the modulo.
    TireSensorRecord& r = m_records[shifted % kSlotCount];
    // Any value outside the cases below leaves the status as it was, yet the ticks are still
    // refreshed, so the pair counts as heard.
    const uint8_t x = static_cast<uint8_t>(((flags ^ shifted) & 0x0F) ^ static_cast<uint8_t>(code - 18));
    switch (x) {
      case 0:
      case 14:
      case 16:
      case 36:
        r.m_byStatus = TireSensorRecord::kCaution;
        break;
      case 1:
        r.m_byStatus = TireSensorRecord::kAlarm;
        break;
      case 2:
        r.m_byStatus = TireSensorRecord::kNoReport;
        break;
      default:
        break;
    }
    // m_dwTick is the time ApplyStatusHold measures the hold from.
    r.m_dwTick = now;
    r.m_dwHeardTick = now;
  }
}

void TTireTable::ReadSlotBytes(const uint8_t* bytes, int dataEnd, uint8_t pid) {
  const int count = bytes[2];
  // Byte j of the list belongs to slot j, so the count must lie between 1 and kSlotCount.
  if (count < 1 || count > static_cast<int>(kSlotCount)) return;
  std::lock_guard lock(m_mutex);
  const uint32_t now = m_clock();
  for (int j = 0; j < count && 3 + j < dataEnd; ++j) {
    const uint8_t b = bytes[3 + j];
    TireSensorRecord& r = m_records[static_cast<size_t>(j)];
    r.m_dwHeardTick = now;
    if (pid == kPidTemperatures) {
      // 254 and 255 carry no temperature: the old value stays and ages out.
      if (b < 254) {
        r.m_fTemperature = static_cast<float>(b * kDegreesPerCount);
        r.m_bHasTemperature = true;
        r.m_dwTemperatureTick = now;
      }
    } else if (pid == kPidSecondPressures) {
      // Only 255 leaves the second pressure unchanged. It has no flag or tick of its own.
      if (b != 255) r.m_fPressure2 = Psi(b);
    } else if (b < 254) {
      r.m_fPressure = Psi(b);
      r.m_bHasPressure = true;
      r.m_dwPressureTick = now;
      // A fresh pressure lifts kNoReport to kOk.
      if (r.m_byStatus == TireSensorRecord::kNoReport) r.m_byStatus = TireSensorRecord::kOk;
    } else {
      r.m_fPressure = 0.0f;
      r.m_bHasPressure = false;
      // An assigned sensor without a pressure becomes kNoReport; an unassigned one stays
      // unassigned.
      if (r.m_byStatus != TireSensorRecord::kUnassigned) r.m_byStatus = TireSensorRecord::kNoReport;
    }
  }
}

void TTireTable::ApplyStatusHold() {
  std::lock_guard lock(m_mutex);
  const uint32_t now = m_clock();
  // A caution or alarm returns to kOk once kStatusHoldMs have passed since the last status pair
  // for that slot.
  for (TireSensorRecord& r : m_records)
    if ((r.m_byStatus == TireSensorRecord::kCaution || r.m_byStatus == TireSensorRecord::kAlarm) &&
        static_cast<uint32_t>(now - r.m_dwTick) > kStatusHoldMs)
      r.m_byStatus = TireSensorRecord::kOk;
}

void TTireTable::ReadSensorReport(const uint8_t* bytes, int dataEnd) {
  // dataEnd of at least 15 ensures that bytes 4 to 14 all lie before the checksum.
  if (bytes[3] != kSensorReportSubCode || dataEnd < kReportBytes) return;
  const uint8_t position = bytes[12];
  std::lock_guard lock(m_mutex);
  if (position == kNone) {
    // A sensor the monitor has not placed: while learning, it goes to the learn target.
    const bool identified = (bytes[5] | bytes[6] | bytes[7]) != 0;
    if (m_byLearnTarget == kNone || !identified) return;
    const uint8_t mid = m_byMonitorMid.load();
    // The command carries the learn position, the sensor's id bytes 5 to 7, and the target.
    SendLocked(std::array<uint8_t, 15>{kOwnMid, kCommandPid, mid, kSetPosition, PositionByte(mid, m_byLearnPosition),
                                       bytes[5], bytes[6], bytes[7], 0xFF, 0xFF, 0xFF, 0x00, m_byLearnTarget, 0xFF,
                                       0x00});
    // Clearing the target means later unplaced sensors are ignored, so each learn assigns at most
    // one sensor.
    m_byLearnTarget = kNone;
    m_byLearnPosition = kNone;
    // The stop is not sent here. FinishLearn sends it to this mid after the pause.
    m_bStopPending = true;
    m_byStopMid = mid;
    return;
  }
  const uint8_t slot = bytes[4];
  if (slot >= kSlotCount) return;
  TireSensorRecord& r = m_records[slot];
  const uint32_t now = m_clock();
  r.m_dwHeardTick = now;
  // 255 reads as 0 in both counters.
  r.m_byPercent = bytes[13] == 255 ? 0 : bytes[13];
  r.m_byCount = bytes[14] == 255 ? 0 : bytes[14];
  if (bytes[11] == 1) r.m_byStatus = TireSensorRecord::kOk;
  // An unassigned slot that reports becomes kNoReport first, and a valid pressure below then lifts
  // it to kOk.
  if (r.m_byStatus == TireSensorRecord::kUnassigned) r.m_byStatus = TireSensorRecord::kNoReport;
  if (bytes[8] < 254) {
    r.m_fPressure = Psi(bytes[8]);
    r.m_bHasPressure = true;
    r.m_dwPressureTick = now;
    if (r.m_byStatus == TireSensorRecord::kNoReport) r.m_byStatus = TireSensorRecord::kOk;
  }
  r.m_byPosition = position;
}

void TTireTable::FinishLearn() {
  // The sleep is copied out so the pause runs without the lock, and a learn or abort can run
  // meanwhile.
  Sleep sleep;
  {
    std::lock_guard lock(m_mutex);
    if (!m_bStopPending) return;
    sleep = m_sleep;
  }
  sleep(kAssignPause);
  std::lock_guard lock(m_mutex);
  if (!m_bStopPending) return;  // a learn or an abort took its place
  m_bStopPending = false;
  SendStopLocked(m_byStopMid);
}

// ---------------------------------------------------------------------------------------------
// Commands from the window

void TTireTable::LearnSensor(uint8_t position, uint8_t target) {
  std::lock_guard lock(m_mutex);
  if (position == kNone) {
    // An abort cancels any pending stop and sends the stop at once to the current monitor.
    m_bStopPending = false;
    SendStopLocked(m_byMonitorMid.load());
    m_byLearnTarget = kNone;
    return;
  }
  if (position >= kSlotCount) return;
  m_bStopPending = false;
  ResetRecordLocked(position);
  SendLocked(std::array<uint8_t, 6>{kOwnMid, kCommandPid, m_byMonitorMid.load(), kLearn, 0xFF, 0xFF});
  m_byLearnPosition = position;
  // kNone as the target means the learned sensor is assigned to the position itself.
  m_byLearnTarget = target == kNone ? position : target;
}

void TTireTable::ClearSensor(uint8_t position) {
  if (position >= kSlotCount) return;
  std::lock_guard lock(m_mutex);
  ResetRecordLocked(position);
  const uint8_t mid = m_byMonitorMid.load();
  // Zero id bytes tell the monitor the position has no sensor.
  SendLocked(std::array<uint8_t, 15>{kOwnMid, kCommandPid, mid, kSetPosition, PositionByte(mid, position), 0x00, 0x00,
                                     0x00, 0xFF, 0xFF, 0xFF, 0x00, 0xFF, 0xFF, 0x00});
}

void TTireTable::SendQuery(uint8_t mid) {
  std::lock_guard lock(m_mutex);
  // A J1587 request for PID 254 from the given mid. Its answer is read by ReadSensorReport.
  SendLocked(std::array<uint8_t, 4>{kOwnMid, kPidRequest, kPidSensorReport, mid});
}
