/*
 * Reads and writes a picture panel's single element, BMP-File-Name, through the shared cursor and
 * text helpers; the name passes through unchanged both ways.
 */
#include "gauges/BmpPanelSettings.h"

#include <tinyxml2.h>

#include "platform/PanelElementCursor.h"
#include "platform/XmlText.h"

using namespace tinyxml2;

namespace {

constexpr const char* kFileName = "BMP-File-Name";

}  // namespace

void BmpPanelSettings::Read(const XMLElement* panel, BmpPanelSettings& settings) {
  PanelElementCursor(panel).ReadText(kFileName, settings.m_strFileName);
}

void BmpPanelSettings::Write(XMLDocument& doc, XMLElement* panel, const BmpPanelSettings& settings) {
  AppendTextElement(doc, panel, kFileName, settings.m_strFileName);
}
