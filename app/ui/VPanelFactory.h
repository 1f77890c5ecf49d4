#pragma once
// The one place that turns a panel type code into a panel: the screen loader, the New commands
// and Paste Gauge build their panels here. Each panel class is added here as it is written.

#include <memory>

#include "gauges/PanelOrigin.h"

class VPanel;

class VPanelFactory {
public:
  // A panel of the class of cType, new or read from its screen element as origin says; null for a
  // code that names no class.
  static std::unique_ptr<VPanel> Create(char cType, const PanelOrigin& origin);
  // Whether cType names a class that Create builds.
  static bool CanCreate(char cType);

  // Paste Gauge: a panel of source's class built as pasted (none of a new panel's side effects)
  // and given source's settings (its class's CopyFrom), not yet on the screen; it opens its
  // properties at its first focus. Null for the classes that are
  // not pasted (the plain panel, the diagnostics panel) and for codes that name no class.
  static std::unique_ptr<VPanel> CreateCopy(const VPanel& source);
};
