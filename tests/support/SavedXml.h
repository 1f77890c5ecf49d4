#pragma once
// Reading back XML the program wrote.

#include <string>
#include <tinyxml2.h>
#include <vector>

// The names of an element's child elements, in order.
std::vector<std::string> ChildNames(const tinyxml2::XMLElement* e);

// The text of a setting in Settings.xml of the working folder: "" for an empty element, "(none)"
// when the file or the element is missing.
std::string SavedSetting(const char* name);
