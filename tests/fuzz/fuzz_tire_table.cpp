// The tire table over arbitrary tire-monitor messages, handed as the data source hands them: the
// message bytes exactly (so a read past the end is caught), and a length that is the message's
// plus five or, when the first input byte has its top bit set, any 16-bit length the next byte
// makes with it. The third byte may start or stop a learn first. Records stay within their
// ranges: statuses the table knows, pressures and temperatures finite.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "vehicle/tires/TTireTable.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 3) return 0;
  static TTireTable* table = [] {
    auto* t = new TTireTable;
    t->SetSink([](const uint8_t*, uint8_t count) {
      if (count > 22) __builtin_trap();  // more than one J1708 message holds
    });
    t->SetSleep([](auto) {});
    return t;
  }();
  const std::vector<uint8_t> message(data + 3, data + size);
  int length = static_cast<int>(message.size()) + 5;
  if (data[0] & 0x80) {
    length = (data[0] & 0x7F) << 8 | data[1];
    // The data source always hands the whole message; a length that claims more is no input.
    if (length >= TTireTable::kMinLength && length <= TTireTable::kMaxLength &&
        static_cast<size_t>(length - 5) > message.size())
      return 0;
  }
  if (data[2] & 0x01) table->LearnSensor(static_cast<uint8_t>(data[2] >> 4), TTireTable::kNone);
  if (data[2] & 0x02) table->LearnSensor(TTireTable::kNone, TTireTable::kNone);
  table->m_byMonitorMid = message.empty() ? 166 : message[0];
  table->ProcessPacket(length, message.empty() ? nullptr : message.data());
  table->FinishLearn();

  for (const TireSensorRecord& r : table->GetRecords()) {
    if (r.m_byStatus > 3 && r.m_byStatus != TireSensorRecord::kUnassigned) __builtin_trap();
    if (!std::isfinite(r.m_fPressure) || !std::isfinite(r.m_fPressure2) || !std::isfinite(r.m_fTemperature))
      __builtin_trap();
  }
  return 0;
}
