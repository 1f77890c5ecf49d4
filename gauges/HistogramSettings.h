#pragma once
// The settings of a histogram (panel type '6'): the parameters it plots and how often it samples
// them. In a screen file, after the shared part of its Panel element: Number-of-Pids,
// Show-In-Metric, Use-Static-Color (decimal texts), one empty Param element per parameter with
// the number in its attribute PID, and Scan-Rate (unsigned decimal text).

#include <cstdint>
#include <string_view>
#include <vector>

#include "gauges/PanelPidList.h"

namespace tinyxml2 {
class XMLDocument;
class XMLElement;
}  // namespace tinyxml2

struct HistogramSettings {
  static constexpr char kType = '6';
  // What the properties dialog accepts as the update rate.
  static constexpr unsigned kMinScanRate = 1;
  static constexpr unsigned kMaxScanRate = 60;

  std::vector<uint16_t> m_pids = PanelPidList::Default();  // never empty, at most 99
  bool m_bShowInMetric = false;                            // kept and offered; the chart plots English values
  bool m_bUseStaticColor = false;                          // "Use Unique Color": the panel's own background
  unsigned m_nScanRate = 1;                                // a sample every Scan-Rate + 1 seconds

  bool operator==(const HistogramSettings&) const = default;

  // Reads the elements in the writer's order, Scan-Rate as the next sibling of the last element
  // read before it, kept within 1 to 60 (0 and below, also -1 written unsigned, read as 1; above
  // 60 as 60). What is missing or holds no number keeps the value settings has. Null changes
  // nothing.
  static void Read(const tinyxml2::XMLElement* panel, HistogramSettings& settings);
  static void Write(tinyxml2::XMLDocument& doc, tinyxml2::XMLElement* panel, const HistogramSettings& settings);

  // The update rate typed in the properties dialog: digits only, 1 to 60.
  enum class RateInput { Ok, NotANumber, OutOfRange };
  static RateInput ParseScanRate(std::string_view text, unsigned& nRate);
};
