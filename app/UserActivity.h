#pragma once
// Tells the desktop that the user is active, so its idle timers (screen saver, blanking) start
// counting again. The main tick does this every three minutes.

class UserActivity {
public:
  virtual ~UserActivity() = default;
  virtual void SimulateUserActivity() = 0;
};
