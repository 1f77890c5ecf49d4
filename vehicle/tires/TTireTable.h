#pragma once
// The live table of up to 16 tire sensors that a tire-pressure monitor (MIDs 166 to 169) reports
// on the J1708 bus, and the J1587 commands that make the monitor learn a new sensor into a slot,
// stop learning, forget a slot, or report its sensors.
//
// The messages the table reads (only a message's first PID is looked at):
//   PID 194 or 241  a count byte, then count / 2 pairs of (code, flags): a slot's status by a code
//                   and flag rule, and the time of that report
//   PID 210         a count byte (1 to 16), then a temperature byte per slot from slot 0 (x 2.5)
//   PID 211         a count byte (1 to 16), then a pressure byte per slot (x 0.6 psi; 254 and 255
//                   mean no reading), then every CAUTION or ALARM more than 15 s old returns to OK
//   PID 212         a count byte (1 to 16), then a second pressure byte per slot (255 means none)
//   PID 254 sub 1   a sensor report: byte 4 slot, 5-7 sensor identifier, 8 pressure, 11 state (1
//                   OK), 12 position (255: the sensor is not assigned), 13 percent, 14 count
// Readings age: a pressure or temperature that has not come again for kReadingStaleMs is no
// reading, and a slot the monitor has said nothing of for that long has no report (the current
// records, which the tire tools show). The monitor in the demonstration drive sends pressures
// every 3 s and temperatures every 15 s; a minute lets three temperatures in a row be lost.
//
// A message is taken only with a length (message and checksum, plus five, as the data source
// hands it) of 10 to 25; lists are read only as far as the message holds them (its last byte is
// the checksum); a sensor report too short for its columns, or for a slot of 16 or more, changes
// nothing.
//
// Learning. LearnSensor clears the slot and sends the learn command; the first report of an
// unassigned sensor with a non-zero identifier then makes ProcessPacket send the assign command
// and end the learn. The monitor is told to stop learning 250 ms after the assign: FinishLearn
// waits that pause and sends the stop. The reader thread calls it after its pass, outside the
// link's lock, so a window's open, close or mode change never waits behind the pause. A learn
// started or aborted during the pause takes the place of that stop.
//
// Threads. ProcessPacket and FinishLearn run on the reader thread; LearnSensor, ClearSensor,
// SendQuery and the getters on the user-interface thread. The records and the learn state sit
// behind the table's own lock, and the commands are sent under it, so they leave in the order of
// the changes they belong to. The lock is never held during the pause.

#include <array>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>

#include "vehicle/tires/TireSensorRecord.h"

class TTireTable {
public:
  static constexpr size_t kSlotCount = 16;
  // m_byLearnTarget and m_byLearnPosition when not learning; the "none" position.
  static constexpr uint8_t kNone = 255;
  // The first tire monitor's MID: the query of the Query button goes there.
  static constexpr uint8_t kFirstMonitorMid = 166;
  // The program's own MID on the bus, and the PID that carries the monitor's commands.
  static constexpr uint8_t kOwnMid = 0xB6;
  static constexpr uint8_t kCommandPid = 0xFE;
  // Lengths (message with checksum, plus five) that the table takes.
  static constexpr int kMinLength = 10;
  static constexpr int kMaxLength = 25;
  // How long a CAUTION or ALARM holds before a pressure message returns it to OK.
  static constexpr uint32_t kStatusHoldMs = 15000;
  // How long a reading, and a slot's report, stay current without coming again.
  static constexpr uint32_t kReadingStaleMs = 60000;
  // The pause between the assign command and the stop.
  static constexpr std::chrono::milliseconds kAssignPause{250};

  // Where the commands go: J1587 bytes (MID first, no checksum) and their count.
  using Sink = std::function<void(const uint8_t* bytes, uint8_t count)>;
  // A tick count in milliseconds.
  using Clock = std::function<uint32_t()>;
  using Sleep = std::function<void(std::chrono::milliseconds)>;

  // Every slot unassigned; commands to the data source's SendPacket, the steady clock, a real sleep.
  TTireTable();
  virtual ~TTireTable();
  TTireTable(const TTireTable&) = delete;
  TTireTable& operator=(const TTireTable&) = delete;

  // One tire-monitor message: its length (message with checksum, plus five) and its bytes from
  // the MID on. May send the assign command (see Learning).
  virtual void ProcessPacket(int length, const uint8_t* bytes);
  // After an assign: waits the pause and sends the stop, unless a learn or abort came meanwhile.
  // Returns at once when no stop is due. Never call it while holding the link's lock.
  void FinishLearn();
  // Whether an assign went out and its stop has not.
  bool IsStopPending() const;

  // Starts learning into a slot: position 0 to 15 (its record is cleared), the sensor then goes
  // to target (255: to position). Position 255 stops learning. Other positions do nothing.
  void LearnSensor(uint8_t position, uint8_t target);
  // Empties a slot (0 to 15) and tells the monitor. Other positions do nothing.
  void ClearSensor(uint8_t position);
  // Asks the monitor of that MID for its sensor reports (J1587 request for PID 254).
  void SendQuery(uint8_t mid);

  // A copy of one record (slot 0 to 15; an empty record otherwise), or of all of them.
  TireSensorRecord GetRecord(size_t slot) const;
  std::array<TireSensorRecord, kSlotCount> GetRecords() const;
  // The same as they stand now (AsOf the table's clock), as the tire tools show them.
  TireSensorRecord CurrentRecord(size_t slot) const;
  std::array<TireSensorRecord, kSlotCount> CurrentRecords() const;
  // The readings stand still (still): from the first such call until one without it, every
  // reading and report keeps the age it had then, as a recorded drive whose recording has ended
  // leaves them (J1939Parser::StandStill).
  void StandStill(bool still);
  // A record at the tick count now: a pressure or temperature older than kReadingStaleMs is no
  // reading; OK, CAUTION or ALARM of a slot heard of no later than that is no report.
  static TireSensorRecord AsOf(TireSensorRecord record, uint32_t now);
  // The slot a learned sensor goes to, and the position being learned; 255 when not learning.
  uint8_t GetLearnTarget() const;
  uint8_t GetLearnPosition() const;

  // Replace where commands go, the clock and the sleep (tests); null restores the default.
  void SetSink(Sink sink);
  void SetClock(Clock clock);
  void SetSleep(Sleep sleep);

  // MID of the monitor that sent the last tire message; the data source sets it before each
  // message, and every command goes to it.
  std::atomic<uint8_t> m_byMonitorMid{kFirstMonitorMid};
  // Tire messages seen: the table counts those of an accepted length, and the data source every
  // one it hands over. The tire status dialog watches whether it changes.
  std::atomic<int> m_nPacketCount{0};

private:
  template <size_t N>
  void SendLocked(const std::array<uint8_t, N>& bytes) {
    m_sink(bytes.data(), static_cast<uint8_t>(N));
  }
  // The position byte of the clear and assign commands: the monitor's number in the high four
  // bits, the position in the low four.
  static uint8_t PositionByte(uint8_t mid, uint8_t position);
  void ResetRecordLocked(size_t slot);
  // The tick count the current records are aged at: the clock's, or while the readings stand
  // still the count when they began to.
  uint32_t AgeNowLocked() const;
  void SendStopLocked(uint8_t mid);

  void ReadStatusPairs(const uint8_t* bytes, int dataEnd);
  void ReadSlotBytes(const uint8_t* bytes, int dataEnd, uint8_t pid);
  void ApplyStatusHold();
  void ReadSensorReport(const uint8_t* bytes, int dataEnd);

  mutable std::mutex m_mutex;
  std::array<TireSensorRecord, kSlotCount> m_records{};
  uint8_t m_byLearnTarget = kNone;
  uint8_t m_byLearnPosition = kNone;
  bool m_bStopPending = false;
  uint8_t m_byStopMid = kFirstMonitorMid;  // the monitor the pending stop goes to
  Sink m_sink;
  Clock m_clock;
  Sleep m_sleep;
  bool m_bStill = false;
  uint32_t m_dwStillSince = 0;
};

extern TTireTable* g_pTireTable;
