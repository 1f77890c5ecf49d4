#include "app/ScreenFile.h"

#include <cerrno>
#include <filesystem>
#include <limits>
#include <optional>
#include <tinyxml2.h>
#include <unordered_map>

#include "app/ShellGlobals.h"
#include "app/VColorPalette.h"
#include "platform/AsciiText.h"
#include "platform/AtomicFile.h"
#include "platform/ColorRefXml.h"
#include "platform/FileWithCopy.h"
#include "platform/KeptFiles.h"
#include "platform/NumberText.h"
#include "platform/UserInterface.h"
#include "platform/WholeFile.h"
#include "platform/XmlText.h"

using namespace tinyxml2;

namespace {

// The names of the palette flags in the order the file holds them, with the palette choice each
// one selects.
struct PaletteFlag {
  const char* name;
  bool ScreenFile::*member;
  int nChoice;
};
constexpr PaletteFlag kPaletteFlags[] = {
    {"Use-Def-Pal", &ScreenFile::m_bUseDefPal, 0},       {"Use-Blu-Pal", &ScreenFile::m_bUseBluPal, 2},
    {"Use-Brn-Pal", &ScreenFile::m_bUseBrnPal, 1},       {"Use-White-Pal", &ScreenFile::m_bUseWhitePal, 3},
    {"Use-Chrome-Pal", &ScreenFile::m_bUseChromePal, 4}, {"Use-Obsidian-Pal", &ScreenFile::m_bUseObsidianPal, 5},
    {"Use-Cus-Pal", &ScreenFile::m_bUseCusPal, 6},       {"Use-Cus2-Pal", &ScreenFile::m_bUseCus2Pal, 7},
};

// The eight colours of a custom palette, after the prefix "Cust1-" or "Cust2-".
constexpr const char* kCustomColorNames[8] = {"Back-Color",  "Gauge-Color",  "Captions-Color", "Data-Color",
                                              "Green-Color", "Yellow-Color", "Red-Color",      "Blue-Color"};

// Frame elements are found by name among the children of Screen-Elements, so a file that lacks
// one still gives every other.
class FrameReader {
public:
  explicit FrameReader(const XMLElement* screen) : m_screen(screen) {}

  const XMLElement* Find(const char* name) const { return m_screen ? m_screen->FirstChildElement(name) : nullptr; }
  std::optional<int> Integer(const char* name) const {
    const auto v = ParseLeadingInteger(ElementText(Find(name)));
    if (!v) return std::nullopt;
    return SaturateToInt(*v);
  }
  void ReadInt(const char* name, int& value) const {
    if (const auto v = Integer(name)) value = *v;
  }
  void ReadFlag(const char* name, bool& value) const {
    if (const auto v = Integer(name)) value = *v != 0;
  }
  // A value that only counts within [low, high]; outside it the value stays as it is.
  void ReadInRange(const char* name, int low, int high, int& value) const {
    if (const auto v = Integer(name); v && *v >= low && *v <= high) value = *v;
  }
  void ReadColor(const char* name, ColorRef& value) const { ReadColorAttributes(Find(name), value); }

private:
  const XMLElement* m_screen;
};

std::string CustomName(int nPalette, const char* color) {
  return std::string(nPalette == 1 ? "Cust1-" : "Cust2-") + color;
}

void AppendInt(XMLDocument& doc, XMLElement* parent, const char* name, int value) {
  AppendTextElement(doc, parent, name, std::to_string(value));
}

void AppendColor(XMLDocument& doc, XMLElement* parent, const char* name, ColorRef cr) {
  XMLElement* e = doc.NewElement(name);
  WriteColorAttributes(e, cr);
  parent->InsertEndChild(e);
}

}  // namespace

ScreenFile::CustomPalette ScreenFile::DefaultCustomPalette() {
  const VColorPalette::SchemeColors& scheme = VColorPalette::kPresetSchemes[0];
  return {scheme.crMainBack,
          scheme.crGaugeBack,
          scheme.crCaptions,
          scheme.crData,
          VColorPalette::kDefaultGreen,
          VColorPalette::kDefaultYellow,
          VColorPalette::kDefaultRed,
          VColorPalette::kDefaultBlue};
}

ScreenFile::LoadResult ScreenFile::Load(const std::string& name, const PanelLoader& loadPanel) {
  m_strWallpaperFileName.clear();
  m_nShaderPosition = 0;
  g_crTextColor = ColorRef();
  m_crBase = ColorRef(0xFFFFFF);

  XMLDocument doc(true, PRESERVE_WHITESPACE);
  // A root without Screen-Elements holds no screen: taken as an empty one, a later save would
  // write an empty screen over the user's file. It fails like a file that does not parse.
  const auto read = [&doc](std::string_view bytes, FileLoad::Role) {
    if (!ParseXml(doc, bytes)) return false;
    const XMLElement* root = doc.RootElement();
    return !root || root->FirstChildElement("Screen-Elements");
  };
  FileWithCopy file(name, CopyPathFor(name), read);
  // The last resort is only read, never moved or written; it is read only when the file and its
  // copy both failed.
  const bool bErrorFileLoaded =
      file.GetSource() == FileWithCopy::Source::None && FileLoad(kErrorFileName, FileLoad::Role::Copy, read).Loaded();
  // A file that failed is kept aside only when a save may write its name (IsWritableName: any other
  // is a file of the user's that no save touches) and something loaded in its place: a screen
  // that stays as it was (Layout Open of a file that does not load) never writes there.
  FileWithCopy::Notes notes;
  if (file.GetSource() == FileWithCopy::Source::File || IsWritableName(name)) notes = file.Settle(bErrorFileLoaded);
  if (file.GetSource() != FileWithCopy::Source::File) {
    ShowMessageBox("Error Reading Screen file: Attempting to Load Backup" + notes.file);
    if (file.GetSource() == FileWithCopy::Source::None) {
      ShowMessageBox("Error Reading Backup: Attempting Final Backup Load" + notes.copy, "Error");
      if (!bErrorFileLoaded) {
        ShowMessageBox("All backup screen files failed to load, please contact support.", "Error");
        g_bUseBlue = m_bUseBlue;
        return LoadResult::NothingLoaded;
      }
    }
  }
  const XMLElement* root = doc.RootElement();
  if (!root) {
    ShowMessageBox("Error Reading XML Aborting", "Tyrna Load Error");
    return LoadResult::NoRoot;
  }

  const XMLElement* screen = root->FirstChildElement("Screen-Elements");
  // A panel reads the first element with its number: one pass finds each number's first.
  const auto numberOf = [](const XMLElement* panel) {
    int nNumber = kNoPanelNumber;
    if (const char* text = panel->Attribute("Number"))
      if (const auto v = ParseLeadingInteger(text);
          v && *v > std::numeric_limits<int>::min() && *v <= std::numeric_limits<int>::max())
        nNumber = static_cast<int>(*v);
    return nNumber;
  };
  std::unordered_map<int, const XMLElement*> firstWithNumber;
  for (const XMLElement* panel = screen->FirstChildElement("Panel"); panel; panel = panel->NextSiblingElement("Panel"))
    if (const int nNumber = numberOf(panel); nNumber != kNoPanelNumber) firstWithNumber.emplace(nNumber, panel);
  for (const XMLElement* panel = screen->FirstChildElement("Panel"); panel;
       panel = panel->NextSiblingElement("Panel")) {
    const auto first = firstWithNumber.find(numberOf(panel));
    const XMLElement* id = panel->FirstChildElement("ID");
    const char* code = id ? id->GetText() : nullptr;
    if (loadPanel) loadPanel(code ? code[0] : '\0', first == firstWithNumber.end() ? nullptr : first->second);
  }

  ReadFrame(screen);

  SetCurrentPalette(MakePalette());
  g_bScreenModified = false;
  g_bUseBlue = m_bUseBlue;
  return LoadResult::Loaded;
}

void ScreenFile::ReadFrame(const XMLElement* screenElements) {
  // What the file lacks takes the value of a new screen; the wallpaper name and the shader copy
  // were reset before the load.
  *this = ScreenFile();
  const FrameReader r(screenElements);

  ColorRef crText;
  r.ReadColor("Text-Color", crText);
  g_crTextColor = crText;
  m_strWallpaperFileName = ElementText(r.Find("Wallpaper-Filename"));

  r.ReadInt("Shader-Position", m_nShaderPosition);
  r.ReadInRange("Day-Palette", 0, kPaletteChoiceCount - 1, m_nDayPalette);
  r.ReadInRange("Night-Palette", 0, kPaletteChoiceCount - 1, m_nNightPalette);
  for (const PaletteFlag& flag : kPaletteFlags) r.ReadFlag(flag.name, this->*flag.member);

  r.ReadColor("Base-Color", m_crBase);
  r.ReadColor("Cust-Base-Color", m_crCustBase);
  for (int i = 0; i < 8; ++i) {
    r.ReadColor(CustomName(1, kCustomColorNames[i]).c_str(), m_crCustom1[static_cast<size_t>(i)]);
    r.ReadColor(CustomName(2, kCustomColorNames[i]).c_str(), m_crCustom2[static_cast<size_t>(i)]);
  }
  r.ReadInRange("Day-On-Hour", 1, 12, m_tDayOn.nHour);
  r.ReadInRange("Day-On-Minute", 0, 59, m_tDayOn.nMinute);
  r.ReadInRange("Day-On-AMPM", 0, 1, m_tDayOn.nPm);
  r.ReadInRange("Night-On-Hour", 1, 12, m_tNightOn.nHour);
  r.ReadInRange("Night-On-Minute", 0, 59, m_tNightOn.nMinute);
  r.ReadInRange("Night-On-AMPM", 0, 1, m_tNightOn.nPm);
  r.ReadFlag("Use-Timer", m_bUseTimer);
  r.ReadFlag("Use-Blue", m_bUseBlue);
  // Saturation-Offset and Value-Offset are not taken: the palette is made with offsets 0 (the
  // new screen's) and they are saved so.
}

int ScreenFile::FlaggedPaletteChoice() const {
  for (const PaletteFlag& flag : kPaletteFlags)
    if (this->*flag.member) return flag.nChoice;
  return -1;
}

std::array<bool, ScreenFile::kPaletteChoiceCount> ScreenFile::PaletteFlags() const {
  std::array<bool, kPaletteChoiceCount> flags{};
  for (const PaletteFlag& flag : kPaletteFlags) flags[static_cast<size_t>(flag.nChoice)] = this->*flag.member;
  return flags;
}

void ScreenFile::SetPaletteFlags(const std::array<bool, kPaletteChoiceCount>& flags) {
  for (const PaletteFlag& flag : kPaletteFlags) this->*flag.member = flags[static_cast<size_t>(flag.nChoice)];
}

std::unique_ptr<VColorPalette> ScreenFile::MakePalette() const {
  auto palette = std::make_unique<VColorPalette>(m_crBase, 0.0f, 0.0f);
  if (const int nChoice = FlaggedPaletteChoice(); nChoice >= 0) ApplyPaletteChoice(*palette, nChoice, false);
  return palette;
}

void ScreenFile::ApplyPaletteChoice(VColorPalette& palette, int nChoice, bool bDefaultStatusColors) const {
  if (nChoice < kCustom1) {
    palette.SetDisplayScheme(nChoice);
    if (bDefaultStatusColors) palette.ResetStatusColors();
    return;
  }
  const CustomPalette& c = nChoice == kCustom1 ? m_crCustom1 : m_crCustom2;
  palette.SetAllColors(c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7]);
}

XMLElement* ScreenFile::AppendPanelElement(XMLDocument& doc, XMLElement* screenElements, int nNumber) {
  XMLElement* panel = doc.NewElement("Panel");
  panel->SetAttribute("Number", nNumber);
  screenElements->InsertEndChild(panel);
  return panel;
}

void ScreenFile::BuildDocument(XMLDocument& doc, const std::string& name, int nShaderPosition,
                               const PanelWriter& writePanels) const {
  doc.Clear();
  XMLElement* screen = NewProgramDocument(doc, "Screen-Elements");
  AppendTextElement(doc, screen, "File-Name", name);

  const int nPanels = writePanels ? writePanels(doc, screen) : 0;

  AppendTextElement(doc, screen, "Wallpaper-Filename", m_strWallpaperFileName);
  AppendColor(doc, screen, "Text-Color", g_crTextColor);
  AppendInt(doc, screen, "Panel-Count", nPanels);
  AppendInt(doc, screen, "Shader-Position", nShaderPosition);
  AppendInt(doc, screen, "Day-Palette", m_nDayPalette);
  AppendInt(doc, screen, "Night-Palette", m_nNightPalette);
  for (const PaletteFlag& flag : kPaletteFlags) AppendInt(doc, screen, flag.name, this->*flag.member ? 1 : 0);
  AppendColor(doc, screen, "Base-Color", m_crBase);
  AppendColor(doc, screen, "Cust-Base-Color", m_crCustBase);
  for (int i = 0; i < 8; ++i)
    AppendColor(doc, screen, CustomName(1, kCustomColorNames[i]).c_str(), m_crCustom1[static_cast<size_t>(i)]);
  for (int i = 0; i < 8; ++i)
    AppendColor(doc, screen, CustomName(2, kCustomColorNames[i]).c_str(), m_crCustom2[static_cast<size_t>(i)]);
  AppendInt(doc, screen, "Day-On-Hour", m_tDayOn.nHour);
  AppendInt(doc, screen, "Day-On-Minute", m_tDayOn.nMinute);
  AppendInt(doc, screen, "Day-On-AMPM", m_tDayOn.nPm);
  AppendInt(doc, screen, "Night-On-Hour", m_tNightOn.nHour);
  AppendInt(doc, screen, "Night-On-Minute", m_tNightOn.nMinute);
  AppendInt(doc, screen, "Night-On-AMPM", m_tNightOn.nPm);
  AppendInt(doc, screen, "Use-Timer", m_bUseTimer ? 1 : 0);
  AppendInt(doc, screen, "Use-Blue", m_bUseBlue ? 1 : 0);
  AppendTextElement(doc, screen, "Saturation-Offset", FormatFloat8g(m_fSatOffset));
  AppendTextElement(doc, screen, "Value-Offset", FormatFloat8g(m_fValOffset));
}

bool ScreenFile::HoldsScreen(XMLDocument& doc, std::string_view bytes) {
  if (!ParseXml(doc, bytes)) return false;
  const XMLElement* root = doc.RootElement();
  return root && root->FirstChildElement("Screen-Elements");
}

bool ScreenFile::IsWritableName(const std::string& name) {
  if (name.empty()) return false;
  std::error_code error;
  const auto status = std::filesystem::status(name, error);
  const bool bExists = std::filesystem::exists(status);
  if (bExists && !std::filesystem::is_regular_file(status)) return false;
  if (EndsWithNoCase(name, ".scr.xml")) return true;
  if (!bExists) return false;
  const WholeFile file = WholeFile::Read(name);
  XMLDocument doc;
  return file.GetState() == WholeFile::State::Read && HoldsScreen(doc, file.Bytes()) &&
         std::string_view(doc.RootElement()->Name()) == "Root";
}

std::string ScreenFile::CopyPathFor(const std::string& name) {
  const auto slash = name.find_last_of('/');
  if (slash == std::string::npos) return BackupPathFor(name);
  const std::string folder = slash == 0 ? "/" : name.substr(0, slash);
  std::error_code error;
  if (std::filesystem::equivalent(folder, ".", error)) return BackupPathFor(name);
  return (slash == 0 ? std::string() : folder) + "/" + BackupPathFor(name);
}

bool ScreenFile::Save(const std::string& name, int nShaderPosition, const PanelWriter& writePanels,
                      std::vector<SaveError>* pErrors, std::string* pKept) const {
  if (pErrors) pErrors->clear();
  std::vector<SaveError> errors;
  const auto failed = [&errors, pErrors] {
    // What the screen shows is not in its file: still changed, for the questions before it goes.
    g_bScreenModified = true;
    if (pErrors) *pErrors = std::move(errors);
    return false;
  };
  if (!IsWritableName(name)) {
    errors.push_back({name, "that name is not a screen file's (*.scr.xml)"});
    return failed();
  }
  const std::string copyPath = CopyPathFor(name);
  // A file or copy there that does not read as a screen is kept aside, never written over; one
  // that cannot be read (or moved) stays as it is, and nothing is written: the file and its copy
  // are saved together.
  std::optional<SaveError> refused[2];
  for (const FileLoad::Role role : {FileLoad::Role::File, FileLoad::Role::Copy}) {
    const bool bFile = role == FileLoad::Role::File;
    const std::string& path = bFile ? name : copyPath;
    const std::string kept = FileLoad::SettleBeforeSave(path, role, [](std::string_view bytes, FileLoad::Role) {
      XMLDocument there;
      return HoldsScreen(there, bytes);
    });
    if (pKept) *pKept += kept;
    refused[bFile ? 0 : 1] = KeptFiles::Refusal(path);
  }
  if (refused[0] || refused[1]) {
    errors.push_back(
        refused[0].value_or(SaveError{name, "its copy cannot be written, and the two are saved together"}));
    errors.push_back(
        refused[1].value_or(SaveError{copyPath, "its screen file cannot be written, and the two are saved together"}));
    return failed();
  }
  XMLDocument doc;
  BuildDocument(doc, name, nShaderPosition, writePanels);
  SaveError fileError, copyError;
  if (SaveWithCopy(name, copyPath, PrintXml(doc), &fileError, &copyError)) {
    g_bScreenModified = false;
    return true;
  }
  if (!fileError.reason.empty()) errors.push_back(fileError);
  if (!copyError.reason.empty()) errors.push_back(copyError);
  if (!fileError.reason.empty()) return failed();
  // Only the copy failed: the screen is in its file.
  g_bScreenModified = false;
  if (pErrors) *pErrors = std::move(errors);
  return true;
}
