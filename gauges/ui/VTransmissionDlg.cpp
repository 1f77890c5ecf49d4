#include "gauges/ui/VTransmissionDlg.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QVBoxLayout>

#include "app/ui/kit/VColorChooser.h"
#include "gauges/ui/ParameterDialogLayout.h"
#include "gauges/ui/VAlignmentRadios.h"

VTransmissionDlg::VTransmissionDlg(QWidget* pParent)
    : QDialog(pParent),
      m_pShowSelected(new QCheckBox(QStringLiteral("Show Gear Selected"), this)),
      m_pShowAttained(new QCheckBox(QStringLiteral("Show Gear Attained"), this)),
      m_pAlignment(new VAlignmentRadios),
      m_pColor(new VColorChooser(this)),
      m_pButtons(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this)) {
  setWindowTitle(QStringLiteral("Transmission Indicator Properties"));

  auto* pLayout = new QVBoxLayout(this);
  pLayout->addWidget(m_pShowSelected);
  pLayout->addWidget(m_pShowAttained);
  pLayout->addWidget(ParameterDialogLayout::AlignmentGroup(this, m_pAlignment));
  pLayout->addWidget(m_pColor);
  pLayout->addWidget(m_pButtons);

  connect(m_pButtons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(m_pButtons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void VTransmissionDlg::UpdateData(bool bSaveAndValidate) {
  if (bSaveAndValidate) {
    m_bShowSelected = m_pShowSelected->isChecked();
    m_bShowAttained = m_pShowAttained->isChecked();
    m_nAlignment = m_pAlignment->Index();
    m_crColor = m_pColor->Color();
    m_bUseStaticColor = m_pColor->UseUniqueColor();
    return;
  }
  m_pShowSelected->setChecked(m_bShowSelected);
  m_pShowAttained->setChecked(m_bShowAttained);
  m_pAlignment->SetIndex(m_nAlignment);
  m_pColor->SetColor(m_crColor);
  m_pColor->SetUseUniqueColor(m_bUseStaticColor);
}
