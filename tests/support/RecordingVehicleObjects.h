#pragma once
// Recording stand-ins for the value store, the J1587 decoder and the tire table. The constructor
// deletes any vehicle objects left over and installs the recorders in g_pJ1939Parser,
// g_pJ1587Decoder and g_pTireTable; a data source constructed afterwards keeps them and deletes
// them with itself (as it deletes the real ones). Declare this before the data source, so it
// outlives it. The recorders are safe to read while the reader thread writes them.

#include <array>
#include <cstdint>
#include <mutex>
#include <vector>

#include "vehicle/j1587/J1587Decoder.h"
#include "vehicle/j1939/J1939Parser.h"
#include "vehicle/tires/TTireTable.h"

class RecordingVehicleObjects {
public:
  struct Frame {
    uint32_t pgn = 0;
    std::array<uint8_t, 8> data{};
    bool fromSource3or22 = false;
  };
  struct TirePacket {
    uint8_t monitorMid = 0;
    int length = 0;
    std::vector<uint8_t> message;  // length - 5 bytes
  };
  using Record = std::array<uint8_t, J1587Decoder::kRecordSize>;

  // The value store, recording each frame (and decoding it as the store does) and each reset.
  class Store : public J1939Parser {
  public:
    void ParseFrame(uint32_t pgn, const uint8_t* data, bool fromSource3or22) override;
    void ResetFaultRecords() override;  // part of every Reset
    std::vector<Frame> Frames() const;
    int Resets() const;

  private:
    mutable std::mutex m_mutex;
    std::vector<Frame> m_frames;
    int m_resets = 0;
  };

  class Decoder : public J1587Decoder {
  public:
    void DecodePacket(const uint8_t* record) override;
    std::vector<Record> Records() const;

  private:
    mutable std::mutex m_mutex;
    std::vector<Record> m_records;
  };

  class Tires : public TTireTable {
  public:
    void ProcessPacket(int length, const uint8_t* bytes) override;
    std::vector<TirePacket> Packets() const;

  private:
    mutable std::mutex m_mutex;
    std::vector<TirePacket> m_packets;
  };

  RecordingVehicleObjects();
  // Deletes the recorders when no data source took them.
  ~RecordingVehicleObjects();

  Store& store;
  Decoder& decoder;
  Tires& tires;
};
