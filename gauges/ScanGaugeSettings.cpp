/*
 * Reads and writes a scan gauge's Scan-Speed and parameter list, and maps the scan speed to its
 * properties slider, whose positions stand for triangular numbers of ticks.
 */
#include "gauges/ScanGaugeSettings.h"

#include <cmath>
#include <string>
#include <tinyxml2.h>

#include "platform/PanelElementCursor.h"
#include "platform/XmlText.h"

using namespace tinyxml2;

namespace {

constexpr const char* kScanSpeed = "Scan-Speed";
constexpr const char* kNumPids = "Num-Pids";
constexpr const char* kPidAttribute = "Pid";

}  // namespace

void ScanGaugeSettings::Read(const XMLElement* panel, ScanGaugeSettings& settings) {
  PanelElementCursor cursor(panel);
  cursor.ReadInt32(kScanSpeed, settings.m_nScanSpeed);
  int32_t nCount = 0;
  // The list is read only when Num-Pids was found; its count bounds how many Param elements are
  // read.
  if (cursor.ReadInt32(kNumPids, nCount)) PanelPidList::Read(cursor, nCount, kPidAttribute, settings.m_pids);
}

void ScanGaugeSettings::Write(XMLDocument& doc, XMLElement* panel, const ScanGaugeSettings& settings) {
  AppendTextElement(doc, panel, kScanSpeed, std::to_string(settings.m_nScanSpeed));
  // The count is written from the list itself, so it always matches the Param elements that
  // follow.
  AppendTextElement(doc, panel, kNumPids, std::to_string(settings.m_pids.size()));
  PanelPidList::Write(doc, panel, kPidAttribute, settings.m_pids);
}

int ScanGaugeSettings::SliderPosition(int nScanSpeed) {
  // A speed of 0 or less maps to position 0.
  if (nScanSpeed <= 0) return 0;
  // Inverts p(p + 1) / 2 to the nearest position: speed 6 gives sqrt(49) = 7 and (7 - 1 + 0.5) *
  // 0.5 = 3.25, so 3; speed 9 gives about 8.54 and 4.02, so 4.
  const double position = std::trunc((std::sqrt(8.0 * nScanSpeed + 1.0) - 1.0 + 0.5) * 0.5);
  return position >= kSliderMax ? kSliderMax : static_cast<int>(position);
}

int ScanGaugeSettings::ScanSpeedOf(int nPosition) {
  // The slider keeps its position within its range.
  const int p = nPosition < kSliderMin ? kSliderMin : (nPosition > kSliderMax ? kSliderMax : nPosition);
  // Position 4 gives 10 ticks, that is 5 seconds at the 500 ms tick.
  return p * (p + 1) / 2;
}
