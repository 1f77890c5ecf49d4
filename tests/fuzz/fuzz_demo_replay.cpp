// An arbitrary replay file through the demonstration source, polled to its end. The first byte of
// an input picks the box type (and so the framing) and the bus selection.

#include <cstddef>
#include <cstdint>
#include <string>

#include "tests/fuzz/FuzzScratch.h"
#include "vehicle/link/DemoDataSource.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static DemoDataSource* const source = new DemoDataSource;  // lives for the whole run
  if (!fuzz::EnterScratchFolder() || size == 0) return 0;
  static const std::string path = "replay.txt";
  const uint8_t control = data[0];
  g_nCommDatabus = (control >> 2) & 3;
  ++data;
  --size;

  fuzz::WriteInput(path.c_str(), data, size);
  source->SetPortName(path);
  source->SetMode(control & 3);  // 3 is no box type: framed as the serial stream
  for (size_t read = 0; read <= size; read += DemoDataSource::kBytesPerPoll) source->Poll();
  const uint8_t lineFeed[] = {'\n'};
  fuzz::WriteInput(path.c_str(), lineFeed, 1);  // ends what is left, so no input leaks into the next
  source->Open();
  source->Poll();
  return 0;
}
