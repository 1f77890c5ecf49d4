#pragma once
// The arithmetic of the transmission indicator, without a window: its two cells, the characters
// it draws and when its timer repaints. The selected range and the attained gear are one
// character each, as tall as the panel: side by side when both are shown (the selected one in
// the left half, the narrower one when the width is odd), over the whole panel when one is.

#include <optional>

#include "gauges/TransmissionSettings.h"
#include "platform/PanelRect.h"

class TransmissionLayout {
public:
  static constexpr int kTimerMs = 250;

  struct Cells {
    std::optional<PanelRect> selected;  // none when not shown
    std::optional<PanelRect> attained;
    bool operator==(const Cells&) const = default;
  };
  static Cells Split(const TransmissionSettings& settings, const PanelRect& client);

  // The character drawn for a gear byte from the bus: printable ASCII as it is; a NUL, a control
  // character or any byte beyond ASCII as a blank.
  static char Shown(char chGear);

  // The timer repaints when either character differs from the one last painted.
  static bool ShouldRepaint(char chLastSelected, char chLastAttained, char chSelected, char chAttained);

  // The pixel height of the characters: the client's height, at least 1.
  static int FontHeight(int nClientHeight);
};
