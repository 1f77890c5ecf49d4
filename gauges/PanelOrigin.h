#pragma once
// How a panel comes to be, handed to every panel constructor: new from a Gauges command, pasted
// as a copy of another panel, or read from its Panel element of a screen file.
//
// A new and a pasted panel are alike to the panel base (white, opens its properties at its first
// focus, marks the screen modified); a pasted one is then given the copied panel's settings
// (CopyFrom), so its constructor must not do what only a new panel does (create files, open a
// chooser). A panel read from a screen is handed its element once, by the screen loader.

namespace tinyxml2 {
class XMLElement;
}

class PanelOrigin {
public:
  static PanelOrigin New() { return PanelOrigin(Kind::New, nullptr); }
  static PanelOrigin Pasted() { return PanelOrigin(Kind::Pasted, nullptr); }
  // pPanel: the panel's element; null when the screen had none for it (the panel then keeps a
  // new panel's settings where it reads nothing).
  static PanelOrigin FromScreen(const tinyxml2::XMLElement* pPanel) { return PanelOrigin(Kind::Screen, pPanel); }

  // Not read from a screen: new or pasted.
  bool IsNew() const { return m_kind != Kind::Screen; }
  bool IsPasted() const { return m_kind == Kind::Pasted; }
  // The element to read; null unless read from a screen.
  const tinyxml2::XMLElement* Element() const { return m_pElement; }

private:
  enum class Kind { New, Pasted, Screen };
  PanelOrigin(Kind kind, const tinyxml2::XMLElement* pElement) : m_kind(kind), m_pElement(pElement) {}

  Kind m_kind;
  const tinyxml2::XMLElement* m_pElement;
};
