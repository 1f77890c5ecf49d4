// The value store: known and unknown numbers, the special numbers, valid flags, reset in place
// and concurrent readers.

#include <atomic>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <thread>
#include <vector>

#include "vehicle/VehicleGlobals.h"
#include "vehicle/derived/VRollingMax.h"
#include "vehicle/j1939/J1939Parser.h"
#include "vehicle/j1939/TSPNDatum.h"
#include "vehicle/j1939/TSPNPresenter.h"
#include "vehicle/j1939/TSPNPresenterLongFloat.h"

namespace {

// What a reader can see of a store: every known number's values and flag, the peaks, the
// shared state beside it.
struct Snapshot {
  // english and metric hold each known number's pair in GetKnownNumbers order, then the six peaks;
  // valid holds only the known numbers' flags, so it is six entries shorter.
  std::vector<float> english, metric;
  std::vector<bool> valid;
  int faults = 0;
  uint8_t cruise = 0, faultActive = 0;
  char selected = 0, attained = 0;
  // The defaulted comparison lets a test compare a whole store's visible state in one EXPECT_EQ.
  bool operator==(const Snapshot&) const = default;
};

// Reads every known number through GetValue, GetMetricValue and its presenter's IsValid, then the
// peaks 503 to 508, the fault count and the cruise, fault and gear globals; two stores with equal
// snapshots look alike through all these reads.
Snapshot Take(const J1939Parser& store) {
  Snapshot s;
  for (const uint16_t n : store.GetKnownNumbers()) {
    s.english.push_back(store.GetValue(n));
    s.metric.push_back(store.GetMetricValue(n));
    // The presenter is dereferenced unchecked, so this relies on every number GetKnownNumbers
    // returns having one.
    s.valid.push_back(store.GetPresenter(n)->IsValid());
  }
  for (unsigned n = 503; n <= 508; ++n) {
    s.english.push_back(store.GetValue(n));
    s.metric.push_back(store.GetMetricValue(n));
  }
  s.faults = store.Faults().Count();
  s.cruise = g_byCruiseState;
  s.faultActive = g_bFaultActive;
  s.selected = g_chSelectedGear;
  s.attained = g_chAttainedGear;
  return s;
}

TEST(ValueStore, UnknownNumbersReadZeroAndIgnoreStores) {
  J1939Parser store;
  // 70000 passes to SetValue cast to uint16_t, as 4464, so that number must be unknown as well for
  // the zero reads to hold.
  for (const unsigned n : {0u, 1u, 83u, 511u, 986u, 9999u, 65535u, 70000u}) {
    EXPECT_EQ(store.GetPresenter(n), nullptr) << n;
    store.SetValue(static_cast<uint16_t>(n), 1, 2.0f, 3.0f);
    EXPECT_EQ(store.GetValue(n), 0.0f) << n;
    EXPECT_EQ(store.GetMetricValue(n), 0.0f) << n;
  }
  // Stores to unknown numbers do not count as data since the reset.
  EXPECT_FALSE(store.HasDataSinceReset());
}

TEST(ValueStore, AValueStoredStaysValidInBothUnits) {
  J1939Parser store;
  ASSERT_NE(store.GetPresenter(84), nullptr);
  EXPECT_EQ(store.GetValue(84), 0.0f);
  EXPECT_FALSE(store.GetPresenter(84)->IsValid());

  // The metric value comes before the English one: 37.8 is read back as metric, 100 as English.
  store.SetValue(110, 0, 37.8f, 100.0f);
  EXPECT_EQ(store.GetValue(110), 100.0f);
  EXPECT_EQ(store.GetMetricValue(110), 37.8f);
  EXPECT_TRUE(store.GetPresenter(110)->IsValid());
  // A zero written afterwards keeps the flag: validity follows from a write, not from a nonzero
  // value.
  store.SetValue(110, 0, 0.0f, 0.0f);
  EXPECT_TRUE(store.IsValid(110));
  EXPECT_TRUE(store.HasDataSinceReset());
}

TEST(ValueStore, NothingThatIsNotANumberIsStored) {
  J1939Parser store;
  store.SetValue(84, 0, 10.0f, 6.2f);
  // A NaN or infinity in either unit rejects the whole store, so both units keep the earlier pair,
  // 10 and 6.2.
  store.SetValue(84, 0, std::numeric_limits<float>::quiet_NaN(), 1.0f);
  store.SetValue(84, 0, 1.0f, std::numeric_limits<float>::infinity());
  EXPECT_EQ(store.GetValue(84), 6.2f);
  EXPECT_EQ(store.GetMetricValue(84), 10.0f);
}

TEST(ValueStore, SpecialNumbersAndStartingValues) {
  J1939Parser store;
  EXPECT_EQ(store.GetValue(85), 0.0f);
  g_byCruiseState = 3;
  EXPECT_EQ(store.GetValue(85), 3.0f);
  EXPECT_EQ(store.GetMetricValue(85), 3.0f);
  for (unsigned n = 503; n <= 508; ++n) {
    // Peaks start at -99999.9, below any real sample, so a first sample becomes the peak, as the
    // one added below for peak index 0, read back as number 503, shows.
    EXPECT_FLOAT_EQ(store.GetValue(n), -99999.9f) << n;
    EXPECT_FLOAT_EQ(store.GetMetricValue(n), -99999.9f) << n;
  }
  // Rolling and recent economy start at 8 mpg without being valid.
  for (const unsigned n : {9u, 502u}) {
    EXPECT_EQ(store.GetValue(n), 8.0f);
    EXPECT_FLOAT_EQ(store.GetMetricValue(n), 3.39672f);
    EXPECT_FALSE(store.IsValid(n));
  }
  EXPECT_EQ(g_chSelectedGear, '?');
  EXPECT_EQ(g_chAttainedGear, '?');
  store.AddPeakSample(0, 200.0f, 93.3f, 1);
  EXPECT_EQ(store.GetValue(503), 200.0f);
  EXPECT_EQ(store.GetMetricValue(503), 93.3f);
  g_byCruiseState = 0;
}

TEST(ValueStore, LongFloatPresentersAreTheTotalsAndTurboSpeed) {
  J1939Parser store;
  std::vector<uint16_t> longFloat;
  for (const uint16_t n : store.GetKnownNumbers())
    if (store.GetLongFloatPresenter(n)) longFloat.push_back(n);
  // The comparison also fixes the order in which GetKnownNumbers returns these seven.
  EXPECT_EQ(longFloat, (std::vector<uint16_t>{103, 235, 236, 244, 245, 247, 250}));
}

TEST(ValueStore, OnlyTheFirstConstructionSetsTheEngineModel) {
  g_byEngineModel = 'C';
  J1939Parser store;
  // Constructing a store clears the engine model; a reset after a write leaves it as it is.
  EXPECT_EQ(g_byEngineModel, 0);
  g_byEngineModel = 'C';
  store.SetValue(84, 0, 1.0f, 1.0f);
  store.Reset();
  EXPECT_EQ(g_byEngineModel, 'C');
}

TEST(ValueStore, ResetInPlaceEqualsAFreshStore) {
  g_byPid85Text = kCruiseNoData;
  J1939Parser fresh;
  const Snapshot expected = Take(fresh);

  J1939Parser store;
  // Each number gets values derived from itself, so they differ from one another and every flag
  // becomes valid.
  for (const uint16_t n : store.GetKnownNumbers()) store.SetValue(n, n, n * 0.5f, n * 1.5f);
  for (uint32_t t = 1; t < 50; ++t)
    for (int i = 0; i < J1939Parser::kPeakCount; ++i) store.AddPeakSample(i, static_cast<float>(t), 1.0f, t);
  const uint8_t dm1[8] = {0, 0, 0x6E, 0, 0, 0, 0xFF, 0xFF};
  store.ParseFrame(65226, dm1, false);
  const uint8_t total[8] = {0x10, 0x27, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF};
  // The odometer's first four bytes read 0x2710, 10000 raw; the later frame's 0x10, 16 raw, is
  // lower and is taken only because the reset forgot this last value.
  store.ParseFrame(65217, total, false);
  g_byCruiseState = 3;
  g_chSelectedGear = 'D';
  g_chAttainedGear = '5';
  g_byPid85Text = kCruiseSet;
  // The counter is set directly so that the reset can be seen to clear it.
  store.m_nUpdateCount = 77;
  // An ASSERT: were the changes invisible to a snapshot, the equality after the reset would prove
  // nothing.
  ASSERT_NE(Take(store), expected);

  store.Reset();
  EXPECT_EQ(Take(store), expected);
  EXPECT_EQ(store.m_nUpdateCount, 0u);
  EXPECT_FALSE(store.HasDataSinceReset());
  // The cruise text is not the store's: a reset leaves it.
  EXPECT_EQ(g_byPid85Text, kCruiseSet);
  g_byPid85Text = kCruiseNoData;

  // Totals are tested against fresh last values again: a lower odometer is accepted.
  const uint8_t lower[8] = {0x10, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF};
  store.ParseFrame(65217, lower, false);
  EXPECT_TRUE(store.IsValid(245));
}

// One thread writes and resets the store while another reads every number: the sanitizer build
// runs this under ThreadSanitizer.
TEST(ValueStore, ConcurrentWritesResetsAndReadsAreSafe) {
  J1939Parser store;
  const std::vector<uint16_t> numbers = store.GetKnownNumbers();
  std::atomic<bool> done{false};
  std::thread writer([&] {
    uint8_t frame[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    for (int round = 0; round < 300; ++round) {
      // Rounds 0, 7, ..., 294 end in a reset, 43 in all, so resets fall between writes while the
      // reader runs.
      for (const uint16_t n : numbers) store.SetValue(n, round, round * 0.1f, round * 0.2f);
      for (uint32_t pgn : {61444u, 65262u, 65265u, 65217u, 65226u, 61445u}) {
        frame[0] = static_cast<uint8_t>(round);
        store.ParseFrame(pgn, frame, false);
      }
      for (int i = 0; i < J1939Parser::kPeakCount; ++i) store.AddPeakSample(i, round * 1.0f, round * 0.5f, round);
      if (round % 7 == 0) store.Reset();
    }
    done = true;
  });
  double sink = 0;
  while (!done) {
    for (const uint16_t n : numbers) {
      sink += store.GetValue(n) + store.GetMetricValue(n);
      if (const TSPNPresenter* p = store.GetPresenter(n); p && p->IsValid()) sink += 1;
    }
    for (unsigned n = 503; n <= 508; ++n) sink += store.GetValue(n);
    sink += store.GetValue(85) + store.Faults().Count() + store.Faults().J1939At(0).spn;
    // The reader clears the faults too, so the fault list is changed from both threads.
    store.Faults().Clear();
  }
  writer.join();
  // Every value written here is finite, so the sum stays finite unless a read returns something no
  // write stored.
  EXPECT_TRUE(std::isfinite(sink));
}

}  // namespace
