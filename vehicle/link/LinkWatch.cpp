#include "vehicle/link/LinkWatch.h"

#include <algorithm>
#include <utility>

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

  std::string text;
  if (!bStands) {
    text = J1708DataSource::LinkStatusText(reading.status);
  } else if (reading.bReplay) {
    text.clear();
  } else if (m_nSinceMessageMs < kNoTrafficMs) {
    // Delivering; or opened again and not heard yet, which changes nothing shown until it is.
    text = m_bHeardSinceOpen ? std::string() : m_strNoData;
  } else {
    const bool bBoxTalks = reading.status == kLinkEngineFailure || m_nSinceBytesMs < kNoTrafficMs;
    text = J1708DataSource::LinkStatusText(bBoxTalks ? kLinkEngineFailure : kLinkBoxFailure);
  }
  if (text == m_strNoData) return false;
  m_strNoData = std::move(text);
  return true;
}
