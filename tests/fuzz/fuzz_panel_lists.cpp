// The element readers of the scan gauge, multibar, histogram and transmission indicator over an
// arbitrary Panel element: each reads what it can, keeps a parameter list of 1 to 99 entries, and
// what it read is written, read again and written again the same. The layouts then run on what
// was read over a client rectangle taken from the input.

#include <cstddef>
#include <cstdint>
#include <string>
#include <tinyxml2.h>

#include "gauges/HistogramHistory.h"
#include "gauges/HistogramSettings.h"
#include "gauges/MultiBarLayout.h"
#include "gauges/MultiBarSettings.h"
#include "gauges/PanelPidList.h"
#include "gauges/ScanGaugeCycle.h"
#include "gauges/ScanGaugeSettings.h"
#include "gauges/TransmissionLayout.h"
#include "gauges/TransmissionSettings.h"
#include "platform/AtomicFile.h"

namespace {

template <class T>
bool ListOk(const T& settings) {
  return !settings.m_pids.empty() && settings.m_pids.size() <= static_cast<size_t>(PanelPidList::kMaxPids);
}

// Written into a fresh Panel element, printed, parsed and read into a fresh T: the same settings,
// and the same text when written again.
template <class T>
void RoundTrip(const T& settings) {
  tinyxml2::XMLDocument doc;
  tinyxml2::XMLElement* panel = doc.NewElement("Panel");
  doc.InsertEndChild(panel);
  T::Write(doc, panel, settings);
  const std::string first = PrintXml(doc);
  tinyxml2::XMLDocument again;
  if (again.Parse(first.c_str()) != tinyxml2::XML_SUCCESS) __builtin_trap();
  T back;
  T::Read(again.FirstChildElement("Panel"), back);
  if (!(back == settings)) __builtin_trap();
  tinyxml2::XMLDocument second;
  tinyxml2::XMLElement* panel2 = second.NewElement("Panel");
  second.InsertEndChild(panel2);
  T::Write(second, panel2, back);
  if (PrintXml(second) != first) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 4) return 0;
  // The client's width and height from the first bytes, the rest the element.
  const PanelRect client{0, 0, data[0] * 8, data[1] * 8};
  const std::string text(reinterpret_cast<const char*>(data + 2), size - 2);
  tinyxml2::XMLDocument doc;
  if (doc.Parse(text.c_str(), text.size()) != tinyxml2::XML_SUCCESS) return 0;
  const tinyxml2::XMLElement* panel = doc.RootElement();

  ScanGaugeSettings scan;
  ScanGaugeSettings::Read(panel, scan);
  MultiBarSettings bar;
  MultiBarSettings::Read(panel, bar);
  HistogramSettings histogram;
  HistogramSettings::Read(panel, histogram);
  TransmissionSettings transmission;
  TransmissionSettings::Read(panel, transmission);
  if (!ListOk(scan) || !ListOk(bar) || !ListOk(histogram)) __builtin_trap();
  RoundTrip(scan);
  RoundTrip(bar);
  RoundTrip(histogram);
  RoundTrip(transmission);

  ScanGaugeCycle cycle;
  uint16_t wPid = 0;
  for (int i = 0; i < 3; ++i) cycle.Tick(scan.m_pids, scan.m_nScanSpeed, wPid);
  ScanGaugeSettings::SliderPosition(scan.m_nScanSpeed);
  const auto g = MultiBarLayout::Compute(bar, client, static_cast<int>(bar.m_pids.size()));
  if (g.bars.nBottom < g.bars.nTop || g.bars.nTop != client.top) __builtin_trap();
  for (size_t i = 0; i < bar.m_pids.size(); ++i) MultiBarLayout::Cell(g, client, static_cast<int>(i), g.value);
  TransmissionLayout::Split(transmission, client);
  unsigned nTicks = 0;
  HistogramHistory::SampleDue(nTicks, histogram.m_nScanRate);
  return 0;
}
