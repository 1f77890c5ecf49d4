#pragma once
// What the main view's 100 ms tick does besides its every-tick work: the pass over alarms and
// messages once a second, the two J1939 requests every five seconds and the null mouse movement
// every three minutes. Three millisecond accumulators, each counting up by the tick's period and
// giving back its span once it has gone beyond it (strictly), so with ticks of 100 ms the first
// second pass comes on the 11th tick and then on every 10th.

#include <cstdint>

class TickSchedule {
public:
  static constexpr uint32_t kSecondMs = 1000;
  static constexpr uint32_t kRequestMs = 5000;
  static constexpr uint32_t kIdleMs = 180000;

  struct Due {
    bool secondPass = false;  // alarm sounds, then the messages
    bool requests = false;    // the periodic J1939 requests
    bool idlePoke = false;    // the null mouse movement that keeps idle timers from starting
    bool operator==(const Due&) const = default;
  };

  // All three accumulators back to 0 (the tick starts).
  void Reset();
  // Counts one tick of elapsedMs and says what falls due on it.
  Due Advance(uint32_t elapsedMs);

  uint32_t SecondMs() const { return m_nSecondMs; }

private:
  uint32_t m_nSecondMs = 0;
  uint32_t m_nRequestMs = 0;
  uint32_t m_nIdleMs = 0;
};
