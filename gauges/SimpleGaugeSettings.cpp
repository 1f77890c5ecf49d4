/*
 * Reads and writes the simple gauge's ten Panel child elements. The PID, one table of eight named
 * bool members and the Format are handled in one fixed order in both directions. Read depends on
 * this order, because the cursor searches each name only among the siblings after the last element
 * found.
 */
#include "gauges/SimpleGaugeSettings.h"

#include <cstdint>
#include <string>
#include <tinyxml2.h>

#include "platform/PanelElementCursor.h"
#include "platform/XmlText.h"

using namespace tinyxml2;

namespace {

constexpr const char* kPid = "PID";
constexpr const char* kFormat = "Format";

// The flags in the order of the file.
constexpr struct Flag {
  const char* name;
  bool SimpleGaugeSettings::*member;
} kFlags[] = {
    {"Show-Spot", &SimpleGaugeSettings::m_bShowSpot},
    {"Show-Name", &SimpleGaugeSettings::m_bShowName},
    {"Show-Value", &SimpleGaugeSettings::m_bShowValue},
    {"Show-Unit", &SimpleGaugeSettings::m_bShowUnit},
    {"Show-Graph", &SimpleGaugeSettings::m_bShowGraph},
    {"Show-Abbreviation", &SimpleGaugeSettings::m_bShowAbbreviation},
    {"Show-In-Metric", &SimpleGaugeSettings::m_bShowInMetric},
    {"Use-Static-Color", &SimpleGaugeSettings::m_bUseStaticColor},
};

}  // namespace

SimpleGaugeSettings SimpleGaugeSettings::BeforeReading() {
  SimpleGaugeSettings settings;
  // A file that has no PID element therefore gives PID 0 instead of the new gauge's default.
  settings.m_wPid = 0;
  return settings;
}

void SimpleGaugeSettings::Read(const XMLElement* panel, SimpleGaugeSettings& settings) {
  PanelElementCursor cursor(panel);
  int32_t v = 0;
  // The int32 is cut to its low 16 bits: 65537 reads as PID 1.
  if (cursor.ReadInt32(kPid, v)) settings.m_wPid = static_cast<uint16_t>(v);
  for (const Flag& flag : kFlags) cursor.ReadBool(flag.name, settings.*flag.member);
  cursor.ReadInt32(kFormat, settings.m_nFormat);
}

void SimpleGaugeSettings::Write(XMLDocument& doc, XMLElement* panel, const SimpleGaugeSettings& settings) {
  AppendTextElement(doc, panel, kPid, std::to_string(settings.m_wPid));
  for (const Flag& flag : kFlags) AppendFlagElement(doc, panel, flag.name, settings.*flag.member);
  // A negative Format is written as its unsigned 32-bit value, which Read takes back as the same
  // 32 bits.
  AppendTextElement(doc, panel, kFormat, std::to_string(static_cast<uint32_t>(settings.m_nFormat)));
}
