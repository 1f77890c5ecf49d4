#pragma once
// The lines that captured faults add to the fault history DIAGNOSTICS.TXT (DiagnosticsFile), and
// those it has not taken yet. A line goes in after every line kept before it, so the history keeps
// the order of capture.
//
// Start-up makes the file with its header when it is missing (CreateIfMissing). When it cannot (a
// full disk, a folder that takes no new file), the user is told, and the file is owed: the next
// try makes it, with its header, and the kept lines then go into it.
//
// While the file refuses lines (a full disk, a read-only file, something in its place that is no
// file), or is owed and cannot be made yet, they are kept, the oldest kMaxKeptLines of them, and
// written in order, ahead of any new line, as soon as it takes lines again: at the next capture,
// or at the next try the reader thread makes after a poll, every kRetryInterval while lines are
// kept or the file is owed. The user is told when the file refuses lines, once for each reason
// while it keeps refusing for that reason (FailedSaves, which the failure at start-up counts in),
// and, when lines were lost because kMaxKeptLines already waited, how many once it takes lines
// again. The last try is made at an orderly end; what the file still refuses then is lost.
//
// A file that goes missing once it was there is the history the user deleted, which stays
// deleted: nothing goes into it, nothing is kept for it, and the lines kept before it went are
// dropped with it; the user is told how many. Clear History drops the kept lines too, without a
// word: they belong to the history the user cleared.
//
// Any thread: start-up and Clear History on the window's thread, captures and tries on the reader
// thread, the last try at shutdown once the reader thread has ended. Messages go through the user
// interface after the lines' lock is let go (one raised on the reader thread is shown by the
// window's thread later; the reader thread never waits for it).

#include <chrono>
#include <cstddef>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/FailedSaves.h"
#include "platform/SaveError.h"
#include "vehicle/faults/DiagnosticsFile.h"

class FaultHistory {
public:
  using Clock = std::chrono::steady_clock;

  // Lines kept at most while the file refuses them: about 80 KB. A capture makes a line only for a
  // fault not among the 20 listed, so a real run makes a handful an hour; this holds a controller
  // reporting a new fault every few seconds for an hour. Beyond it, newer lines are dropped
  // (counted) and the kept ones stay: the history loses its end of the outage, never its middle,
  // and the newest faults still show in the list of recent faults.
  static constexpr size_t kMaxKeptLines = 1000;
  // How often the reader thread tries the file again while lines are kept.
  static constexpr Clock::duration kRetryInterval = std::chrono::seconds(2);

  FaultHistory() = default;
  FaultHistory(const FaultHistory&) = delete;
  FaultHistory& operator=(const FaultHistory&) = delete;

  // Start-up: the file with its header when nothing of its name is there
  // (DiagnosticsFile::CreateIfMissing). When it cannot be made, the user is told (the file and
  // why) and it is owed: made at the next try, before any line goes in.
  void CreateIfMissing();
  // A captured fault's line (without its line end): written after the kept lines (in the owed
  // file, made first), or kept.
  void Add(const std::string& line);
  // The reader thread after a poll: makes the owed file and writes the kept lines when
  // kRetryInterval has passed since the last such try (the first try comes at once); nothing
  // while none is kept and no file is owed.
  void RetryWhenDue(Clock::time_point now);
  // The last try at the end: makes the owed file and writes what is kept, without a word. True
  // when no line is left.
  bool WriteKept();
  // Clear History: the file holds the header alone (DiagnosticsFile::CreateAnew), none is owed,
  // the kept lines are dropped, and a later failure is news. False, and nothing changed, when the
  // file may not be replaced; *pError (when given) then says why.
  bool StartAnew(SaveError* pError = nullptr);

  // The lines waiting for the file, oldest first.
  std::vector<std::string> KeptLines() const;

private:
  using Append = DiagnosticsFile::Append;

  // What the user is told after an attempt.
  struct News {
    std::optional<SaveError> failure;  // the file refused lines, for a reason not told yet
    size_t nLost = 0;                  // it takes lines again, and these were lost meanwhile
    // The file was deleted while lines were kept for it: these went with it, and these more had
    // been lost before, as kMaxKeptLines already waited.
    size_t nDeleted = 0;
    size_t nDeletedLost = 0;
  };
  // Makes the owed file, then writes the kept lines in order until the file refuses one; under
  // m_mutex. Refused when the owed file cannot be made; Written when no line is left; Missing when
  // the file was deleted, the kept lines then dropped and told in news.
  Append WriteKeptLocked(SaveError& error, News& news);
  // Settles the failures and the lost lines after an attempt that ended so; under m_mutex.
  void Settle(Append result, const SaveError& error, News& news);
  static void Tell(const News& news);

  mutable std::mutex m_mutex;
  std::deque<std::string> m_kept;
  size_t m_nDropped = 0;  // lines lost since the file last took lines, for kMaxKeptLines waited
  FailedSaves m_failures;
  bool m_bOwed = false;  // start-up could not make the file: the next try makes it
  std::optional<Clock::time_point> m_lastRetry;
};
