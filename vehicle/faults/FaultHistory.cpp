#include "vehicle/faults/FaultHistory.h"

#include <utility>

#include "platform/UserInterface.h"

void FaultHistory::Add(const std::string& line) {
  News news;
  {
    std::lock_guard lock(m_mutex);
    SaveError error;
    Append result = WriteKeptLocked(error);
    if (result == Append::Written) result = DiagnosticsFile::AppendLine(line, &error);
    if (result == Append::Refused) {
      if (m_kept.size() < kMaxKeptLines)
        m_kept.push_back(line);
      else
        ++m_nDropped;
    }
    news = Settle(result, error);
  }
  Tell(news);
}

void FaultHistory::RetryWhenDue(Clock::time_point now) {
  News news;
  {
    std::lock_guard lock(m_mutex);
    if (m_kept.empty()) return;
    if (m_lastRetry && now - *m_lastRetry < kRetryInterval) return;
    m_lastRetry = now;
    SaveError error;
    news = Settle(WriteKeptLocked(error), error);
  }
  Tell(news);
}

bool FaultHistory::WriteKept() {
  std::lock_guard lock(m_mutex);
  SaveError error;
  WriteKeptLocked(error);
  return m_kept.empty();
}

bool FaultHistory::StartAnew(SaveError* pError) {
  std::lock_guard lock(m_mutex);
  if (!DiagnosticsFile::CreateAnew(pError)) return false;
  m_kept.clear();
  m_nDropped = 0;
  m_failures.Clear();
  return true;
}

std::vector<std::string> FaultHistory::KeptLines() const {
  std::lock_guard lock(m_mutex);
  return {m_kept.begin(), m_kept.end()};
}

FaultHistory::Append FaultHistory::WriteKeptLocked(SaveError& error) {
  while (!m_kept.empty()) {
    const Append result = DiagnosticsFile::AppendLine(m_kept.front(), &error);
    if (result == Append::Refused) return result;
    if (result == Append::Missing) {
      // The history went: what was kept for it goes with it.
      m_kept.clear();
      m_nDropped = 0;
      return result;
    }
    m_kept.pop_front();
  }
  return Append::Written;
}

FaultHistory::News FaultHistory::Settle(Append result, const SaveError& error) {
  News news;
  switch (result) {
    case Append::Written:
      m_failures.Saved(DiagnosticsFile::kFileName);
      news.nLost = std::exchange(m_nDropped, 0);
      break;
    case Append::Refused:
      if (m_failures.Failed(DiagnosticsFile::kFileName, error)) news.failure = error;
      break;
    case Append::Missing:
      break;
  }
  return news;
}

void FaultHistory::Tell(const News& news) {
  if (news.failure) {
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(kRetryInterval).count();
    news.failure->Report("The lines of the faults captured from now on are kept, up to " +
                         std::to_string(kMaxKeptLines) +
                         ", and go into it in their order as soon as it takes them again; Tyrna tries every " +
                         std::to_string(seconds) + " seconds. Lines still kept when Tyrna ends are lost.");
  }
  if (news.nLost > 0) {
    ShowMessageBox(std::string(DiagnosticsFile::kFileName) + " takes the fault history's lines again. " +
                       std::to_string(news.nLost) + (news.nLost == 1 ? " line" : " lines") +
                       " of faults captured while " + std::to_string(kMaxKeptLines) +
                       " lines already waited for it were lost.",
                   "Tyrna Save Error", MB_OK | MB_ICONWARNING);
  }
}
