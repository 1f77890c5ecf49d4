// The meters with data on the bus. The tick's part: the meters taken from the value store and, at
// most once a second, the file handed to the saver thread. The saver thread's part: the file and
// its copy, each written to a temporary file, flushed to the disk and renamed. Runs in a temporary folder under the
// system's temporary directory (set TMPDIR to measure another disk).

#include <benchmark/benchmark.h>
#include <exception>
#include <optional>

#include "app/LifetimeMeters.h"
#include "app/ShellGlobals.h"
#include "platform/BackgroundSaver.h"
#include "platform/SaveRhythm.h"
#include "tests/support/TempWorkDir.h"
#include "vehicle/j1939/J1939Parser.h"

namespace {

// A temporary working folder, or the benchmark skipped.
bool MakeFolder(benchmark::State& state, std::optional<TempWorkDir>& folder) {
  try {
    folder.emplace();
    return true;
  } catch (const std::exception&) {
    state.SkipWithError("no temporary folder");
    return false;
  }
}

// What the tick spends: new meters each time, handed over when a second has passed since the
// last hand-over, while the saver writes older ones.
void BM_UpdateOdometerWithData(benchmark::State& state) {
  std::optional<TempWorkDir> folder;
  if (!MakeFolder(state, folder)) return;
  BackgroundSaver saver;
  SaveRhythm rhythm;
  J1939Parser store;
  float miles = 100000.0f;
  for (auto _ : state) {
    miles += 0.5f;
    store.SetValue(245, 0, miles * 1.609344f, miles);
    store.SetValue(247, 0, 1000.0f, 1000.0f);
    store.SetValue(250, 0, 300.0f, 80.0f);
    benchmark::DoNotOptimize(LifetimeMeters::UpdateOdometer(&store, saver, rhythm, SaveRhythm::Clock::now()));
  }
  saver.Finish();
}
BENCHMARK(BM_UpdateOdometerWithData)->Unit(benchmark::kMicrosecond);

// What the saver thread spends on one save of new meters.
void BM_SaveOdometer(benchmark::State& state) {
  std::optional<TempWorkDir> folder;
  if (!MakeFolder(state, folder)) return;
  g_dTotalMiles = 100000.0;
  for (auto _ : state) {
    g_dTotalMiles += 0.5;
    benchmark::DoNotOptimize(LifetimeMeters::SaveOdometer());
  }
}
BENCHMARK(BM_SaveOdometer)->Unit(benchmark::kMillisecond);

}  // namespace
