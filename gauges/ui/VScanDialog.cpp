#include "gauges/ui/VScanDialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSlider>

#include "app/ui/kit/VColorChooser.h"
#include "app/ui/kit/VParameterListBox.h"
#include "gauges/ScanGaugeSettings.h"
#include "gauges/ui/DialogChecks.h"
#include "gauges/ui/ParameterDialogLayout.h"
#include "gauges/ui/VAlignmentRadios.h"

VScanDialog::VScanDialog(QWidget* pParent)
    : QDialog(pParent),
      m_pList(new VParameterListBox(VParameterListBox::Mode::Multiple, this)),
      m_pAlignment(new VAlignmentRadios),
      m_pShowSpot(new QCheckBox(QStringLiteral("Show Warning Lamp"), this)),
      m_pShowName(new QCheckBox(QStringLiteral("Show Gauge Name"), this)),
      m_pShowValue(new QCheckBox(QStringLiteral("Show Value"), this)),
      m_pShowUnit(new QCheckBox(QStringLiteral("Show Unit"), this)),
      m_pShowGraph(new QCheckBox(QStringLiteral("Show Graph"), this)),
      m_pUseAbbreviation(new QCheckBox(QStringLiteral("Use Abbreviation"), this)),
      m_pShowInMetric(new QCheckBox(QStringLiteral("Show In Metric"), this)),
      m_pSlider(new QSlider(Qt::Horizontal, this)),
      m_pColor(new VColorChooser(this)),
      m_pButtons(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this)) {
  setWindowTitle(QStringLiteral("Scan Gauge Properties"));
  m_pList->setMinimumSize(220, 260);
  m_pSlider->setRange(ScanGaugeSettings::kSliderMin, ScanGaugeSettings::kSliderMax);
  m_pSlider->setTickPosition(QSlider::TicksBelow);
  m_pSlider->setTickInterval(1);
  m_pSlider->setPageStep(1);

  auto* pSpeed = new QHBoxLayout;
  pSpeed->addWidget(new QLabel(QStringLiteral("Faster"), this));
  pSpeed->addWidget(m_pSlider, 1);
  pSpeed->addWidget(new QLabel(QStringLiteral("Slower"), this));

  ParameterDialogLayout::Build(
      *this, m_pList, m_pAlignment,
      {m_pShowSpot, m_pShowName, m_pShowValue, m_pShowUnit, m_pShowGraph, m_pUseAbbreviation, m_pShowInMetric}, pSpeed,
      m_pColor, m_pButtons);
}

int VScanDialog::DoModalEx(ColorRef crColor, const std::function<int()>& runModal) {
  m_crColor = crColor;
  UpdateData(false);
  return runModal ? runModal() : int(QDialog::Rejected);
}

void VScanDialog::UpdateData(bool bSaveAndValidate) {
  const DialogChecks checks = {{m_pUseAbbreviation, &m_bUseAbbreviation},
                               {m_pShowGraph, &m_bShowGraph},
                               {m_pShowName, &m_bShowName},
                               {m_pShowSpot, &m_bShowSpot},
                               {m_pShowUnit, &m_bShowUnit},
                               {m_pShowValue, &m_bShowValue},
                               {m_pShowInMetric, &m_bShowInMetric}};
  if (bSaveAndValidate) {
    m_pids = m_pList->Pids();
    checks.Save();
    m_nSliderPosition = m_pSlider->value();
    m_nAlignment = m_pAlignment->Index();
    m_crColor = m_pColor->Color();
    m_bUseStaticColor = m_pColor->UseUniqueColor();
    return;
  }
  m_pList->SetPids(m_pids);
  checks.Load();
  // The slider keeps its position within its range.
  m_pSlider->setValue(m_nSliderPosition);
  m_pAlignment->SetIndex(m_nAlignment);
  m_pColor->SetColor(m_crColor);
  m_pColor->SetUseUniqueColor(m_bUseStaticColor);
}
