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
};
