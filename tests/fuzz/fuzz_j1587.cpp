// The J1587 decoder over arbitrary records: the first input byte is the record's count (any value,
// also above 50), the next bytes are the message. The derived values run after each message, and
// nothing in the store may ever read inf or NaN.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "tests/fuzz/FuzzScratch.h"
#include "vehicle/VehicleGlobals.h"
#include "vehicle/derived/VDerivedValues.h"
#include "vehicle/j1587/J1587Decoder.h"
#include "vehicle/j1939/J1939Parser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = [] {
    CreateVehicleObjects();
    return true;
  }();
  static VDerivedValues derived;
  (void)ready;
  if (size == 0) return 0;

  // Exactly the record's size on the heap, so a read past it is caught.
  uint8_t* record = static_cast<uint8_t*>(std::malloc(J1587Decoder::kRecordSize));
  std::memset(record, 0, J1587Decoder::kRecordSize);
  const size_t message = std::min<size_t>(size - 1, J1587Decoder::kMaxMessageBytes);
  std::memcpy(record, data + 1, message);
  record[J1587Decoder::kMaxMessageBytes] = data[0];
  g_pJ1587Decoder->DecodePacket(record);
  std::free(record);

  J1939Parser& store = *g_pJ1939Parser;
  derived.Update(store);
  fuzz::CheckStoreFinite(store);
  if (store.Faults().Count() < 0 || store.Faults().Count() > kMaxFaults) std::abort();
  return 0;
}
