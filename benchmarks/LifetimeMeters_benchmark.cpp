// One tick's meter update with data on the bus: the meters file and its copy, each written to a
// temporary file, flushed to the disk and renamed. Runs in a temporary folder under the system's
// temporary directory (set TMPDIR to measure another disk).

#include <benchmark/benchmark.h>
#include <exception>
#include <optional>

#include "app/LifetimeMeters.h"
#include "tests/support/TempWorkDir.h"
#include "vehicle/j1939/J1939Parser.h"

namespace {

void BM_UpdateOdometerWithData(benchmark::State& state) {
  std::optional<TempWorkDir> folder;
  try {
    folder.emplace();
  } catch (const std::exception&) {
    state.SkipWithError("no temporary folder");
    return;
  }
  J1939Parser store;
  float miles = 100000.0f;
  for (auto _ : state) {
    miles += 0.5f;
    store.SetValue(245, 0, miles * 1.609344f, miles);
    store.SetValue(247, 0, 1000.0f, 1000.0f);
    store.SetValue(250, 0, 300.0f, 80.0f);
    benchmark::DoNotOptimize(LifetimeMeters::UpdateOdometer(&store));
  }
}
BENCHMARK(BM_UpdateOdometerWithData)->Unit(benchmark::kMillisecond);

}  // namespace
