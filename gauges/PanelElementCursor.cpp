/*
 * Walks a Panel element's children forward from one remembered position; each Read method fetches
 * its element by name through Next and then converts its text.
 */
#include "gauges/PanelElementCursor.h"

#include <tinyxml2.h>

#include "platform/XmlText.h"

using namespace tinyxml2;

const XMLElement* PanelElementCursor::Next(const char* name) {
  if (!m_pPanel) return nullptr;
  // The first search starts at the panel's first child and later ones after the last element
  // found. A miss leaves the cursor where it was, so the following name is still searched after
  // the last hit.
  const XMLElement* e = m_pCursor ? m_pCursor->NextSiblingElement(name) : m_pPanel->FirstChildElement(name);
  if (e) m_pCursor = e;
  return e;
}

bool PanelElementCursor::ReadInt(const char* name, int32_t& value) {
  long long v = 0;
  const XMLElement* e = Next(name);
  if (!e || !ReadIntegerElement(e, v)) return false;
  // Accepts INT32_MIN through UINT32_MAX. Values above INT32_MAX wrap through uint32, so
  // 4294967295 reads back as -1.
  if (v < INT32_MIN || v > static_cast<long long>(UINT32_MAX)) return false;
  value = static_cast<int32_t>(static_cast<uint32_t>(v));
  return true;
}

bool PanelElementCursor::ReadFlag(const char* name, bool& value) {
  int32_t v = 0;
  if (!ReadInt(name, v)) return false;
  value = v != 0;
  return true;
}

bool PanelElementCursor::ReadDouble(const char* name, double& value) {
  const XMLElement* e = Next(name);
  return e && ReadDoubleElement(e, value);
}

bool PanelElementCursor::ReadText(const char* name, std::string& value) {
  const XMLElement* e = Next(name);
  if (!e) return false;
  value = ElementText(e);
  return true;
}
