/*
 * Builds the scan gauge's properties dialog on the simple gauge's multiple-choice list, with a
 * speed slider below the check boxes, and moves scan settings into and out of its controls. The
 * settings given are kept, so ScanSettings returns them with only the list and the speed replaced.
 */
#include "gauges/ui/VScanDialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSlider>

#include "gauges/PanelPidList.h"

VScanDialog::VScanDialog(QWidget* pParent)
    : VSimpleGaugeDlg(pParent, VParameterListBox::Mode::Multiple), m_pSlider(new QSlider(Qt::Horizontal, this)) {
  setWindowTitle(QStringLiteral("Scan Gauge Properties"));
  m_pSlider->setRange(ScanGaugeSettings::kSliderMin, ScanGaugeSettings::kSliderMax);
  m_pSlider->setTickPosition(QSlider::TicksBelow);
  m_pSlider->setTickInterval(1);
  // With a page step of 1, a click beside the handle moves it one position.
  m_pSlider->setPageStep(1);

  auto* pSpeed = new QHBoxLayout;
  pSpeed->addWidget(new QLabel(QStringLiteral("Faster"), this));
  pSpeed->addWidget(m_pSlider, 1);
  pSpeed->addWidget(new QLabel(QStringLiteral("Slower"), this));
  AddBelowChecks(pSpeed, m_pSlider);
}

void VScanDialog::SetScanSettings(const ScanGaugeSettings& scan) {
  m_givenScan = scan;
  ParameterList()->SetPids(scan.m_pids);
  // The slider keeps its position within its range.
  m_pSlider->setValue(ScanGaugeSettings::SliderPosition(scan.m_nScanSpeed));
}

ScanGaugeSettings VScanDialog::ScanSettings() const {
  ScanGaugeSettings scan = m_givenScan;
  // An empty choice becomes the default list.
  scan.m_pids = PanelPidList::OrDefault(ParameterList()->Pids());
  scan.m_nScanSpeed = ScanGaugeSettings::ScanSpeedOf(m_pSlider->value());
  return scan;
}
