#pragma once
// Reads a panel's own elements as a screen file holds them: each the next sibling of the element
// read before it that carries its name (the first of that name for the first). An element that is
// missing or holds no value is skipped: the value stays as it was, and the next element is looked
// for after the last one found.

#include <cstdint>
#include <string>

namespace tinyxml2 {
class XMLElement;
}

class PanelElementCursor {
public:
  // Reads the children of panel, which may be null (then nothing is read).
  explicit PanelElementCursor(const tinyxml2::XMLElement* panel) : m_pPanel(panel) {}

  // A 32-bit number, signed or unsigned (whatever was written unsigned reads back); false, with
  // value unchanged, for a missing element, no number or a number beyond 32 bits.
  bool ReadInt(const char* name, int32_t& value);
  // A flag: any number but 0 sets it.
  bool ReadFlag(const char* name, bool& value);
  // A finite real number.
  bool ReadDouble(const char* name, double& value);
  // The element's text (empty when it has none); false only when the element is missing.
  bool ReadText(const char* name, std::string& value);

private:
  const tinyxml2::XMLElement* Next(const char* name);

  const tinyxml2::XMLElement* m_pPanel;
  const tinyxml2::XMLElement* m_pCursor = nullptr;
};
