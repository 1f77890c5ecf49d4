#include "gauges/ui/VMultiBarDlg.h"

#include <QCheckBox>
#include <QDialogButtonBox>

#include "app/ui/kit/VColorChooser.h"
#include "app/ui/kit/VParameterListBox.h"
#include "gauges/ui/DialogChecks.h"
#include "gauges/ui/ParameterDialogLayout.h"
#include "gauges/ui/VAlignmentRadios.h"

VMultiBarDlg::VMultiBarDlg(QWidget* pParent)
    : QDialog(pParent),
      m_pList(new VParameterListBox(VParameterListBox::Mode::Multiple, this)),
      m_pAlignment(new VAlignmentRadios),
      m_pShowName(new QCheckBox(QStringLiteral("Show Gauge Name"), this)),
      m_pShowValue(new QCheckBox(QStringLiteral("Show Value"), this)),
      m_pShowUnit(new QCheckBox(QStringLiteral("Show Unit"), this)),
      m_pShowInMetric(new QCheckBox(QStringLiteral("Show In Metric"), this)),
      m_pColor(new VColorChooser(this)),
      m_pButtons(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this)) {
  setWindowTitle(QStringLiteral("MultiBar Properties"));
  m_pList->setMinimumSize(220, 260);

  ParameterDialogLayout::Build(*this, m_pList, m_pAlignment, {m_pShowName, m_pShowValue, m_pShowUnit, m_pShowInMetric},
                               nullptr, m_pColor, m_pButtons);
}

void VMultiBarDlg::UpdateData(bool bSaveAndValidate) {
  const DialogChecks checks = {{m_pShowName, &m_bShowName},
                               {m_pShowUnit, &m_bShowUnit},
                               {m_pShowValue, &m_bShowValue},
                               {m_pShowInMetric, &m_bShowInMetric}};
  if (bSaveAndValidate) {
    m_nAlignment = m_pAlignment->Index();
    checks.Save();
    m_pids = m_pList->Pids();
    m_crColor = m_pColor->Color();
    m_bUseStaticColor = m_pColor->UseUniqueColor();
    return;
  }
  m_pAlignment->SetIndex(m_nAlignment);
  checks.Load();
  m_pList->SetPids(m_pids);
  m_pColor->SetColor(m_crColor);
  m_pColor->SetUseUniqueColor(m_bUseStaticColor);
}
