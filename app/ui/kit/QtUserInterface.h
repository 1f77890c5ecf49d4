#pragma once
// The windowed program's user interface: message boxes, file and colour choosers and the
// desktop's "open", as Qt dialogs. The application owns one and installs it; everything the
// program shows modally runs through RunDialog, so tests can answer any dialog by installing a
// dialog runner instead of a person.
//
// Message boxes raised while a DeferMessages object lives (the main tick, a panel's timer) or
// from a thread other than the user-interface thread are queued and shown after the handler
// has returned; the caller gets the answer that does nothing (OK for a box with only OK, else
// Cancel, or No where there is no Cancel). So the 100 ms tick never stops behind a modal box.
// What AfterMessages is given while boxes wait (or while messages are deferred) joins the same
// queue and runs in turn, after the boxes queued before it.
//
// MB_SAVECHANGES boxes show the buttons Save, Don't Save and Cancel, answered IDYES, IDNO and
// IDCANCEL. The default button (Return) is the first the type names, or the one MB_DEFBUTTON2 or
// MB_DEFBUTTON3 picks.

#include <QObject>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>

#include "platform/UserInterface.h"

class QDialog;
class QUrl;

class QtUserInterface : public QObject, public UserInterface {
  Q_OBJECT

public:
  // Runs a dialog modally and returns what QDialog::exec would.
  using DialogRunner = std::function<int(QDialog&)>;
  // Hands an address to the desktop; true when it took it.
  using UrlOpener = std::function<bool(const QUrl&)>;

  QtUserInterface();
  ~QtUserInterface() override;

  int MessageBox(const std::string& text, const std::string& caption, unsigned type) override;
  std::optional<std::string> ChooseFileToOpen(const FileChoice& choice) override;
  std::optional<std::string> ChooseFileToSave(const FileChoice& choice) override;
  std::optional<uint32_t> ChooseColor(uint32_t initialColorRef) override;
  bool OpenPath(const std::string& path) override;
  // Whether the desktop's opener starts a program that shows the type, as its associations and
  // its programs are (MimeApplications, from the environment).
  bool HasProgramFor(const std::string& mimeType) override;
  // Runs the program's text file viewer (VTextFileViewer) modally over the active window.
  bool ShowTextInWindow(const std::string& path) override;
  bool OpenWebAddress(const std::string& address) override;
  void AfterMessages(std::function<void()> task) override;

  // Every modal dialog of the program runs here.
  int RunDialog(QDialog& dialog);
  // Replaces QDialog::exec (nullptr puts it back).
  void SetDialogRunner(DialogRunner runner);
  // Replaces QDesktopServices::openUrl (nullptr puts it back).
  void SetUrlOpener(UrlOpener opener);

  // Message boxes (and tasks after them) queued and not yet shown.
  size_t PendingMessageCount() const;
  // Shows the queued boxes now, one after another (each in its own modal loop), and runs the tasks
  // among them in turn: for a program that ends before its event loop would show them.
  void ShowPendingMessages();

  // The program is ending (a termination signal came): the dialogs and message boxes that are
  // open are closed as if cancelled, and none is shown any more; each gives the answer that does
  // nothing. So a signal during start-up, while a box waits for a person, ends the program in
  // order. False puts things back.
  void SetEnding(bool ending);
  bool IsEnding() const { return m_bEnding; }

  // While one lives, message boxes raised on this thread are queued (see above).
  class DeferMessages {
  public:
    DeferMessages();
    ~DeferMessages();
    DeferMessages(const DeferMessages&) = delete;
    DeferMessages& operator=(const DeferMessages&) = delete;
  };

  // The answer a box of this type gives when nobody chose a button.
  static int DefaultAnswer(unsigned type);

private:
  // A message box, or a task that runs in its turn instead.
  struct PendingMessage {
    std::string text;
    std::string caption;
    unsigned type;
    std::function<void()> task;
  };
  int ShowMessageNow(const PendingMessage& message);
  std::optional<std::string> ChooseFile(const FileChoice& choice, bool save);
  // Queues message and has the queue shown once the event loop runs.
  void Queue(PendingMessage message);

  static int s_nDeferDepth;
  DialogRunner m_runner;
  UrlOpener m_opener;
  mutable std::mutex m_pendingMutex;
  std::deque<PendingMessage> m_pending;
  bool m_bShowingPending = false;
  bool m_bEnding = false;
};

// Runs dialog through the installed QtUserInterface, or with exec() when another interface is
// installed. Dialogs of the program call this instead of exec().
int RunModalDialog(QDialog& dialog);
