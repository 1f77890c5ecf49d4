#pragma once
// Decodes one J1708/J1587 message of the engine (MID 128), transmission (130) or brakes (136)
// into the value store. Runs on the reader thread.

#include <cstdint>

class J1939Parser;

class J1587Decoder {
public:
  // The message record the data source hands over: up to 50 message bytes from the MID on,
  // and in byte 50 their count. The serial link counts the checksum byte in, the text links
  // leave it out; the walk treats both alike.
  static constexpr int kRecordSize = 51;
  static constexpr int kMaxMessageBytes = 50;

  J1587Decoder();
  virtual ~J1587Decoder();

  // Walks the message parameter by parameter and stores what it carries into g_pJ1939Parser.
  // A count above 50 drops the message; a parameter whose data does not fit in what is left of
  // the message ends the walk and stores nothing.
  virtual void DecodePacket(const uint8_t* record);

  // Fault capture for parameter 194: data points at its byte count n, which the n bytes of the
  // codes follow (the caller has checked that all of them lie in the message). Only engine
  // codes (MID 128) are captured. A code is two bytes, PID or SID and code byte, and three when
  // the code byte's 0x80 bit announces an occurrence count.
  void RecordFaults(uint8_t mid, const uint8_t* data);

private:
  // Applies the rule of the parameter at p, with left bytes from p to the end of the message.
  // Returns the bytes it used, or 0 when the walk ends here.
  int DecodeParameter(J1939Parser& store, uint8_t mid, const uint8_t* p, int left);
  // A lifetime total (PIDs 244, 245, 247, 250) from its four data bytes; one taken is also noted
  // as the J1587 side's last (J1939Parser::NoteTotalTaken).
  void ApplyTotal(J1939Parser& store, uint8_t pid, const uint8_t* bytes);

  // The last accepted totals; they only rise and survive a replaced store.
  float m_fLastDistance = 0.0f;  // miles, PIDs 244 and 245
  float m_fLastHours = 0.0f;
  float m_fLastFuel = 0.0f;  // gallons
};

extern J1587Decoder* g_pJ1587Decoder;
