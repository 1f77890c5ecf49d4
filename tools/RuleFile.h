#pragma once
// How the alarm and message files are read: the file, or when it fails to load (or holds no
// element) its copy under backup/ after telling the user; when neither gives a root element, a
// fresh file of Root, Version "V2" and the empty section element (without the copy), and an empty
// list. What failed is dealt with as FileWithCopy does (the message says so): a damaged file or
// copy is kept as "<name>.bad" (or the next free name), so a damaged file of the user's rules is
// never destroyed; one that cannot be read, or cannot be moved aside, stays as it is, and no save
// writes over it in this run; a copy that loaded is written back as the file. A first start
// (neither the file nor its copy there) writes the fresh file without a word.

#include <string>

#include "platform/XmlText.h"

class RuleFile {
public:
  // The caption of the message shown when the file fails to load.
  static constexpr const char* kLoadErrorCaption = "Tyrna Loading Error";
  static constexpr const char* kFreshVersion = "V2";

  // Loads fileName (or its copy) into doc and returns the section element under its root (the
  // document's first element, whatever its name); null when the root has none. Null too after a
  // fresh file was written. failMessage: what the user is told when the file did not load. A file
  // that stays as it is (unreadable, or damaged and not movable) is kept from every save
  // (KeptFiles), and each save says so.
  static const tinyxml2::XMLElement* Load(tinyxml2::XMLDocument& doc, const std::string& fileName,
                                          const char* failMessage, const char* section);

  // Writes doc as fileName and its copy (what: "alarms", "messages", for the message). True when
  // both were written; a save that fails is said, with the file and the reason.
  static bool Save(const tinyxml2::XMLDocument& doc, const std::string& fileName, const char* what);

  // The integer text of element, its low bits kept as T holds them; value stays as it is when
  // there is no element or no number.
  template <class T>
  static void ReadLowBits(const tinyxml2::XMLElement* element, T& value) {
    long long v = 0;
    if (ReadIntegerElement(element, v)) value = static_cast<T>(static_cast<unsigned long long>(v));
  }
};
