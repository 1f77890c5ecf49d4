#pragma once
// The scan gauge (panel type '2'): a simple gauge that shows the parameters of a list one after
// another, each for Scan-Speed ticks of its 500 ms timer (ScanGaugeCycle), with the simple
// gauge's painting and settings for every one of them. Between switches a tick repaints when what
// the gauge shows has changed. The properties dialog is VScanDialog; a new list takes
// effect at the next switch.
//
// User-interface thread only.

#include "gauges/ScanGaugeCycle.h"
#include "gauges/ScanGaugeSettings.h"
#include "gauges/ui/VSimpleGauge.h"

class VScanGauge : public VSimpleGauge {
  Q_OBJECT

public:
  explicit VScanGauge(const PanelOrigin& origin);
  ~VScanGauge() override;

  // The shared elements, the simple gauge's ten, then the gauge's own.
  int SaveToXML(tinyxml2::XMLDocument& doc, tinyxml2::XMLElement* pPanel) override;
  // The properties (VScanDialog); a double click opens them too.
  void OnRButtonUp(unsigned nFlags, QPoint point) override;
  void OnLButtonDblClk(unsigned nFlags, QPoint point) override;

  // Paste Gauge: the list and the speed, then what the simple gauge copies.
  void CopyFrom(const VScanGauge& other);

  // One tick of the timer: a switch to the next parameter, or a repaint when the value shown
  // changed.
  void OnTimer() override;

  ScanGaugeSettings m_scan;
  ScanGaugeCycle m_cycle;

private:
  void RunPropertiesDialog();
};
