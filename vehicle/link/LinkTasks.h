#pragma once
// The window's changes to the live link, made off the window's thread. Opening a link may wait:
// a Wi-Fi open looks up the box's name and waits for its connection (each for a bounded time).
// The window posts its change here and goes on; it watches the link status follow.
//
// Tasks run one at a time, in the order they were posted, on one worker thread that starts with
// the first task. Names and numbers (port, address, transmit delay) are no I/O: the window sets
// them on the data source itself, and the next Open here takes whatever they are then.
//
// The data source must outlive this object: its owner ends this first.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

class J1708DataSource;

class LinkTasks {
public:
  using Task = std::function<void(J1708DataSource&)>;

  // What the link is set up with: what Settings.xml keeps of it.
  struct Setup {
    std::string port;
    uint8_t mode = 0;
    std::string ipAddress;
    uint16_t ipPort = 0;
    int txDelay = 0;
    bool operator==(const Setup&) const = default;
  };

  explicit LinkTasks(J1708DataSource& source);
  LinkTasks(const LinkTasks&) = delete;
  LinkTasks& operator=(const LinkTasks&) = delete;
  // Tasks not yet begun are dropped; the one running is waited for.
  ~LinkTasks();

  J1708DataSource& Source() const { return m_source; }

  void Post(Task task);
  // The data source's SetMode, Open and Close, posted.
  void SetMode(uint8_t mode);
  void Open();
  void Close();
  // The mode the link starts in: a serial or USB port opens at once (its open never waits); a
  // Wi-Fi link takes its mode at once (SelectMode: "Initializing Wifi", which the reader thread
  // leaves alone) and its connect is posted. A connect that waits for a box that does not answer
  // gives up as soon as the link is closed (or its threads stopped).
  void StartMode(uint8_t mode);

  // Whether a task waits or runs.
  bool Busy() const;
  // True once every task posted so far has run (waits up to the time-out).
  bool WaitUntilIdle(std::chrono::milliseconds timeout);

  // The set-up the data source has now.
  Setup Current() const;
  // Puts the set-up back, after the tasks posted before: the delay and, when the port, the mode
  // or the address differ from what the link has then, the names and the link opened again in
  // the mode.
  void Restore(const Setup& setup);

private:
  void Run();

  J1708DataSource& m_source;
  mutable std::mutex m_mutex;
  std::condition_variable m_wake;  // a task was posted, or the end came
  std::condition_variable m_idle;  // the queue ran dry
  std::deque<Task> m_tasks;
  bool m_bRunning = false;  // a task runs
  bool m_bStop = false;
  std::thread m_worker;
};
