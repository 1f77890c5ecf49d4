#include "gauges/ui/VScanGauge.h"

#include "gauges/ui/VScanDialog.h"

VScanGauge::VScanGauge(const PanelOrigin& origin) : VSimpleGauge(origin) {
  m_cType = ScanGaugeSettings::kType;
  if (!origin.IsNew()) ScanGaugeSettings::Read(origin.Element(), m_scan);
}

VScanGauge::~VScanGauge() = default;

int VScanGauge::SaveToXML(tinyxml2::XMLDocument& doc, tinyxml2::XMLElement* pPanel) {
  VSimpleGauge::SaveToXML(doc, pPanel);
  ScanGaugeSettings::Write(doc, pPanel, m_scan);
  return 1;
}

void VScanGauge::CopyFrom(const VScanGauge& other) {
  m_scan = other.m_scan;
  VSimpleGauge::CopyFrom(other);
}

// ---------------------------------------------------------------------------------------------
// Timer

void VScanGauge::OnTimer() {
  if (m_cycle.Tick(m_scan.m_pids, m_scan.m_nScanSpeed, m_settings.m_wPid)) {
    // Another parameter: its name and everything else are drawn anew.
    m_bRedrawAll = true;
    update();
    return;
  }
  UpdateWhenChanged();
}

// ---------------------------------------------------------------------------------------------
// Properties

void VScanGauge::OnRButtonUp(unsigned /*nFlags*/, QPoint /*point*/) { RunPropertiesDialog(); }

void VScanGauge::OnLButtonDblClk(unsigned /*nFlags*/, QPoint /*point*/) { RunPropertiesDialog(); }

void VScanGauge::RunPropertiesDialog() {
  VScanDialog dlg(this);
  dlg.SetScanSettings(m_scan);
  // The shown parameter (the simple gauge's PID, which the dialog leaves), the index and the tick
  // count go on; the new list counts from the next switch.
  RunSettingsDialog(dlg, [&] { m_scan = dlg.ScanSettings(); });
}
