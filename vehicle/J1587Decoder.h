#pragma once
// Decodes one J1708/J1587 message of the engine (MID 128), transmission (130) or brakes (136)
// into the value store. Runs on the reader thread.

#include <atomic>
#include <cstdint>

class J1587Decoder {
public:
  // The message record the data source hands over: up to 50 message bytes from the MID on,
  // and in byte 50 their count.
  static constexpr int kRecordSize = 51;
  static constexpr int kMaxMessageBytes = 50;

  J1587Decoder();
  virtual ~J1587Decoder();

  virtual void DecodePacket(const uint8_t* record);
};

extern J1587Decoder* g_pJ1587Decoder;
