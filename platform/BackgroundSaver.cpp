/*
 * Save queues contents per path under m_mutex and wakes Run, which swaps the whole queue out,
 * writes it unlocked and then marks the hand-overs it covered as written for Flush. Write, one at
 * a time under m_writeMutex, skips contents it already wrote while the file and its backup still
 * carry the stamps it recorded. Otherwise it calls SaveWithBackup and passes failures through
 * FailedSaves into the list that TakeFailures drains. Once Run ends, m_bFinished sends later saves
 * to the caller's thread.
 */
#include "platform/BackgroundSaver.h"

#include <sys/stat.h>
#include <utility>

#include "platform/AtomicFile.h"
#include "platform/CurrentThread.h"

bool BackgroundSaver::Stamp::operator==(const Stamp& other) const {
  return device == other.device && inode == other.inode && size == other.size &&
         modified.tv_sec == other.modified.tv_sec && modified.tv_nsec == other.modified.tv_nsec;
}

// m_thread is declared last, so every other member exists before Run starts.
BackgroundSaver::BackgroundSaver() : m_thread(&BackgroundSaver::Run, this) {}

BackgroundSaver::~BackgroundSaver() { Finish(); }

void BackgroundSaver::Save(const std::string& path, std::string bytes) {
  {
    std::lock_guard lock(m_mutex);
    if (!m_bFinished) {
      // Counted even when it only replaces waiting contents, so a Flush after it waits for the
      // batch that takes the replacement.
      ++m_nHanded;
      for (Pending& pending : m_pending) {
        if (pending.path == path) {
          pending.bytes = std::move(bytes);  // not taken yet: the thread has been woken for it
          return;
        }
      }
      m_pending.push_back({path, std::move(bytes)});
      m_wake.notify_one();
      return;
    }
  }
  Write(path, bytes);
}

void BackgroundSaver::Flush() {
  std::unique_lock lock(m_mutex);
  const uint64_t handed = m_nHanded;
  m_done.wait(lock, [&] { return m_bFinished || m_nWritten >= handed; });
}

void BackgroundSaver::Finish() {
  {
    std::lock_guard lock(m_mutex);
    m_bStop = true;
    m_wake.notify_one();
  }
  // A second Finish waits here and then finds the thread already joined.
  std::lock_guard join(m_joinMutex);
  if (m_thread.joinable()) m_thread.join();
}

void BackgroundSaver::Run() {
  CurrentThread::SetName("tyrna-saver");
  std::unique_lock lock(m_mutex);
  for (;;) {
    m_wake.wait(lock, [this] { return m_bStop || !m_pending.empty(); });
    if (m_pending.empty()) break;  // stopping, and everything handed over is written
    std::vector<Pending> batch;
    batch.swap(m_pending);
    // Read under the same lock as the swap, so every hand-over counted so far is in this batch;
    // ones arriving during the writes count past it and wait for the next round.
    const uint64_t handed = m_nHanded;
    lock.unlock();
    for (const Pending& pending : batch) Write(pending.path, pending.bytes);
    lock.lock();
    m_nWritten = handed;
    m_done.notify_all();
  }
  // From here on a Save writes on its caller's thread: this one writes nothing more.
  m_bFinished = true;
  m_done.notify_all();
}

void BackgroundSaver::Write(const std::string& path, const std::string& bytes) {
  std::lock_guard lock(m_writeMutex);
  const std::string copyPath = BackupPathFor(path);
  const auto last = m_written.find(path);
  if (last != m_written.end() && last->second.bytes == bytes) {
    Stamp file, copy;
    if (StampOf(path, file) && StampOf(copyPath, copy) && file == last->second.file && copy == last->second.copy)
      return;
  }
  Written written{bytes, {}, {}};
  SaveError error;
  if (!SaveWithBackup(path, bytes, &error)) {
    m_written.erase(path);
    if (!m_failing.Failed(path, error)) return;
    std::lock_guard failures(m_failureMutex);
    m_failures.push_back(std::move(error));
    return;
  }
  m_failing.Saved(path);
  // Without both stamps the write could not be recognized next time, so it is forgotten.
  if (StampOf(path, written.file) && StampOf(copyPath, written.copy))
    m_written[path] = std::move(written);
  else
    m_written.erase(path);
}

std::vector<SaveError> BackgroundSaver::TakeFailures() {
  std::lock_guard lock(m_failureMutex);
  std::vector<SaveError> failures;
  failures.swap(m_failures);
  return failures;
}

bool BackgroundSaver::StampOf(const std::string& path, Stamp& stamp) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  stamp.device = st.st_dev;
  stamp.inode = st.st_ino;
  stamp.size = st.st_size;
  stamp.modified = st.st_mtim;
  return true;
}
