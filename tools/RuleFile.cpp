#include "tools/RuleFile.h"

#include <sys/stat.h>
#include <tinyxml2.h>

#include "platform/AtomicFile.h"
#include "platform/FileAppend.h"
#include "platform/UserInterface.h"
#include "platform/XmlText.h"

using namespace tinyxml2;

namespace {

// Anything under that name: a file, a folder, a link.
bool NameTaken(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0;
}

void WriteFreshFile(const std::string& fileName, const char* section) {
  XMLDocument doc;
  XMLElement* root = doc.NewElement("Root");
  doc.InsertEndChild(root);
  AppendTextElement(doc, root, "Version", RuleFile::kFreshVersion);
  root->InsertEndChild(doc.NewElement(section));
  WriteFileAtomically(fileName, PrintXml(doc));
}

}  // namespace

const XMLElement* RuleFile::Load(XMLDocument& doc, const std::string& fileName, const char* failMessage,
                                 const char* section) {
  const bool bFileThere = NameTaken(fileName);
  // A file without an element is as unreadable as a malformed one.
  if (doc.LoadFile(fileName.c_str()) != XML_SUCCESS || !doc.RootElement()) {
    const std::string copy = BackupPathFor(fileName);
    if (bFileThere || NameTaken(copy)) ShowMessageBox(failMessage, kLoadErrorCaption);
    doc.LoadFile(copy.c_str());
  }
  if (const XMLElement* root = doc.RootElement()) return root->FirstChildElement(section);

  // What stands there is the user's: it goes aside first, or stays and nothing is written.
  if (bFileThere && MoveAsideAsBad(fileName).empty()) return nullptr;
  WriteFreshFile(fileName, section);
  return nullptr;
}
