/*
 * Copies the link's counters and flags into plain values for readers on other threads. Each atomic
 * is loaded on its own, so every value is whole. A poll running at the same time can still change
 * later fields, so the snapshot may mix moments.
 */
#include "vehicle/link/LinkCounters.h"

LinkCounters::Values LinkCounters::Snapshot() const {
  // Loading the fields in any order gives the same result, because no field depends on another.
  Values v;
  v.m_nMessageRate = m_nMessageRate.load();
  v.m_nGoodPackets = m_nGoodPackets.load();
  v.m_nBadPackets = m_nBadPackets.load();
  v.m_nBoxBytesRead = m_nBoxBytesRead.load();
  v.m_nBoxBytesDiscarded = m_nBoxBytesDiscarded.load();
  v.m_wJ1939Received = m_wJ1939Received.load();
  v.m_wJ1939Missed = m_wJ1939Missed.load();
  v.m_wUsbOverflows = m_wUsbOverflows.load();
  v.m_byBitGap = m_byBitGap.load();
  v.m_nBytesReceived = m_nBytesReceived.load();
  v.m_bEngineTraffic = m_bEngineTraffic.load();
  v.m_bJ1708Suppressed = m_bJ1708Suppressed.load();
  v.m_nPollCount = m_nPollCount.load();
  v.m_nLastDataPoll = m_nLastDataPoll.load();
  v.m_bUsbTxError = m_bUsbTxError.load();
  v.m_nJ1939Frames = m_nJ1939Frames.load();
  v.m_nMessagesDelivered = m_nMessagesDelivered.load();
  v.m_nDroppedLines = m_nDroppedLines.load();
  return v;
}
