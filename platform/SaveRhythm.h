#pragma once
// When a file that changes on every tick is handed to the saver thread. Each save is durable (the
// file and its copy, each flushed to the disk), so a stream that changes the contents ten times a
// second must not save ten times a second: the disk sees at most one save per interval, and what
// it holds is never more than an interval behind.
//
// - The first change after a quiet interval is saved at once.
// - Changes within an interval of the last save are held back; the first tick once the interval
//   has passed saves them together, with the contents as they are then. The caller asks on every
//   tick, changed or not, so a held-back change waits no longer than that tick.
// - A stop takes what is held back, to be saved at once.
//
// Times come from the caller (the tick's clock), so tests drive it without waiting.

#include <chrono>
#include <optional>

class SaveRhythm {
public:
  using Clock = std::chrono::steady_clock;
  static constexpr Clock::duration kInterval = std::chrono::seconds(1);

  // A tick at now; changed: the contents may have changed since the tick before (the saver
  // skips contents it already wrote). True when the contents are to be handed over now, whatever
  // was held back going with them.
  bool Due(bool changed, Clock::time_point now);
  // The stop: true when a change is held back, which then counts as saved.
  bool TakeHeldBack();

private:
  std::optional<Clock::time_point> m_lastSave;
  bool m_bHeldBack = false;
};
