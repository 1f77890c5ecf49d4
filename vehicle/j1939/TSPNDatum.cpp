#include "vehicle/j1939/TSPNDatum.h"

TSPNDatum::~TSPNDatum() = default;

void TSPNDatum::Parse(const uint8_t*) {}

void TSPNDatum::Update() { MarkReceived(); }

void TSPNDatum::MarkReceived() {
  if (m_pStoreTime) m_nReceivedMs.store(m_pStoreTime->load(std::memory_order_relaxed), std::memory_order_relaxed);
  m_bValid.store(true, std::memory_order_release);
}

void TSPNDatum::Touch() {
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
  m_bValid.store(false, std::memory_order_relaxed);
  m_nReceivedMs.store(0, std::memory_order_relaxed);
  m_dwRaw.store(0, std::memory_order_relaxed);
  m_fEnglish.store(0.0f, std::memory_order_relaxed);
  m_fMetric.store(0.0f, std::memory_order_relaxed);
}

void TSPNDatum::Preset(float english, float metric) {
  m_fEnglish.store(english, std::memory_order_relaxed);
  m_fMetric.store(metric, std::memory_order_relaxed);
}
