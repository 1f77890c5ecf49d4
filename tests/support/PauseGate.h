#pragma once
// A pause that a test holds open: whoever calls Pause waits there until the test calls Open, for
// at most the limit. A pause that ended by running into its limit means the test waited on
// something that waited on the pause. Any thread may call any member.

#include <chrono>
#include <condition_variable>
#include <mutex>

class PauseGate {
public:
  explicit PauseGate(std::chrono::milliseconds limit = std::chrono::seconds(20)) : m_limit(limit) {}

  // Waits until Open, or the limit.
  void Pause();
  void Open();
  // Whether Pause was called, and whether a pause ran into its limit.
  bool Entered() const;
  bool TimedOut() const;
  // Waits up to the time-out for Pause to be called; true once it was.
  bool WaitEntered(std::chrono::milliseconds timeout = std::chrono::seconds(30)) const;

private:
  const std::chrono::milliseconds m_limit;
  mutable std::mutex m_mutex;
  mutable std::condition_variable m_wake;
  bool m_bEntered = false;
  bool m_bOpen = false;
  bool m_bTimedOut = false;
};
