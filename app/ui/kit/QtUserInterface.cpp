/*
 * Turns the UserInterface calls into Qt dialogs and decides, for each message box, whether it runs
 * now or waits in a queue. MessageBox and AfterMessages act at once only on the UI thread while no
 * DeferMessages object lives. Otherwise they push onto m_pending under m_pendingMutex and post
 * ShowPendingMessages to the event loop, which drains the queue one item at a time. Every modal
 * dialog, message boxes included, ends in RunDialog, which honours m_bEnding and any installed
 * runner. SetEnding rejects the dialogs already open.
 */
#include "app/ui/kit/QtUserInterface.h"

#include <QApplication>
#include <QColorDialog>
#include <QDesktopServices>
#include <QDialog>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <vector>

#include "app/ui/kit/ColorRefQt.h"
#include "app/ui/kit/LocalPath.h"
#include "app/ui/kit/VTextFileViewer.h"
#include "platform/ColorRef.h"
#include "platform/MimeApplications.h"

// Static and outside the mutex: nested DeferMessages objects simply raise it further, and messages
// wait while it is above zero.
int QtUserInterface::s_nDeferDepth = 0;

namespace {

// False before a QApplication exists, so boxes raised that early are queued rather than shown.
bool OnUserInterfaceThread() { return qApp && QThread::currentThread() == qApp->thread(); }

}  // namespace

QtUserInterface::QtUserInterface() = default;

QtUserInterface::~QtUserInterface() {
  // Uninstalls itself only when it is the installed interface, so another interface installed
  // later stays in place.
  if (&GetUserInterface() == this) SetUserInterface(nullptr);
}

QtUserInterface::DeferMessages::DeferMessages() { ++s_nDeferDepth; }
QtUserInterface::DeferMessages::~DeferMessages() { --s_nDeferDepth; }

int QtUserInterface::DefaultAnswer(unsigned type) {
  // The low four bits hold the button set, read the same way in ShowMessageNow; for example
  // MB_YESNO answers IDNO and MB_OK answers IDOK.
  switch (type & 0xF) {
    case MB_OKCANCEL:
    case MB_YESNOCANCEL:
    case MB_SAVECHANGES:
      return IDCANCEL;
    case MB_YESNO:
      return IDNO;
    default:
      return IDOK;
  }
}

int QtUserInterface::MessageBox(const std::string& text, const std::string& caption, unsigned type) {
  PendingMessage message{text, caption, type, nullptr};
  // When the box is queued, the caller gets the do-nothing answer now; the answer given later,
  // when the box is finally shown, is discarded.
  if (OnUserInterfaceThread() && s_nDeferDepth == 0) return ShowMessageNow(message);
  Queue(std::move(message));
  return DefaultAnswer(type);
}

void QtUserInterface::AfterMessages(std::function<void()> task) {
  if (!task) return;
  bool bWaiting = false;
  {
    std::lock_guard lock(m_pendingMutex);
    // Read under the lock because other threads may be queueing at the same moment.
    bWaiting = !m_pending.empty();
  }
  // A task runs at once only when nothing is queued or being shown, so it never overtakes boxes
  // queued before it; while ending, it is dropped.
  if (OnUserInterfaceThread() && s_nDeferDepth == 0 && !bWaiting && !m_bShowingPending) {
    if (!m_bEnding) task();
    return;
  }
  // Queued as an entry carrying a task; its text and caption stay empty and are never shown.
  Queue(PendingMessage{{}, {}, MB_OK, std::move(task)});
}

void QtUserInterface::Queue(PendingMessage message) {
  {
    std::lock_guard lock(m_pendingMutex);
    m_pending.push_back(std::move(message));
  }
  // One call is posted per queued item; the extra calls find the queue empty, or a drain already
  // running, and return at once.
  QMetaObject::invokeMethod(
      this, [this] { ShowPendingMessages(); }, Qt::QueuedConnection);
}

size_t QtUserInterface::PendingMessageCount() const {
  std::lock_guard lock(m_pendingMutex);
  return m_pending.size();
}

void QtUserInterface::ShowPendingMessages() {
  // A box shown here runs its own loop, in which more boxes may be queued: this loop shows them
  // in turn rather than stacking a second loop on the first.
  if (m_bShowingPending) return;
  m_bShowingPending = true;
  for (;;) {
    PendingMessage message;
    {
      std::lock_guard lock(m_pendingMutex);
      if (m_pending.empty()) break;
      // Taken out under the lock and shown outside it, so other threads can queue while a box is
      // open.
      message = std::move(m_pending.front());
      m_pending.pop_front();
    }
    if (!message.task)
      ShowMessageNow(message);
    else if (!m_bEnding)
      // Nobody answers what a task would ask once the program ends.
      message.task();
  }
  m_bShowingPending = false;
}

int QtUserInterface::ShowMessageNow(const PendingMessage& message) {
  // While ending, no box opens and the caller gets the type's default answer.
  if (m_bEnding) return DefaultAnswer(message.type);
  QMessageBox box(QApplication::activeWindow());
  box.setWindowTitle(QString::fromStdString(message.caption));
  // Texts may carry names from files and the bus: never rich text.
  box.setTextFormat(Qt::PlainText);
  box.setText(QString::fromStdString(message.text));
  // The next four bits choose the icon; any other value there leaves the box without one.
  switch (message.type & 0xF0) {
    case MB_ICONERROR:
      box.setIcon(QMessageBox::Critical);
      break;
    case MB_ICONQUESTION:
      box.setIcon(QMessageBox::Question);
      break;
    case MB_ICONWARNING:
      box.setIcon(QMessageBox::Warning);
      break;
    case MB_ICONINFORMATION:
      box.setIcon(QMessageBox::Information);
      break;
    default:
      break;
  }
  // The buttons in the order the type names them.
  std::vector<QMessageBox::StandardButton> buttons;
  switch (message.type & 0xF) {
    case MB_OKCANCEL:
      buttons = {QMessageBox::Ok, QMessageBox::Cancel};
      break;
    case MB_YESNOCANCEL:
      buttons = {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel};
      break;
    case MB_YESNO:
      buttons = {QMessageBox::Yes, QMessageBox::No};
      break;
    case MB_SAVECHANGES:
      buttons = {QMessageBox::Save, QMessageBox::Discard, QMessageBox::Cancel};
      break;
    default:
      buttons = {QMessageBox::Ok};
      break;
  }
  QMessageBox::StandardButtons standard;
  for (const QMessageBox::StandardButton button : buttons) standard |= button;
  box.setStandardButtons(standard);
  // Only MB_SAVECHANGES has a Discard button; it is relabelled, and Escape is tied to Cancel.
  if (QAbstractButton* discard = box.button(QMessageBox::Discard)) {
    discard->setText(QStringLiteral("Don't Save"));
    box.setEscapeButton(QMessageBox::Cancel);
  }
  // For example, MB_YESNO with MB_DEFBUTTON3 gives nDefault 2, which is clamped to 1 for two
  // buttons, so No becomes the default; a plain type gives 0, the first button.
  const size_t nDefault = (message.type & MB_DEFBUTTON3) ? 2 : (message.type & MB_DEFBUTTON2) ? 1 : 0;
  box.setDefaultButton(buttons[std::min(nDefault, buttons.size() - 1)]);
  switch (RunDialog(box)) {
    case QMessageBox::Ok:
      return IDOK;
    case QMessageBox::Cancel:
      return IDCANCEL;
    case QMessageBox::Yes:
    case QMessageBox::Save:
      return IDYES;
    case QMessageBox::No:
    case QMessageBox::Discard:
      return IDNO;
    default:
      // Any other result, such as the Rejected that RunDialog returns once ending begins during
      // the call, maps to the type's default answer.
      return DefaultAnswer(message.type);
  }
}

std::optional<std::string> QtUserInterface::ChooseFileToOpen(const FileChoice& choice) {
  return ChooseFile(choice, false);
}

std::optional<std::string> QtUserInterface::ChooseFileToSave(const FileChoice& choice) {
  return ChooseFile(choice, true);
}

std::optional<std::string> QtUserInterface::ChooseFile(const FileChoice& choice, bool save) {
  QFileDialog dialog(QApplication::activeWindow(), QString::fromStdString(choice.caption));
  dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  // Filters arrive as one string with entries separated by ";;", and each piece becomes one filter
  // of the dialog.
  if (!choice.filter.empty()) dialog.setNameFilters(QString::fromStdString(choice.filter).split(QStringLiteral(";;")));
  if (!choice.defaultExtension.empty()) dialog.setDefaultSuffix(QString::fromStdString(choice.defaultExtension));
  if (!choice.initialPath.empty()) {
    const QFileInfo initial(FromLocal(choice.initialPath));
    // A directory opens the dialog inside it; any other path opens its folder with the file name
    // preselected, even when the file does not exist.
    if (initial.isDir()) {
      dialog.setDirectory(initial.absoluteFilePath());
    } else {
      dialog.setDirectory(initial.absolutePath());
      dialog.selectFile(initial.fileName());
    }
  }
  if (RunDialog(dialog) != QDialog::Accepted) return std::nullopt;
  const QStringList files = dialog.selectedFiles();
  // An accepted dialog with no file selected counts as a cancel.
  if (files.isEmpty() || files.front().isEmpty()) return std::nullopt;
  return ToLocal(files.front());
}

std::optional<uint32_t> QtUserInterface::ChooseColor(uint32_t initialColorRef) {
  QColorDialog dialog(ColorRefToQColor(ColorRef(initialColorRef)), QApplication::activeWindow());
  if (RunDialog(dialog) != QDialog::Accepted) return std::nullopt;
  const QColor chosen = dialog.currentColor();
  // Refuses an invalid colour even after OK, since QColorToColorRef would turn it into black.
  if (!chosen.isValid()) return std::nullopt;
  return QColorToColorRef(chosen).Value();
}

bool QtUserInterface::OpenPath(const std::string& path) {
  if (path.empty()) return false;
  const QFileInfo target(FromLocal(path));
  // A path that does not exist is refused before the desktop is asked.
  if (!target.exists()) return false;
  const QUrl url = QUrl::fromLocalFile(target.absoluteFilePath());
  return m_opener ? m_opener(url) : QDesktopServices::openUrl(url);
}

bool QtUserInterface::HasProgramFor(const std::string& mimeType) {
  return MimeApplications::Opens(mimeType, MimeApplications::Environment::FromProcess());
}

bool QtUserInterface::ShowTextInWindow(const std::string& path) {
  VTextFileViewer viewer(path, QApplication::activeWindow());
  RunDialog(viewer);
  return true;
}

bool QtUserInterface::OpenWebAddress(const std::string& address) {
  const QUrl url(QString::fromStdString(address), QUrl::StrictMode);
  const QString scheme = url.scheme().toLower();
  // Only valid http or https addresses with a host go on; anything else, such as a file or mailto
  // address or one without a host, returns false.
  if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")) || url.host().isEmpty())
    return false;
  return m_opener ? m_opener(url) : QDesktopServices::openUrl(url);
}

int QtUserInterface::RunDialog(QDialog& dialog) {
  // Once ending, no dialog runs and the caller sees a rejection.
  if (m_bEnding) return QDialog::Rejected;
  return m_runner ? m_runner(dialog) : dialog.exec();
}

void QtUserInterface::SetEnding(bool ending) {
  m_bEnding = ending;
  if (!ending || !qApp) return;
  // Innermost first: a box over a dialog goes before the dialog.
  QWidget* previous = nullptr;
  // Rejecting the innermost modal dialog lets the next one become active. The loop stops at a
  // modal widget that is not a dialog, at a hidden one, or at one still active after its rejection
  // (previous), which would otherwise loop forever.
  while (QWidget* modal = QApplication::activeModalWidget()) {
    auto* dialog = qobject_cast<QDialog*>(modal);
    if (!dialog || dialog == previous || !dialog->isVisible()) break;
    dialog->reject();
    previous = dialog;
  }
  // A second pass rejects any visible top-level dialog the loop above did not reach, modal or not.
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (auto* dialog = qobject_cast<QDialog*>(widget); dialog && dialog->isVisible()) dialog->reject();
}

void QtUserInterface::SetDialogRunner(DialogRunner runner) { m_runner = std::move(runner); }

void QtUserInterface::SetUrlOpener(UrlOpener opener) { m_opener = std::move(opener); }

int RunModalDialog(QDialog& dialog) {
  // Falls back to exec() when the installed interface is not a QtUserInterface.
  if (auto* ui = dynamic_cast<QtUserInterface*>(&GetUserInterface())) return ui->RunDialog(dialog);
  return dialog.exec();
}
