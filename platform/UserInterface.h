#pragma once
// The one door through which the program talks to the user outside its windows: message boxes
// (and, in the windowed program, file and colour choosers, dialogs and the shell's "open").
// Code without windows reports through here; the application installs its own implementation,
// tests install one that records what was shown and answers for the user.

#include <string>

enum : unsigned {
  MB_OK = 0x0,
  MB_OKCANCEL = 0x1,
  MB_YESNOCANCEL = 0x3,
  MB_YESNO = 0x4,
  MB_ICONERROR = 0x10,
  MB_ICONQUESTION = 0x20,
  MB_ICONWARNING = 0x30,
  MB_ICONINFORMATION = 0x40,
};

enum : int { IDOK = 1, IDCANCEL = 2, IDYES = 6, IDNO = 7 };

class UserInterface {
public:
  virtual ~UserInterface() = default;
  // Shows a message box and returns the button the user chose (IDOK, IDCANCEL, IDYES, IDNO).
  virtual int MessageBox(const std::string& text, const std::string& caption, unsigned type) = 0;
};

// The installed interface; never null (a plain one that writes to stderr stands in until the
// application installs its own).
UserInterface& GetUserInterface();
// Installs ui (not owned); nullptr puts the stderr stand-in back.
void SetUserInterface(UserInterface* ui);

// A message box with the application's title as its caption unless one is given.
int ShowMessageBox(const std::string& text, const std::string& caption = "Tyrna", unsigned type = MB_OK);
