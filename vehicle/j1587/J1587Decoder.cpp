#include "vehicle/j1587/J1587Decoder.h"

#include "vehicle/VehicleGlobals.h"
#include "vehicle/faults/FaultRecords.h"
#include "vehicle/faults/FaultStore.h"
#include "vehicle/j1939/J1939Parser.h"

J1587Decoder* g_pJ1587Decoder = nullptr;

namespace {

// How the metric value follows from the English one.
enum class Metric { Same, Celsius, Factor };

// A parameter that is one scaled value: English := scale x (the byte, or the 16-bit word least
// significant byte first; signed for the temperatures at 0.25 degF per bit).
struct ScaledPid {
  uint8_t pid;
  uint8_t size;  // data bytes after the PID: 1 or 2
  bool isSigned;
  float scale;
  Metric metric;
  float factor;
  uint16_t number;  // where the value is stored
};

const ScaledPid kScaledPids[] = {
    {84, 1, false, 0.5f, Metric::Factor, 1.609f, 84},             // road speed, mph -> km/h
    {86, 1, false, 0.5f, Metric::Factor, 1.609f, 86},             // cruise set speed
    {91, 1, false, 0.4f, Metric::Same, 1.0f, 91},                 // accelerator position, %
    {92, 1, false, 0.5f, Metric::Same, 1.0f, 92},                 // engine load, %
    {100, 1, false, 0.5f, Metric::Factor, 6.895f, 100},           // oil pressure, psi -> kPa
    {102, 1, false, 0.125f, Metric::Factor, 6.895f, 102},         // boost pressure
    {105, 1, false, 1.0f, Metric::Celsius, 1.0f, 105},            // intake manifold temperature, degF
    {110, 1, false, 1.0f, Metric::Celsius, 1.0f, 110},            // coolant temperature
    {119, 1, false, 0.6f, Metric::Factor, 6.895f, 119},           // retarder oil pressure
    {120, 1, false, 2.0f, Metric::Celsius, 1.0f, 120},            // retarder oil temperature
    {122, 1, false, 0.5f, Metric::Same, 1.0f, 520},               // retarder torque, %
    {168, 2, false, 0.05f, Metric::Same, 1.0f, 168},              // battery voltage, V
    {172, 2, true, 0.25f, Metric::Celsius, 1.0f, 172},            // air inlet temperature
    {174, 2, true, 0.25f, Metric::Celsius, 1.0f, 174},            // fuel temperature
    {175, 2, true, 0.25f, Metric::Celsius, 1.0f, 175},            // oil temperature
    {177, 2, true, 0.25f, Metric::Celsius, 1.0f, 177},            // transmission oil temperature
    {183, 2, false, 1.0f / 64.0f, Metric::Factor, 3.785f, 183},   // fuel rate, gal/h -> l/h
    {184, 2, false, 1.0f / 256.0f, Metric::Factor, 0.425f, 184},  // economy, mpg -> km/l
    {190, 2, false, 0.25f, Metric::Same, 1.0f, 190},              // engine speed, rpm
    {191, 2, false, 0.25f, Metric::Same, 1.0f, 191},              // transmission output speed
};

const ScaledPid* FindScaledPid(uint8_t pid) {
  for (const ScaledPid& row : kScaledPids)
    if (row.pid == pid) return &row;
  return nullptr;
}

float Celsius(float fahrenheit) { return fahrenheit * 0.555f - 17.77f; }

// Bit b of a one-byte parameter as 0 or 1.
void StoreBit(J1939Parser& store, uint16_t number, uint8_t byte, unsigned mask) {
  const float v = (byte & mask) ? 1.0f : 0.0f;
  store.SetValue(number, byte, v, v);
}

}  // namespace

J1587Decoder::J1587Decoder() = default;
J1587Decoder::~J1587Decoder() = default;

void J1587Decoder::DecodePacket(const uint8_t* record) {
  J1939Parser* store = g_pJ1939Parser;
  if (!record || !store) return;
  const int count = record[kMaxMessageBytes];
  // A message longer than the record holds is line noise (J1708 allows 21 bytes).
  if (count > kMaxMessageBytes) return;

  const uint8_t mid = record[0];
  int i = 1;
  int left = count - 1;
  for (;;) {
    const int used = DecodeParameter(*store, mid, record + i, left);
    if (used <= 0) break;
    i += used;
    left -= used;
    if (left < 2 || left > 22) break;
  }
}

int J1587Decoder::DecodeParameter(J1939Parser& store, uint8_t mid, const uint8_t* p, int left) {
  if (left < 1) return 0;
  const uint8_t pid = p[0];

  if (const ScaledPid* row = FindScaledPid(pid)) {
    if (left < 1 + row->size) return 0;
    uint32_t raw = p[1];
    float x = static_cast<float>(p[1]);
    if (row->size == 2) {
      raw = static_cast<uint32_t>(p[1]) | static_cast<uint32_t>(p[2]) << 8;
      x = row->isSigned ? static_cast<float>(static_cast<int16_t>(raw)) : static_cast<float>(raw);
    }
    const float english = row->scale * x;
    float metric = english;
    if (row->metric == Metric::Celsius)
      metric = Celsius(english);
    else if (row->metric == Metric::Factor)
      metric = english * row->factor;
    store.SetValue(row->number, raw, metric, english);
    // Litres per 100 km from the economy; at 0 mpg there are none.
    if (pid == 184) {
      if (english != 0.0f) {
        const float per100 = 235.215f / english;
        store.SetValue(603, raw, per100, per100);
      } else {
        store.WithdrawValue(603);
      }
    }
    return 1 + row->size;
  }

  switch (pid) {
    case 47:   // retarder switch: bit 1
    case 121:  // retarder status: bit 7
      if (left < 2) return 0;
      StoreBit(store, pid, p[1], pid == 47 ? 0x02u : 0x80u);
      return 2;

    case 85: {  // cruise control: bit 0 switch on, bit 7 set
      if (left < 2) return 0;
      const uint8_t c = p[1];
      uint8_t state = 0;
      uint8_t text = kCruiseOff;
      if ((c & 0x81) == 0x81) {
        state = 3;
        text = kCruiseSet;
      } else if (c & 0x01) {
        state = 1;
        text = kCruiseOn;
      }
      g_byCruiseState.store(state, std::memory_order_relaxed);
      g_byPid85Text.store(text, std::memory_order_relaxed);
      store.NoteCruiseReceived();
      return 2;
    }

    case 162: {  // transmission selected range and mode
      if (left < 3) return 0;
      g_chSelectedGear.store(static_cast<char>(p[1]), std::memory_order_relaxed);
      store.NoteGearReceived(J1939Parser::Gear::Selected);
      const uint32_t mode = J1939Parser::TransmissionModeOf(p[2]);
      store.SetValue(13, mode, static_cast<float>(mode), static_cast<float>(mode));
      return 3;
    }

    case 163:  // attained gear
      if (left < 3) return 0;
      g_chAttainedGear.store(static_cast<char>(p[1]), std::memory_order_relaxed);
      store.NoteGearReceived(J1939Parser::Gear::Attained);
      return 3;

    case 192:
      return 0;

    case 194: {  // diagnostic codes: the count, then the codes; always the last parameter read
      if (left < 2) return 0;
      const int n = p[1];
      if (n + 2 <= left) RecordFaults(mid, p + 1);
      return 0;
    }

    case 244:
    case 245:
    case 247:
    case 250:
      // The count byte, which must be 4, and the four bytes of the total.
      if (left < 6 || p[1] != 4) return 0;
      ApplyTotal(store, pid, p + 2);
      return 6;

    case 254:
    case 255:
      return 0;

    default:
      break;
  }

  // Every other parameter is stepped over by its length class.
  if (pid < 128) return left <= 1 ? 0 : 2;
  if (pid < 192) return left <= 2 ? 0 : 3;
  if (left <= 3) return 0;
  const int n = p[1];
  return left <= n + 1 ? 0 : n + 2;
}

void J1587Decoder::ApplyTotal(J1939Parser& store, uint8_t pid, const uint8_t* bytes) {
  const uint32_t v = static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
                     static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24;
  const float x = static_cast<float>(v);
  float t = 0.0f;
  float limit = 0.0f;
  float metricFactor = 1.0f;
  float* last = nullptr;
  if (pid == 247) {
    t = 0.05f * x;
    limit = 50000.0f;
    last = &m_fLastHours;
  } else if (pid == 250) {
    t = 0.125f * x;
    limit = 250000.0f;
    metricFactor = 3.785412f;
    last = &m_fLastFuel;
  } else {
    t = 0.1f * x;
    limit = 2000000.0f;
    metricFactor = 1.609344f;
    last = &m_fLastDistance;
  }
  if (t > *last && t < limit) {
    store.NoteTotalTaken(pid, J1939Parser::Bus::J1587, t);
    store.SetValue(pid, v, t * metricFactor, t);
    *last = t;
  } else if (t == *last) {
    store.NoteTotalRepeated(pid);  // the same total again: still received
  }
}

void J1587Decoder::RecordFaults(uint8_t mid, const uint8_t* data) {
  if (mid != 128) return;
  FaultStore* faults = GetFaultStore();
  if (!data || !faults) return;
  const int n = data[0];
  if (n == 0) return;

  // One duplicate test for the whole message, with its first code.
  const bool isNew = !faults->IsJ1587Listed(data[1]);

  // Codes of two bytes, PID or SID and code byte, and a third, the occurrence count (never
  // read), when the code byte's 0x80 bit says it follows. A code that does not lie wholly within
  // the n bytes is not read, nor anything after it.
  for (int i = 1; i + 1 <= n;) {
    const uint8_t code = data[i + 1];
    const int size = (code & 0x80) ? 3 : 2;
    if (i + size - 1 > n) break;
    const uint8_t pidOrSid = data[i];
    i += size;
    if (code & 0x40) {  // inactive
      g_bFaultActive.store(0, std::memory_order_relaxed);
      continue;
    }
    g_bFaultActive.store(1, std::memory_order_relaxed);
    if (!isNew) continue;
    J1587FaultRecord record;
    record.pidOrSid = pidOrSid;
    record.code = code;
    record.mid = 128;
    faults->RecordJ1587(record);
  }
}
