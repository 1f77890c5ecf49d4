#pragma once
// The one place that turns a panel type code into a panel: the screen loader, the New commands
// and Paste Gauge build their panels here. Each panel class is added here as it is written.

#include <memory>

class VPanel;

namespace tinyxml2 {
class XMLDocument;
}

class VPanelFactory {
public:
  // A panel of the class of cType, constructed as VPanel's constructor says (new, or read from
  // pScreen by its number); null for a code that names no class.
  static std::unique_ptr<VPanel> Create(char cType, bool bNew, const tinyxml2::XMLDocument* pScreen, int nNumber);
  // Whether cType names a class that Create builds.
  static bool CanCreate(char cType);

  // Paste Gauge: a new panel of source's class with source's settings (its class's CopyFrom), not
  // yet on the screen; it opens its properties at its first focus. Null for the classes that are
  // not pasted (the plain panel, the diagnostics panel) and for codes that name no class.
  static std::unique_ptr<VPanel> CreateCopy(const VPanel& source);
};
