#pragma once
// The values computed after every poll from other values of the store: rolling and recent fuel
// economy, acceleration and the peaks. Owned by the data source; runs on the reader thread.

#include <atomic>
#include <cstdint>

class J1939Parser;

class VDerivedValues {
public:
  static constexpr uint32_t kMaxRollingSamples = 6000;
  static constexpr uint32_t kRecentSamples = 12000;

  VDerivedValues();
  virtual ~VDerivedValues();

  // One pass over the store.
  void Update(J1939Parser& store);
  // The rolling window's length (at most 6000); may be called from any thread, takes effect
  // between two passes.
  void SetRollingBufferSize(uint32_t samples);
};
