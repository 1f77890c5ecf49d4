// J1939 frames of any parameter group and content, many per input, into one value store; after
// every frame no number may hold inf or NaN.
//
// Input: byte 0 chooses the engine curve (bit 0 set: the next 72 bytes are one, as an engine file
// lays it out; clear: a typical curve). Then frames of 4 bytes parameter group number (least
// significant first), 1 byte source flag (bit 0), and up to 8 data bytes; data bytes past the end
// of the input are 0xFF, as for a line that carried fewer.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "tests/fuzz/FuzzScratch.h"
#include "vehicle/VehicleGlobals.h"
#include "vehicle/catalog/EngineCurve.h"
#include "vehicle/catalog/SharedEngineCurve.h"
#include "vehicle/j1939/J1939Parser.h"

namespace {

EngineCurve TypicalCurve() {
  EngineCurve curve;
  for (int i = 0; i < EngineCurve::kPoints; ++i) {
    curve.speed[i] = static_cast<uint16_t>(600 + 150 * i);
    curve.torque[i] = static_cast<uint16_t>(1400 + 40 * i);
    curve.power[i] = static_cast<uint16_t>(150 + 40 * i);
  }
  return curve;
}

EngineCurve CurveFrom(const uint8_t* p) {
  EngineCurve curve;
  auto word = [&p] {
    const auto w = static_cast<uint16_t>(p[0] | p[1] << 8);
    p += 2;
    return w;
  };
  for (auto& v : curve.speed) v = word();
  for (auto& v : curve.torque) v = word();
  for (auto& v : curve.power) v = word();
  return curve;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static J1939Parser store;
  static const std::vector<uint16_t> numbers = store.GetKnownNumbers();
  if (size < 1) return 0;
  store.Reset();

  size_t at = 1;
  if ((data[0] & 1) && size >= 1 + 72) {
    g_engineCurve.Set(CurveFrom(data + 1));
    at += 72;
  } else {
    static const EngineCurve typical = TypicalCurve();
    if (g_engineCurve.Get() != typical) g_engineCurve.Set(typical);
  }

  while (size - at >= 5) {
    const uint32_t pgn = static_cast<uint32_t>(data[at]) | static_cast<uint32_t>(data[at + 1]) << 8 |
                         static_cast<uint32_t>(data[at + 2]) << 16 | static_cast<uint32_t>(data[at + 3]) << 24;
    const bool fromSource3or22 = data[at + 4] & 1;
    at += 5;
    uint8_t frame[8];
    std::memset(frame, 0xFF, sizeof frame);
    const size_t n = size - at < 8 ? size - at : 8;
    std::memcpy(frame, data + at, n);
    at += n;
    store.ParseFrame(pgn, frame, fromSource3or22);
    char after[16];
    std::snprintf(after, sizeof after, "PGN %u", static_cast<unsigned>(pgn));
    fuzz::CheckStoreFinite(store, numbers, after);
  }
  return 0;
}
