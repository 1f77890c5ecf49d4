/*
 * Keeps the fault lines the history file has not taken yet and writes them ahead of each new one,
 * all under m_mutex, so lines land in capture order. Add, RetryWhenDue and WriteKept each go
 * through WriteKeptLocked, which makes the owed file and then drains the kept lines. Settle turns
 * its outcome into news: a refusal not told yet, lines lost at the cap, or kept lines that went
 * with a deleted file. Tell shows the news only after the lock is let go.
 */
#include "vehicle/faults/FaultHistory.h"

#include <utility>

#include "platform/UserInterface.h"

namespace {

std::string Lines(size_t n) { return std::to_string(n) + (n == 1 ? " line" : " lines"); }

std::string RetrySeconds() {
  return std::to_string(std::chrono::duration_cast<std::chrono::seconds>(FaultHistory::kRetryInterval).count());
}

}  // namespace

void FaultHistory::CreateIfMissing() {
  std::optional<SaveError> failure;
  {
    std::lock_guard lock(m_mutex);
    SaveError error;
    // Set on success as well, so a start-up that made or found the file owes nothing.
    m_bOwed = !DiagnosticsFile::CreateIfMissing(&error);
    // Told now, and not again while the file fails for the same reason.
    if (m_bOwed && m_failures.Failed(DiagnosticsFile::kFileName, error)) failure = error;
  }
  if (failure) {
    failure->Report(
        "The fault history could not be made at start: Tyrna makes it, with its header, as soon as it can, "
        "trying every " +
        RetrySeconds() + " seconds. The lines of the faults captured meanwhile are kept, up to " +
        std::to_string(kMaxKeptLines) + ", and go into it in their order. Lines still kept when Tyrna ends are lost.");
  }
}

void FaultHistory::Add(const std::string& line) {
  News news;
  {
    std::lock_guard lock(m_mutex);
    SaveError error;
    // The new line goes to the file only once every kept line is in; when the kept lines stop at a
    // refusal, it joins them instead, which keeps capture order.
    Append result = WriteKeptLocked(error, news);
    if (result == Append::Written) result = DiagnosticsFile::AppendLine(line, &error);
    // A Missing result drops the line, as nothing is kept for a deleted history; a refused one is
    // kept below the cap, and beyond it only the count grows, so the oldest lines stay.
    if (result == Append::Refused) {
      if (m_kept.size() < kMaxKeptLines)
        m_kept.push_back(line);
      else
        ++m_nDropped;
    }
    Settle(result, error, news);
  }
  Tell(news);
}

void FaultHistory::RetryWhenDue(Clock::time_point now) {
  News news;
  {
    std::lock_guard lock(m_mutex);
    if (m_kept.empty() && !m_bOwed) return;
    // The first try has no stamp and runs at once; after a try at 0 s, a poll at 1.5 s does
    // nothing and one at 2 s tries. The stamp moves whether the try succeeds or not.
    if (m_lastRetry && now - *m_lastRetry < kRetryInterval) return;
    m_lastRetry = now;
    SaveError error;
    Settle(WriteKeptLocked(error, news), error, news);
  }
  Tell(news);
}

bool FaultHistory::WriteKept() {
  std::lock_guard lock(m_mutex);
  SaveError error;
  News unsaid;
  // Settled but never told: the dropped count resets without a message at the end.
  Settle(WriteKeptLocked(error, unsaid), error, unsaid);
  return m_kept.empty();
}

bool FaultHistory::StartAnew(SaveError* pError) {
  std::lock_guard lock(m_mutex);
  // A refusal changes nothing, so the kept lines still wait for the old file.
  if (!DiagnosticsFile::CreateAnew(pError)) return false;
  m_bOwed = false;
  m_kept.clear();
  m_nDropped = 0;
  m_failures.Clear();
  return true;
}

std::vector<std::string> FaultHistory::KeptLines() const {
  std::lock_guard lock(m_mutex);
  return {m_kept.begin(), m_kept.end()};
}

FaultHistory::Append FaultHistory::WriteKeptLocked(SaveError& error, News& news) {
  // The file start-up could not make: with its header, ahead of every line. Whatever of its name
  // appeared meanwhile is taken as it is.
  if (m_bOwed) {
    // The file still cannot be made: Refused, so the kept lines and a new one wait.
    if (!DiagnosticsFile::CreateIfMissing(&error)) return Append::Refused;
    m_bOwed = false;
  }
  while (!m_kept.empty()) {
    // The front line is popped only after the file took it, so a refusal leaves it first for the
    // next try.
    const Append result = DiagnosticsFile::AppendLine(m_kept.front(), &error);
    if (result == Append::Refused) return result;
    if (result == Append::Missing) {
      // The history went: what was kept for it goes with it.
      news.nDeleted = m_kept.size();
      // Moved here, so the lines lost at the cap are told with the deletion and not again as
      // nLost.
      news.nDeletedLost = std::exchange(m_nDropped, 0);
      m_kept.clear();
      return result;
    }
    m_kept.pop_front();
  }
  return Append::Written;
}

void FaultHistory::Settle(Append result, const SaveError& error, News& news) {
  switch (result) {
    case Append::Written:
      m_failures.Saved(DiagnosticsFile::kFileName);
      // Written resets the count, so the lines lost during one outage are told once.
      news.nLost = std::exchange(m_nDropped, 0);
      break;
    case Append::Refused:
      if (m_failures.Failed(DiagnosticsFile::kFileName, error)) news.failure = error;
      break;
    // The counts were already moved into news by WriteKeptLocked, and a deleted file is no refusal
    // to record.
    case Append::Missing:
      break;
  }
}

void FaultHistory::Tell(const News& news) {
  const std::string kFile = DiagnosticsFile::kFileName;
  if (news.failure) {
    news.failure->Report("The lines of the faults captured from now on are kept, up to " +
                         std::to_string(kMaxKeptLines) +
                         ", and go into it in their order as soon as it takes them again; Tyrna tries every " +
                         RetrySeconds() + " seconds. Lines still kept when Tyrna ends are lost.");
  }
  if (news.nLost > 0) {
    ShowMessageBox(kFile + " takes the fault history's lines again. " + Lines(news.nLost) +
                       " of faults captured while " + std::to_string(kMaxKeptLines) +
                       " lines already waited for it were lost.",
                   "Tyrna Save Error", MB_OK | MB_ICONWARNING);
  }
  if (news.nDeleted > 0) {
    std::string text = kFile + " was deleted while " + Lines(news.nDeleted) +
                       " of faults waited to go into it. They went with it: a deleted fault history stays deleted "
                       "until Clear History (Diagnostics) or the next start of Tyrna makes a new one.";
    if (news.nDeletedLost > 0)
      text += " " + Lines(news.nDeletedLost) + " more, of faults captured while " + std::to_string(kMaxKeptLines) +
              " lines already waited, had been lost before.";
    ShowMessageBox(text, "Tyrna Save Error", MB_OK | MB_ICONWARNING);
  }
}
