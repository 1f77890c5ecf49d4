#include "vehicle/derived/VRollingMax.h"

VRollingMax::VRollingMax(uint16_t capacity, uint32_t window)
    : m_wCapacity(capacity ? capacity : 1),
      m_dwWindow(window),
      m_values(new std::atomic<float>[m_wCapacity]),
      m_stamps(new uint32_t[m_wCapacity]) {
  Reset();
}

VRollingMax::~VRollingMax() = default;

void VRollingMax::Reset() {
  for (uint16_t i = 0; i < m_wCapacity; ++i) {
    m_values[i].store(i == 0 ? kEmpty : 0.0f, std::memory_order_relaxed);
    m_stamps[i] = 0;
  }
  m_wInsert = 0;
  m_wMax.store(0, std::memory_order_release);
}

float VRollingMax::GetMax() const {
  return m_values[m_wMax.load(std::memory_order_acquire)].load(std::memory_order_relaxed);
}

void VRollingMax::Put(uint16_t i, float v, uint32_t t) {
  m_values[i].store(v, std::memory_order_relaxed);
  m_stamps[i] = t;
}

void VRollingMax::AddSample(float v, uint32_t t, float limit) {
  if (!(v <= limit)) return;  // above the limit (or not a number)

  uint16_t max = m_wMax.load(std::memory_order_relaxed);
  if (v >= ValueAt(max)) {
    // v dominates every entry: the run becomes this one sample.
    Put(m_wInsert, v, t);
    m_wMax.store(m_wInsert, std::memory_order_release);
    return;
  }

  // Drop the newer entries that v equals or beats; the maximum is above v, so this stops there.
  bool moved = false;
  while (v >= ValueAt(m_wInsert)) {
    m_wInsert = Next(m_wInsert);
    moved = true;
  }
  m_wInsert = Prev(m_wInsert);
  if (m_wInsert == max && !moved) {
    // The ring is full: the newest entry is replaced only once it has left the window.
    m_wInsert = Next(m_wInsert);
    if (m_stamps[m_wInsert] < t - m_dwWindow) Put(m_wInsert, v, t);
  } else {
    Put(m_wInsert, v, t);
  }

  if (t > m_dwWindow) {
    while (m_stamps[max] < t - m_dwWindow && max != m_wInsert) max = Prev(max);
    m_wMax.store(max, std::memory_order_release);
  }
}
