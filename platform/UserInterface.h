#pragma once
// The one door through which the program talks to the user outside its windows: message boxes
// (and, in the windowed program, file and colour choosers, dialogs and the shell's "open").
// Code without windows reports through here; the application installs its own implementation,
// tests install one that records what was shown and answers for the user.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

enum : unsigned {
  MB_OK = 0x0,
  MB_OKCANCEL = 0x1,
  MB_YESNOCANCEL = 0x3,
  MB_YESNO = 0x4,
  // The question before changes would be lost: Save (IDYES), Don't Save (IDNO) or Cancel (IDCANCEL).
  MB_SAVECHANGES = 0x7,
  MB_ICONERROR = 0x10,
  MB_ICONQUESTION = 0x20,
  MB_ICONWARNING = 0x30,
  MB_ICONINFORMATION = 0x40,
  // The button a box offers as its default (what Return chooses), counted from the first; the
  // first without one of these.
  MB_DEFBUTTON2 = 0x100,
  MB_DEFBUTTON3 = 0x200,
};

enum : int { IDOK = 1, IDCANCEL = 2, IDYES = 6, IDNO = 7 };

// What a file chooser shows and offers.
struct FileChoice {
  std::string caption;           // the window title; empty for the chooser's own
  std::string initialPath;       // the file (or folder) the chooser starts at
  std::string filter;            // "Text Files (*.txt)", several separated by ";;"
  std::string defaultExtension;  // added to a typed name without one ("txt"); empty for none
};

class UserInterface {
public:
  virtual ~UserInterface() = default;
  // Shows a message box and returns the button the user chose (IDOK, IDCANCEL, IDYES, IDNO).
  virtual int MessageBox(const std::string& text, const std::string& caption, unsigned type) = 0;
  // The file the user chose to open or to save as (a full path); none when cancelled. A chooser
  // to open offers existing files only.
  virtual std::optional<std::string> ChooseFileToOpen(const FileChoice&) { return std::nullopt; }
  virtual std::optional<std::string> ChooseFileToSave(const FileChoice&) { return std::nullopt; }
  // The colour chooser, starting at a COLORREF (0x00BBGGRR); the colour chosen, none when cancelled.
  virtual std::optional<uint32_t> ChooseColor(uint32_t /*initialColorRef*/) { return std::nullopt; }
  // Opens an existing file or folder with the desktop's program for it. False, and nothing
  // started, when the path names nothing or the desktop refused. (The desktop's opener says yes
  // once it has started, whether or not a program shows the file: ask HasProgramFor first.)
  virtual bool OpenPath(const std::string& /*path*/) { return false; }
  // Whether the desktop has a program that shows a kind of file (a MIME type, "application/pdf").
  virtual bool HasProgramFor(const std::string& /*mimeType*/) { return false; }
  // Shows a text file of the program's (a fault history, a data log, a trip history) for the user
  // to read: with the desktop's program for text files where it has one that shows it, else in a
  // window of the program's own (ShowTextInWindow). A file that is not there or cannot be read is
  // said with its path, and nothing is opened.
  void ShowTextFile(const std::string& path);
  // Shows a text file that may be read in a window of the program's own, at its newest lines;
  // false where there is no such window (then the file is said to have no program to show it).
  virtual bool ShowTextInWindow(const std::string& /*path*/) { return false; }
  // Opens an http or https address in the browser; other addresses are refused (false).
  virtual bool OpenWebAddress(const std::string& /*address*/) { return false; }
  // Runs task (on the user-interface thread) once the message boxes that wait to be shown have
  // been shown, so a question that follows a message comes after it. An interface that shows its
  // boxes at once, as this one, runs it at once.
  virtual void AfterMessages(std::function<void()> task) { task(); }
};

// The installed interface; never null (a plain one that writes to stderr stands in until the
// application installs its own).
UserInterface& GetUserInterface();
// Installs ui (not owned); nullptr puts the stderr stand-in back.
void SetUserInterface(UserInterface* ui);

// A message box with the application's title as its caption unless one is given.
int ShowMessageBox(const std::string& text, const std::string& caption = "Tyrna", unsigned type = MB_OK);
