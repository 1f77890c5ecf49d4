/*
 * Installs three recorders in the vehicle globals. Each one records what it is given under its own
 * mutex and, except the J1587 decoder, passes it on to its real base so decoding goes on as usual.
 */
#include "tests/support/RecordingVehicleObjects.h"

#include <algorithm>

#include "vehicle/VehicleGlobals.h"

namespace {

// The store goes in first, after whatever an earlier test left behind is gone.
RecordingVehicleObjects::Store& InstallStore() {
  // The members are initialised store first, so this delete runs before the decoder and tires are
  // installed and cannot remove them.
  DeleteVehicleObjects();
  auto* store = new RecordingVehicleObjects::Store;
  g_pJ1939Parser = store;
  return *store;
}

RecordingVehicleObjects::Decoder& InstallDecoder() {
  auto* decoder = new RecordingVehicleObjects::Decoder;
  g_pJ1587Decoder = decoder;
  return *decoder;
}

RecordingVehicleObjects::Tires& InstallTires() {
  auto* tires = new RecordingVehicleObjects::Tires;
  g_pTireTable = tires;
  return *tires;
}

}  // namespace

void RecordingVehicleObjects::Store::ParseFrame(uint32_t pgn, const uint8_t* data, bool fromSource3or22) {
  Frame f;
  f.pgn = pgn;
  // Exactly eight data bytes are read.
  std::copy(data, data + 8, f.data.begin());
  f.fromSource3or22 = fromSource3or22;
  {
    std::lock_guard lock(m_mutex);
    m_frames.push_back(f);
  }
  // Called after the lock is released, so decoding never runs under the recorder's mutex.
  J1939Parser::ParseFrame(pgn, data, fromSource3or22);
}

void RecordingVehicleObjects::Store::ResetFaultRecords() {
  {
    std::lock_guard lock(m_mutex);
    ++m_resets;
  }
  J1939Parser::ResetFaultRecords();
}

std::vector<RecordingVehicleObjects::Frame> RecordingVehicleObjects::Store::Frames() const {
  std::lock_guard lock(m_mutex);
  return m_frames;
}

int RecordingVehicleObjects::Store::Resets() const {
  std::lock_guard lock(m_mutex);
  return m_resets;
}

void RecordingVehicleObjects::Decoder::DecodePacket(const uint8_t* record) {
  Record r;
  // Only records; the base decoder is not called.
  std::copy(record, record + r.size(), r.begin());
  std::lock_guard lock(m_mutex);
  m_records.push_back(r);
}

std::vector<RecordingVehicleObjects::Record> RecordingVehicleObjects::Decoder::Records() const {
  std::lock_guard lock(m_mutex);
  return m_records;
}

void RecordingVehicleObjects::Tires::ProcessPacket(int length, const uint8_t* bytes) {
  TirePacket p;
  p.monitorMid = m_byMonitorMid.load();
  p.length = length;
  // Only the first length - 5 bytes are kept, so a length of 5 or less keeps none.
  if (length > 5) p.message.assign(bytes, bytes + (length - 5));
  {
    std::lock_guard lock(m_mutex);
    m_packets.push_back(p);
  }
  TTireTable::ProcessPacket(length, bytes);
}

std::vector<RecordingVehicleObjects::TirePacket> RecordingVehicleObjects::Tires::Packets() const {
  std::lock_guard lock(m_mutex);
  return m_packets;
}

RecordingVehicleObjects::RecordingVehicleObjects()
    : store(InstallStore()), decoder(InstallDecoder()), tires(InstallTires()) {}

RecordingVehicleObjects::~RecordingVehicleObjects() {
  // Deletes only while all three globals still point at these recorders; otherwise nothing is
  // deleted.
  if (g_pJ1939Parser == &store && g_pJ1587Decoder == &decoder && g_pTireTable == &tires) DeleteVehicleObjects();
}
