#pragma once
// The settings of a scan gauge (panel type '2') of its own, beside the simple gauge's that it
// shows every parameter with: the list of parameters it cycles through and how many 500 ms ticks
// each stays on. In a screen file, after the simple gauge's ten elements: Scan-Speed, Num-Pids
// (decimal texts) and one empty Param element per entry with the number in its attribute Pid.
//
// The properties dialog sets the speed with a slider of positions 1 to 8 that stand for the
// triangular numbers of ticks: 1, 3, 6, 10, 15, 21, 28, 36 (0.5 to 18 seconds).

#include <cstdint>
#include <vector>

#include "gauges/PanelPidList.h"

namespace tinyxml2 {
class XMLDocument;
class XMLElement;
}  // namespace tinyxml2

struct ScanGaugeSettings {
  static constexpr char kType = '2';
  static constexpr int kSliderMin = 1;
  static constexpr int kSliderMax = 8;

  std::vector<uint16_t> m_pids = PanelPidList::Default();  // never empty, at most 99
  int m_nScanSpeed = 6;                                    // ticks of 500 ms per parameter

  bool operator==(const ScanGaugeSettings&) const = default;

  // Reads Scan-Speed (the Panel's first child of that name), then the next sibling Num-Pids and
  // that many Param elements (PanelPidList::Read). What is missing or holds no number keeps the
  // value settings has. Null changes nothing.
  static void Read(const tinyxml2::XMLElement* panel, ScanGaugeSettings& settings);
  // Appends Scan-Speed, Num-Pids and the Param elements to the Panel element.
  static void Write(tinyxml2::XMLDocument& doc, tinyxml2::XMLElement* panel, const ScanGaugeSettings& settings);

  // The slider position that shows a speed: trunc((sqrt(8 s + 1) - 1 + 0.5) / 2), exact for the
  // triangular numbers, speeds between them going to the position the formula gives (4 and 5 give
  // 2). Kept within 0 to 8; 0 (a speed of 0 or less) shows as the slider's first position.
  static int SliderPosition(int nScanSpeed);
  // The speed of a slider position p (taken within 1 to 8): p (p + 1) / 2.
  static int ScanSpeedOf(int nPosition);
};
