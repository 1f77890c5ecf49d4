/*
 * Holds the byte ring. Producers append whole texts under the lock and wake the consumer; the
 * consumer peeks with Front and drops with PopFront, so a byte leaves the ring only after it has
 * been sent. Head is where the next byte goes, and tail is the oldest byte.
 */
#include "vehicle/link/TransmitRing.h"

bool TransmitRing::Append(std::string_view text) {
  if (text.empty()) return true;
  {
    std::lock_guard lock(m_mutex);
    // Free space decides. With 150 bytes used, 49 are free, so a 50-byte text is refused whole.
    if (text.size() > kCapacity - UsedLocked()) {
      m_nRefused.fetch_add(1);
      return false;
    }
    for (const char c : text) {
      m_ring[m_nHead] = static_cast<uint8_t>(c);
      m_nHead = (m_nHead + 1) % kSize;
    }
  }
  m_wake.notify_one();
  return true;
}

size_t TransmitRing::Pending() const {
  std::lock_guard lock(m_mutex);
  return UsedLocked();
}

bool TransmitRing::Front(uint8_t& byte) const {
  std::lock_guard lock(m_mutex);
  if (m_nHead == m_nTail) return false;
  byte = m_ring[m_nTail];
  return true;
}

void TransmitRing::PopFront() {
  std::lock_guard lock(m_mutex);
  if (m_nHead != m_nTail) m_nTail = (m_nTail + 1) % kSize;
}

void TransmitRing::WaitForBytes(const std::atomic<bool>& running) {
  std::unique_lock lock(m_mutex);
  m_wake.wait(lock, [&] { return !running.load() || m_nHead != m_nTail; });
}

void TransmitRing::Pause(std::chrono::milliseconds time, const std::atomic<bool>& running) {
  std::unique_lock lock(m_mutex);
  m_wake.wait_for(lock, time, [&] { return !running.load(); });
}

void TransmitRing::WakeAll() {
  { std::lock_guard lock(m_mutex); }
  m_wake.notify_all();
}
