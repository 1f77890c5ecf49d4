#include "vehicle/link/DemoDataSource.h"

#include <array>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

#include "vehicle/VehicleGlobals.h"
#include "vehicle/j1939/J1939Parser.h"
#include "vehicle/link/RawLogRecorder.h"
#include "vehicle/tires/TTireTable.h"

DemoDataSource::DemoDataSource() { g_strRawLogFileName.clear(); }

DemoDataSource::~DemoDataSource() {
  StopThreads();  // the reader thread calls this object's Poll and Open
  std::lock_guard link(m_linkMutex);
  CloseFile();
}

void DemoDataSource::OpenLocked(std::unique_lock<std::mutex>& /*link*/) {
  ResetOpenCounters();
  CloseLocked();

  // Read-only: nothing is ever written to a recording. Non-blocking, so a name that leads to a
  // pipe or a device never holds up the caller.
  const std::string name = GetPortName();
  const int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) {
    SetStatus(kLinkPortFailure);
    return;
  }
  m_nFile = fd;
  m_bFileOpen.store(true);
  SetStatus(kLinkStarting);
}

void DemoDataSource::CloseLocked() { CloseFile(); }

bool DemoDataSource::NeedsReopenLocked() const { return m_nFile < 0; }

void DemoDataSource::CloseFile() {
  if (m_nFile >= 0) ::close(m_nFile);
  m_nFile = -1;
  m_bFileOpen.store(false);
  StandStill(false);
}

void DemoDataSource::StandStill(bool ended) {
  if (ended == m_bEnded) return;
  if (g_pJ1939Parser) g_pJ1939Parser->StandStill(ended);
  if (g_pTireTable) g_pTireTable->StandStill(ended);
  m_bEnded = ended;
}

void DemoDataSource::PollLocked() {
  std::array<uint8_t, kBytesPerPoll> chunk;
  size_t count = 0;
  bool ended = false;
  if (m_nFile < 0) {
    SetStatus(kLinkPortFailure);
  } else {
    ssize_t n;
    do {
      n = ::read(m_nFile, chunk.data(), chunk.size());
    } while (n < 0 && errno == EINTR);
    count = n > 0 ? static_cast<size_t>(n) : 0;  // the end of the file, or nothing ready
    ended = n == 0;
  }
  // At the end of the recording its values stand still, with the age they had when it ended.
  StandStill(ended);

  m_counters.m_nJ1939Frames.store(0);
  if (count > 0) {
    m_counters.m_nBytesReceived.fetch_add(static_cast<uint32_t>(count));
    const uint8_t mode = m_byMode.load();
    // Bytes that are not the box's text drop the line they fall in.
    const bool overflow = mode == kModeUsb || mode == kModeWifi ? AppendTextBytesLocked(chunk.data(), count, true)
                                                                : FrameSerialBytesLocked(chunk.data(), count);
    SetStatus(overflow ? kLinkPortFailure : kLinkOk);
  }
  m_counters.m_nMessageRate.store(m_counters.m_nJ1939Frames.load() * 10);
  UpdateDerivedValues();
}
