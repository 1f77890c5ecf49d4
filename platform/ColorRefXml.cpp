/*
 * Colours travel as three decimal byte attributes, read back leniently over the existing value.
 */
#include "platform/ColorRefXml.h"

#include <tinyxml2.h>

#include "platform/NumberText.h"

using namespace tinyxml2;

void WriteColorAttributes(XMLElement* element, ColorRef cr) {
  element->SetAttribute("Red", static_cast<int>(cr.Red()));
  element->SetAttribute("Green", static_cast<int>(cr.Green()));
  element->SetAttribute("Blue", static_cast<int>(cr.Blue()));
}

void ReadColorAttributes(const XMLElement* element, ColorRef& cr) {
  if (!element) return;
  // Seeded from cr, so an attribute that is missing or holds no number keeps its byte.
  uint8_t bytes[3] = {cr.Red(), cr.Green(), cr.Blue()};
  const char* names[3] = {"Red", "Green", "Blue"};
  for (int i = 0; i < 3; ++i) {
    const char* text = element->Attribute(names[i]);
    if (const auto v = text ? ParseLeadingInteger(text) : std::nullopt)
      bytes[i] = static_cast<uint8_t>(static_cast<uint64_t>(*v) & 0xFF);
  }
  cr = ColorRef::FromRgb(bytes[0], bytes[1], bytes[2]);
}
