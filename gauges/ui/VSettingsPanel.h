#pragma once
// The base of a panel whose own settings are one headless type: Settings, with its panel type
// code kType and the Read and Write of its elements of a screen file. It gives the panel its
// type code, reads the settings of a panel that comes from a screen (after the shared ones the
// panel base reads), saves them after the shared elements, copies them for Paste Gauge, and
// exchanges them with the panel's properties dialog.
//
// User-interface thread only.

#include <functional>

#include "gauges/ui/VPanel.h"

namespace tinyxml2 {
class XMLDocument;
class XMLElement;
}  // namespace tinyxml2

template <class Settings>
class VSettingsPanel : public VPanel {
public:
  // The shared elements, then those of the settings.
  int SaveToXML(tinyxml2::XMLDocument& doc, tinyxml2::XMLElement* pPanel) override {
    VPanel::SaveToXML(doc, pPanel);
    Settings::Write(doc, pPanel, m_settings);
    return 1;
  }

  // Paste Gauge: the shared settings and the panel's own. Panels that copy more call this first.
  void CopyFrom(const VSettingsPanel& other) {
    VPanel::CopyFrom(other);
    m_settings = other.m_settings;
  }

  Settings m_settings;

protected:
  // A panel read from a screen reads its settings from its element, starting from beforeReading
  // (what an element that is missing leaves); a new or pasted one keeps a new panel's settings.
  explicit VSettingsPanel(const PanelOrigin& origin, const Settings& beforeReading = Settings()) : VPanel(origin) {
    m_cType = Settings::kType;
    if (origin.IsNew()) return;
    m_settings = beforeReading;
    Settings::Read(origin.Element(), m_settings);
  }

  // The properties (RunProperties): dialog opens with the settings and the panel's own background
  // colour (its SetSettings(settings, colour)); on OK the panel takes its Settings() and Color(),
  // then apply does what else the panel's OK does. True on OK.
  template <class Dialog>
  bool RunSettingsDialog(Dialog& dialog, const std::function<void()>& apply = {}) {
    dialog.SetSettings(m_settings, m_crExplicit);
    return RunProperties(dialog, [&] {
      m_settings = dialog.Settings();
      m_crExplicit = dialog.Color();
      if (apply) apply();
    });
  }
};
