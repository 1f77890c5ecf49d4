#pragma once
// The values computed after every poll from other values of the store: rolling and recent fuel
// economy, acceleration and the peaks. Owned by the data source; runs on the reader thread. Only
// values the store has (received within their stale time, not in error) feed the windows, the
// peaks and the acceleration; an economy with nothing to rest on (an empty window, and for the
// rolling one no instantaneous economy either) is withdrawn, and so are its litres per 100 km.

#include <array>
#include <atomic>
#include <cstdint>
#include <vector>

class J1939Parser;

class VDerivedValues {
public:
  static constexpr uint32_t kMaxRollingSamples = 6000;
  static constexpr uint32_t kRecentSamples = 12000;
  static constexpr int kSpeedHistory = 10;

  VDerivedValues();
  virtual ~VDerivedValues();

  // One pass over the store.
  void Update(J1939Parser& store);
  // The rolling window's length (at most 6000, at least 1); may be called from any thread. The
  // change, which empties both economy windows, takes effect at the start of the next pass.
  void SetRollingBufferSize(uint32_t samples);

private:
  // One economy window: speed and fuel-rate samples with their running sums.
  struct Window {
    std::vector<float> speed;
    std::vector<float> rate;
    uint32_t next = 0;
    double speedSum = 0.0;
    double rateSum = 0.0;

    explicit Window(uint32_t capacity) : speed(capacity, 0.0f), rate(capacity, 0.0f) {}
    void Clear();
    void Fill(uint32_t length, float speedValue, float rateValue);
    void Add(uint32_t length, float speedValue, float rateValue);
  };

  void ApplyPendingSize();
  void UpdateEconomy(J1939Parser& store);
  void UpdatePeaks(J1939Parser& store);
  void UpdateAcceleration(J1939Parser& store);

  static constexpr uint32_t kNoPendingSize = UINT32_MAX;
  std::atomic<uint32_t> m_dwPendingSize{kNoPendingSize};

  // Reader thread only.
  uint32_t m_dwRollingSize = kMaxRollingSamples;
  Window m_rolling{kMaxRollingSamples};
  Window m_recent{kRecentSamples};
  std::array<float, kSpeedHistory> m_previousSpeed{};
  std::array<float, kSpeedHistory> m_speedChange{};
  int m_nSpeedIndex = 0;
  bool m_bSpeedHistory = false;  // the history holds speeds that were there
};
