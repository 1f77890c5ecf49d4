// One tick's meter update with data on the bus: the meters file and its copy, each written to a
// temporary file, flushed to the disk and renamed. Runs in a temporary folder under the system's
// temporary directory (set TMPDIR to measure another disk).

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "app/LifetimeMeters.h"
#include "vehicle/J1939Parser.h"

namespace {

void BM_UpdateOdometerWithData(benchmark::State& state) {
  const std::filesystem::path previous = std::filesystem::current_path();
  std::string folder = (std::filesystem::temp_directory_path() / "tyrna-bench-XXXXXX").string();
  if (!::mkdtemp(folder.data())) {
    state.SkipWithError("no temporary folder");
    return;
  }
  std::filesystem::current_path(folder);
  J1939Parser store;
  float miles = 100000.0f;
  for (auto _ : state) {
    miles += 0.5f;
    store.SetValue(245, 0, miles * 1.609344f, miles);
    store.SetValue(247, 0, 1000.0f, 1000.0f);
    store.SetValue(250, 0, 300.0f, 80.0f);
    benchmark::DoNotOptimize(LifetimeMeters::UpdateOdometer(&store));
  }
  std::filesystem::current_path(previous);
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_UpdateOdometerWithData)->Unit(benchmark::kMillisecond);

}  // namespace
