#pragma once
// Tells the desktop's screen-saver service on the session bus that the user is active
// (org.freedesktop.ScreenSaver SimulateUserActivity). Sent without waiting for an answer;
// nothing happens where the service or the bus is missing.

#include "app/UserActivity.h"

class DBusUserActivity : public UserActivity {
public:
  void SimulateUserActivity() override;
};
