#pragma once
// The link's and the box's counters and flags. The data source owns them and alone writes them
// (on the reader thread, or under the link's lock when it opens the link); every other reader
// takes a Snapshot of plain values. Each value is read whole, but the snapshot is no single
// moment: a poll may run while it is taken.

#include <atomic>
#include <cstdint>

struct LinkCounters {
  // The counters as plain values, named as the atomics below.
  struct Values {
    int m_nMessageRate = 0;
    uint32_t m_nGoodPackets = 0;
    uint32_t m_nBadPackets = 0;
    uint32_t m_nBoxBytesRead = 0;
    uint32_t m_nBoxBytesDiscarded = 0;
    uint16_t m_wJ1939Received = 0;
    uint16_t m_wJ1939Missed = 0;
    uint16_t m_wUsbOverflows = 0;
    uint8_t m_byBitGap = 0;
    uint32_t m_nBytesReceived = 0;
    bool m_bEngineTraffic = false;
    bool m_bJ1708Suppressed = false;
    uint32_t m_nPollCount = 0;
    uint32_t m_nLastDataPoll = 0;
    bool m_bUsbTxError = false;
    int m_nJ1939Frames = 0;
    uint32_t m_nMessagesDelivered = 0;
    uint32_t m_nDroppedLines = 0;
    bool operator==(const Values&) const = default;
  };
  Values Snapshot() const;

  std::atomic<int> m_nMessageRate{0};        // J1939 frames of the last poll, times ten
  std::atomic<uint32_t> m_nGoodPackets{0};   // the box's good J1708 packets
  std::atomic<uint32_t> m_nBadPackets{0};    // the box's J1708 errors
  std::atomic<uint32_t> m_nBoxBytesRead{0};  // bytes the box read from the J1708 bus
  std::atomic<uint32_t> m_nBoxBytesDiscarded{0};
  std::atomic<uint16_t> m_wJ1939Received{0};
  std::atomic<uint16_t> m_wJ1939Missed{0};
  std::atomic<uint16_t> m_wUsbOverflows{0};
  std::atomic<uint8_t> m_byBitGap{0};
  std::atomic<uint32_t> m_nBytesReceived{0};  // bytes read from the link since Open
  std::atomic<bool> m_bEngineTraffic{false};  // engine traffic since the last box status report
  std::atomic<bool> m_bJ1708Suppressed{false};
  std::atomic<uint32_t> m_nPollCount{0};
  std::atomic<uint32_t> m_nLastDataPoll{0};
  std::atomic<bool> m_bUsbTxError{false};  // the last read on a text link brought one byte
  std::atomic<int> m_nJ1939Frames{0};      // J1939 lines handled in the current poll
  // Vehicle messages handed to the decoders and the tire table since the data source was made;
  // an open does not zero it, so a reopened link is not taken for one that delivers.
  std::atomic<uint32_t> m_nMessagesDelivered{0};
  // Lines (on the serial link, messages) thrown away since the data source was made because they
  // were too long for the buffer.
  std::atomic<uint32_t> m_nDroppedLines{0};
};
