// Arbitrary bytes from a USB or Wi-Fi box through the line assembly and the handling of each line,
// and the whole input through the line reader alone. The first byte of an input picks the bus
// selection, whether it has just changed, whether J1708 lines are being ignored, and how the rest
// is cut into reads.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "vehicle/link/J1708DataSource.h"
#include "vehicle/link/QubTextLines.h"

namespace {

class FuzzSource : public J1708DataSource {
public:
  void SetSuppressed(bool suppressed) { m_counters.m_bJ1708Suppressed = suppressed; }
};

// Every reader, as ProcessLine would pick it and regardless of the first character.
void ReadAlone(std::string_view line) {
  (void)QubTextLines::KindOf(line);
  (void)QubTextLines::IsOverlongJ1939Frame(line);
  (void)QubTextLines::ReadJ1939Frame(line);
  (void)QubTextLines::ReadJ1708Message(line);
  (void)QubTextLines::ReadJ1708Statistics(line);
  (void)QubTextLines::ReadJ1939Statistics(line);
  (void)QubTextLines::ReadRegisterReport(line);
  (void)QubTextLines::ReadVersion(line);
  (void)QubTextLines::ReadHello(line);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static FuzzSource* const source = new FuzzSource;  // lives for the whole run
  if (size == 0) return 0;
  const uint8_t control = data[0];
  g_nCommDatabus = control & 3;
  g_bBusFilterChanged = (control & 4) != 0;
  source->SetSuppressed((control & 8) != 0);
  const size_t chunk = 1 + static_cast<size_t>(control >> 4) * 37;
  ++data;
  --size;

  for (size_t at = 0; at < size; at += chunk) source->AssembleText(data + at, std::min(chunk, size - at));
  const uint8_t lineFeed = '\n';
  source->AssembleText(&lineFeed, 1);  // ends what is left, so no input leaks into the next
  // The whole input as one line, as a replayed file hands lines over.
  const std::string_view line(reinterpret_cast<const char*>(data), size);
  source->ProcessLine(line);
  ReadAlone(line);
  return 0;
}
