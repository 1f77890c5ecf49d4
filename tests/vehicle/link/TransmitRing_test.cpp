// The transmit ring on its own: bytes come out in the order they went in, across the wrap and
// after a drain past the end, and the consumer's waits end on a byte or on shutdown, never sooner.

#include "vehicle/link/TransmitRing.h"

#include <atomic>
#include <chrono>
#include <future>
#include <gtest/gtest.h>
#include <string>

namespace {

using namespace std::chrono_literals;

std::string Drain(TransmitRing& ring) {
  std::string out;
  uint8_t byte = 0;
  while (ring.Front(byte)) {
    out += static_cast<char>(byte);
    ring.PopFront();
  }
  return out;
}

TEST(TransmitRing, BytesLeaveInOrderAcrossTheWrapAndAnEmptyRingStaysEmpty) {
  TransmitRing ring;
  const std::string first(150, 'a');
  ASSERT_TRUE(ring.Append(first));
  EXPECT_EQ(Drain(ring), first);
  ring.PopFront();  // nothing to drop
  uint8_t byte = 0;
  EXPECT_FALSE(ring.Front(byte));
  EXPECT_EQ(ring.Pending(), 0u);

  std::string wrapped;
  for (size_t i = 0; i < TransmitRing::kCapacity; ++i) wrapped += static_cast<char>('0' + i % 75);
  ASSERT_TRUE(ring.Append(wrapped));  // runs over the end of the array
  EXPECT_FALSE(ring.Append("x"));
  EXPECT_EQ(ring.RefusedCount(), 1u);
  EXPECT_EQ(Drain(ring), wrapped);
}

TEST(TransmitRing, ConsumerWaitsEndOnABytesArrivalOrOnShutdownOnly) {
  TransmitRing ring;
  std::atomic<bool> running{true};

  // Waiting for bytes: an append ends it.
  auto waiting = std::async(std::launch::async, [&] { ring.WaitForBytes(running); });
  ring.Append("V");
  ASSERT_EQ(waiting.wait_for(30s), std::future_status::ready);
  ring.WaitForBytes(running);  // a byte waits: at once

  // A pause: more bytes do not shorten it, shutdown does.
  auto pausing = std::async(std::launch::async, [&] { ring.Pause(60s, running); });
  ring.Append("more");
  EXPECT_EQ(pausing.wait_for(50ms), std::future_status::timeout);
  running = false;
  ring.WakeAll();
  ASSERT_EQ(pausing.wait_for(30s), std::future_status::ready);

  // Shutdown also ends a wait on an empty ring.
  Drain(ring);
  running = true;
  waiting = std::async(std::launch::async, [&] { ring.WaitForBytes(running); });
  running = false;
  ring.WakeAll();
  ASSERT_EQ(waiting.wait_for(30s), std::future_status::ready);
}

}  // namespace
