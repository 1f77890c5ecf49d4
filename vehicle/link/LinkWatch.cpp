#include "vehicle/link/LinkWatch.h"

#include <algorithm>

#include "vehicle/link/DemoDataSource.h"
#include "vehicle/link/J1708DataSource.h"

namespace {

// The link is open and nothing in its status says it fails.
bool Stands(int status) {
  return status == kLinkStarting || status == kLinkOk || status == kLinkEngineFailure || status == kLinkWifiConnected;
}

}  // namespace

LinkWatch::Reading LinkWatch::Read(const J1708DataSource& source) {
  const LinkCounters::Values counters = source.Snapshot();
  Reading reading;
  reading.status = source.GetLinkStatus();
  reading.nMessages = counters.m_nMessagesDelivered;
  reading.nBytes = counters.m_nBytesReceived;
  reading.bReplay = dynamic_cast<const DemoDataSource*>(&source) != nullptr;
  reading.cause = source.GetLinkCause();
  return reading;
}

unsigned LinkWatch::Later(unsigned ms, unsigned elapsedMs) { return std::min(ms + elapsedMs, kNoTrafficMs); }

bool LinkWatch::Update(const Reading& reading, unsigned elapsedMs) {
  elapsedMs = std::min(elapsedMs, kNoTrafficMs);
  const bool bStands = Stands(reading.status);
  if (bStands && !m_bStood) {
    // Opened (or connected) during this tick: it has its time to deliver from then.
    m_nSinceMessageMs = 0;
    m_bHeardSinceOpen = false;
  }
  m_nSinceMessageMs = Later(m_nSinceMessageMs, elapsedMs);
  m_bStood = bStands;
  if (reading.nMessages != m_nLastMessages) {
    m_nSinceMessageMs = 0;
    m_bHeardSinceOpen = true;
  }
  m_nLastMessages = reading.nMessages;
  // The byte count starts again at every open: its return to zero is no data.
  m_nSinceBytesMs = reading.nBytes != m_nLastBytes && reading.nBytes != 0 ? 0 : Later(m_nSinceBytesMs, elapsedMs);
  m_nLastBytes = reading.nBytes;

  int status = -1;
  QubConnection::Cause cause;
  if (!bStands) {
    status = reading.status;
    cause = reading.cause;
  } else if (reading.bReplay) {
    status = -1;
  } else if (m_nSinceMessageMs < kNoTrafficMs) {
    // Delivering; or opened again and not heard yet, which changes nothing shown until it is.
    if (!m_bHeardSinceOpen) {
      status = m_nNoDataStatus;
      cause = m_cause;
    }
  } else {
    const bool bBoxTalks = reading.status == kLinkEngineFailure || m_nSinceBytesMs < kNoTrafficMs;
    status = bBoxTalks ? kLinkEngineFailure : kLinkBoxFailure;
  }
  if (status == m_nNoDataStatus && cause.cause == m_cause.cause && cause.nErrno == m_cause.nErrno) return false;
  m_nNoDataStatus = status;
  m_cause = cause;
  m_strNoData = status < 0 ? std::string() : std::string(J1708DataSource::LinkStatusText(status));
  return true;
}
