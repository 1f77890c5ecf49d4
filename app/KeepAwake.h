#pragma once
// Keeps the machine and the display awake while the program runs: an instrument panel must not
// go dark or to sleep in the middle of a drive. The windowed program asks the desktop over D-Bus;
// where nothing answers, it stays silent.

class KeepAwake {
public:
  virtual ~KeepAwake() = default;
  // Asks for the display and the machine to stay awake until Release.
  virtual void Inhibit() = 0;
  // Gives the request back (also when Inhibit was never answered). Harmless when repeated.
  virtual void Release() = 0;
};
