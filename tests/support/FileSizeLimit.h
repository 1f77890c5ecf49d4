#pragma once
// While one lives, no file of the process may grow beyond a size (the file size limit, with the
// signal that would end the process ignored): a write past it fails, with nothing of it written,
// as a write to a full disk does. It holds for every thread of the process; keep it short and
// make no test assertion while it lives (a report written to a file could fail as well).

#include <cstdint>
#include <sys/resource.h>

class FileSizeLimit {
public:
  explicit FileSizeLimit(uint64_t bytes);
  ~FileSizeLimit();
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

  // Whether the limit holds (setting it may fail).
  bool Active() const { return m_bActive; }

private:
  struct rlimit m_old {};
  void (*m_oldHandler)(int) = nullptr;
  bool m_bActive = false;
};
