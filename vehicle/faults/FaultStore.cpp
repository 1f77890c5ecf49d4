/*
 * Keeps the recent captured trouble codes of both buses in one array of kMaxFaults entries guarded
 * by m_mutex, with the number of listed entries in an atomic. A capture stamps its record with the
 * local time, writes it at index count (wrapping to entry 0 after the last), publishes the new
 * count and only then, outside the lock, adds the record's line to the history. Readers format
 * lines under the lock, with the active flag read just before taking it.
 */
#include "vehicle/faults/FaultStore.h"

#include <algorithm>
#include <utility>
#include <variant>

#include "vehicle/VehicleGlobals.h"
#include "vehicle/faults/FaultLine.h"

template <typename Record>
void FaultStore::Store(Record record) {
  // The one time stamp of the capture.
  const std::time_t now = m_clock ? m_clock() : std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // tm_mon counts from 0, hence the +1; tm_year already counts from 1900, as the record's year
  // does.
  record.month = static_cast<uint8_t>(local.tm_mon + 1);
  record.day = static_cast<uint8_t>(local.tm_mday);
  record.year = static_cast<uint8_t>(local.tm_year);
  record.hour = static_cast<uint8_t>(local.tm_hour);
  record.minute = static_cast<uint8_t>(local.tm_min);
  {
    std::lock_guard lock(m_mutex);
    int count = m_nCount.load(std::memory_order_relaxed);
    // With all 20 listed, the next capture goes to entry 0 and the count becomes 1, so only the
    // new entry is listed until the list fills again.
    if (count > kMaxFaults - 1) count = 0;
    m_entries[static_cast<size_t>(count)] = record;
    // Release pairs with the acquire in Count, so a reader that sees the new count also sees the
    // entry written before it.
    m_nCount.store(count + 1, std::memory_order_release);
  }
  // Every capture happens while its fault is active, so the history keeps its date and time
  // (whatever the window's thread does with the active flag meanwhile).
  m_history.Add(FaultLine::Of(record, true));
}

template <typename Record, typename Match>
bool FaultStore::Lists(Match match) const {
  std::lock_guard lock(m_mutex);
  const int count = m_nCount.load(std::memory_order_relaxed);
  for (int i = 0; i < count && i < kMaxFaults; ++i) {
    const Record* entry = std::get_if<Record>(&m_entries[static_cast<size_t>(i)]);
    if (entry && match(*entry)) return true;
  }
  return false;
}

template <typename Record>
Record FaultStore::At(int index) const {
  std::lock_guard lock(m_mutex);
  // Only the 0-19 range is checked, not the count: a slot beyond the listed entries still returns
  // what it holds.
  if (index < 0 || index >= kMaxFaults) return Record{};
  const Record* entry = std::get_if<Record>(&m_entries[static_cast<size_t>(index)]);
  return entry ? *entry : Record{};
}

std::string FaultStore::LineOf(const FaultEntry& entry, bool bActive) {
  return std::visit([bActive](const auto& record) { return FaultLine::Of(record, bActive); }, entry);
}

void FaultStore::RecordJ1939(const uint8_t* code) {
  const uint32_t b0 = code[0], b1 = code[1], b2 = code[2];
  const uint32_t v = b0 << 16 | b1 << 8 | b2;
  // v below 32 means the first two bytes are zero and the third holds only FMI bits, that is SPN
  // 0.
  if ((b0 == 0xFF && b1 == 0xFF && b2 == 0xFF) || v < 32) {
    g_bFaultActive.store(0, std::memory_order_relaxed);
    return;
  }
  g_bFaultActive.store(1, std::memory_order_relaxed);

  // The conversion method (top bit of the fourth byte) clear: the SPN's bytes stand low byte
  // first, as every controller of J1939-73 version 4 and later sends them. Set: an older
  // controller, in one of the earlier byte orders; the smaller reading is taken.
  const uint32_t a = b0 + 256 * b1 + 65536 * (b2 >> 5);
  // Bytes 64 00 03 hex give a = 100 and b = 0x640003 >> 5 = 204800; with the old method set the
  // smaller, 100, is taken, and the FMI is 3 either way.
  const uint32_t b = v >> 5;
  const bool bOldConversion = (code[3] & 0x80) != 0;
  const uint32_t spn = bOldConversion ? std::min(a, b) : a;
  const auto fmi = static_cast<uint8_t>(b2 & 0x1F);

  // Duplicates go by SPN alone: a listed SPN with another FMI is not stored again, though the
  // active flag is already set above.
  if (Lists<J1939FaultRecord>([spn](const J1939FaultRecord& entry) { return entry.spn == spn; })) return;
  J1939FaultRecord record;
  record.fmi = fmi;
  record.spn = spn;
  Store(record);
}

bool FaultStore::IsJ1587Listed(uint8_t pidOrSid) const {
  return Lists<J1587FaultRecord>([pidOrSid](const J1587FaultRecord& entry) { return entry.pidOrSid == pidOrSid; });
}

void FaultStore::RecordJ1587(const J1587FaultRecord& record) { Store(record); }

void FaultStore::SetClock(std::function<std::time_t()> clock) { m_clock = std::move(clock); }

J1939FaultRecord FaultStore::J1939At(int index) const { return At<J1939FaultRecord>(index); }

J1587FaultRecord FaultStore::J1587At(int index) const { return At<J1587FaultRecord>(index); }

std::string FaultStore::TextAt(int index) const {
  const bool bActive = g_bFaultActive.load(std::memory_order_relaxed) != 0;
  std::lock_guard lock(m_mutex);
  // Unlike At, the index is bounded by the count.
  if (index < 0 || index >= m_nCount.load(std::memory_order_relaxed)) return {};
  return LineOf(m_entries[static_cast<size_t>(index)], bActive);
}

std::vector<std::string> FaultStore::Lines() const {
  const bool bActive = g_bFaultActive.load(std::memory_order_relaxed) != 0;
  std::lock_guard lock(m_mutex);
  const int count = m_nCount.load(std::memory_order_relaxed);
  std::vector<std::string> lines;
  lines.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) lines.push_back(LineOf(m_entries[static_cast<size_t>(i)], bActive));
  return lines;
}

void FaultStore::Clear() {
  std::lock_guard lock(m_mutex);
  m_nCount.store(0, std::memory_order_release);
  g_bFaultActive.store(0, std::memory_order_relaxed);
}

void FaultStore::Reset() {
  std::lock_guard lock(m_mutex);
  m_nCount.store(0, std::memory_order_release);
  // FaultEntry{} holds an all-zero J1587 record, the variant's first type, so J1587At(0) and
  // J1939At(0) both give empty records; the active flag is left as it is.
  m_entries[0] = FaultEntry{};
}
