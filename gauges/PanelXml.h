#pragma once
// The part of a screen file's Panel element that every panel shares. In a Panel element, in this order: ID (the type
// code as a one-character text), Rect-Cord (int attributes Top-Left:X, Top-Left:Y, Bottom-Right:X, Bottom-Right:Y),
// BackGround-Color, Base-Color and Explicit-Color (int attributes Red, Green, Blue); each panel
// class appends its own elements after these.

#include "platform/ColorRef.h"
#include "platform/PanelRect.h"

namespace tinyxml2 {
class XMLDocument;
class XMLElement;
}  // namespace tinyxml2

class PanelXml {
public:
  // The shared settings, holding what a new panel has: an empty rectangle and white colours.
  struct Common {
    char cType = '0';
    PanelRect rect;
    ColorRef crBack{0xFFFFFF};
    ColorRef crBase{0xFFFFFF};
    ColorRef crExplicit{0xFFFFFF};
    bool operator==(const Common&) const = default;
  };

  // Reads the rectangle and the three colours of a Panel element into common (the type code is
  // the loader's). Whatever is missing or holds no number keeps the value common has; the
  // rectangle's coordinates are clamped (PanelGeometry::ClampCoordinate). A null element changes nothing.
  static void ReadCommon(const tinyxml2::XMLElement* panel, Common& common);

  // Appends ID, Rect-Cord, BackGround-Color, Base-Color and Explicit-Color to the Panel element.
  static void WriteCommon(tinyxml2::XMLDocument& doc, tinyxml2::XMLElement* panel, const Common& common);
};
