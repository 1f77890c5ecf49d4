// Throughput of the text link: a poll that reads a full 4096-byte chunk of J1939 lines, the box
// streaming 4,000 lines a second (a saturated 500 kbit/s bus) over loopback TCP to the running
// link threads, with the reader thread's processor time, and how far behind the box the values
// stand at 20,000 lines a second (ten times a full 250 kbit/s bus).
//
//   build/main/benchmarks/bench_LinkThroughput
//
// Counters: frames decoded against lines sent (a loss shows as lost > 0), and reader_cpu_pct, the
// reader thread's share of one core while the stream runs. The lag: at each 100 ms tick, just
// before the tick asks for a poll (when the values the window shows are oldest), the lines the
// box was due to have sent by then less the frames decoded, in seconds of the stream.

#include <algorithm>
#include <atomic>
#include <benchmark/benchmark.h>
#include <chrono>
#include <dirent.h>
#include <fstream>
#include <numeric>
#include <string>
#include <thread>
#include <vector>

#include "generators/BoxLines.h"
#include "tests/support/BoxSimulator.h"
#include "vehicle/VehicleGlobals.h"
#include "vehicle/j1939/J1939Parser.h"
#include "vehicle/link/J1708DataSource.h"

namespace {

using namespace std::chrono_literals;

// The value store, counting the frames it decodes.
class CountingStore : public J1939Parser {
public:
  void ParseFrame(uint32_t pgn, const uint8_t* data, bool fromSource3or22) override {
    frames.fetch_add(1, std::memory_order_relaxed);
    J1939Parser::ParseFrame(pgn, data, fromSource3or22);
  }
  std::atomic<uint64_t> frames{0};
};

CountingStore& InstallCountingStore() {
  DeleteVehicleObjects();
  auto* store = new CountingStore;
  g_pJ1939Parser = store;
  return *store;
}

// Engine speed, vehicle speed, temperatures, accelerator, fuel economy: frames of full length.
std::vector<std::string> BusLines() {
  std::vector<std::string> lines;
  for (uint8_t i = 0; i < 16; ++i) {
    lines.push_back(
        BoxLines::J1939Frame(0x00, 61444, {0xF0, 0x7D, 0x7D, static_cast<uint8_t>(0x10 + i), 0x2A, 0x00, 0xF0, 0x7D}));
    lines.push_back(
        BoxLines::J1939Frame(0x00, 65265, {0xF3, static_cast<uint8_t>(i), 0x50, 0x00, 0x00, 0x50, 0x00, 0xFF}));
    lines.push_back(BoxLines::J1939Frame(0x00, 65262, {0x5A, 0x50, 0x20, 0x26, 0xFF, 0xFF, 0x4B, 0xFF}));
    lines.push_back(
        BoxLines::J1939Frame(0x00, 61443, {0xF1, static_cast<uint8_t>(0x40 + i), 0x20, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}));
    lines.push_back(BoxLines::J1939Frame(0x00, 65266, {0x40, 0x01, 0x80, 0x01, 0x00, 0x1A, 0xFF, 0xFF}));
  }
  return lines;
}

// The reader thread's processor time so far, in nanoseconds (0 when it is not found).
uint64_t ReaderCpuNanoseconds() {
  DIR* tasks = opendir("/proc/self/task");
  if (!tasks) return 0;
  uint64_t ns = 0;
  while (dirent* entry = readdir(tasks)) {
    const std::string task = std::string("/proc/self/task/") + entry->d_name;
    std::string name;
    std::getline(std::ifstream(task + "/comm"), name);
    if (name != "tyrna-reader") continue;
    std::ifstream(task + "/schedstat") >> ns;
    break;
  }
  closedir(tasks);
  return ns;
}

// The counting store, the data source and the box as a Wi-Fi box on loopback.
struct LoopbackLink {
  // Connects the source to the box and starts its threads; false when there is no listener.
  bool Connect() {
    if (!box.ListenTcp()) return false;
    source.SetIpAddress("127.0.0.1");
    source.SetIpPort(box.Port());
    source.SetMode(kModeWifi);
    box.WaitForConnection();
    source.StartThreads();
    std::this_thread::sleep_for(200ms);  // the threads are up
    return true;
  }

  CountingStore& store = InstallCountingStore();  // before the source, which keeps it
  J1708DataSource source;
  BoxSimulator box;
};

// One poll that reads a whole chunk of lines from the USB box and decodes them.
void BM_PollOfAFullChunkOfJ1939Lines(benchmark::State& state) {
  CountingStore& store = InstallCountingStore();
  J1708DataSource source;
  BoxSimulator box;
  if (!box.OpenPty()) {
    state.SkipWithError("no pseudo-terminal");
    return;
  }
  source.SetPortName(box.PortPath());
  source.SetMode(kModeUsb);

  // An endless stream of lines, sent in windows of one chunk: as many lines as a chunk has bytes,
  // so the stream starts over with a whole line at the start of a window.
  std::string stream;
  const std::vector<std::string> lines = BusLines();
  for (size_t i = 0; i < J1708DataSource::kBufferSize; ++i) stream += lines[i % lines.size()] + "\r\n";
  const size_t lineLength = lines[0].size() + 2;

  size_t at = 0;
  uint64_t bytes = 0, polls = 0;
  for (auto _ : state) {
    state.PauseTiming();
    if (at + J1708DataSource::kBufferSize > stream.size()) at = 0;
    box.Send(std::string_view(stream).substr(at, J1708DataSource::kBufferSize));
    state.ResumeTiming();
    const uint32_t before = source.Snapshot().m_nBytesReceived;
    source.Poll();
    state.PauseTiming();
    const uint32_t read = source.Snapshot().m_nBytesReceived - before;
    // A pseudo-terminal may hand a chunk over in two reads; the next poll takes the rest.
    while (source.Snapshot().m_nBytesReceived - before < J1708DataSource::kBufferSize) source.Poll();
    at += J1708DataSource::kBufferSize;
    bytes += read;
    ++polls;
    state.ResumeTiming();
  }
  const uint64_t expected = (static_cast<uint64_t>(polls) * J1708DataSource::kBufferSize) / lineLength;
  state.counters["bytes_per_poll"] = static_cast<double>(bytes) / static_cast<double>(polls);
  state.counters["frames"] = static_cast<double>(store.frames.load());
  state.counters["lines_complete"] = static_cast<double>(expected);
  state.counters["frames_per_poll"] =
      benchmark::Counter(static_cast<double>(store.frames.load()) / static_cast<double>(polls));
  state.SetBytesProcessed(static_cast<int64_t>(bytes));
}
BENCHMARK(BM_PollOfAFullChunkOfJ1939Lines)->Unit(benchmark::kMicrosecond);

// The line assembly and decoding alone, on a chunk of as many whole lines as 4096 bytes hold.
void BM_AssembleAFullChunk(benchmark::State& state) {
  CountingStore& store = InstallCountingStore();
  J1708DataSource source;
  std::string stream;
  const std::vector<std::string> lines = BusLines();
  for (size_t i = 0; stream.size() + lines[i % lines.size()].size() + 2 <= J1708DataSource::kBufferSize; ++i)
    stream += lines[i % lines.size()] + "\r\n";
  const size_t linesPerChunk = static_cast<size_t>(std::count(stream.begin(), stream.end(), '\n'));
  for (auto _ : state) source.AssembleText(reinterpret_cast<const uint8_t*>(stream.data()), stream.size());
  state.counters["frames_per_chunk"] =
      static_cast<double>(store.frames.load()) / static_cast<double>(state.iterations());
  state.counters["lines_per_chunk"] = static_cast<double>(linesPerChunk);
  state.counters["bytes_per_chunk"] = static_cast<double>(stream.size());
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * stream.size()));
}
BENCHMARK(BM_AssembleAFullChunk)->Unit(benchmark::kMicrosecond);

// The box streams 4,000 lines a second for ten seconds; the main view's tick asks for a poll every
// 100 ms.
void BM_StreamOverLoopbackTcp(benchmark::State& state) {
  constexpr double kLinesPerSecond = 4000;
  const size_t total = static_cast<size_t>(kLinesPerSecond * static_cast<double>(state.range(0)));
  for (auto _ : state) {
    LoopbackLink link;
    if (!link.Connect()) {
      state.SkipWithError("no loopback listener");
      return;
    }
    std::atomic<bool> ticking{true};
    std::thread tick([&] {
      auto next = std::chrono::steady_clock::now();
      while (ticking) {
        next += 100ms;
        std::this_thread::sleep_until(next);
        link.source.RequestPoll();
      }
    });
    const uint64_t cpuBefore = ReaderCpuNanoseconds();
    const auto start = std::chrono::steady_clock::now();
    link.box.StartStream(BusLines(), kLinesPerSecond, total);
    link.box.WaitStreamDone(std::chrono::seconds(state.range(0) + 30));
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    while (link.store.frames.load() < link.box.LinesStreamed() && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(10ms);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const uint64_t cpu = ReaderCpuNanoseconds() - cpuBefore;
    ticking = false;
    tick.join();
    link.source.StopThreads();

    state.counters["lines_sent"] = static_cast<double>(link.box.LinesStreamed());
    state.counters["frames_decoded"] = static_cast<double>(link.store.frames.load());
    state.counters["lost"] =
        static_cast<double>(link.box.LinesStreamed()) - static_cast<double>(link.store.frames.load());
    state.counters["reader_cpu_pct"] = 100.0 * static_cast<double>(cpu) / 1e9 / seconds;
    state.counters["message_rate"] = link.source.Snapshot().m_nMessageRate;
  }
}
BENCHMARK(BM_StreamOverLoopbackTcp)->Arg(10)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

// The box streams 20,000 lines a second for the given seconds, the tick asking for a poll every
// 100 ms; the lag is sampled from the third second on.
void BM_LagAtTwentyThousandLinesPerSecond(benchmark::State& state) {
  constexpr double kLinesPerSecond = 20000;
  constexpr double kSettleSeconds = 2;
  const double seconds = static_cast<double>(state.range(0));
  const size_t total = static_cast<size_t>(kLinesPerSecond * (seconds + 1));
  for (auto _ : state) {
    LoopbackLink link;
    if (!link.Connect()) {
      state.SkipWithError("no loopback listener");
      return;
    }

    std::vector<double> lags;
    const uint64_t cpuBefore = ReaderCpuNanoseconds();
    const auto start = std::chrono::steady_clock::now();
    link.box.StartStream(BusLines(), kLinesPerSecond, total);
    auto next = start;
    for (;;) {
      next += 100ms;
      std::this_thread::sleep_until(next);
      const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      if (elapsed > seconds) break;
      const double due = std::min(static_cast<double>(total), elapsed * kLinesPerSecond);
      if (elapsed >= kSettleSeconds)
        lags.push_back((due - static_cast<double>(link.store.frames.load())) / kLinesPerSecond);
      link.source.RequestPoll();
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const uint64_t cpu = ReaderCpuNanoseconds() - cpuBefore;
    link.box.StopStream();
    link.source.StopThreads();

    std::sort(lags.begin(), lags.end());
    const double mean =
        lags.empty() ? 0 : std::accumulate(lags.begin(), lags.end(), 0.0) / static_cast<double>(lags.size());
    state.counters["lag_mean_s"] = mean;
    state.counters["lag_p50_s"] = lags.empty() ? 0 : lags[lags.size() / 2];
    state.counters["lag_max_s"] = lags.empty() ? 0 : lags.back();
    state.counters["lines_sent"] = static_cast<double>(link.box.LinesStreamed());
    state.counters["frames_decoded"] = static_cast<double>(link.store.frames.load());
    state.counters["reader_cpu_pct"] = 100.0 * static_cast<double>(cpu) / 1e9 / wall;
  }
}
BENCHMARK(BM_LagAtTwentyThousandLinesPerSecond)->Arg(20)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
