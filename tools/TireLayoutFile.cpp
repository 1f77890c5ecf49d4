#include "tools/TireLayoutFile.h"

#include <atomic>
#include <sys/stat.h>
#include <tinyxml2.h>

#include "platform/AtomicFile.h"
#include "platform/FileWithCopy.h"
#include "platform/UserInterface.h"
#include "platform/XmlText.h"

using namespace tinyxml2;

namespace {

std::atomic<unsigned> g_nSaveCount{0};

// Whether bytes are a document with a root element, as the layout is read from.
bool HoldsDocument(XMLDocument& doc, std::string_view bytes) { return ParseXml(doc, bytes) && doc.RootElement(); }

}  // namespace

TireLayoutFile::Source TireLayoutFile::Load(TireLayout& layout, bool bReport) {
  layout = TireLayout();
  XMLDocument doc;
  FileWithCopy file(kFileName, [&doc](std::string_view bytes, FileLoad::Role) { return HoldsDocument(doc, bytes); });
  const FileWithCopy::Notes notes = file.Settle();
  // A file moved aside or written back is told even when the failure was told before.
  const bool bTell = bReport || file.ChangedFiles();
  const FileWithCopy::Source from = file.GetSource();
  if (from != FileWithCopy::Source::File && bTell)
    ShowMessageBox("Tire data failed to load, attempting to load backup" + notes.file, "Tyrna load error");
  if (from == FileWithCopy::Source::None) {
    if (bTell) ShowMessageBox("Failed to load tire file, tire will be innaccurate." + notes.copy);
    return Source::None;
  }
  const XMLElement* root = doc.RootElement();
  const XMLElement* data = root->FirstChildElement("Tire-Data");
  const XMLElement* spot = data ? data->FirstChildElement("Tire-Spot") : nullptr;
  for (size_t i = 0; i < layout.m_bySlots.size() && spot; ++i, spot = spot->NextSiblingElement("Tire-Spot")) {
    long long value = 0;
    if (ReadIntegerElement(spot, value)) layout.m_bySlots[i] = TireLayout::SlotOfFileValue(value);
  }
  return from == FileWithCopy::Source::File ? Source::MainFile : Source::BackupFile;
}

bool TireLayoutFile::Save(const std::array<uint8_t, TireLayout::kSpots>& values) {
  XMLDocument doc;
  XMLElement* data = NewProgramDocument(doc, "Tire-Data");
  for (int axle = 0; axle < TireLayout::kAxles; ++axle)
    for (int position = 0; position < TireLayout::kPositions; ++position) {
      XMLElement* spot = doc.NewElement("Tire-Spot");
      spot->SetAttribute("Row", axle);
      spot->SetAttribute("Column", position);
      spot->SetText(static_cast<int>(values[static_cast<size_t>(axle * TireLayout::kPositions + position)]));
      data->InsertEndChild(spot);
    }
  const std::string bytes = PrintXml(doc);

  // A file damaged since it was read goes aside, and the message names it; one that cannot be
  // read stays, kept from saves.
  const std::string kept =
      FileLoad::SettleBeforeSave(kFileName, FileLoad::Role::File, [](std::string_view found, FileLoad::Role) {
        XMLDocument there;
        return HoldsDocument(there, found);
      });
  // The file, then its copy (also when the file failed, but not when the file is kept as it is);
  // the error names the file when it failed, else what kept the copy from being written.
  SaveError error;
  const bool both = SaveWithBackup(kFileName, bytes, &error);
  const bool saved = both || error.path != kFileName;
  if (!both)
    ShowMessageBox("Error Writing Tire Layout File\n" + error.Text() +
                       (saved ? "\nThe layout is in Tire-Data.xml; its copy in the backup folder is as it was."
                              : "\nThe tire layout as it is now lasts until Tyrna closes.") +
                       kept,
                   "File Error", MB_OK | MB_ICONERROR);
  else
    SaveError::ReportKept(kept);
  g_nSaveCount.fetch_add(1);
  return saved;
}

TireLayoutFile::Stamp TireLayoutFile::CurrentStamp() {
  struct stat st {};
  if (::stat(kFileName, &st) != 0) return Stamp{};
  Stamp stamp;
  stamp.exists = true;
  stamp.modifiedNs = static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
  stamp.size = static_cast<int64_t>(st.st_size);
  stamp.inode = static_cast<uint64_t>(st.st_ino);
  return stamp;
}

unsigned TireLayoutFile::SaveCount() { return g_nSaveCount.load(); }
