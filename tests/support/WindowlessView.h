#pragma once
// The main view's run time without a window, for tests of its commands and saves: nothing keeps
// the PC awake or pokes it, and the window's side (timers, the frame's placement and title) does
// nothing. Tests derive from it to watch what they need.

#include <memory>
#include <string>

#include "app/ChildViewCore.h"
#include "app/KeepAwake.h"
#include "app/UserActivity.h"

class WindowlessView : public ChildViewCore {
public:
  WindowlessView() : ChildViewCore(std::make_unique<NoKeepAwake>(), std::make_unique<NoActivity>()) {}

protected:
  void SetTimer(unsigned, unsigned) override {}
  void KillTimer(unsigned) override {}
  WindowPlacement GetFramePlacement() const override { return {}; }
  void SetFramePlacement(const WindowPlacement&) override {}
  void SetFrameTitle(const std::string&) override {}

private:
  class NoKeepAwake : public KeepAwake {
  public:
    void Inhibit() override {}
    void Release() override {}
  };
  class NoActivity : public UserActivity {
  public:
    void SimulateUserActivity() override {}
  };
};
