/*
 * Keeps a decoder's state in atomics that the reader thread writes and the user-interface thread
 * reads. Store and Publish write the values first and then call MarkReceived, whose release store
 * of the state pairs with the acquire loads in IsValid and HoldsValue, so a reader that sees the
 * flag also sees the values written before it. Withdraw, Touch, Reset and Preset change only their
 * own parts.
 */
#include "vehicle/j1939/TSPNDatum.h"

TSPNDatum::~TSPNDatum() = default;

void TSPNDatum::Parse(const uint8_t*) {}

void TSPNDatum::Update() { MarkReceived(); }

void TSPNDatum::MarkReceived() {
  // Without a store clock the time received keeps its last value, 0 for a new decoder.
  if (m_pStoreTime) m_nReceivedMs.store(m_pStoreTime->load(std::memory_order_relaxed), std::memory_order_relaxed);
  // Writes kValid alone, so a new value also clears kWithdrawn.
  m_byState.store(kValid, std::memory_order_release);
}

void TSPNDatum::Withdraw() {
  // Only the reader thread writes the state: no other write comes between the load and the store.
  m_byState.store(static_cast<uint8_t>(m_byState.load(std::memory_order_relaxed) | kWithdrawn),
                  std::memory_order_release);
}

void TSPNDatum::Touch() {
  // A number that never received a value stays invalid.
  if (IsValid()) MarkReceived();
}

void TSPNDatum::Store(uint32_t raw, float metric, float english) {
  m_dwRaw.store(raw, std::memory_order_relaxed);
  Publish(english, metric);
}

void TSPNDatum::Publish(float english, float metric) {
  m_fEnglish.store(english, std::memory_order_relaxed);
  m_fMetric.store(metric, std::memory_order_relaxed);
  MarkReceived();
}

void TSPNDatum::Reset() {
  m_byState.store(0, std::memory_order_relaxed);
  m_nReceivedMs.store(0, std::memory_order_relaxed);
  m_dwRaw.store(0, std::memory_order_relaxed);
  m_fEnglish.store(0.0f, std::memory_order_relaxed);
  m_fMetric.store(0.0f, std::memory_order_relaxed);
}

void TSPNDatum::Preset(float english, float metric) {
  m_fEnglish.store(english, std::memory_order_relaxed);
  m_fMetric.store(metric, std::memory_order_relaxed);
}
