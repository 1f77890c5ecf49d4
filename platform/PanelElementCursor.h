#pragma once
// Reads a panel's own elements of a screen file in the order their writer put them: each element
// is looked for among the next siblings of the last one found, by its name (the parent's first
// child of that name while none has been found). An element that is missing, or holds no value,
// leaves the value it was to set as it was, and the element after it is looked for after the
// last one found.

#include <cstdint>
#include <string>

namespace tinyxml2 {
class XMLElement;
}  // namespace tinyxml2

class PanelElementCursor {
public:
  // Reads among the children of parent; null reads nothing.
  explicit PanelElementCursor(const tinyxml2::XMLElement* parent) : m_pParent(parent) {}

  // The next element named name; the cursor moves on only when there is one. Null when there is
  // none.
  const tinyxml2::XMLElement* Next(const char* name);
  // The last element found; null while none has been found.
  const tinyxml2::XMLElement* Last() const { return m_pLast; }

  // The text of the next element named name as a 32-bit number, signed or unsigned (so whatever
  // was written unsigned reads back as the int it was). False, value unchanged, when the element
  // is missing or holds no number within 32 bits.
  bool ReadInt32(const char* name, int32_t& value);
  // The same as a flag: any number but 0 sets it.
  bool ReadBool(const char* name, bool& value);
  // A finite real number.
  bool ReadDouble(const char* name, double& value);
  // The element's text (UTF-8; empty when it has none); false only when the element is missing.
  bool ReadText(const char* name, std::string& value);

  // A 32-bit number from an element's text or an attribute's text, as ReadInt32 takes it.
  static bool ParseInt32(const tinyxml2::XMLElement* element, int32_t& value);
  static bool ParseInt32Attribute(const tinyxml2::XMLElement* element, const char* attribute, int32_t& value);

private:
  const tinyxml2::XMLElement* m_pParent;
  const tinyxml2::XMLElement* m_pLast = nullptr;
};
