#include "tools/TireLayoutFile.h"

#include <atomic>
#include <sys/stat.h>
#include <tinyxml2.h>

#include "platform/AtomicFile.h"
#include "platform/FileAppend.h"
#include "platform/UserInterface.h"
#include "platform/XmlText.h"

using namespace tinyxml2;

namespace {

std::atomic<unsigned> g_nSaveCount{0};

// A file that is there but is no XML document.
bool IsUnreadable(const char* path) {
  struct stat st {};
  if (::stat(path, &st) != 0 || !S_ISREG(st.st_mode)) return false;
  XMLDocument doc;
  const XMLError result = doc.LoadFile(path);
  return result != XML_SUCCESS && result != XML_ERROR_FILE_NOT_FOUND;
}

}  // namespace

TireLayoutFile::Source TireLayoutFile::Load(TireLayout& layout, bool bReport) {
  layout = TireLayout();
  XMLDocument doc;
  Source source = Source::MainFile;
  if (doc.LoadFile(kFileName) != XML_SUCCESS) {
    if (bReport) ShowMessageBox("Tire data failed to load, attempting to load backup", "Tyrna load error");
    doc.Clear();
    doc.LoadFile(BackupPathFor(kFileName).c_str());
    source = Source::BackupFile;
  }
  const XMLElement* root = doc.RootElement();
  if (!root) {
    if (bReport) ShowMessageBox("Failed to load tire file, tire will be innaccurate.");
    return Source::None;
  }
  const XMLElement* data = root->FirstChildElement("Tire-Data");
  const XMLElement* spot = data ? data->FirstChildElement("Tire-Spot") : nullptr;
  for (size_t i = 0; i < layout.m_bySlots.size() && spot; ++i, spot = spot->NextSiblingElement("Tire-Spot")) {
    long long value = 0;
    if (ReadIntegerElement(spot, value)) layout.m_bySlots[i] = TireLayout::SlotOfFileValue(value);
  }
  return source;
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

  if (IsUnreadable(kFileName)) MoveAsideAsBad(kFileName);
  // The file, then its copy (also when the file failed); the error names the file when it
  // failed, else what kept the copy from being written.
  SaveError error;
  const bool both = SaveWithBackup(kFileName, bytes, &error);
  const bool saved = both || error.path != kFileName;
  if (!both)
    ShowMessageBox("Error Writing Tire Layout File\n" + error.Text() +
                       (saved ? "\nThe layout is in Tire-Data.xml; its copy in the backup folder is as it was."
                              : "\nThe tire layout as it is now lasts until Tyrna closes."),
                   "File Error", MB_OK | MB_ICONERROR);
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
