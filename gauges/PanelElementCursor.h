#pragma once
// Reads a panel class's own elements from its Panel element of a screen file, in the order in
// which the class writes them: the first is the Panel's first child of its name, each further one
// the next sibling of its name after the last one found. An element that is missing leaves the
// cursor where it was, so the one after it is still found; the setting it would have given keeps
// the value it had.

#include <cstdint>
#include <string>

namespace tinyxml2 {
class XMLElement;
}

class PanelElementCursor {
public:
  // pPanel may be null: then nothing is found.
  explicit PanelElementCursor(const tinyxml2::XMLElement* pPanel) : m_pPanel(pPanel) {}

  // The next element of that name; null when there is none (the cursor stays).
  const tinyxml2::XMLElement* Next(const char* name);

  // The next element's text as a 32-bit number, signed or unsigned (what was written unsigned
  // reads back as the same bits). False, and value unchanged, when the element is missing or its
  // text is no number within 32 bits.
  bool NextInt32(const char* name, int32_t& value);
  // The same number as a flag: anything but 0 is set.
  bool NextFlag(const char* name, bool& value);
  // The next element's text (UTF-8; an element without text gives ""). False, and value
  // unchanged, when the element is missing.
  bool NextText(const char* name, std::string& value);

private:
  const tinyxml2::XMLElement* m_pPanel;
  const tinyxml2::XMLElement* m_pLast = nullptr;
};
