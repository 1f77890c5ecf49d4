#pragma once
// Whole-file saves with their copy under backup/ on a thread of their own, so that code that
// saves often (the main view's 100 ms tick) hands the contents over and never waits on the disk.
//
// - Save hands over the full contents of a file and returns at once. At most one hand-over per
//   file waits: a newer one replaces it, so the thread writes the newest contents and a file never
//   goes back to contents older than it held.
// - Each save is SaveWithBackup: the file, then its copy, each written to a temporary file,
//   flushed and renamed, so a kill or a power cut at any moment leaves each file old or new.
// - Contents byte-identical to the last this object wrote to a file are not written again while
//   the file and its copy are still the ones it wrote (the same file, size and modification
//   time): the disk holds the same bytes either way. A failed save is forgotten, so the next
//   hand-over of the same contents tries again.
// - A save that failed is kept for TakeFailures, once per kind: while a file keeps failing for the
//   same reason it is not taken again, so a caller that saves on every tick says it once. A save
//   of the file that succeeds forgets it, and a later failure is taken anew.
// - Flush returns once everything handed over before it is written (or has failed). Finish, and
//   the destructor, flush and end the thread; a Save after Finish writes on the caller's thread,
//   so nothing handed over is ever dropped.
//
// Paths are taken relative to the working folder at the time of the write: change it only after
// a Flush. Every member function may be called from any thread.

#include <condition_variable>
#include <cstdint>
#include <ctime>
#include <map>
#include <mutex>
#include <string>
#include <sys/types.h>
#include <thread>
#include <vector>

#include "platform/FailedSaves.h"
#include "platform/SaveError.h"

class BackgroundSaver {
public:
  // Starts the thread ("tyrna-saver").
  BackgroundSaver();
  BackgroundSaver(const BackgroundSaver&) = delete;
  BackgroundSaver& operator=(const BackgroundSaver&) = delete;
  ~BackgroundSaver();

  // Hands over bytes for path and its copy under backup/.
  void Save(const std::string& path, std::string bytes);
  // Waits until every hand-over made before the call is written or has failed.
  void Flush();
  // Writes what waits and ends the thread. Later calls do nothing.
  void Finish();
  // The failed saves not taken yet, in the order they failed (see above).
  std::vector<SaveError> TakeFailures();

private:
  // A file as this object left it: which file, its size and modification time.
  struct Stamp {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = -1;
    timespec modified{};
    bool operator==(const Stamp& other) const;
  };
  struct Written {
    std::string bytes;
    Stamp file;
    Stamp copy;
  };
  struct Pending {
    std::string path;
    std::string bytes;
  };

  void Run();
  // Saves bytes as path and its copy unless they are the ones last written there.
  void Write(const std::string& path, const std::string& bytes);
  static bool StampOf(const std::string& path, Stamp& stamp);

  std::mutex m_mutex;
  std::condition_variable m_wake;  // the thread: work waits, or the end
  std::condition_variable m_done;  // Flush: a round of writes is over
  std::vector<Pending> m_pending;  // in the order the files were first handed over
  uint64_t m_nHanded = 0;          // hand-overs so far
  uint64_t m_nWritten = 0;         // hand-overs written (or failed) so far
  bool m_bStop = false;            // Finish: write what waits, then end
  bool m_bFinished = false;        // the thread has ended: saves run on the caller's thread
  std::mutex m_joinMutex;          // one Finish joins the thread

  std::mutex m_writeMutex;                   // one write at a time; guards m_written and m_failing
  std::map<std::string, Written> m_written;  // by path: what was last written there
  FailedSaves m_failing;                     // the files whose last save failed, and how

  std::mutex m_failureMutex;
  std::vector<SaveError> m_failures;  // not taken yet

  std::thread m_thread;
};
