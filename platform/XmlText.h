#pragma once
// Small tinyxml2 helpers shared by every file the program reads and writes.

#include <string>
#include <string_view>

namespace tinyxml2 {
class XMLDocument;
class XMLElement;
}  // namespace tinyxml2

// The comment that leads every file the program saves.
inline constexpr const char* kDoNotModifyComment =
    "DO NOT MODIFY THE CONTENTS OF THIS FILE UNLESS YOU KNOW WHAT YOU ARE DOING!!!";

// The version the program's saved files carry (Messages.xml keeps an older one of its own).
inline constexpr const char* kFileVersion = "V4.0";

// Starts an empty document as the program saves its files: the do-not-modify comment, then Root
// holding Version (the text of version) and an empty section element, which it returns for the
// file's contents.
tinyxml2::XMLElement* NewProgramDocument(tinyxml2::XMLDocument& doc, const char* section,
                                         const char* version = kFileVersion);

// Appends <name>text</name> to parent (an empty text gives an empty element). Returns the element.
tinyxml2::XMLElement* AppendTextElement(tinyxml2::XMLDocument& doc, tinyxml2::XMLElement* parent, const char* name,
                                        std::string_view text);

// Appends a flag as <name>1</name> or <name>0</name>. Returns the element.
tinyxml2::XMLElement* AppendFlagElement(tinyxml2::XMLDocument& doc, tinyxml2::XMLElement* parent, const char* name,
                                        bool value);

// Parses bytes (a file as WholeFile or FileLoad read it) into doc, which is emptied first. True
// when they are well-formed XML (a document without any element included).
bool ParseXml(tinyxml2::XMLDocument& doc, std::string_view bytes);

// The element's text as UTF-8 (Windows-1252 bytes converted); empty for no element or no text.
std::string ElementText(const tinyxml2::XMLElement* element);

// Reads the element's text as a float into value when it is a number; otherwise value stays.
bool ReadFloatElement(const tinyxml2::XMLElement* element, float& value);
// Reads the element's text as a double into value when it is a number; otherwise value stays.
bool ReadDoubleElement(const tinyxml2::XMLElement* element, double& value);
// Reads the element's text as a decimal integer into value when it is a number; otherwise value stays.
bool ReadIntegerElement(const tinyxml2::XMLElement* element, long long& value);
