#pragma once
// The screen the main view shows, as a document: its file (ScreenFile) loaded into panels on the
// view and written from them, the first start's screen, the questions before a changed screen
// goes, the Layout commands, the panels made, deleted, copied and pasted, and the wallpaper. The
// view runs its commands here and paints the wallpaper; user-interface thread only.

#include <QPointer>
#include <memory>
#include <string>
#include <vector>

#include "app/ScreenFile.h"

class CDib;
class ChildViewCore;
class QWidget;
class VPanel;

class ScreenDocument {
public:
  // view: the window the panels stand on; screen: what the view keeps of the screen file besides
  // its panels; core: the settings that name the screen file (saved after Open, Save and Save As).
  ScreenDocument(QWidget& view, ScreenFile& screen, ChildViewCore& core);
  ~ScreenDocument();
  ScreenDocument(const ScreenDocument&) = delete;
  ScreenDocument& operator=(const ScreenDocument&) = delete;

  // Layout: New (every panel deletes itself, the wallpaper goes; the screen keeps its name),
  // Open (another screen file replaces the screen; one that does not load leaves the screen as it
  // was), Save, Save As (the chosen name, in the working folder).
  //
  // New and Open on a changed screen first ask Save, Don't Save or Cancel; Save writes the screen
  // (a save that fails is said and nothing else happens), Cancel leaves everything as it is.
  // A screen started by New goes over its file only when the user says so: by Layout Save or Save
  // As, or Save when New, Open or Exit asks. Until then the saves the program makes by itself
  // (Copy Gauge, 'W' and 'S', the palette options, the shutdown) leave the file as it is.
  // A save that fails leaves the screen changed, so New and Open ask again. Every question before
  // a screen goes has Cancel as its default button, the one Return chooses; Save As asks before it
  // replaces another file with No as its default.
  void OnLayoutNew();
  void OnLayoutOpen();
  void OnLayoutSave();
  void OnLayoutSaveAs();
  // Whether the frame may close (Exit): a changed screen is saved now, while the window stands,
  // and closes when that writes its file. When the save fails (which is said), or for a changed
  // screen started by New, Save, Don't Save or Cancel is asked (false on Cancel, or when the save
  // fails again; after Don't Save the shutdown writes nothing). When the program ends on a signal
  // nothing is asked and nothing saved here: the shutdown saves a changed screen, and leaves a new
  // one unsaved.
  bool CanClose();
  // Whether the screen was started by New and not yet saved by the user's word.
  bool IsNewScreen() const { return m_bNewScreen; }

  // Gauges: a new panel of a type code at the view's top-left corner, focused (it then opens its
  // properties); nothing for a type the program has no class for.
  void OnNewPanel(char cType);
  // The focused panel goes (posted); nothing without one.
  void OnDeleteGauge();
  // Saves the screen, then remembers the focused panel (none focused: the one remembered stays).
  void OnCopyGauge();
  // A new panel like the remembered one, 50 pixels to its right, focused; nothing without one or
  // for a plain or diagnostics panel.
  void OnPasteGauge();
  // Advanced, Wallpaper: the wallpaper bitmap (Cancel removes it).
  void OnWallpaper();

  // The current screen file (the Scrn-File-Name setting): its panels are added to those present,
  // its palette becomes the current one, its wallpaper the view's; no panel keeps the focus.
  // On a first start (FirstStartScreen) the screen waits for the frame's placement: which
  // first-start screen fits depends on the view's size there.
  void Load();
  // The frame stands where it was placed and the view has nWidth x nHeight pixels there: on a
  // first start that has not loaded its screen yet, the first-start screen that fits becomes the
  // current screen file and loads. Nothing otherwise.
  void OnFramePlaced(int nWidth, int nHeight);
  bool IsFirstStartPending() const { return m_bFirstStartPending; }
  // Writes the current screen to its file and its copy (ScreenFile::CopyPathFor); the panels are
  // numbered from the front one backwards. A save that fails is said, with the files and the
  // reasons. A
  // screen started by New is not written (see the Layout commands); the panels' rectangles are
  // brought up to date all the same.
  void Save();

  // A panel joins the screen: appended to g_panelList, created as a child of the view, given the
  // focus (a new or pasted panel then opens its properties). Returns the panel.
  VPanel* AddPanel(std::unique_ptr<VPanel> panel);
  // A panel's delete request: the panel leaves g_panelList and is deleted (later, when one of
  // its dialogs is open). Panels that are not on the screen any more are passed over.
  void OnDeletePanel(VPanel* pPanel);

  // The wallpaper drawn over the whole view; none when the screen sets none.
  const CDib* Wallpaper() const { return m_pWallpaper.get(); }
  // The wallpaper's picture goes with the window (its name stays in the screen).
  void ReleaseWallpaper();

private:
  // Load, with what came of reading the file.
  ScreenFile::LoadResult LoadFile();
  // Writes the screen to its file whatever it is; a save that fails is said, naming every file
  // not written and why. True when the screen is in its file (its copy may have failed, which is
  // said too).
  bool Write();
  // What fills the screen file's Panel elements.
  ScreenFile::PanelWriter PanelWriter();
  // Asks the question with Save, Don't Save and Cancel: true after Save (when the screen was
  // written) and Don't Save, false after Cancel.
  bool AskToSave(const std::string& question);
  // Before New or Open (doing: what comes, for the question): true when the screen may go, which
  // a changed one asks (see the Layout commands).
  bool MayLeaveScreen(const std::string& doing);
  // The panels among the view's children.
  std::vector<QPointer<VPanel>> ScreenPanels() const;
  // Each panel is sent a release of the Delete key (posted), so it deletes itself as that key does.
  static void PostDeleteKeys(const std::vector<QPointer<VPanel>>& panels);
  // The wallpaper of the named bitmap (its name kept whatever comes of the load); none for "".
  void SetWallpaper(const std::string& path);
  // The screen file's name, as the settings hold it.
  std::string& FileName();

  QWidget& m_view;
  ScreenFile& m_screen;
  ChildViewCore& m_core;
  bool m_bNewScreen = false;   // started by Layout New, not saved since by the user's word
  bool m_bSaveFailed = false;  // the last save of the screen shown did not write its file
  // Start-up found a first start and left the screen to the frame's placement.
  bool m_bFirstStartPending = false;
  std::unique_ptr<CDib> m_pWallpaper;
};
