#pragma once
// What the diagnostics panel shows, decided once a second without its window: the clock, or the
// alarm while the bus reports an active fault, and how long the driver chose to ignore faults.
//
// Each tick: the alarm shows while a fault is active and nothing is ignored; its controls (OK and
// the choice of how long to ignore) show with it, and "Show All Codes" too once four or more
// faults are listed; otherwise the clock shows and the controls hide. The blink phase of the
// fault dots turns over, and a timed ignore runs down by a second, ending at exactly 0.
// "Ignore Till Restart" ignores faults for as long as the panel lives; the clock keeps running.
//
// User-interface thread only.

#include <array>

class DiagAlarmState {
public:
  static constexpr int kTickMs = 1000;
  static constexpr int kIgnoreTillRestart = -1;
  // The choices of the drop-down list, in its order; "Clear" is selected at first.
  static constexpr std::array<const char*, 5> kChoices = {"Clear", "Ignore 5 Minutes", "Ignore 20 Minutes",
                                                          "Ignore 1 Hour", "Ignore Till Restart"};
  // Listed faults from which "Show All Codes" shows.
  static constexpr int kShowAllFrom = 4;

  // What a tick leaves on the panel.
  struct Shown {
    bool bAlarm;    // the alarm, and with it OK and the drop-down list; else the clock
    bool bShowAll;  // the Show All Codes button
    bool operator==(const Shown&) const = default;
  };

  Shown Tick(bool bFaultActive, int nFaultCount);

  // The OK button with the list's selection (-1: none): true when the fault list is to be
  // cleared (every choice clears it), and the ignore time the choice sets ("Clear" keeps it).
  bool Acknowledge(int nSelection);

  int m_nIgnoreMs = 0;        // faults ignored this long; 0 none; kIgnoreTillRestart
  bool m_bAlarmMode = false;  // the alarm shows
  bool m_bBlinkOn = true;     // the dots' phase: red while on, white while off
};
