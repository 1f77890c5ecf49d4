/*
 * Reads and writes a multibar's elements: the count, two flags and the Param list at the panel
 * level. The four display settings are then nested as children of the last element written at that
 * level. Write and Read must agree on that parent, or the display settings are not found.
 */
#include "gauges/MultiBarSettings.h"

#include <string>
#include <tinyxml2.h>

#include "platform/PanelElementCursor.h"
#include "platform/XmlText.h"

using namespace tinyxml2;

namespace {

constexpr const char* kNumPids = "Num-PIDs";
constexpr const char* kShowInMetric = "Show-In-Metric";
constexpr const char* kUseStaticColor = "Use-Static-Color";
constexpr const char* kPidAttribute = "PID";
constexpr const char* kShowName = "Show-Name";
constexpr const char* kShowValue = "Show-Value";
constexpr const char* kShowUnit = "Show-Unit";
constexpr const char* kFontFormat = "Font-Format";

}  // namespace

void MultiBarSettings::Read(const XMLElement* panel, MultiBarSettings& settings) {
  PanelElementCursor cursor(panel);
  int32_t nCount = 0;
  const bool bCounted = cursor.ReadInt32(kNumPids, nCount);
  cursor.ReadBool(kShowInMetric, settings.m_bShowInMetric);
  cursor.ReadBool(kUseStaticColor, settings.m_bUseStaticColor);
  if (bCounted) PanelPidList::Read(cursor, nCount, kPidAttribute, settings.m_pids);

  // Mirrors Write: the four elements are sought inside the element the cursor last found, not
  // inside the panel.
  PanelElementCursor nested(cursor.Last());
  nested.ReadBool(kShowName, settings.m_bShowName);
  nested.ReadBool(kShowValue, settings.m_bShowValue);
  nested.ReadBool(kShowUnit, settings.m_bShowUnit);
  nested.ReadInt32(kFontFormat, settings.m_nFontFormat);
}

void MultiBarSettings::Write(XMLDocument& doc, XMLElement* panel, const MultiBarSettings& settings) {
  AppendTextElement(doc, panel, kNumPids, std::to_string(settings.m_pids.size()));
  AppendFlagElement(doc, panel, kShowInMetric, settings.m_bShowInMetric);
  XMLElement* holder = AppendFlagElement(doc, panel, kUseStaticColor, settings.m_bUseStaticColor);
  // When PanelPidList::Write returns no element, the nested settings stay under Use-Static-Color.
  if (XMLElement* last = PanelPidList::Write(doc, panel, kPidAttribute, settings.m_pids)) holder = last;
  AppendFlagElement(doc, holder, kShowName, settings.m_bShowName);
  AppendFlagElement(doc, holder, kShowValue, settings.m_bShowValue);
  AppendFlagElement(doc, holder, kShowUnit, settings.m_bShowUnit);
  // The font format is written as its unsigned 32-bit value, so -1 would appear as 4294967295.
  AppendTextElement(doc, holder, kFontFormat, std::to_string(static_cast<uint32_t>(settings.m_nFontFormat)));
}
