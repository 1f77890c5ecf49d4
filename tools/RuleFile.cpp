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
                                 const char* section, bool& mayWrite) {
  mayWrite = true;
  const bool bFileThere = NameTaken(fileName);
  // A file without an element is as unreadable as a malformed one.
  if (doc.LoadFile(fileName.c_str()) == XML_SUCCESS && doc.RootElement())
    return doc.RootElement()->FirstChildElement(section);

  // What stands there is the user's: it goes aside before the copy is used (the next save would
  // write over it), or it stays and nothing is written over it in this run.
  std::string kept;
  if (bFileThere) {
    const std::string bad = MoveAsideAsBad(fileName);
    mayWrite = !bad.empty();
    kept = mayWrite ? "\nThe file that failed has been kept as " + bad + "."
                    : "\nThe file that failed could not be kept aside as " + fileName +
                          ".bad. It is left as it is, and the changes made now will not be saved.";
  }
  const std::string copy = BackupPathFor(fileName);
  if (bFileThere || NameTaken(copy)) ShowMessageBox(failMessage + kept, kLoadErrorCaption);
  if (doc.LoadFile(copy.c_str()) == XML_SUCCESS && doc.RootElement())
    return doc.RootElement()->FirstChildElement(section);

  if (mayWrite) WriteFreshFile(fileName, section);
  return nullptr;
}

namespace {

std::string Consequence(const char* what) {
  return std::string("The ") + what + " as they are now last until Tyrna closes.";
}

}  // namespace

bool RuleFile::Save(const XMLDocument& doc, const std::string& fileName, const char* what) {
  SaveError error;
  if (SaveXmlWithBackup(doc, fileName, &error)) return true;
  error.Report(Consequence(what));
  return false;
}

bool RuleFile::RefuseSave(const std::string& fileName, const char* what) {
  SaveError{fileName, "the file there could not be read and is left as it is"}.Report(Consequence(what));
  return false;
}
