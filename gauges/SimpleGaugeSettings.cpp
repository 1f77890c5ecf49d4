#include "gauges/SimpleGaugeSettings.h"

#include <cstdint>
#include <string>
#include <tinyxml2.h>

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

// The next element named name after the last one found (the panel's first child of that name
// while none was found). The cursor moves on only when it is there.
const XMLElement* Next(const XMLElement* panel, const XMLElement*& cursor, const char* name) {
  const XMLElement* e = cursor ? cursor->NextSiblingElement(name) : panel->FirstChildElement(name);
  if (e) cursor = e;
  return e;
}

// A 32-bit number, signed or unsigned (so whatever was written unsigned reads back); none when
// the text holds no number or one beyond 32 bits.
bool Read32(const XMLElement* e, int32_t& value) {
  long long v = 0;
  if (!e || !ReadIntegerElement(e, v)) return false;
  if (v < INT32_MIN || v > static_cast<long long>(UINT32_MAX)) return false;
  value = static_cast<int32_t>(static_cast<uint32_t>(v));
  return true;
}

}  // namespace

SimpleGaugeSettings SimpleGaugeSettings::BeforeReading() {
  SimpleGaugeSettings settings;
  settings.m_wPid = 0;
  return settings;
}

void SimpleGaugeSettings::Read(const XMLElement* panel, SimpleGaugeSettings& settings) {
  if (!panel) return;
  const XMLElement* cursor = nullptr;
  int32_t v = 0;
  if (Read32(Next(panel, cursor, kPid), v)) settings.m_wPid = static_cast<uint16_t>(v);
  for (const Flag& flag : kFlags)
    if (Read32(Next(panel, cursor, flag.name), v)) settings.*flag.member = v != 0;
  if (Read32(Next(panel, cursor, kFormat), v)) settings.m_nFormat = v;
}

void SimpleGaugeSettings::Write(XMLDocument& doc, XMLElement* panel, const SimpleGaugeSettings& settings) {
  AppendTextElement(doc, panel, kPid, std::to_string(settings.m_wPid));
  for (const Flag& flag : kFlags) AppendTextElement(doc, panel, flag.name, settings.*flag.member ? "1" : "0");
  AppendTextElement(doc, panel, kFormat, std::to_string(static_cast<uint32_t>(settings.m_nFormat)));
}
