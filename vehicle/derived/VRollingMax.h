#pragma once
// The largest sample of a sliding window of time stamps, in amortised constant time per sample.
// The ring holds a run of decreasing values with increasing stamps, from the maximum (oldest) to
// the newest entry; a new sample drops the newer entries it equals or beats, and entries older
// than the window fall off the maximum's end.
// One thread adds samples; any thread may read the maximum at the same time.

#include <atomic>
#include <cstdint>
#include <memory>

class VRollingMax {
public:
  static constexpr float kEmpty = -99999.9f;

  VRollingMax(uint16_t capacity, uint32_t window);
  VRollingMax(const VRollingMax&) = delete;
  VRollingMax& operator=(const VRollingMax&) = delete;
  ~VRollingMax();

  float GetMax() const;
  // Adds v at time stamp t; a value above limit is ignored.
  void AddSample(float v, uint32_t t, float limit);
  // Back to the state of a new tracker.
  void Reset();

private:
  uint16_t Next(uint16_t i) const { return static_cast<uint16_t>(i + 1 == m_wCapacity ? 0 : i + 1); }
  uint16_t Prev(uint16_t i) const { return static_cast<uint16_t>(i == 0 ? m_wCapacity - 1 : i - 1); }
  float ValueAt(uint16_t i) const { return m_values[i].load(std::memory_order_relaxed); }
  void Put(uint16_t i, float v, uint32_t t);

  uint16_t m_wCapacity;
  uint32_t m_dwWindow;
  std::unique_ptr<std::atomic<float>[]> m_values;
  std::unique_ptr<uint32_t[]> m_stamps;
  uint16_t m_wInsert = 0;
  std::atomic<uint16_t> m_wMax{0};
};
