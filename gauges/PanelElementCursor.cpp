#include "gauges/PanelElementCursor.h"

#include <cstdint>
#include <tinyxml2.h>

#include "platform/XmlText.h"

using namespace tinyxml2;

const XMLElement* PanelElementCursor::Next(const char* name) {
  if (!m_pPanel) return nullptr;
  const XMLElement* e = m_pLast ? m_pLast->NextSiblingElement(name) : m_pPanel->FirstChildElement(name);
  if (e) m_pLast = e;
  return e;
}

bool PanelElementCursor::NextInt32(const char* name, int32_t& value) {
  const XMLElement* e = Next(name);
  long long v = 0;
  if (!e || !ReadIntegerElement(e, v)) return false;
  if (v < INT32_MIN || v > static_cast<long long>(UINT32_MAX)) return false;
  value = static_cast<int32_t>(static_cast<uint32_t>(v));
  return true;
}

bool PanelElementCursor::NextFlag(const char* name, bool& value) {
  int32_t v = 0;
  if (!NextInt32(name, v)) return false;
  value = v != 0;
  return true;
}

bool PanelElementCursor::NextText(const char* name, std::string& value) {
  const XMLElement* e = Next(name);
  if (!e) return false;
  value = ElementText(e);
  return true;
}
