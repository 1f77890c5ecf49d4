/*
 * Reads and writes the head of a Panel element that every panel shares: the rectangle from four
 * attributes of Rect-Cord and three colours from their own child elements. Reading takes each
 * element as the first child of its name, so their order does not matter to it. Writing appends
 * ID, Rect-Cord and then the colours, after which the panel class appends its own elements.
 */
#include "gauges/PanelXml.h"

#include <tinyxml2.h>

#include "gauges/PanelGeometry.h"
#include "platform/ColorRefXml.h"
#include "platform/NumberText.h"

using namespace tinyxml2;

namespace {

// One table of attribute names for both directions, indexed left, top, right, bottom.
constexpr const char* kRectAttributes[4] = {"Top-Left:X", "Top-Left:Y", "Bottom-Right:X", "Bottom-Right:Y"};

void ReadCoordinate(const XMLElement* rect, const char* name, int& value) {
  const char* text = rect->Attribute(name);
  // A missing attribute skips the parse; a parsed value is clamped to ±kMaxCoordinate before it
  // narrows to int.
  const auto v = text ? ParseLeadingInteger(text) : std::nullopt;
  if (v) value = PanelGeometry::ClampCoordinate(*v);
}

}  // namespace

void PanelXml::ReadCommon(const XMLElement* panel, Common& common) {
  // A null element leaves common untouched.
  if (!panel) return;
  if (const XMLElement* rect = panel->FirstChildElement("Rect-Cord")) {
    ReadCoordinate(rect, kRectAttributes[0], common.rect.left);
    ReadCoordinate(rect, kRectAttributes[1], common.rect.top);
    ReadCoordinate(rect, kRectAttributes[2], common.rect.right);
    ReadCoordinate(rect, kRectAttributes[3], common.rect.bottom);
  }
  ReadColorAttributes(panel->FirstChildElement("BackGround-Color"), common.crBack);
  ReadColorAttributes(panel->FirstChildElement("Base-Color"), common.crBase);
  ReadColorAttributes(panel->FirstChildElement("Explicit-Color"), common.crExplicit);
}

void PanelXml::WriteCommon(XMLDocument& doc, XMLElement* panel, const Common& common) {
  XMLElement* id = doc.NewElement("ID");
  // ID's text is the single type character followed by the terminator: type '3' writes "3".
  const char code[2] = {common.cType, '\0'};
  id->SetText(code);
  panel->InsertEndChild(id);

  XMLElement* rect = doc.NewElement("Rect-Cord");
  rect->SetAttribute(kRectAttributes[0], common.rect.left);
  rect->SetAttribute(kRectAttributes[1], common.rect.top);
  rect->SetAttribute(kRectAttributes[2], common.rect.right);
  rect->SetAttribute(kRectAttributes[3], common.rect.bottom);
  panel->InsertEndChild(rect);

  // The colours in their written order, so the loop appends them as the reader's names expect.
  const struct {
    const char* name;
    ColorRef cr;
  } colors[] = {
      {"BackGround-Color", common.crBack}, {"Base-Color", common.crBase}, {"Explicit-Color", common.crExplicit}};
  for (const auto& c : colors) {
    XMLElement* e = doc.NewElement(c.name);
    WriteColorAttributes(e, c.cr);
    panel->InsertEndChild(e);
  }
}
