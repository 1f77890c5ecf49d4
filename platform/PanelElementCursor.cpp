/*
 * A cursor that walks a parent element's children in order, converting each element's text into a
 * typed value. Every Read method goes through Next, so a missing element leaves the cursor where
 * it was. The static parsers accept any number that fits in 32 bits, signed or unsigned.
 */
#include "platform/PanelElementCursor.h"

#include <cstdint>
#include <tinyxml2.h>

#include "platform/NumberText.h"
#include "platform/XmlText.h"

using namespace tinyxml2;

namespace {

// Accepts INT32_MIN to UINT32_MAX, so numbers written as signed or as unsigned both fit.
bool Fits32(long long v) { return v >= INT32_MIN && v <= static_cast<long long>(UINT32_MAX); }

// Reinterprets the low 32 bits: 4294967295 becomes -1, and 2147483648 becomes INT32_MIN.
int32_t As32(long long v) { return static_cast<int32_t>(static_cast<uint32_t>(v)); }

}  // namespace

const XMLElement* PanelElementCursor::Next(const char* name) {
  if (!m_pParent) return nullptr;
  const XMLElement* e = m_pLast ? m_pLast->NextSiblingElement(name) : m_pParent->FirstChildElement(name);
  // Only a hit moves the cursor, so the next lookup still starts after the last element found.
  if (e) m_pLast = e;
  return e;
}

bool PanelElementCursor::ReadInt32(const char* name, int32_t& value) { return ParseInt32(Next(name), value); }

bool PanelElementCursor::ReadBool(const char* name, bool& value) {
  int32_t v = 0;
  if (!ReadInt32(name, v)) return false;
  value = v != 0;
  return true;
}

bool PanelElementCursor::ParseInt32(const XMLElement* element, int32_t& value) {
  long long v = 0;
  if (!element || !ReadIntegerElement(element, v) || !Fits32(v)) return false;
  value = As32(v);
  return true;
}

bool PanelElementCursor::ParseInt32Attribute(const XMLElement* element, const char* attribute, int32_t& value) {
  const char* text = element ? element->Attribute(attribute) : nullptr;
  // ParseLeadingInteger skips leading blanks and ignores text after the number, so "12px" reads as
  // 12.
  const auto v = text ? ParseLeadingInteger(text) : std::nullopt;
  if (!v || !Fits32(*v)) return false;
  value = As32(*v);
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
