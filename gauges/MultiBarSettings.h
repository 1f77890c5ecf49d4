#pragma once
// The settings of a multibar (panel type '5'): the parameters of its columns and the text rows
// under the bars. In a screen file, after the shared part of its Panel element: Num-PIDs,
// Show-In-Metric, Use-Static-Color (decimal texts) and one empty Param element per column with
// the number in its attribute PID; then Show-Name, Show-Value, Show-Unit and Font-Format (the
// text alignment, unsigned) nested inside the last Param (inside Use-Static-Color when there is
// no Param).

#include <cstdint>
#include <vector>

#include "gauges/PanelPidList.h"

namespace tinyxml2 {
class XMLDocument;
class XMLElement;
}  // namespace tinyxml2

struct MultiBarSettings {
  static constexpr char kType = '5';

  std::vector<uint16_t> m_pids = PanelPidList::Default();  // one column each; never empty, at most 99
  bool m_bShowName = true;                                 // the abbreviation row
  bool m_bShowValue = true;
  bool m_bShowUnit = true;
  bool m_bShowInMetric = false;    // values and units in metric (the bars stay English)
  bool m_bUseStaticColor = false;  // "Use Unique Color": the panel's own background
  int m_nFontFormat = 0;           // text alignment: 0 left, 1 centre, 2 right

  bool operator==(const MultiBarSettings&) const = default;

  // Reads the elements in the writer's order and nesting; the four nested ones from the last
  // element read before them. What is missing or holds no number keeps the value settings has.
  // Null changes nothing.
  static void Read(const tinyxml2::XMLElement* panel, MultiBarSettings& settings);
  static void Write(tinyxml2::XMLDocument& doc, tinyxml2::XMLElement* panel, const MultiBarSettings& settings);
};
