// The connection's pacing of the reader thread's tries to reconnect a Wi-Fi box, step by step
// against a clock the test moves: no waiting, so the shipped waits (1 s doubling to 10 s) are
// checked as they stand.

#include "vehicle/link/QubConnection.h"

#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <optional>
#include <utility>
#include <vector>

namespace {

using namespace std::chrono_literals;
using Clock = QubConnection::Clock;
using std::chrono::milliseconds;

struct Connection {
  std::atomic<int> status{kLinkPortFailure};
  std::atomic<bool> stop{false};
  QubConnection link{status, stop};
};

// The waits the back-off gives between tries: each try ends `tryTakes` after it became due, and
// the next is looked for from there. Checked to the millisecond on both sides.
std::vector<milliseconds> Waits(QubConnection& link, Clock::time_point& now, size_t tries, milliseconds tryTakes) {
  std::vector<milliseconds> waits;
  for (size_t i = 0; i < tries; ++i) {
    EXPECT_TRUE(link.ReconnectDue(now)) << "try " << i;
    now += tryTakes;
    link.ReconnectTried(now);
    milliseconds wait = 0ms;
    while (!link.ReconnectDue(now + wait) && wait < 1h) wait += 1ms;
    waits.push_back(wait);
    now += wait;
  }
  return waits;
}

TEST(QubConnectionBackOff, WaitsDoubleFromTheFirstUpToTheLongestCountedFromTheEndOfEachTry) {
  const struct {
    const char* name;
    std::optional<std::pair<milliseconds, milliseconds>> delays;  // none: as shipped
    std::vector<milliseconds> waits;
  } cases[] = {
      {"as shipped", std::nullopt, {1s, 2s, 4s, 8s, 10s, 10s, 10s}},
      {"longest not a doubling", std::pair{1000ms, 3000ms}, {1s, 2s, 3s, 3s}},
      {"short waits", std::pair{100ms, 400ms}, {100ms, 200ms, 400ms, 400ms}},
      {"longest below the first", std::pair{300ms, 100ms}, {300ms, 300ms, 300ms}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (const milliseconds tryTakes : {0ms, 2999ms}) {  // a refused connect, a connect that timed out
      Connection connection;
      if (c.delays) connection.link.SetReconnectDelays(c.delays->first, c.delays->second);
      Clock::time_point now{};
      now += 1h;
      EXPECT_EQ(Waits(connection.link, now, c.waits.size(), tryTakes), c.waits) << tryTakes.count();
    }
  }
}

TEST(QubConnectionBackOff, ABoxThatAnswersIsTriedAgainAtOnceAndTheWaitsStartOver) {
  Connection connection;
  QubConnection& link = connection.link;
  Clock::time_point now{};
  now += 1h;
  ASSERT_EQ(Waits(link, now, 4, 0ms), (std::vector<milliseconds>{1s, 2s, 4s, 8s}));

  // Data came meanwhile: the loss right after the answer is tried at once, even inside a wait.
  link.ReconnectTried(now);
  EXPECT_FALSE(link.ReconnectDue(now + 1ms));
  link.Answered();
  EXPECT_TRUE(link.ReconnectDue(now + 1ms));
  now += 1ms;
  EXPECT_EQ(Waits(link, now, 3, 0ms), (std::vector<milliseconds>{1s, 2s, 4s}));
}

}  // namespace
