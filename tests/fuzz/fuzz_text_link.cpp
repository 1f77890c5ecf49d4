// Arbitrary bytes from a USB or Wi-Fi box through the line assembly and the handling of each line.
// The first byte of an input picks the bus selection, whether it has just changed, whether J1708
// lines are being ignored, and how the rest is cut into reads.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "vehicle/link/J1708DataSource.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static J1708DataSource* const source = new J1708DataSource;  // lives for the whole run
  if (size == 0) return 0;
  const uint8_t control = data[0];
  g_nCommDatabus = control & 3;
  g_bBusFilterChanged = (control & 4) != 0;
  source->m_bJ1708Suppressed = (control & 8) != 0;
  const size_t chunk = 1 + static_cast<size_t>(control >> 4) * 37;
  ++data;
  --size;

  for (size_t at = 0; at < size; at += chunk) source->AssembleText(data + at, std::min(chunk, size - at));
  const uint8_t lineFeed = '\n';
  source->AssembleText(&lineFeed, 1);  // ends what is left, so no input leaks into the next
  // The whole input as one line, as a replayed file hands lines over.
  source->ProcessLine(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
