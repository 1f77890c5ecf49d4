/*
 * Reads and writes the histogram's elements in one order: the count, two flags, the Param list
 * through PanelPidList, then Scan-Rate. It also checks the rate text typed in the dialog. Read
 * walks a single cursor, so each element is sought after the one before it.
 */
#include "gauges/HistogramSettings.h"

#include <algorithm>
#include <string>
#include <tinyxml2.h>

#include "platform/PanelElementCursor.h"
#include "platform/XmlText.h"

using namespace tinyxml2;

namespace {

constexpr const char* kNumberOfPids = "Number-of-Pids";
constexpr const char* kShowInMetric = "Show-In-Metric";
constexpr const char* kUseStaticColor = "Use-Static-Color";
constexpr const char* kPidAttribute = "PID";
constexpr const char* kScanRate = "Scan-Rate";

}  // namespace

void HistogramSettings::Read(const XMLElement* panel, HistogramSettings& settings) {
  PanelElementCursor cursor(panel);
  int32_t nCount = 0;
  // Without a readable count the Param list is left untouched, since its length is unknown.
  const bool bCounted = cursor.ReadInt32(kNumberOfPids, nCount);
  cursor.ReadBool(kShowInMetric, settings.m_bShowInMetric);
  cursor.ReadBool(kUseStaticColor, settings.m_bUseStaticColor);
  if (bCounted) PanelPidList::Read(cursor, nCount, kPidAttribute, settings.m_pids);
  int32_t nRate = 0;
  // A rate the dialog would not take is brought into its range: -1 (written unsigned as
  // 4294967295) would otherwise mean a chart that never samples.
  if (cursor.ReadInt32(kScanRate, nRate))
    settings.m_nScanRate = static_cast<unsigned>(
        std::clamp<int32_t>(nRate, static_cast<int32_t>(kMinScanRate), static_cast<int32_t>(kMaxScanRate)));
}

void HistogramSettings::Write(XMLDocument& doc, XMLElement* panel, const HistogramSettings& settings) {
  // The count is taken from the list itself, so it always matches the number of Param elements
  // written.
  AppendTextElement(doc, panel, kNumberOfPids, std::to_string(settings.m_pids.size()));
  AppendFlagElement(doc, panel, kShowInMetric, settings.m_bShowInMetric);
  AppendFlagElement(doc, panel, kUseStaticColor, settings.m_bUseStaticColor);
  PanelPidList::Write(doc, panel, kPidAttribute, settings.m_pids);
  AppendTextElement(doc, panel, kScanRate, std::to_string(settings.m_nScanRate));
}

HistogramSettings::RateInput HistogramSettings::ParseScanRate(std::string_view text, unsigned& nRate) {
  // Blanks around the digits are allowed, as the dialog's number exchange allows them.
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  // A text made only of blanks counts as not a number.
  if (text.empty()) return RateInput::NotANumber;
  unsigned long long v = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return RateInput::NotANumber;
    // Beyond the range anyway; stop growing.
    if (v <= kMaxScanRate) v = v * 10 + static_cast<unsigned>(c - '0');
  }
  // For example, " 15 " yields Ok with 15, "0" and "61" yield OutOfRange, and "-3" yields
  // NotANumber.
  if (v < kMinScanRate || v > kMaxScanRate) return RateInput::OutOfRange;
  // nRate is written only on Ok; on any other result it keeps what the caller passed in.
  nRate = static_cast<unsigned>(v);
  return RateInput::Ok;
}
