#include "tools/RuleFile.h"

#include <tinyxml2.h>

#include "platform/AtomicFile.h"
#include "platform/FileWithCopy.h"
#include "platform/UserInterface.h"
#include "platform/XmlText.h"

using namespace tinyxml2;

namespace {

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
  // A file without an element is as unusable as a malformed one.
  FileWithCopy file(
      fileName, [&doc](std::string_view bytes, FileLoad::Role) { return ParseXml(doc, bytes) && doc.RootElement(); });
  // What stands there is the user's: it goes aside before the copy or a fresh file takes its
  // place, or it stays and nothing is written over it in this run.
  const FileWithCopy::Notes notes = file.Settle();
  if (file.GetSource() == FileWithCopy::Source::File) return doc.RootElement()->FirstChildElement(section);
  const bool bFirstStart =
      file.File().GetState() == FileLoad::State::Missing && file.Copy()->GetState() == FileLoad::State::Missing;
  if (!bFirstStart) ShowMessageBox(failMessage + notes.file + notes.copy, kLoadErrorCaption);
  if (file.GetSource() == FileWithCopy::Source::Copy) return doc.RootElement()->FirstChildElement(section);

  // Not over a file kept as it is: the save refuses it.
  WriteFreshFile(fileName, section);
  return nullptr;
}

namespace {

// What a save that failed means for the rules: lost at the end when their file was not written;
// when only its copy was, the file has them.
std::string Consequence(const char* what, const std::string& fileName, bool bInFile) {
  if (bInFile)
    return std::string("The ") + what + " are in " + fileName + "; its copy in the backup folder is as it was.";
  return std::string("The ") + what + " as they are now last until Tyrna closes.";
}

}  // namespace

bool RuleFile::Save(const XMLDocument& doc, const std::string& fileName, const char* what) {
  SaveError error;
  if (SaveXmlWithBackup(doc, fileName, &error)) return true;
  error.Report(Consequence(what, fileName, error.path != fileName));
  return false;
}
