#pragma once
// The current engine curve, set whole by the user-interface thread (engine files) and read whole
// by the reader thread (horsepower and torque), never torn.

#include <atomic>
#include <cstdint>
#include <mutex>

#include "vehicle/catalog/EngineCurve.h"

class SharedEngineCurve {
public:
  void Set(const EngineCurve& curve);
  EngineCurve Get() const;
  // Changes whenever Set runs, so a reader can keep a copy and refresh it only then.
  uint32_t GetVersion() const { return m_version.load(std::memory_order_acquire); }

private:
  mutable std::mutex m_mutex;
  EngineCurve m_curve;
  std::atomic<uint32_t> m_version{0};
};

extern SharedEngineCurve g_engineCurve;
