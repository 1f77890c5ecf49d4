#pragma once
// "Scan Gauge Properties": the simple gauge's dialog (VSimpleGaugeDlg) with a list of several
// choices, the parameters to cycle through (at most 99, kept in the names' order), and below the
// check boxes the scan speed on a slider from "Faster" (position 1) to "Slower" (position 8). The
// gauge puts in its simple gauge settings with its colour (SetSettings) and its scan settings
// (SetScanSettings), and on OK takes back Settings(), Color() and ScanSettings(). Unlike the
// simple gauge's, its colour chooser marks nothing until OK.

#include "gauges/ScanGaugeSettings.h"
#include "gauges/ui/VSimpleGaugeDlg.h"
#include "platform/ColorRef.h"
class QSlider;

class VScanDialog : public VSimpleGaugeDlg {
  Q_OBJECT

public:
  explicit VScanDialog(QWidget* pParent = nullptr);

  // The list and the slider (at the position of the speed, within 1 to 8).
  void SetScanSettings(const ScanGaugeSettings& scan);
  // The list as chosen (84 alone when nothing is) and the speed of the slider's position.
  ScanGaugeSettings ScanSettings() const;

  QSlider* SpeedSlider() const { return m_pSlider; }

private:
  ScanGaugeSettings m_givenScan;
  QSlider* m_pSlider;
};
