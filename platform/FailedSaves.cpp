/*
 * A per-path record of the last failure: Failed reports news unless the stored error equals the
 * new one, and Saved or Clear forget it.
 */
#include "platform/FailedSaves.h"

bool FailedSaves::Failed(const std::string& path, const SaveError& error) {
  const auto failing = m_failing.find(path);
  if (failing != m_failing.end() && failing->second == error) return false;
  m_failing[path] = error;
  return true;
}

void FailedSaves::Saved(const std::string& path) { m_failing.erase(path); }

void FailedSaves::Clear() { m_failing.clear(); }
