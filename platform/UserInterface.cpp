#include "platform/UserInterface.h"

#include <atomic>
#include <cstdio>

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

UserInterface& GetUserInterface() { return *g_pUi.load(); }

void SetUserInterface(UserInterface* ui) { g_pUi.store(ui ? ui : &g_stderrUi); }

int ShowMessageBox(const std::string& text, const std::string& caption, unsigned type) {
  return GetUserInterface().MessageBox(text, caption, type);
}
