#include "gauges/ui/VScanGauge.h"

#include "gauges/PanelProperties.h"
#include "gauges/ui/VScanDialog.h"
#include "vehicle/catalog/VParameterList.h"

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
  const VParameter* pDefinition = FindParameter(m_settings.m_wPid);
  if (!pDefinition) return;
  const float fValue = m_settings.m_bShowInMetric ? pDefinition->GetMetricValue() : pDefinition->GetValue();
  if (ScanGaugeCycle::ValueChanged(m_fLastValue, fValue)) update();
}

// ---------------------------------------------------------------------------------------------
// Properties

void VScanGauge::OnRButtonUp(unsigned /*nFlags*/, QPoint /*point*/) { RunPropertiesDialog(); }

void VScanGauge::OnLButtonDblClk(unsigned /*nFlags*/, QPoint /*point*/) { RunPropertiesDialog(); }

void VScanGauge::RunPropertiesDialog() {
  VScanDialog dlg(this);
  dlg.m_bUseAbbreviation = m_settings.m_bShowAbbreviation;
  dlg.m_bShowGraph = m_settings.m_bShowGraph;
  dlg.m_bShowName = m_settings.m_bShowName;
  dlg.m_bShowSpot = m_settings.m_bShowSpot;
  dlg.m_bShowUnit = m_settings.m_bShowUnit;
  dlg.m_bShowValue = m_settings.m_bShowValue;
  dlg.m_pids = m_scan.m_pids;
  dlg.m_nSliderPosition = ScanGaugeSettings::SliderPosition(m_scan.m_nScanSpeed);
  dlg.m_nAlignment = PanelProperties::AlignmentToIndex(m_settings.m_nFormat);
  dlg.m_bShowInMetric = m_settings.m_bShowInMetric;
  dlg.m_bUseStaticColor = m_settings.m_bUseStaticColor;
  dlg.DoModalEx(m_crExplicit, [&] {
    const bool bAccepted = RunProperties(dlg, [&] {
      dlg.UpdateData(true);
      m_crExplicit = dlg.m_crColor;
      m_settings.m_nFormat = PanelProperties::AlignmentFromIndex(dlg.m_nAlignment, m_settings.m_nFormat);
      m_settings.m_bShowAbbreviation = dlg.m_bUseAbbreviation;
      m_settings.m_bShowGraph = dlg.m_bShowGraph;
      m_settings.m_bShowName = dlg.m_bShowName;
      m_settings.m_bShowSpot = dlg.m_bShowSpot;
      m_settings.m_bShowUnit = dlg.m_bShowUnit;
      m_settings.m_bShowValue = dlg.m_bShowValue;
      m_settings.m_bShowInMetric = dlg.m_bShowInMetric;
      m_settings.m_bUseStaticColor = dlg.m_bUseStaticColor;
      // The shown parameter, the index and the tick count go on; the new list counts from the
      // next switch.
      m_scan.m_pids = PanelPidList::OrDefault(dlg.m_pids);
      m_scan.m_nScanSpeed = ScanGaugeSettings::ScanSpeedOf(dlg.m_nSliderPosition);
    });
    return bAccepted ? int(QDialog::Accepted) : int(QDialog::Rejected);
  });
}
