/*
 * Writes and reads the elements of the program's XML files through tinyxml2. Writers append
 * elements under a parent; readers go through ElementText, which converts each element's text to
 * UTF-8 before it is read as a number.
 */
#include "platform/XmlText.h"

#include <cmath>
#include <limits>
#include <tinyxml2.h>

#include "platform/NumberText.h"
#include "platform/TextCodec.h"

using namespace tinyxml2;

XMLElement* AppendTextElement(XMLDocument& doc, XMLElement* parent, const char* name, std::string_view text) {
  XMLElement* e = doc.NewElement(name);
  // The view may not end in a terminator, so it is copied into a string to give SetText a C
  // string.
  e->SetText(std::string(text).c_str());
  parent->InsertEndChild(e);
  return e;
}

XMLElement* AppendFlagElement(XMLDocument& doc, XMLElement* parent, const char* name, bool value) {
  return AppendTextElement(doc, parent, name, value ? "1" : "0");
}

XMLElement* NewProgramDocument(XMLDocument& doc, const char* section, const char* version) {
  XMLElement* root = doc.NewElement("Root");
  doc.InsertFirstChild(root);
  // This is inserted first after Root, so the comment ends up ahead of Root in the document.
  doc.InsertFirstChild(doc.NewComment(kDoNotModifyComment));
  AppendTextElement(doc, root, "Version", version);
  XMLElement* element = doc.NewElement(section);
  root->InsertEndChild(element);
  return element;
}

bool ParseXml(XMLDocument& doc, std::string_view bytes) {
  doc.Clear();
  return doc.Parse(bytes.data(), bytes.size()) == XML_SUCCESS;
}

std::string ElementText(const XMLElement* element) {
  if (!element) return std::string();
  const char* text = element->GetText();
  return text ? TextToUtf8(text) : std::string();
}

bool ReadFloatElement(const XMLElement* element, float& value) {
  const auto v = ParseLeadingReal(ElementText(element));
  // A value beyond a float's range is refused, leaving value as it was.
  if (!v || std::fabs(*v) > std::numeric_limits<float>::max()) return false;
  value = static_cast<float>(*v);
  return true;
}

bool ReadDoubleElement(const XMLElement* element, double& value) {
  const auto v = ParseLeadingReal(ElementText(element));
  if (!v) return false;
  value = *v;
  return true;
}

bool ReadIntegerElement(const XMLElement* element, long long& value) {
  const auto v = ParseLeadingInteger(ElementText(element));
  if (!v) return false;
  value = *v;
  return true;
}
