#include "gauges/DiagPanelSettings.h"

#include <string>
#include <tinyxml2.h>

#include "platform/ColorRefXml.h"
#include "platform/XmlText.h"

using namespace tinyxml2;

namespace {

constexpr const char* kPid = "PID";
constexpr const char* kUseStaticColor = "Use-Static-Color";
constexpr const char* kWarningColor = "Warning-Color";

// The next element named name after the last one found (the panel's first child of that name
// while none was found). The cursor moves on only when it is there.
const XMLElement* Next(const XMLElement* panel, const XMLElement*& cursor, const char* name) {
  const XMLElement* e = cursor ? cursor->NextSiblingElement(name) : panel->FirstChildElement(name);
  if (e) cursor = e;
  return e;
}

// A 32-bit number, signed or unsigned; none when the text holds no number or one beyond 32 bits.
bool Read32(const XMLElement* e, uint32_t& value) {
  long long v = 0;
  if (!e || !ReadIntegerElement(e, v)) return false;
  if (v < INT32_MIN || v > static_cast<long long>(UINT32_MAX)) return false;
  value = static_cast<uint32_t>(v);
  return true;
}

}  // namespace

void DiagPanelSettings::Read(const XMLElement* panel, DiagPanelSettings& settings) {
  if (!panel) return;
  const XMLElement* cursor = nullptr;
  uint32_t v = 0;
  if (Read32(Next(panel, cursor, kPid), v)) settings.m_wPid = static_cast<uint16_t>(v);
  if (Read32(Next(panel, cursor, kUseStaticColor), v)) settings.m_bUseStaticColor = v != 0;
  ReadColorAttributes(Next(panel, cursor, kWarningColor), settings.m_crWarning);
}

void DiagPanelSettings::Write(XMLDocument& doc, XMLElement* panel, const DiagPanelSettings& settings) {
  AppendTextElement(doc, panel, kPid, std::to_string(settings.m_wPid));
  AppendFlagElement(doc, panel, kUseStaticColor, settings.m_bUseStaticColor);
  XMLElement* warning = doc.NewElement(kWarningColor);
  WriteColorAttributes(warning, settings.m_crWarning);
  panel->InsertEndChild(warning);
}
