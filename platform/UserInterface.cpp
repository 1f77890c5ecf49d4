#include "platform/UserInterface.h"

#include <atomic>
#include <cstdio>

#include "platform/AtomicFile.h"
#include "platform/WholeFile.h"

namespace {

class StderrUserInterface final : public UserInterface {
public:
  int MessageBox(const std::string& text, const std::string& caption, unsigned type) override {
    std::fprintf(stderr, "[%s] %s\n", caption.c_str(), text.c_str());
    // Nobody answers here: changes that a question would let go are kept.
    if ((type & 0xF) == MB_SAVECHANGES) return IDCANCEL;
    return (type & 0xF) == MB_YESNO || (type & 0xF) == MB_YESNOCANCEL ? IDNO : IDOK;
  }
};

StderrUserInterface g_stderrUi;
std::atomic<UserInterface*> g_pUi{&g_stderrUi};

}  // namespace

void UserInterface::ShowTextFile(const std::string& path) {
  const std::string named = AbsolutePathOf(path);
  // Opened and closed, nothing read: whether the file is there and may be read.
  const WholeFile probe = WholeFile::ReadEnd(path, 0);
  if (probe.GetState() == WholeFile::State::Missing) {
    MessageBox(named + " is not there.", "Tyrna", MB_OK | MB_ICONWARNING);
    return;
  }
  if (probe.GetState() != WholeFile::State::Read) {
    MessageBox(named + " " + probe.Reason() + ".", "Tyrna", MB_OK | MB_ICONWARNING);
    return;
  }
  // The desktop's opener says yes once it has started, whether or not anything can show the file:
  // without a program for text files that shows it, the program's own window does.
  if (HasProgramFor("text/plain") && OpenPath(path)) return;
  if (!ShowTextInWindow(path))
    MessageBox(named + " cannot be shown: there is no program for text files.", "Tyrna", MB_OK | MB_ICONWARNING);
}

UserInterface& GetUserInterface() { return *g_pUi.load(); }

void SetUserInterface(UserInterface* ui) { g_pUi.store(ui ? ui : &g_stderrUi); }

int ShowMessageBox(const std::string& text, const std::string& caption, unsigned type) {
  return GetUserInterface().MessageBox(text, caption, type);
}
