/*
 * Lowers the soft file-size limit for the object's lifetime and ignores SIGXFSZ, then puts both
 * back on destruction.
 */
#include "tests/support/FileSizeLimit.h"

#include <csignal>

FileSizeLimit::FileSizeLimit(uint64_t bytes) {
  if (::getrlimit(RLIMIT_FSIZE, &m_old) != 0) return;
  // With SIGXFSZ ignored, a write past the limit fails with an error instead of ending the
  // process.
  m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = m_old;
  // Only the soft limit is lowered; the hard limit is kept, so it can be raised back.
  small.rlim_cur = bytes;
  m_bActive = ::setrlimit(RLIMIT_FSIZE, &small) == 0;
}

FileSizeLimit::~FileSizeLimit() {
  if (m_bActive) ::setrlimit(RLIMIT_FSIZE, &m_old);
  if (m_oldHandler != SIG_ERR) std::signal(SIGXFSZ, m_oldHandler);
}
