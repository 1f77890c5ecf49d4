/*
 * Maps a text panel's settings to and from the child elements of its Panel element, with Read
 * walking them by cursor in the same order Write appends them.
 */
#include "gauges/TextPanelSettings.h"

#include <string>
#include <tinyxml2.h>

#include "platform/PanelElementCursor.h"
#include "platform/XmlText.h"

using namespace tinyxml2;

namespace {

constexpr const char* kFontFormat = "Font-Format";
constexpr const char* kTextLength = "Text-Length";
constexpr const char* kText = "Text";
constexpr const char* kUseStaticColor = "Use-Static-Color";

}  // namespace

void TextPanelSettings::Read(const XMLElement* panel, TextPanelSettings& settings) {
  PanelElementCursor cursor(panel);
  int32_t v = 0;
  // ReadInt32 fills an int32_t, so the value passes through v and reaches m_nAlignment only when a
  // number was read.
  if (cursor.ReadInt32(kFontFormat, v)) settings.m_nAlignment = v;
  cursor.Next(kTextLength);
  cursor.ReadText(kText, settings.m_strText);
  cursor.ReadBool(kUseStaticColor, settings.m_bUseStaticColor);
}

void TextPanelSettings::Write(XMLDocument& doc, XMLElement* panel, const TextPanelSettings& settings) {
  // The cast turns a negative alignment into its unsigned value: -1 is written as 4294967295.
  AppendTextElement(doc, panel, kFontFormat, std::to_string(static_cast<uint32_t>(settings.m_nAlignment)));
  AppendTextElement(doc, panel, kTextLength, std::to_string(TextLength(settings.m_strText)));
  AppendTextElement(doc, panel, kText, settings.m_strText);
  AppendFlagElement(doc, panel, kUseStaticColor, settings.m_bUseStaticColor);
}

unsigned TextPanelSettings::TextLength(std::string_view utf8) {
  unsigned n = 0;
  // Every byte but a continuation byte (10xxxxxx) starts a character.
  for (const char c : utf8)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
  // "Café" is 5 bytes but 4 characters, because the second byte of é is a continuation byte; a
  // 300-character caption gives 44.
  return n % 256;
}
