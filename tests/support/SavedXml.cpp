/*
 * Reads back XML the program saved: the child element names of any element, and one setting's text
 * from the Settings element under the root of Settings.xml.
 */
#include "tests/support/SavedXml.h"

std::vector<std::string> ChildNames(const tinyxml2::XMLElement* e) {
  std::vector<std::string> names;
  for (const tinyxml2::XMLElement* c = e->FirstChildElement(); c; c = c->NextSiblingElement())
    names.push_back(c->Name());
  return names;
}

std::string SavedSetting(const char* name) {
  tinyxml2::XMLDocument doc;
  // A file that is missing, does not parse or has no root gives "(none)", the same as a missing
  // element.
  if (doc.LoadFile("Settings.xml") != tinyxml2::XML_SUCCESS || !doc.RootElement()) return "(none)";
  const tinyxml2::XMLElement* settings = doc.RootElement()->FirstChildElement("Settings");
  const tinyxml2::XMLElement* e = settings ? settings->FirstChildElement(name) : nullptr;
  if (!e) return "(none)";
  return e->GetText() ? e->GetText() : "";
}
