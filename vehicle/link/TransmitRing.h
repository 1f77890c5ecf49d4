#pragma once
// The bytes queued for the box: a ring of 200 bytes that holds at most 199, its lock and the
// wake-up of the one thread that drains it. Producers on any thread append whole texts; a text
// that does not fit whole is refused and counted, so unsent bytes are never overwritten and two
// producers' texts never interleave.
//
// The consumer looks at the oldest byte (Front), sends it and then drops it (PopFront), without
// holding the ring's lock while it sends. Only one consumer may drain at a time: the caller keeps
// them apart (the data source does it with the lock its writer holds while it sends).

#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string_view>

class TransmitRing {
public:
  static constexpr size_t kSize = 200;
  static constexpr size_t kCapacity = kSize - 1;  // empty when head equals tail

  // Appends every byte of the text in order and wakes the consumer; false (and counted) when the
  // text does not fit whole. An empty text fits.
  bool Append(std::string_view text);
  // Bytes waiting.
  size_t Pending() const;
  // Texts refused since construction.
  uint32_t RefusedCount() const { return m_nRefused.load(); }

  // The oldest byte, without taking it; false when the ring is empty.
  bool Front(uint8_t& byte) const;
  // Drops the oldest byte (nothing when the ring is empty).
  void PopFront();

  // The consumer's waits. Each ends as soon as `running` is found cleared; WakeAll makes the
  // waiter look at it again. WaitForBytes also ends when a byte is waiting (at once when one is);
  // Pause ends after the time, and a text appended meanwhile does not shorten it.
  void WaitForBytes(const std::atomic<bool>& running);
  void Pause(std::chrono::milliseconds time, const std::atomic<bool>& running);
  // Orders a change of the running flag before the waiter's next look at it, then wakes it.
  void WakeAll();

private:
  size_t UsedLocked() const { return (m_nHead + kSize - m_nTail) % kSize; }

  mutable std::mutex m_mutex;
  std::condition_variable m_wake;
  std::array<uint8_t, kSize> m_ring{};
  size_t m_nHead = 0;
  size_t m_nTail = 0;
  std::atomic<uint32_t> m_nRefused{0};
};
