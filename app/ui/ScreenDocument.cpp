#include "app/ui/ScreenDocument.h"

#include <QCoreApplication>
#include <QDir>
#include <QKeyEvent>
#include <QWidget>
#include <algorithm>
#include <filesystem>
#include <tinyxml2.h>

#include "app/ChildViewCore.h"
#include "app/FirstStartScreen.h"
#include "app/ShellGlobals.h"
#include "app/VColorPalette.h"
#include "app/ui/VPanelFactory.h"
#include "app/ui/kit/CDib.h"
#include "app/ui/kit/LocalPath.h"
#include "app/ui/kit/QtUserInterface.h"
#include "gauges/ui/VPanel.h"
#include "platform/AtomicFile.h"
#include "platform/UserInterface.h"

namespace {

constexpr const char* kScreenFilter = "Screen Files (*.scr.xml)";
// A typed name without an extension becomes a screen file's name, which the screen's save takes.
constexpr const char* kScreenExtension = "scr.xml";
constexpr const char* kScreenFileSuffix = ".scr.xml";

// The chooser of Layout Open and Save As, starting at the current screen file.
FileChoice ScreenFileChoice(const char* caption, const std::string& current) {
  FileChoice choice;
  choice.caption = caption;
  choice.initialPath = current;
  choice.filter = kScreenFilter;
  choice.defaultExtension = kScreenExtension;
  return choice;
}

std::string FileNameOf(const std::string& path) {
  const auto slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool SameFile(const std::string& a, const std::string& b) {
  std::error_code error;
  return std::filesystem::equivalent(a, b, error);
}

// The program ends on a signal: nobody answers a question.
bool EndingOnASignal() {
  const auto* ui = dynamic_cast<const QtUserInterface*>(&GetUserInterface());
  return ui && ui->IsEnding();
}

}  // namespace

ScreenDocument::ScreenDocument(QWidget& view, ScreenFile& screen, ChildViewCore& core)
    : m_view(view), m_screen(screen), m_core(core) {}

ScreenDocument::~ScreenDocument() = default;

std::string& ScreenDocument::FileName() { return m_core.m_settings.m_strScreenFileName; }

// ---------------------------------------------------------------------------------------------
// The screen file and the panels

void ScreenDocument::Load() {
  if (FirstStartScreen::IsFirstStart(FileName())) {
    m_bFirstStartPending = true;
    return;
  }
  LoadFile();
}

void ScreenDocument::OnFramePlaced(int nWidth, int nHeight) {
  if (!m_bFirstStartPending) return;
  m_bFirstStartPending = false;
  // The user may have made a screen meanwhile: it stays as it is.
  if (!g_panelList.empty() || !FirstStartScreen::IsFirstStart(FileName())) return;
  SaveError error;
  FirstStartScreen::Seed(FileName(), nWidth, nHeight, &error);
  if (!error.reason.empty()) {
    // Nothing was written, so there is nothing to load: the screen starts empty.
    std::error_code absoluteError;
    const std::string folder = std::filesystem::absolute(FileName(), absoluteError).parent_path().string();
    ShowMessageBox("The folder " + folder + " cannot be written: " + error.reason +
                       ".\nSo the first-start screen could not be saved there as " + FileNameOf(FileName()) +
                       ", and the screen starts empty.",
                   "Tyrna Save Error", MB_OK | MB_ICONERROR);
    return;
  }
  LoadFile();
}

ScreenFile::LoadResult ScreenDocument::LoadFile() {
  std::vector<VPanel*> loaded;
  const auto result = m_screen.Load(FileName(), [this, &loaded](char cType, const tinyxml2::XMLElement* pElement) {
    std::unique_ptr<VPanel> panel = VPanelFactory::Create(cType, PanelOrigin::FromScreen(pElement));
    if (!panel) return;
    VPanel* pPanel = panel.release();
    g_panelList.push_back(pPanel);
    if (!pPanel->CreatePanel(&m_view)) return;
    loaded.push_back(pPanel);
    pPanel->setFocus(Qt::OtherFocusReason);
  });
  // The file lists the panels from the front one backwards: the first ends up in front, so the
  // panels stand in the order they were saved in, and the next save lists them the same way.
  for (auto it = loaded.rbegin(); it != loaded.rend(); ++it) (*it)->raise();
  if (result != ScreenFile::LoadResult::Loaded) return result;
  m_view.setFocus(Qt::OtherFocusReason);
  if (g_pFocusedPanel) g_pFocusedPanel->DropFocusFrame();
  g_pFocusedPanel = nullptr;

  SetWallpaper(m_screen.m_strWallpaperFileName);
  VPanel::RepaintAllPanels();
  m_view.update();
  return result;
}

ScreenFile::PanelWriter ScreenDocument::PanelWriter() {
  return [this](tinyxml2::XMLDocument& doc, tinyxml2::XMLElement* pScreenElements) {
    int nNumber = 0;
    // From the front panel backwards: the last child is the one on top.
    const std::vector<QPointer<VPanel>> panels = ScreenPanels();
    for (auto it = panels.rbegin(); it != panels.rend(); ++it)
      (*it)->SaveToXML(doc, ScreenFile::AppendPanelElement(doc, pScreenElements, ++nNumber));
    return nNumber;
  };
}

void ScreenDocument::Save() {
  if (!m_bNewScreen) {
    Write();
    return;
  }
  // A new screen waits for the user's word; building it still takes up the panels' rectangles.
  tinyxml2::XMLDocument doc;
  m_screen.BuildDocument(doc, FileName(), EnsureDefaultPalette().m_nShaderPos, PanelWriter());
}

bool ScreenDocument::Write() {
  std::vector<SaveError> errors;
  std::string kept;
  const bool bInFile = m_screen.Save(FileName(), EnsureDefaultPalette().m_nShaderPos, PanelWriter(), &errors, &kept);
  if (!bInFile) {
    SaveError::Report(errors, (errors.size() == 1 ? "The screen's changes are not in that file."
                                                  : "The screen's changes are in neither file.") +
                                  kept);
    m_bSaveFailed = true;
    return false;
  }
  if (!errors.empty())
    SaveError::Report(errors, "The screen is saved in " + FileName() + "; its copy is as it was." + kept);
  else
    SaveError::ReportKept(kept);
  m_bSaveFailed = false;
  m_bNewScreen = false;
  return true;
}

bool ScreenDocument::AskToSave(const std::string& question) {
  // Return chooses Cancel: a stray key loses neither the screen shown nor the one in the file.
  switch (ShowMessageBox(question, "Tyrna", MB_SAVECHANGES | MB_ICONQUESTION | MB_DEFBUTTON3)) {
    case IDYES:
      return Write();
    case IDNO:
      return true;
    default:
      return false;
  }
}

bool ScreenDocument::MayLeaveScreen(const std::string& doing) {
  return !g_bScreenModified || AskToSave("Save changes to " + FileNameOf(FileName()) + " " + doing + "?");
}

bool ScreenDocument::CanClose() {
  if (!g_bScreenModified) return true;
  // Ending on a signal: nobody answers. The shutdown saves what it may (a new screen never).
  if (EndingOnASignal()) return true;
  const std::string name = FileNameOf(FileName());
  bool bClose = false;
  if (m_bNewScreen) {
    bClose = AskToSave("Save the new screen as " + name + "?\nIt takes the place of the screen saved under that name.");
  } else {
    // Saved while the window still stands, so a save that fails is said and the user still has
    // the screen to keep. One that succeeds leaves the shutdown nothing to save.
    if (Write()) return true;
    // A signal came while the failure was said: nobody answers now, and the shutdown saves what
    // it may.
    if (EndingOnASignal()) return true;
    bClose = AskToSave("The changes to " + name + " are not saved: its last save failed.\nSave them before closing?");
  }
  // Don't Save: the shutdown leaves the file as it is.
  if (bClose) g_bScreenModified = false;
  return bClose;
}

VPanel* ScreenDocument::AddPanel(std::unique_ptr<VPanel> panel) {
  VPanel* pPanel = panel.release();
  g_panelList.push_back(pPanel);
  if (pPanel->CreatePanel(&m_view)) pPanel->setFocus(Qt::OtherFocusReason);
  return pPanel;
}

void ScreenDocument::OnDeletePanel(VPanel* pPanel) {
  const auto it = std::find(g_panelList.begin(), g_panelList.end(), pPanel);
  if (pPanel == nullptr || it == g_panelList.end()) return;
  if (pPanel->DeferDeletion()) return;
  g_panelList.erase(it);
  const bool bHadFocus = pPanel->hasFocus();
  delete pPanel;
  // The keys keep reaching the view.
  if (bHadFocus) m_view.setFocus(Qt::OtherFocusReason);
}

std::vector<QPointer<VPanel>> ScreenDocument::ScreenPanels() const {
  std::vector<QPointer<VPanel>> panels;
  for (QObject* pChild : m_view.children())
    if (auto* pPanel = qobject_cast<VPanel*>(pChild);
        pPanel && pPanel->objectName() == QLatin1String(VPanel::kObjectName))
      panels.emplace_back(pPanel);
  return panels;
}

void ScreenDocument::PostDeleteKeys(const std::vector<QPointer<VPanel>>& panels) {
  for (const QPointer<VPanel>& pPanel : panels)
    if (pPanel) QCoreApplication::postEvent(pPanel, new QKeyEvent(QEvent::KeyRelease, Qt::Key_Delete, Qt::NoModifier));
}

// ---------------------------------------------------------------------------------------------
// Commands

void ScreenDocument::OnLayoutNew() {
  if (!MayLeaveScreen("before starting a new screen")) return;
  PostDeleteKeys(ScreenPanels());
  SetWallpaper({});
  // Changed even without a panel to remove: what is done to it waits for the user's word at the end.
  g_bScreenModified = true;
  m_bNewScreen = true;
  // What the last save did not write went with the old screen.
  m_bSaveFailed = false;
  m_view.update();
}

void ScreenDocument::OnLayoutOpen() {
  if (!MayLeaveScreen("before opening another screen")) return;
  const FileChoice choice = ScreenFileChoice("Open", FileName());
  const auto chosen = GetUserInterface().ChooseFileToOpen(choice);
  if (!chosen) return;

  // A file that gives nothing at all (nor its copies) leaves the screen as it was: its panels,
  // its name, its frame. Otherwise a later save would write an empty screen over the file.
  const std::vector<QPointer<VPanel>> oldPanels = ScreenPanels();
  const ScreenFile previous = m_screen;
  const std::string previousName = FileName();
  const bool bUseBlue = g_bUseBlue;
  const ColorRef crText = g_crTextColor;
  FileName() = *chosen;
  if (LoadFile() != ScreenFile::LoadResult::Loaded) {
    m_screen = previous;
    FileName() = previousName;
    g_bUseBlue = bUseBlue;
    g_crTextColor = crText;
    return;
  }
  // The old panels go once the new ones stand; their going marks the screen modified, so the
  // loaded screen is saved again at the end.
  PostDeleteKeys(oldPanels);
  m_bNewScreen = false;
  m_bSaveFailed = false;
  m_core.SaveSettings();
}

void ScreenDocument::OnLayoutSave() {
  Write();
  m_core.SaveSettings();
}

void ScreenDocument::OnLayoutSaveAs() {
  const FileChoice choice = ScreenFileChoice("Save As", FileName());
  const auto chosen = GetUserInterface().ChooseFileToSave(choice);
  if (!chosen) return;
  // The screen is written in the working folder, under the chosen name without its folder.
  std::string name = FileNameOf(*chosen);
  if (name.empty()) return;
  if (!ScreenFile::IsWritableName(name)) name += kScreenFileSuffix;
  // The chooser asked about the file it showed; a file of that name here is another one.
  // Return chooses No: nothing is written over that file unless the user says so.
  if (FileExists(name) && !SameFile(*chosen, name) &&
      ShowMessageBox(name + " already exists.\nDo you want to replace it?", "Save As",
                     MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) != IDYES)
    return;
  FileName() = name;
  Write();
  m_core.SaveSettings();
}

void ScreenDocument::OnNewPanel(char cType) {
  std::unique_ptr<VPanel> panel = VPanelFactory::Create(cType, PanelOrigin::New());
  if (panel) AddPanel(std::move(panel));
}

void ScreenDocument::OnDeleteGauge() {
  if (g_pFocusedPanel) g_pFocusedPanel->PostDeleteRequest();
}

void ScreenDocument::OnCopyGauge() {
  // The save also brings every panel's rectangle up to date from its window.
  Save();
  if (g_pFocusedPanel) g_pCopiedPanel = g_pFocusedPanel;
}

void ScreenDocument::OnPasteGauge() {
  if (!g_pCopiedPanel) return;
  std::unique_ptr<VPanel> panel = VPanelFactory::CreateCopy(*g_pCopiedPanel);
  if (!panel) return;
  panel->m_rect.left += 50;
  panel->m_rect.right += 50;
  AddPanel(std::move(panel));
}

void ScreenDocument::OnWallpaper() {
  FileChoice choice;
  choice.caption = "Open";
  choice.initialPath =
      m_screen.m_strWallpaperFileName.empty() ? ToLocal(QDir::homePath()) : m_screen.m_strWallpaperFileName;
  choice.filter = "BMP Files (*.bmp)";
  choice.defaultExtension = "bmp";
  // Cancel removes the wallpaper.
  SetWallpaper(GetUserInterface().ChooseFileToOpen(choice).value_or(std::string()));
  m_view.update();
}

void ScreenDocument::ReleaseWallpaper() { m_pWallpaper.reset(); }

void ScreenDocument::SetWallpaper(const std::string& path) {
  m_screen.m_strWallpaperFileName = path;
  if (path.empty()) {
    m_pWallpaper.reset();
    return;
  }
  // Loaded whatever comes of it: a picture that fails leaves the Main Background showing.
  m_pWallpaper = std::make_unique<CDib>();
  m_pWallpaper->Load(FromLocal(path));
}
