// Arbitrary bytes from the serial box through the stream framing, the box status message, the
// tire table and the J1587 decoder. The first byte of an input picks the bus selection, whether it
// has just changed, and how the rest is cut into reads. Nothing in the store may read inf or NaN.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "tests/fuzz/FuzzScratch.h"
#include "vehicle/VehicleGlobals.h"
#include "vehicle/j1939/J1939Parser.h"
#include "vehicle/link/J1708DataSource.h"

namespace {

class FuzzSource : public J1708DataSource {
public:
  int Length() const { return m_wLength; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static FuzzSource* const source = new FuzzSource;  // lives for the whole run
  if (size == 0) return 0;
  const uint8_t control = data[0];
  g_nCommDatabus = control & 3;
  g_bBusFilterChanged = (control & 4) != 0;
  const size_t chunk = 1 + static_cast<size_t>(control >> 3) * 61;
  ++data;
  --size;

  for (size_t at = 0; at < size; at += chunk) {
    source->FrameSerialBytes(data + at, std::min(chunk, size - at));
    if (source->Length() < 0 || static_cast<size_t>(source->Length()) >= J1708DataSource::kBufferSize) std::abort();
  }
  // End the last message, then fill the buffer until it overflows, so no input leaks into the next.
  static const std::string flush =
      std::string(4, '\xFF') + '\0' + std::string(J1708DataSource::kBufferSize - 1, '\xFF');
  if (!source->FrameSerialBytes(reinterpret_cast<const uint8_t*>(flush.data()), flush.size()) || source->Length() != 0)
    std::abort();

  fuzz::CheckStoreFinite(*g_pJ1939Parser);
  return 0;
}
