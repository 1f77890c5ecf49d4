/*
 * Each Advance adds the tick's period to three accumulators and reports which of them went beyond
 * their spans.
 */
#include "app/TickSchedule.h"

namespace {

bool CountTowards(uint32_t& accumulator, uint32_t elapsedMs, uint32_t spanMs) {
  accumulator += elapsedMs;
  if (accumulator <= spanMs) return false;
  // The span is subtracted, not zeroed, so the remainder carries over: 1100 ms fires and leaves
  // 100.
  accumulator -= spanMs;
  return true;
}

}  // namespace

void TickSchedule::Reset() {
  m_nSecondMs = 0;
  m_nRequestMs = 0;
  m_nIdleMs = 0;
}

TickSchedule::Due TickSchedule::Advance(uint32_t elapsedMs) {
  Due due;
  due.secondPass = CountTowards(m_nSecondMs, elapsedMs, kSecondMs);
  due.requests = CountTowards(m_nRequestMs, elapsedMs, kRequestMs);
  due.idlePoke = CountTowards(m_nIdleMs, elapsedMs, kIdleMs);
  return due;
}
