// The two dialogs with the longest lists, opened on the offscreen platform: the Parameter Editor on
// a catalogue of 20,071 definitions, and Maintenance Tracking on a maintenance.tyr of 20,000
// scheduled items (and on one of 20,000 completed services). One iteration is what the user waits
// for: the dialog made and filled, shown and its list laid out. Closing it is not counted
// (Maintenance Tracking writes its file then).
//
//   build/main/benchmarks/bench_LargeLists_benchmark
//
// Names and due dates are in no order, as a catalogue or a file grown over years has them.

#include <QApplication>
#include <QListWidget>
#include <benchmark/benchmark.h>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <memory>
#include <optional>
#include <string>

#include "tests/support/TempWorkDir.h"
#include "tools/MaintenanceFile.h"
#include "tools/ui/VMaintenanceDlg.h"
#include "vehicle/catalog/VParameter.h"
#include "vehicle/catalog/VParameterList.h"
#include "vehicle/ui/VParameterEditor.h"

namespace {

constexpr int kDefinitions = 20071;
constexpr int kMaintenanceRecords = 20000;
constexpr int64_t kFirstDue = 1735732800;  // 1 January 2025, noon
constexpr const char* kItemsFile = "items.tyr";
constexpr const char* kHistoryFile = "history.tyr";

// The same sequence of numbers in no order on every run.
class Scatter {
public:
  uint32_t Next() {
    m_state = m_state * 1664525u + 1013904223u;
    return m_state >> 8;
  }

private:
  uint32_t m_state = 12345;
};

std::string Name(Scatter& scatter, const char* stem) {
  char name[64];
  std::snprintf(name, sizeof name, "%s %06u", stem, scatter.Next() % 1000000u);
  return name;
}

void FillCatalogue() {
  g_parameterList.RemoveAll();
  Scatter scatter;
  for (int i = 0; i < kDefinitions; ++i) {
    auto p = std::make_unique<VParameter>();
    p->m_strName = Name(scatter, i % 2 ? "Sensor" : "sensor");
    p->m_wPid = static_cast<uint16_t>(i);
    g_parameterList.AddTail(std::move(p));
  }
}

bool WriteMaintenanceFiles() {
  Scatter scatter;
  MaintenanceItemList items;
  MaintenanceHistory history;
  for (int i = 0; i < kMaintenanceRecords; ++i) {
    auto item = std::make_unique<VMaintenanceItem>();
    item->m_strName = Name(scatter, "Service");
    item->m_tsInterval = VMaintenanceItem::MonthsToSeconds(12);
    item->m_dMileageInterval = 12000;
    item->m_tLast = kFirstDue + static_cast<int64_t>(scatter.Next() % 3650) * VMaintenanceItem::kDaySeconds;
    item->m_dLastMileage = scatter.Next() % 500000;
    item->ComputeDue();
    history.push_back(std::make_unique<VMaintenanceInstance>(*item));
    items.push_back(std::move(item));
  }
  return MaintenanceFile::Save(kItemsFile, items, {}) && MaintenanceFile::Save(kHistoryFile, {}, history);
}

// Shows the dialog and lets its lists lay themselves out, as the first paint would.
void ShowLaidOut(QDialog& dialog) {
  dialog.show();
  for (QListWidget* list : dialog.findChildren<QListWidget*>()) list->doItemsLayout();
  QApplication::processEvents();
}

void BM_ParameterEditorOpens(benchmark::State& state) {
  FillCatalogue();
  for (auto _ : state) {
    auto dialog = std::make_unique<VParameterEditor>();
    dialog->OnInitDialog();
    ShowLaidOut(*dialog);
    state.PauseTiming();
    dialog.reset();
    state.ResumeTiming();
  }
  g_parameterList.RemoveAll();
}
BENCHMARK(BM_ParameterEditorOpens)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();

void MaintenanceOpens(benchmark::State& state, const char* path) {
  std::optional<TempWorkDir> folder;
  try {
    folder.emplace();
  } catch (const std::exception&) {
    state.SkipWithError("no temporary folder");
    return;
  }
  if (!WriteMaintenanceFiles()) {
    state.SkipWithError("maintenance files not written");
    return;
  }
  for (auto _ : state) {
    auto dialog = std::make_unique<VMaintenanceDlg>([] { return 250000.0; }, nullptr, [] { return kFirstDue; }, path);
    ShowLaidOut(*dialog);
    state.PauseTiming();
    dialog.reset();
    state.ResumeTiming();
  }
}

void BM_MaintenanceOpensOnScheduledItems(benchmark::State& state) { MaintenanceOpens(state, kItemsFile); }
BENCHMARK(BM_MaintenanceOpensOnScheduledItems)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();

void BM_MaintenanceOpensOnCompletedServices(benchmark::State& state) { MaintenanceOpens(state, kHistoryFile); }
BENCHMARK(BM_MaintenanceOpensOnCompletedServices)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime();

}  // namespace

int main(int argc, char** argv) {
  // Windows without a screen.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
