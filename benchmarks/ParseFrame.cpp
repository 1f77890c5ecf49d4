// Frames per second through J1939Parser::ParseFrame on one core, over the mix of parameter groups a
// loaded truck bus carries: engine and transmission controllers every 10-50 ms, cruise control and
// fuel economy every 100 ms, temperatures, pressures and totals every 0.5-1 s, a few groups the
// parser does not decode. The payloads vary as on a running engine.

#include <algorithm>
#include <array>
#include <benchmark/benchmark.h>
#include <cstdint>
#include <random>
#include <vector>

#include "vehicle/catalog/EngineCurve.h"
#include "vehicle/catalog/SharedEngineCurve.h"
#include "vehicle/j1939/J1939Parser.h"

namespace {

struct BusFrame {
  uint32_t pgn;
  std::array<uint8_t, 8> data;
  bool fromSource3or22;
};

// Frames of each group in one second of traffic.
struct Rate {
  uint32_t pgn;
  int perSecond;
};
// clang-format off
constexpr Rate kRates[] = {
    {61444, 100}, {61443, 20}, {61442, 100}, {61440, 10}, {61445, 10}, {65265, 10}, {65266, 10},
    {65270, 2},   {65263, 2},  {64948, 2},   {64947, 2},  {65243, 2},  {65245, 2},  {65262, 1},
    {65269, 1},   {65271, 1},  {65272, 1},   {65276, 1},  {65217, 1},  {65253, 1},  {65257, 1},
    {65244, 1},   {65213, 1},  {65110, 1},   {65188, 1},  {65226, 1},  {65248, 1},
    // Groups on the bus that nothing decodes: brakes, wheel speed, engine controller 3.
    {61441, 10},  {65215, 10}, {65247, 4},
};
// clang-format on

void PutWord(std::array<uint8_t, 8>& d, unsigned at, unsigned v) {
  d[at] = static_cast<uint8_t>(v);
  d[at + 1] = static_cast<uint8_t>(v >> 8);
}
void PutLong(std::array<uint8_t, 8>& d, unsigned at, uint32_t v) {
  for (unsigned i = 0; i < 4; ++i) d[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

// A payload as a running engine sends it at the given second.
std::array<uint8_t, 8> Payload(uint32_t pgn, int second, std::mt19937& rng) {
  std::array<uint8_t, 8> d;
  d.fill(0xFF);
  std::uniform_int_distribution<int> jitter(0, 40);
  const int j = jitter(rng);
  switch (pgn) {
    case 61444:
      d[2] = static_cast<uint8_t>(160 + j);
      PutWord(d, 3, (1200 + 10 * j) * 8);
      break;
    case 61443:
      d[1] = static_cast<uint8_t>(100 + j);
      break;
    case 61442:
      PutWord(d, 1, (1100 + 10 * j) * 8);
      d[3] = 0;
      PutWord(d, 5, (1180 + 10 * j) * 8);
      break;
    case 61440:
      d[1] = static_cast<uint8_t>(125 - j / 4);
      break;
    case 61445:
      d[3] = static_cast<uint8_t>(128 + j / 8);
      d[4] = 'D';
      d[5] = 16;
      break;
    case 65265:
      PutWord(d, 1, (80 + j / 10) * 256);
      d[3] = 0x05;
      d[5] = 90;
      break;
    case 65266:
      PutWord(d, 0, 600 + j);
      PutWord(d, 2, 3500 + 10 * j);
      break;
    case 65270:
      d[1] = static_cast<uint8_t>(60 + j);
      d[2] = 85;
      d[3] = 50;
      d[4] = 10;
      PutWord(d, 5, 22000 + j);
      break;
    case 65263:
      d[0] = 90;
      d[2] = 200;
      d[3] = static_cast<uint8_t>(80 + j);
      PutWord(d, 4, 32000);
      d[6] = 50;
      d[7] = 240;
      break;
    case 64948:
      PutWord(d, 0, 20000 + j);
      PutWord(d, 2, 19000 + j);
      break;
    case 64947:
      PutWord(d, 2, 18000 + j);
      break;
    case 65243:
      PutWord(d, 2, 20000 + 100 * j);
      break;
    case 65245:
      PutWord(d, 1, 20000 + 100 * j);
      break;
    case 65262:
      d[0] = static_cast<uint8_t>(125 + j / 10);
      d[1] = 70;
      PutWord(d, 2, 12000);
      d[6] = 80;
      break;
    case 65269:
      d[0] = 200;
      PutWord(d, 3, 9400);
      d[5] = 65;
      break;
    case 65271:
      PutWord(d, 4, 280);
      break;
    case 65272:
      PutWord(d, 4, 11500);
      break;
    case 65276:
      d[1] = static_cast<uint8_t>(180 - second / 60);
      break;
    case 65217:
      PutLong(d, 0, 160000000u + 5000u * static_cast<uint32_t>(second));
      break;
    case 65253:
      PutLong(d, 0, 240000u + static_cast<uint32_t>(second) / 180);
      break;
    case 65257:
      PutLong(d, 4, 900000u + static_cast<uint32_t>(second) / 10);
      break;
    case 65244:
      PutLong(d, 0, 50000);
      PutLong(d, 4, 30000);
      break;
    case 65213:
      d[0] = static_cast<uint8_t>(j);
      break;
    case 65110:
      d[0] = 180;
      d[1] = 60;
      break;
    case 65188:
      PutWord(d, 2, 10400);
      PutWord(d, 4, 32100);
      PutWord(d, 6, 12000);
      break;
    case 65226:
      d[0] = 0;
      d[1] = 0;
      PutLong(d, 2, 0);
      break;  // no active fault
    case 65248:
      PutLong(d, 0, 8000);
      PutLong(d, 4, 6400000u + 200u * static_cast<uint32_t>(second));
      break;
    default:
      for (auto& b : d) b = static_cast<uint8_t>(rng());
      break;
  }
  return d;
}

// Ten minutes of traffic, interleaved as the controllers' periods interleave on the bus.
std::vector<BusFrame> Traffic() {
  std::mt19937 rng(1939);
  std::vector<BusFrame> frames;
  for (int second = 0; second < 600; ++second) {
    std::vector<BusFrame> slice;
    for (const Rate& r : kRates)
      for (int k = 0; k < r.perSecond; ++k) slice.push_back({r.pgn, Payload(r.pgn, second, rng), false});
    std::shuffle(slice.begin(), slice.end(), rng);
    frames.insert(frames.end(), slice.begin(), slice.end());
  }
  return frames;
}

EngineCurve Curve() {
  EngineCurve curve;
  for (int i = 0; i < EngineCurve::kPoints; ++i) {
    curve.speed[i] = static_cast<uint16_t>(600 + 150 * i);
    curve.torque[i] = static_cast<uint16_t>(1400 + 40 * i - 4 * i * i);
    curve.power[i] = static_cast<uint16_t>(150 + 40 * i);
  }
  return curve;
}

void BM_ParseFrame(benchmark::State& state) {
  g_engineCurve.Set(Curve());
  const std::vector<BusFrame> frames = Traffic();
  J1939Parser store;
  size_t i = 0;
  for (auto _ : state) {
    const BusFrame& f = frames[i];
    store.ParseFrame(f.pgn, f.data.data(), f.fromSource3or22);
    if (++i == frames.size()) i = 0;
  }
  state.SetItemsProcessed(state.iterations());
  benchmark::DoNotOptimize(store.GetValue(190));
}
BENCHMARK(BM_ParseFrame);

}  // namespace
