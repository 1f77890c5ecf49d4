/*
 * Runs changes to the link on one worker thread, in the order they were posted from any thread.
 * Post queues a task under m_mutex, starts the worker with the first task and signals m_wake. Run
 * takes one task at a time and runs it against the data source without the lock. When the queue
 * runs dry, Run signals m_idle, and Busy and WaitUntilIdle read the same state.
 */
#include "vehicle/link/LinkTasks.h"

#include <utility>

#include "platform/CurrentThread.h"
#include "vehicle/link/J1708DataSource.h"

LinkTasks::LinkTasks(J1708DataSource& source) : m_source(source) {}

LinkTasks::~LinkTasks() {
  {
    std::lock_guard lock(m_mutex);
    // Setting m_bStop under the lock makes any later Post return without queuing, and Run's wait
    // sees it, so the dropped tasks never start.
    m_bStop = true;
    m_tasks.clear();
  }
  m_wake.notify_all();
  if (m_worker.joinable()) m_worker.join();
}

void LinkTasks::Post(Task task) {
  if (!task) return;
  {
    std::lock_guard lock(m_mutex);
    if (m_bStop) return;
    m_tasks.push_back(std::move(task));
    // The thread is created under the lock, so two Posts at once cannot both start a worker. After
    // m_bStop is set, no worker is started.
    if (!m_worker.joinable()) m_worker = std::thread(&LinkTasks::Run, this);
  }
  m_wake.notify_one();
}

void LinkTasks::SetMode(uint8_t mode) {
  Post([mode](J1708DataSource& source) { source.SetMode(mode); });
}

void LinkTasks::StartMode(uint8_t mode) {
  // A serial or USB mode is set on the calling thread, not posted, so it takes effect ahead of any
  // task still queued.
  if (mode != kModeWifi) {
    m_source.SetMode(mode);
    return;
  }
  m_source.SelectMode(mode);
  Open();
}

void LinkTasks::Open() {
  Post([](J1708DataSource& source) { source.Open(); });
}

void LinkTasks::Close() {
  Post([](J1708DataSource& source) { source.Close(); });
}

bool LinkTasks::Busy() const {
  std::lock_guard lock(m_mutex);
  return m_bRunning || !m_tasks.empty();
}

bool LinkTasks::WaitUntilIdle(std::chrono::milliseconds timeout) {
  std::unique_lock lock(m_mutex);
  return m_idle.wait_for(lock, timeout, [this] { return !m_bRunning && m_tasks.empty(); });
}

LinkTasks::Setup LinkTasks::Current() const {
  Setup setup;
  setup.port = m_source.GetPortName();
  setup.mode = m_source.GetMode();
  setup.ipAddress = m_source.GetIpAddress();
  setup.ipPort = m_source.GetIpPort();
  setup.txDelay = m_source.GetTxDelay();
  return setup;
}

void LinkTasks::Restore(const Setup& setup) {
  Post([this, setup](J1708DataSource& source) {
    source.SetTxDelay(setup.txDelay);
    // Current runs on the worker after the delay was set. A setup that differs only in txDelay
    // therefore compares equal, and nothing is reopened.
    if (Current() == setup) return;
    source.SetPortName(setup.port);
    source.SetIpAddress(setup.ipAddress);
    source.SetIpPort(setup.ipPort);
    source.SetMode(setup.mode);
  });
}

void LinkTasks::Run() {
  CurrentThread::SetName("tyrna-link-set");
  std::unique_lock lock(m_mutex);
  for (;;) {
    m_wake.wait(lock, [this] { return m_bStop || !m_tasks.empty(); });
    if (m_bStop) break;
    Task task = std::move(m_tasks.front());
    m_tasks.pop_front();
    m_bRunning = true;
    // The task runs unlocked so Post and Busy are not blocked. m_bRunning keeps Busy true until
    // the task ends.
    lock.unlock();
    task(m_source);
    lock.lock();
    m_bRunning = false;
    // Idle waiters wake only once no task is left, matching WaitUntilIdle's predicate.
    if (m_tasks.empty()) m_idle.notify_all();
  }
  // Waiters woken here see the queue cleared by the destructor, so WaitUntilIdle returns true
  // instead of timing out.
  m_bRunning = false;
  m_idle.notify_all();
}
