#include "vehicle/tires/TTireTable.h"

TTireTable* g_pTireTable = nullptr;

TTireTable::TTireTable() = default;
TTireTable::~TTireTable() = default;

void TTireTable::ProcessPacket(int length, const uint8_t*) {
  if (length > 5) m_nPacketCount.fetch_add(1, std::memory_order_relaxed);
}
